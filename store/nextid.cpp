#include "store/nextid.h"

#include "core/clock.h"
#include "store/transaction.h"

#include <QRandomGenerator>
#include <QSqlError>

#include <optional>

int ReadNextId(QSqlDatabase db, const QString &largestSql, QString *error)
{
    QSqlQuery query(db);
    if (!query.exec(largestSql) || !query.next()) {
        *error = query.lastError().text();
        return -1;
    }
    return query.value(0).toInt() + 1;
}

bool InsertWithNextId(QSqlDatabase db, const QString &largestSql, QSqlQuery &insert, int *id, QString *error)
{
    const bool shared = db.connectionName() == QLatin1String(QSqlDatabase::defaultConnection);
    for (int attempt = 1;; ++attempt) {
        // Inside a desk's transaction, PostgreSQL aborts the whole transaction
        // at a refused insert, and every retry with it: the savepoint takes
        // back only the insert.
        std::optional<Savepoint> beforeInsert;
        if (shared)
            beforeInsert.emplace(QStringLiteral("next_id"));
        insert.bindValue(QStringLiteral(":ID"), *id);
        if (insert.exec())
            return true;
        *error = insert.lastError().text();
        if (beforeInsert)
            beforeInsert->undo();
        if (attempt == kNextIdAttempts)
            return false;
        // Desks that collided once would collide again if they retried in
        // step: each waits a random while, longer after every collision, and
        // then reads the largest ID afresh.
        Clock().wait(static_cast<int>(QRandomGenerator::global()->bounded(1u << attempt)));
        // Only a number that someone else took is worth another try: any other
        // failure leaves the largest ID below the one tried.
        QString readError;
        const int next = ReadNextId(db, largestSql, &readError);
        if (next <= *id)
            return false;
        *id = next;
    }
}
