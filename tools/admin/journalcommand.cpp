/*
 * Prints or verifies the operator journal. Both entry points set BuildFlag from --server, load the
 * settings and return 1 when Db() is not open. A failed ReadJournal or VerifyJournal is shown as
 * error E0070 with DbFailureText. RunJournal prints one line of ten tab-separated columns per row,
 * with each text field passed through cell.
 */
#include "tools/admin/journalcommand.h"

#include "core/operatorport.h"
#include "core/records.h"
#include "core/settings.h"
#include "store/database.h"
#include "store/dbfailure.h"

#include <cstdio>

namespace {

void showReadFailure(const QString &error)
{
    ShowError(QStringLiteral("E0070"), DbFailureText(QStringLiteral("Read OperatorJournal Failure\n"), error, {}));
}

// A field on one line of its own column: tabs and line breaks of a memo would
// split it.
QByteArray cell(const QString &field)
{
    QString text = field;
    for (QChar &c : text) {
        // For example, a Detail of "a<tab>b<newline>c" prints as "a b c", which keeps each row on
        // one line and at ten columns.
        if (c == u'\t' || c == u'\n' || c == u'\r')
            c = u' ';
    }
    return text.toLocal8Bit();
}

} // namespace

int RunJournal(const JournalFilter &filter, bool server)
{
    BuildFlag = server ? BuildKind::Server : BuildKind::File;
    LoadSettings();
    TData1 data;
    if (!Db().isOpen())
        return 1;
    QList<JournalRow> rows;
    QString error;
    if (!ReadJournal(Db(), filter, &rows, &error)) {
        showReadFailure(error);
        return 1;
    }
    std::printf("ID\tOpTime\tOperator\tWorkstation\tProgram\tAction\tRoom\tCardID\tDetail\tHash\n");
    for (const JournalRow &row : rows) {
        const JournalEntry &e = row.entry;
        std::printf("%lld\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\n", static_cast<long long>(row.ID),
                    qPrintable(DateTimeText(row.OpTime)), cell(e.Operator).constData(),
                    cell(e.Workstation).constData(), cell(e.Program).constData(), cell(e.Action).constData(),
                    cell(e.Room).constData(), cell(e.CardID).constData(), cell(e.Detail).constData(),
                    qPrintable(row.Hash));
    }
    return 0;
}

int RunJournalVerify(bool server)
{
    BuildFlag = server ? BuildKind::Server : BuildKind::File;
    LoadSettings();
    TData1 data;
    if (!Db().isOpen())
        return 1;
    JournalCheck check;
    QString error;
    if (!VerifyJournal(Db(), &check, &error)) {
        showReadFailure(error);
        return 1;
    }
    // A broken chain is reported on stdout with its finding and exit code 1, the same code as a
    // read failure.
    if (!check.intact) {
        std::printf("%s\n", qPrintable(check.finding));
        return 1;
    }
    std::printf("%lld rows, the chain holds\n", static_cast<long long>(check.rows));
    return 0;
}
