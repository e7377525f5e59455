/*
 * Fills a WorkbookReasons with one text per way a workbook can refuse an export. Each text is
 * looked up by its own key, with the English wording passed as the fallback. The %1, %2 and %3
 * markers are left unfilled, so the caller applies arg() for whatever it found.
 */
#include "operations/reports/workbookreasons.h"

#include "core/texts.h"

WorkbookReasons ReadWorkbookReasons()
{
    // The section is read once per call, and every reason below is drawn from it. Each of the
    // struct's fifteen fields is assigned, so none is left empty.
    const InterfaceTexts t = InterfaceTexts::section("REPORTS");
    WorkbookReasons r;
    r.partMissing = t("errWorkbookPartMissing", "its part %1 is missing");
    // The default names the remedy as well as the cause: %2 is the part's unpacked size and %3 is
    // the limit, both in MB.
    r.partTooLarge = t("errWorkbookPartTooLarge", "its part %1 unpacks to %2 MB, more than the %3 MB an export reads; "
                                                  "keep the workbook under another name and start a new one in its "
                                                  "place");
    r.partUnreadable = t("errWorkbookPartUnreadable", "its part %1 cannot be unpacked");
    r.noWorksheet = t("errWorkbookNoWorksheet", "it has no worksheet");
    r.readOnly = t("errWorkbookReadOnly", "%1 is read-only");
    r.notWorkbook = t("errWorkbookNotWorkbook", "%1 is no workbook (zip error %2)");
    r.cannotTakeRows = t("errWorkbookCannotTakeRows", "%1 cannot take the rows: %2");
    r.tagOpen = t("errWorkbookTagOpen", "a tag does not end");
    // %1 is the row's r attribute as written, or the counted number when the row has none.
    r.rowOutOfRange = t("errWorkbookRowOutOfRange", "a row number (%1) is out of range");
    r.cellOutOfRange = t("errWorkbookCellOutOfRange", "a cell reference (%1) is out of range");
    // Used only for a cell without an r attribute, whose column is counted from the cells before
    // it in its row.
    r.columnOutOfRange = t("errWorkbookColumnOutOfRange", "a cell reference (column %1) is out of range");
    r.rowsOpen = t("errWorkbookRowsOpen", "its rows do not end");
    r.sheetFull = t("errWorkbookSheetFull", "its %1 rows leave no room for %2 more");
    // The 4 GB matches the 32-bit sizes and offsets that ZipWriter accepts, since it writes no
    // zip64 records.
    r.tooLarge = t("errWorkbookTooLarge", "the workbook would grow past the 4 GB a workbook file can hold; keep it "
                                          "under another name and start a new one in its place");
    r.fileTooLarge = t("errWorkbookFileTooLarge", "%1 is %2 MB, more than the %3 MB an export reads; keep it under "
                                                  "another name and start a new one in its place");
    return r;
}
