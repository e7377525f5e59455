// The record collector's data as the library hands it over.

#include "core/records.h"
#include "fuzzsupport.h"
#include "operations/reports/recordlines.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    StartFuzzing(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromLatin1(FuzzBytes(data, size));
    const RecordLines lines = ParseRecordLines(text);
    const QList<LockRecord> &records = lines.records;
    // Refused data gives no records; taken data all its whole lines' records.
    FuzzCheck(lines.badLine >= 0 && lines.badLine <= (text.size() + 73) / 74);
    FuzzCheck(records.size() == (lines.badLine ? 0 : text.size() / 74 * 4));
    for (qsizetype i = 0; i < records.size(); ++i) {
        const LockRecord &record = records[i];
        FuzzCheck(record.RecData.size() == 16);
        FuzzCheck(record.OrderFlag == (i < 32 ? i + 1 : 0));
        FuzzCheck(record.OpenTime.isValid());
        if (i < 19)
            FuzzCheck(record.OpenTime == DateTimeZero());
    }
    return 0;
}
