/*
 * Wraps a Transaction so that each failing step shows E0095 with the failure's first line, the
 * database error and the values given at construction. journalAlone and journaled each build a
 * short-lived instance, so whatever they leave uncommitted goes with it.
 */
#include "operations/common/desktransaction.h"

#include "core/operatorport.h"
#include "core/state.h"
#include "operations/common/journalrow.h"
#include "store/dbfailure.h"

namespace {

void showFailure(const QString &firstLine, const QString &error, const QStringList &values)
{
    ShowError(QStringLiteral("E0095"), DbFailureText(firstLine, error, values));
}

} // namespace

bool DeskTransaction::begin()
{
    QString error;
    if (m_transaction.begin(&error))
        return true;
    showFailure(QStringLiteral("Begin Transaction Failure\n"), error, m_values);
    return false;
}

bool DeskTransaction::journal(const QString &action, const QString &room, const QString &cardId,
                              const QString &detail)
{
    QString error;
    if (AppendOperationRow(curOperator.GongHao, action, room, cardId, detail, &error))
        return true;
    showFailure(QStringLiteral("Write OperatorJournal Failure\n"), error, m_values);
    return false;
}

bool DeskTransaction::commit()
{
    QString error;
    if (m_transaction.commit(&error))
        return true;
    showFailure(QStringLiteral("Commit Transaction Failure\n"), error, m_values);
    return false;
}

bool DeskTransaction::journalAlone(const QString &operatorCode, const QString &action, const QString &detail)
{
    DeskTransaction transaction({QStringLiteral("Operator: ") + operatorCode});
    if (!transaction.begin())
        return false;
    QString error;
    // The row is appended directly rather than through journal, which names curOperator; here the
    // operator given is named, such as a code typed at a failed logon.
    if (!AppendOperationRow(operatorCode, action, QString(), QString(), detail, &error)) {
        showFailure(QStringLiteral("Write OperatorJournal Failure\n"), error, transaction.m_values);
        return false;
    }
    return transaction.commit();
}

bool DeskTransaction::journaled(const QStringList &values, const std::function<bool()> &step, const QString &action,
                                const QString &room, const QString &detail)
{
    DeskTransaction transaction(values);
    // The && chain stops at the first failure, so a failed step writes no journal row and nothing
    // is committed.
    return transaction.begin() && step() && transaction.journal(action, room, QString(), detail)
           && transaction.commit();
}
