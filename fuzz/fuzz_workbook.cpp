// A report workbook as the export reads it and appends to it: a whole file
// (input that begins as a zip does), or the XML of its first worksheet.

#include "fuzzsupport.h"
#include "operations/reports/workbook.h"
#include "operations/reports/worksheet.h"

namespace {

const QList<QStringList> kRows = {{QStringLiteral("title")}, {QStringLiteral("a"), QString(), QStringLiteral("c")}};

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    StartFuzzing(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = FuzzBytes(data, size);
    int first = 0;
    int again = 0;
    QString error;
    if (bytes.startsWith("PK")) {
        const QString book = QStringLiteral("book.xlsx");
        WriteFuzzFile(book, bytes);
        if (AppendToWorkbook(book, kRows, &first, &error))
            FuzzCheck(!AppendToWorkbook(book, kRows, &again, &error) || again > first + kRows.size());
        else
            FuzzCheck(!error.isEmpty());
        return 0;
    }
    const std::optional<QByteArray> sheet = AppendRowsToSheet(bytes, kRows, &first, &error);
    if (!sheet) {
        FuzzCheck(!error.isEmpty());
        return 0;
    }
    FuzzCheck(first >= 1 && first + kRows.size() - 1 <= kLastSheetRow);
    // The rows added are read back as used: the next block goes below them.
    FuzzCheck(!AppendRowsToSheet(*sheet, kRows, &again, &error) || again > first + kRows.size());
    return 0;
}
