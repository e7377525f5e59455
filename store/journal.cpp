#include "store/journal.h"

#include "core/records.h"
#include "store/connection.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QtEndian>

#include <sodium.h>

namespace {

// Each field as its length (4 bytes, big-endian) and its UTF-8 bytes, so that
// no two different rows encode alike however their texts are split.
void appendField(QByteArray &encoded, const QString &field)
{
    const QByteArray bytes = field.toUtf8();
    char length[4];
    qToBigEndian(static_cast<quint32>(bytes.size()), length);
    encoded.append(length, sizeof length);
    encoded.append(bytes);
}

// The time as the hash sees it: to the second, as either engine gives it back.
QDateTime toSecond(const QDateTime &time)
{
    QDateTime second = time;
    second.setTime(QTime(time.time().hour(), time.time().minute(), time.time().second()));
    return second;
}

bool fail(const QSqlQuery &query, QString *error)
{
    *error = query.lastError().text();
    return false;
}

// The ID and Hash of the last row: 0 and empty for an empty journal.
bool readTail(QSqlDatabase db, qint64 *id, QString *hash, QString *error)
{
    QSqlQuery tail(db);
    if (!tail.exec(QStringLiteral("SELECT ID, Hash FROM OperatorJournal ORDER BY ID DESC LIMIT 1")))
        return fail(tail, error);
    *id = 0;
    hash->clear();
    if (tail.next()) {
        *id = tail.value(0).toLongLong();
        *hash = tail.value(1).toString();
    }
    return true;
}

const char kSelectRows[] = "SELECT ID, OpTime, Operator, Workstation, Program, Action, Room, CardID, Detail, Hash"
                           " FROM OperatorJournal";

// A row of kSelectRows.
JournalRow rowOf(const QSqlQuery &query)
{
    JournalRow row;
    row.ID = query.value(0).toLongLong();
    row.OpTime = DateTimeFromSql(query.value(1));
    row.entry = {query.value(2).toString(), query.value(3).toString(), query.value(4).toString(),
                 query.value(5).toString(), query.value(6).toString(), query.value(7).toString(),
                 query.value(8).toString()};
    row.Hash = query.value(9).toString();
    return row;
}

} // namespace

QString JournalHash(const QString &previousHash, const JournalRow &row)
{
    QByteArray encoded;
    appendField(encoded, previousHash);
    appendField(encoded, QString::number(row.ID));
    appendField(encoded, DateTimeText(row.OpTime));
    const JournalEntry &e = row.entry;
    for (const QString *field : {&e.Operator, &e.Workstation, &e.Program, &e.Action, &e.Room, &e.CardID, &e.Detail})
        appendField(encoded, *field);
    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(digest, reinterpret_cast<const unsigned char *>(encoded.constData()),
                       static_cast<unsigned long long>(encoded.size()));
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(digest), sizeof digest).toHex());
}

bool AppendJournal(QSqlDatabase db, const JournalEntry &entry, const QDateTime &opTime, QString *error)
{
    if (EngineOf(db) == Engine::PostgreSQL) {
        // Readers go on; a second desk appending waits here until this
        // transaction ends, and then reads the tail this one left.
        QSqlQuery lock(db);
        if (!lock.exec(QStringLiteral("LOCK TABLE OperatorJournal IN SHARE ROW EXCLUSIVE MODE")))
            return fail(lock, error);
    }
    JournalRow row;
    QString previousHash;
    if (!readTail(db, &row.ID, &previousHash, error))
        return false;
    ++row.ID;
    row.OpTime = toSecond(opTime);
    row.entry = entry;
    row.Hash = JournalHash(previousHash, row);

    QSqlQuery insert(db);
    insert.prepare(QStringLiteral("INSERT INTO OperatorJournal (ID, OpTime, Operator, Workstation, Program, Action,"
                                  " Room, CardID, Detail, Hash) VALUES (:a, :b, :c, :d, :e, :f, :g, :h, :i, :j)"));
    insert.bindValue(QStringLiteral(":a"), row.ID);
    insert.bindValue(QStringLiteral(":b"), row.OpTime);
    insert.bindValue(QStringLiteral(":c"), entry.Operator);
    insert.bindValue(QStringLiteral(":d"), entry.Workstation);
    insert.bindValue(QStringLiteral(":e"), entry.Program);
    insert.bindValue(QStringLiteral(":f"), entry.Action);
    insert.bindValue(QStringLiteral(":g"), entry.Room);
    insert.bindValue(QStringLiteral(":h"), entry.CardID);
    insert.bindValue(QStringLiteral(":i"), entry.Detail);
    insert.bindValue(QStringLiteral(":j"), row.Hash);
    return insert.exec() || fail(insert, error);
}

bool ReadJournal(QSqlDatabase db, const JournalFilter &filter, QList<JournalRow> *rows, QString *error)
{
    QStringList conditions;
    if (filter.from)
        conditions.append(QStringLiteral("OpTime >= :from"));
    if (filter.to)
        conditions.append(QStringLiteral("OpTime <= :to"));
    if (filter.Operator)
        conditions.append(QStringLiteral("Operator = :operator"));
    if (filter.room)
        conditions.append(QStringLiteral("Room LIKE :room"));
    if (filter.action)
        conditions.append(QStringLiteral("Action = :action"));
    QString sql = QString::fromLatin1(kSelectRows);
    if (!conditions.isEmpty())
        sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    QSqlQuery query(db);
    query.setForwardOnly(true);
    query.prepare(sql + QStringLiteral(" ORDER BY ID"));
    if (filter.from)
        query.bindValue(QStringLiteral(":from"), *filter.from);
    if (filter.to)
        query.bindValue(QStringLiteral(":to"), *filter.to);
    if (filter.Operator)
        query.bindValue(QStringLiteral(":operator"), *filter.Operator);
    if (filter.room)
        query.bindValue(QStringLiteral(":room"), QStringLiteral("%") + *filter.room + QStringLiteral("%"));
    if (filter.action)
        query.bindValue(QStringLiteral(":action"), *filter.action);
    if (!query.exec())
        return fail(query, error);
    rows->clear();
    while (query.next())
        rows->append(rowOf(query));
    if (query.lastError().isValid())
        return fail(query, error);
    return true;
}

bool VerifyJournal(QSqlDatabase db, JournalCheck *check, QString *error)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.exec(QString::fromLatin1(kSelectRows) + QStringLiteral(" ORDER BY ID")))
        return fail(query, error);
    *check = JournalCheck{};
    QString previousHash;
    while (query.next()) {
        const JournalRow row = rowOf(query);
        const qint64 expected = check->rows + 1;
        if (row.ID != expected) {
            check->finding = row.ID > expected
                                 ? QStringLiteral("row %1 removed: row %2 follows row %3")
                                       .arg(expected).arg(row.ID).arg(check->rows)
                                 : QStringLiteral("row %1 inserted before row %2").arg(row.ID).arg(expected);
            return true;
        }
        if (JournalHash(previousHash, row) != row.Hash) {
            check->finding = QStringLiteral("row %1 changed or inserted: its Hash does not follow from its fields"
                                            " and the row before")
                                 .arg(row.ID);
            return true;
        }
        previousHash = row.Hash;
        ++check->rows;
    }
    if (query.lastError().isValid())
        return fail(query, error);
    check->intact = true;
    return true;
}
