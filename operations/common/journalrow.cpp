/*
 * Appends operator journal rows naming the operator, this host, the program and the operation,
 * timed by the clock.
 */
#include "operations/common/journalrow.h"

#include "core/clock.h"
#include "store/connection.h"
#include "store/journal.h"

#include <QSysInfo>

namespace {

QString &journalProgram()
{
    // A function-local static, so the default holds before any caller sets it.
    static QString name = QStringLiteral("console");
    return name;
}

} // namespace

void SetJournalProgram(const QString &program)
{
    journalProgram() = program;
}

bool AppendOperationRow(const QString &operatorCode, const QString &action, const QString &room,
                        const QString &cardId, const QString &detail, QString *error)
{
    // The host name is read once, on the first row.
    static const QString workstation = QSysInfo::machineHostName();
    return AppendJournal(Db(), {operatorCode, workstation, journalProgram(), action, room, cardId, detail},
                         Clock().now(), error);
}
