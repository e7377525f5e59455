/*
 * Moves door-opening records from the record collector into RecordOpen. It opens the encoder,
 * checks that the device answers and is the collector model, and reads the data. The data is
 * parsed with ParseRecordLines, and then one DeskTransaction clears the previous upload, inserts
 * the new records, writes a journal row and commits. Either UploadDisplay callback may be empty.
 */
#include "operations/reports/recordupload.h"

#include "cards/encoder.h"
#include "cards/encoderlibrary.h"
#include "core/operatorport.h"
#include "core/state.h"
#include "operations/common/desktransaction.h"
#include "operations/reports/recordlines.h"
#include "operations/reports/reportstexts.h"
#include "store/cardregister.h"

namespace {

// This is the model number expected in characters 7-10 of the device's info text. Any other device
// is refused with E0052.
const QLatin1String kCollectorModel("5737");

// The text is passed on only when a callback was given.
void show(const std::function<void(const QString &)> &deviceText, const QString &text)
{
    if (deviceText)
        deviceText(text);
}

} // namespace

bool UploadLockRecords(const ReportsTexts &texts, const UploadDisplay &display)
{
    OpenEncoder();
    // An EncoderMode of -1 ends the upload without a message of its own.
    if (EncoderMode == -1)
        return false;
    char info[kReaderInfoSize] = {};
    // IniCard fills info with the device's text, which is shown even when identification fails. A
    // non-zero result is the code shown with E0051.
    const int identified = Encoder::IniCard(EncoderMode, 2, info);
    const QString infoText = QString::fromLatin1(info);
    show(display.deviceText, infoText);
    if (identified != 0) {
        ShowError(QStringLiteral("E0051"), texts.errRecorder1 + u'\n' + QString::number(identified));
        return false;
    }
    if (infoText.mid(6, 4) != kCollectorModel) {
        ShowError(QStringLiteral("E0052"), texts.errRecorder2);
        return false;
    }
    if (!AskOkCancel(QStringLiteral("N9060"), texts.msgRecorder1))
        return false;
    BusyCursor hourglass;
    QString data;
    const int read = Encoder::ReadRecord(EncoderMode, data);
    if (read != 0) {
        show(display.deviceText, data);
        ShowError(QStringLiteral("E0053"), texts.errRecorder3 + u'\n' + QString::number(read));
        return false;
    }
    // On a parse failure the raw data goes to the status panel, so the operator can see the line
    // named in the error.
    const RecordLines lines = ParseRecordLines(data);
    if (lines.badLine != 0) {
        show(display.deviceText, data);
        ShowError(QStringLiteral("E0053"), texts.errRecorder3 + u'\n' + texts.errRecorderLine.arg(lines.badLine));
        return false;
    }
    if (!AskOkCancel(QStringLiteral("N9061"), texts.msgRecorder2))
        return false;
    // The previous upload goes only with the whole new one in its place: a
    // failed insert takes the deletion back with it.
    DeskTransaction transaction({QStringLiteral("RecordOpen: %1").arg(lines.records.size())});
    // Every return before commit leaves the transaction uncommitted, including a failed
    // ClearRecordOpen or a failed journal row.
    if (!transaction.begin() || !ClearRecordOpen())
        return false;
    for (qsizetype i = 0; i < lines.records.size(); ++i) {
        // Progress is reported before each insert, with the index of that record. For 100 records
        // it reports 0 to 99, never 100.
        if (display.progress)
            display.progress(int(i), int(lines.records.size()));
        const LockRecord &record = lines.records[i];
        if (!InsertRecordOpen(record.OrderFlag, record.RecData, record.OpenTime))
            return false;
    }
    return transaction.journal(QStringLiteral("RecordsUploaded"), QString(), QString(),
                               QStringLiteral("Count: %1").arg(lines.records.size()))
           && transaction.commit();
}
