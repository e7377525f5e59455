#pragma once

#include "store/transaction.h"

#include <QStringList>

#include <functional>

// A transaction of an operation that writes several rows: a begin or commit
// the database refuses is shown in its box (E0095) with the values that say
// what was being written. What is not committed is rolled back when it goes.
class DeskTransaction {
public:
    explicit DeskTransaction(QStringList values) : m_values(std::move(values)) {}

    bool begin();
    // The operator journal's row of the operation, before the commit: the two
    // stand or fall together. Its failure is shown (E0095) and rolls back.
    bool journal(const QString &action, const QString &room, const QString &cardId = QString(),
                 const QString &detail = QString());
    bool commit();

    // An operation that writes nothing but its journal row, in a transaction
    // of its own: a logon, a failed logon (operatorCode is the code typed).
    static bool journalAlone(const QString &operatorCode, const QString &action,
                             const QString &detail = QString());

    // An operation of one step and its journal row, in a transaction of
    // their own. step shows its own box when it fails.
    static bool journaled(const QStringList &values, const std::function<bool()> &step, const QString &action,
                          const QString &room, const QString &detail);

private:
    Transaction m_transaction;
    QStringList m_values;
};
