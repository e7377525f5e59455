/*
 * Brings an older database up to the layout the store expects; each step first checks whether its
 * change is already there, so running it again changes nothing. MigrateRoomInfo reads the RoomInfo
 * column names once and adds the missing kLateColumns in table order. MigrateCardInfo looks the
 * card index up in the engine's own catalogue before creating it. AddOperatorJournal creates its
 * table inside a transaction. Each step stops at its first failing statement and leaves the
 * database's message in *error.
 */
#include "store/migration.h"

#include "core/operatorport.h"
#include "store/connection.h"
#include "store/schema.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

namespace {

// A column that older RoomInfo tables lack: its name in capitals, to match the upper-cased names
// read back, the statement that adds it, and the caption and text of the notice shown afterwards.
struct LateColumn {
    const char *upperName;
    const char *statement;
    const char *caption;
    const char *notice;
};

// ALTER TABLE ... ADD puts each column after the existing ones, so this order becomes the column
// order that the positional VALUES list of InsertRoom expects.
const LateColumn kLateColumns[] = {
    {"RESERVCKIN", "ALTER TABLE RoomInfo ADD ReservCkIn DateTime NULL", "N9086", "Add field ReservCkIn Success"},
    {"FIRSTCKOUT", "ALTER TABLE RoomInfo ADD FirstCkOut DateTime NULL", "N9087", "Add field FirstCkOut Success"},
    {"HOURRATESTARTUP", "ALTER TABLE RoomInfo ADD HourRateStartUp Currency NULL", "N9088",
     "Add field HourRateStartUp Success"},
    {"HOURRATEPRICE", "ALTER TABLE RoomInfo ADD HourRatePrice Currency NULL", "N9089",
     "Add field HourRatePrice Success"},
};

} // namespace

bool MigrateRoomInfo(QSqlDatabase &db, QString *error)
{
    QStringList present;
    {
        QSqlQuery query(db);
        // LIMIT keeps this to the column list, whatever the size of the table.
        if (!query.exec(QStringLiteral("SELECT * FROM RoomInfo LIMIT 1"))) {
            *error = query.lastError().text();
            return false;
        }
        const QSqlRecord record = query.record();
        for (int i = 0; i < record.count(); ++i)
            present.append(record.fieldName(i).toUpper());
    }
    for (const LateColumn &column : kLateColumns) {
        if (present.contains(QLatin1String(column.upperName)))
            continue;
        QSqlQuery query(db);
        if (!query.exec(QLatin1String(column.statement))) {
            *error = query.lastError().text();
            return false;
        }
        // Shown only once the column is added; a failure returns at once, and the columns added
        // before it are skipped on the next run.
        ShowInfo(QLatin1String(column.caption), QLatin1String(column.notice));
    }
    return true;
}

bool MigrateCardInfo(QSqlDatabase &db, QString *error)
{
    QSqlQuery query(db);
    query.prepare(EngineOf(db) == Engine::PostgreSQL
                      ? QStringLiteral("SELECT COUNT(*) FROM pg_indexes WHERE indexname=:a")
                      : QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type='index' AND name=:a"));
    // PostgreSQL folds the unquoted name in CREATE INDEX to lower case, while SQLite keeps it as
    // written.
    query.bindValue(QStringLiteral(":a"), EngineOf(db) == Engine::PostgreSQL ? QStringLiteral("cardinfo_cardid")
                                                                            : QStringLiteral("CardInfo_CardID"));
    if (query.exec() && query.next() && query.value(0).toInt() > 0)
        return true;
    if (query.exec(QStringLiteral("CREATE INDEX CardInfo_CardID ON CardInfo (substr(CardData,19,8))")))
        return true;
    *error = query.lastError().text();
    return false;
}

bool AddOperatorJournal(QSqlDatabase &db, QString *error)
{
    if (db.tables().contains(QStringLiteral("OperatorJournal"), Qt::CaseInsensitive))
        return true;
    // Made whole or not at all: another desk opening the same older database
    // at this moment makes it too, and one of the two then fails and retries
    // on its next start.
    if (!db.transaction()) {
        *error = db.lastError().text();
        return false;
    }
    if (!CreateOperatorJournal(db, error)) {
        db.rollback();
        return false;
    }
    if (db.commit())
        return true;
    *error = db.lastError().text();
    db.rollback();
    return false;
}

bool AddOperatorJournal(QString *error)
{
    QSqlDatabase db = Db();
    return AddOperatorJournal(db, error);
}
