#pragma once

#include <QString>

// Why a report workbook cannot take an export, as the operator reads it under
// E0048: each text from Interface.txt ([REPORTS]) over its English default.
// %1, %2 and %3 are filled in where the reason is found. Read when a reason is
// given, which is seldom: the workbook code has no screen to read them with.
struct WorkbookReasons {
    QString partMissing;     // %1 the part
    QString partTooLarge;    // %1 the part, %2 its MB, %3 the MB an export reads
    QString partUnreadable;  // %1 the part
    QString noWorksheet;
    QString readOnly;        // %1 the file
    QString notWorkbook;     // %1 the file, %2 the zip error number
    QString cannotTakeRows;  // %1 the file, %2 why
    QString tagOpen;
    QString rowOutOfRange;   // %1 the row number as written
    QString cellOutOfRange;  // %1 the cell reference as written
    QString columnOutOfRange; // %1 the column's number
    QString rowsOpen;
    QString sheetFull;       // %1 the rows a sheet holds, %2 the rows to add
    QString tooLarge;
    QString fileTooLarge;    // %1 the file, %2 its MB, %3 the MB an export reads
};

WorkbookReasons ReadWorkbookReasons();
