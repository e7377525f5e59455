/*
 * Reads, adds, renames and deletes rows of the BuildingInfo table through Qt SQL queries on the
 * shared Db() connection. Only InsertBuilding can also work on a connection the caller passes.
 * Each function returns false and puts the database's message in error when a statement fails. The
 * building removal runs two deletes in turn and reports which one failed, leaving transaction
 * handling to the caller.
 */
#include "store/buildings.h"

#include "core/operatorport.h"
#include "store/connection.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

// Both statements of a building removal bind the building number to the same :a placeholder, so
// one helper runs either of them.
bool deleteWhereBldNo(const QString &sql, int bldNo, QString *error)
{
    QSqlQuery remove(Db());
    remove.prepare(sql);
    remove.bindValue(QStringLiteral(":a"), bldNo);
    if (remove.exec())
        return true;
    *error = remove.lastError().text();
    return false;
}

} // namespace

bool ReadBuildings(QList<TBuildingInfo> *rows, QString *error)
{
    // Cleared first, so on failure the list may keep the rows read before the error.
    rows->clear();
    BusyCursor busy;
    QSqlQuery query(Db());
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT * FROM BuildingInfo ORDER BY BldNo"))) {
        *error = query.lastError().text();
        return false;
    }
    while (query.next())
        rows->append({query.value(QStringLiteral("BldNo")).toInt(), query.value(QStringLiteral("BldName")).toString()});
    // next() also returns false when fetching a row fails, so the error is checked after the loop
    // to tell a failed read from the end of the rows.
    if (query.lastError().isValid()) {
        *error = query.lastError().text();
        return false;
    }
    return true;
}

bool InsertBuilding(const TBuildingInfo &building, QString *error)
{
    // The same insert on the shared connection.
    return InsertBuilding(Db(), building, error);
}

bool InsertBuilding(const QSqlDatabase &db, const TBuildingInfo &building, QString *error)
{
    BusyCursor busy;
    QSqlQuery insert(db);
    insert.prepare(QStringLiteral("INSERT INTO BuildingInfo VALUES(:BldNo,:BldName)"));
    insert.bindValue(QStringLiteral(":BldNo"), building.BldNo);
    insert.bindValue(QStringLiteral(":BldName"), building.BldName);
    if (insert.exec())
        return true;
    *error = insert.lastError().text();
    return false;
}

bool UpdateBuildingName(int bldNo, const QString &name, QString *error)
{
    BusyCursor busy;
    QSqlQuery update(Db());
    update.prepare(QStringLiteral("UPDATE BuildingInfo SET BldName=:a WHERE BldNo=:b"));
    update.bindValue(QStringLiteral(":a"), name);
    update.bindValue(QStringLiteral(":b"), bldNo);
    // A building number that matches no row still counts as success, because exec() succeeds and
    // the number of rows changed is not checked.
    if (update.exec())
        return true;
    *error = update.lastError().text();
    return false;
}

bool DeleteBuildingWithRooms(int bldNo, BuildingPart *failed, QString *error)
{
    BusyCursor busy;
    *failed = BuildingPart::Row;
    if (!deleteWhereBldNo(QStringLiteral("DELETE FROM BuildingInfo WHERE BldNo=:a"), bldNo, error))
        return false;
    *failed = BuildingPart::Rooms;
    return deleteWhereBldNo(QStringLiteral("DELETE FROM RoomInfo WHERE BldNo=:a"), bldNo, error);
}
