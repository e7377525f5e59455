#include "store/transaction.h"

#include "store/connection.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

bool transactionOpen = false;

} // namespace

Transaction::Transaction() : m_db(Db()) {}

Transaction::Transaction(QSqlDatabase db) : m_db(std::move(db)) {}

Transaction::~Transaction()
{
    if (m_open)
        rollback();
}

bool Transaction::begin(QString *error)
{
    // SQLite takes its write lock at a transaction's first write, and a desk
    // that has read before another desk wrote can then never write. It takes
    // the lock at the start instead, waiting for the other desk as it would
    // for a row lock on PostgreSQL.
    if (EngineOf(m_db) == Engine::SQLite) {
        QSqlQuery begin(m_db);
        if (!begin.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
            *error = begin.lastError().text();
            return false;
        }
    } else if (!m_db.transaction()) {
        *error = m_db.lastError().text();
        return false;
    }
    setOpen(true);
    return true;
}

bool Transaction::commit(QString *error)
{
    if (m_db.commit()) {
        setOpen(false);
        return true;
    }
    *error = m_db.lastError().text();
    rollback();
    return false;
}

void Transaction::rollback()
{
    m_db.rollback();
    setOpen(false);
}

void Transaction::setOpen(bool open)
{
    m_open = open;
    // Only the shared connection's transactions decide where savepoints go.
    if (m_db.connectionName() == QLatin1String(QSqlDatabase::defaultConnection))
        transactionOpen = open;
}

bool InTransaction()
{
    return transactionOpen;
}

Savepoint::Savepoint(const QString &name) : m_name(name)
{
    if (!InTransaction())
        return;
    // A savepoint the database refuses is no savepoint: a failing step then
    // fails the transaction, which reports itself.
    m_open = run(QStringLiteral("SAVEPOINT ") + m_name);
}

Savepoint::~Savepoint()
{
    if (m_open)
        run(QStringLiteral("RELEASE SAVEPOINT ") + m_name);
}

void Savepoint::undo()
{
    if (m_open)
        run(QStringLiteral("ROLLBACK TO SAVEPOINT ") + m_name);
}

bool Savepoint::run(const QString &statement)
{
    QSqlQuery query(Db());
    return query.exec(statement);
}
