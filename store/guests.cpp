/*
 * Reads and changes the GuestInfo table for the desk: check-ins, reservations, check-outs, and the
 * lookups behind room and report screens. The loads fill the shared arrays aryGuest and
 * aryReservation and their lengths, and mergeRows folds one guest's sorted rows into a single
 * entry. The other reads hand their results back through out parameters or a callback. Whole rows
 * go through readGuest, which fails a row whose amount cannot be read. New rows take their ID
 * through the next-ID helpers. Most failures show an error code naming the keys involved; a few
 * return the reason in error instead.
 */
#include "store/guests.h"

#include "core/operatorport.h"
#include "core/records.h"
#include "core/settings.h"
#include "core/state.h"
#include "store/connection.h"
#include "store/dbfailure.h"
#include "store/nextid.h"
#include "store/transaction.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <optional>

namespace {

// The query the next-ID helpers are given to find the largest guest ID in use.
const QString kLargestGuestId = QStringLiteral("SELECT MAX(ID) as MaxID FROM GuestInfo");

QString flag(const char *name)
{
    return QLatin1String(name);
}

// The column positions of GuestInfo in a result, looked up once per load.
struct GuestColumns {
    // Each position is looked up once per result, which avoids a search by name for every field of
    // every row. The loads read all columns through SELECT *, so these names must match
    // GuestInfo's columns.
    explicit GuestColumns(const QSqlRecord &record)
        : ID(record.indexOf(QStringLiteral("ID"))), BldRoomNo(record.indexOf(QStringLiteral("BldRoomNo"))),
          Name(record.indexOf(QStringLiteral("Name"))), Sex(record.indexOf(QStringLiteral("Sex"))),
          CType(record.indexOf(QStringLiteral("CType"))), CNo(record.indexOf(QStringLiteral("CNo"))),
          ComeTime(record.indexOf(QStringLiteral("ComeTime"))), GoTime(record.indexOf(QStringLiteral("GoTime"))),
          CardID(record.indexOf(QStringLiteral("CardID"))), Flag(record.indexOf(QStringLiteral("Flag"))),
          BeiZhu(record.indexOf(QStringLiteral("BeiZhu"))), Price(record.indexOf(QStringLiteral("Price"))),
          YaJin(record.indexOf(QStringLiteral("YaJin")))
    {
    }
    int ID, BldRoomNo, Name, Sex, CType, CNo, ComeTime, GoTime, CardID, Flag, BeiZhu, Price, YaJin;
};

// An amount that is no number or does not fit fails its row: E0070 names the
// row and the texts of its amounts.
std::optional<TGuestInfo> readGuest(const QSqlQuery &query, const GuestColumns &c)
{
    const std::optional<Currency> price = Currency::fromSql(query.value(c.Price));
    const std::optional<Currency> yaJin = Currency::fromSql(query.value(c.YaJin));
    // Both amounts are checked before any field is filled, so a bad row yields nothing partial.
    // The message shows the raw texts of both amounts even when only one of them failed.
    if (!price || !yaJin) {
        ShowError(QStringLiteral("E0070"),
                  DbFailureText(QStringLiteral("Read GuestInfo Failure\n"), QStringLiteral("Amount out of range"),
                                {QStringLiteral("ID: ") + query.value(c.ID).toString(),
                                 QStringLiteral("Price: ") + query.value(c.Price).toString(),
                                 QStringLiteral("YaJin: ") + query.value(c.YaJin).toString()}));
        return std::nullopt;
    }
    TGuestInfo guest;
    guest.ID = query.value(c.ID).toInt();
    guest.BldRoomNo = query.value(c.BldRoomNo).toString();
    guest.Name = query.value(c.Name).toString();
    guest.Sex = query.value(c.Sex).toString();
    guest.CType = query.value(c.CType).toString();
    guest.CNo = query.value(c.CNo).toString();
    guest.ComeTime = DateTimeFromSql(query.value(c.ComeTime));
    guest.GoTime = DateTimeFromSql(query.value(c.GoTime));
    guest.CardID = query.value(c.CardID).toString();
    guest.Flag = query.value(c.Flag).toString();
    guest.BeiZhu = query.value(c.BeiZhu).toString();
    guest.Price = *price;
    guest.YaJin = *yaJin;
    return guest;
}

// Names and credential numbers compare as the database compares them, without
// regard to case, so rows it sorts together merge together.
bool sameText(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool sameGuest(const TGuestInfo &a, const TGuestInfo &b)
{
    // Two rows belong to one guest when the name and the credential number both match, without
    // regard to case. Room, flag and times are not compared.
    return sameText(a.Name, b.Name) && sameText(a.CNo, b.CNo);
}

bool runLoad(QSqlQuery &query, const QString &key)
{
    // Forward-only is set before the statement runs, while Qt still accepts it, because each load
    // reads its rows once, in order. The key is used only to label the E0070 message.
    query.setForwardOnly(true);
    if (query.exec())
        return true;
    ShowError(QStringLiteral("E0070"), DbFailureText(QStringLiteral("Read GuestInfo Failure\n"),
                                                     query.lastError().text(), {key}));
    return false;
}

// Walks the rows into entries: a row starts a new entry when startsEntry says
// so against the previous row, and is skipped otherwise. Returns the rows; a
// row that cannot be read leaves no entries and 0 rows, as a failed load.
template <typename StartsEntry>
int mergeRows(QSqlQuery &query, QList<TGuestInfo> &entries, StartsEntry startsEntry)
{
    // Clearing first means a query with no rows leaves no entries and returns 0, the same result
    // as a failed read.
    entries.clear();
    const GuestColumns columns(query.record());
    TGuestInfo previous;
    int rows = 0;
    while (query.next()) {
        std::optional<TGuestInfo> row = readGuest(query, columns);
        if (!row) {
            // Entries gathered before the bad row are dropped as well. readGuest has already shown
            // E0070 for that row.
            entries.clear();
            return 0;
        }
        // Example with rows Ann (ID 9), Ann (ID 4), Bob (ID 7) and a name test: Ann 9 is kept as
        // the first row, Ann 4 is skipped and Bob 7 starts an entry. The call returns 3 while
        // entries holds 2.
        if (rows == 0 || startsEntry(previous, *row))
            entries.append(*row);
        // Each row is compared with the row just before it, not with the entry kept, so merging
        // relies on the query sorting one guest's rows together.
        previous = std::move(*row);
        ++rows;
    }
    return rows;
}

// Binds the three flags of a current stay (walk-in, team and copy) to :b, :c and :d. Any statement
// passed here must name exactly these placeholders; IsCurrentStayFlag tests the same three flags.
void bindCurrentGuestFlags(QSqlQuery &query)
{
    query.bindValue(QStringLiteral(":b"), flag(kFlagWalkIn));
    query.bindValue(QStringLiteral(":c"), flag(kFlagTeamIn));
    query.bindValue(QStringLiteral(":d"), flag(kFlagCopy));
}

// Runs only when settings.ClrPrice is 1, before the new row goes in. The guest's rows in the room
// that are not checked out get a default Currency as price and deposit, plus the current memo. A
// failure is shown as E0063 and does not stop the insert.
void clearEarlierPrices()
{
    // During a change the earlier rows are under oldGuest's room; otherwise curGuest's room is
    // used.
    const QString bldRoomNo = curMenu == QLatin1String("Change") ? oldGuest.BldRoomNo : curGuest.BldRoomNo;
    // Inside the desk's transaction a failed clearing must not abort the
    // insert that follows it.
    Savepoint savepoint(QStringLiteral("clear_price"));
    QSqlQuery update(Db());
    update.prepare(QStringLiteral("UPDATE GuestInfo Set Price=:Price,YaJin=:YaJin,BeiZhu=:BeiZhu WHERE "
                                  "(BldRoomNo=:a) AND (Name=:b) AND (Flag<>:c)"));
    update.bindValue(QStringLiteral(":Price"), Currency().toSql());
    update.bindValue(QStringLiteral(":YaJin"), Currency().toSql());
    update.bindValue(QStringLiteral(":BeiZhu"), curGuest.BeiZhu);
    update.bindValue(QStringLiteral(":a"), bldRoomNo);
    update.bindValue(QStringLiteral(":b"), curGuest.Name);
    update.bindValue(QStringLiteral(":c"), flag(kFlagCheckOut));
    if (update.exec())
        return;
    savepoint.undo();
    ShowError(QStringLiteral("E0063"),
              DbFailureText(QStringLiteral("Clear GuestInfo Price Failure\n"), update.lastError().text(),
                            {QStringLiteral("BldRoomNo: ") + bldRoomNo, QStringLiteral("Name: ") + curGuest.Name,
                             QStringLiteral("Memo: ") + curGuest.BeiZhu}));
}

bool insertCurrentGuest(QString *error)
{
    QSqlDatabase db = Db();
    // curGuest.ID takes the next ID first, so the E0026 message can show the ID that was tried. A
    // value below 1 fails before the statement is built.
    curGuest.ID = ReadNextId(db, kLargestGuestId, error);
    if (curGuest.ID < 1)
        return false;
    QSqlQuery insert(db);
    insert.prepare(QStringLiteral("INSERT INTO GuestInfo VALUES(:ID,:BldRoomNo,:Name,:Sex,:CType,:CNo,:ComeTime,"
                                  ":GoTime,:CardID,:Flag,:BeiZhu,:Price,:YaJin)"));
    insert.bindValue(QStringLiteral(":BldRoomNo"), curGuest.BldRoomNo);
    insert.bindValue(QStringLiteral(":Name"), curGuest.Name);
    insert.bindValue(QStringLiteral(":Sex"), curGuest.Sex);
    insert.bindValue(QStringLiteral(":CType"), curGuest.CType);
    insert.bindValue(QStringLiteral(":CNo"), curGuest.CNo);
    insert.bindValue(QStringLiteral(":ComeTime"), curGuest.ComeTime);
    insert.bindValue(QStringLiteral(":GoTime"), curGuest.GoTime);
    insert.bindValue(QStringLiteral(":CardID"), curGuest.CardID);
    insert.bindValue(QStringLiteral(":Flag"), curGuest.Flag);
    insert.bindValue(QStringLiteral(":BeiZhu"), curGuest.BeiZhu);
    insert.bindValue(QStringLiteral(":Price"), curGuest.Price.toSql());
    insert.bindValue(QStringLiteral(":YaJin"), curGuest.YaJin.toSql());
    // :ID is left unbound here. The statement goes to InsertWithNextId together with the
    // largest-ID query and curGuest.ID.
    return InsertWithNextId(db, kLargestGuestId, insert, &curGuest.ID, error);
}

} // namespace

bool InsertGuestInfo()
{
    BusyCursor busy;
    // The price clearing reports its own failure and never stops the insert that follows.
    if (settings.ClrPrice == 1)
        clearEarlierPrices();
    QString error;
    // On failure, E0026 lists every field of curGuest.
    if (insertCurrentGuest(&error))
        return true;
    const TGuestInfo &g = curGuest;
    ShowError(QStringLiteral("E0026"),
              DbFailureText(QStringLiteral("Insert GuestInfo Failure\n"), error,
                            {QStringLiteral("ID:  %1").arg(g.ID), QStringLiteral("BldRoomNo: ") + g.BldRoomNo,
                             QStringLiteral("Name: ") + g.Name, QStringLiteral("Sex: ") + g.Sex,
                             QStringLiteral("CType: ") + g.CType, QStringLiteral("CNo.: ") + g.CNo,
                             QStringLiteral("CheckIn: ") + DateTimeText(g.ComeTime),
                             QStringLiteral("CheckOut: ") + DateTimeText(g.GoTime),
                             QStringLiteral("CardID: ") + g.CardID, QStringLiteral("Flag: ") + g.Flag,
                             QStringLiteral("Memo: ") + g.BeiZhu, QStringLiteral("Price: ") + g.Price.toString(),
                             QStringLiteral("Deposit: ") + g.YaJin.toString()}));
    return false;
}

bool ChangeReservationFlag(const QString &bldRoomNo, const QString &name, const QString &cNo, const QString &flag)
{
    BusyCursor busy;
    QSqlQuery update(Db());
    // Only rows still flagged as a reservation change. A second call for the same guest therefore
    // matches no row and still returns true, as does any statement that runs.
    update.prepare(QStringLiteral("UPDATE GuestInfo SET Flag=:a WHERE ((Flag=:a1) AND (BldRoomNo=:b1) AND "
                                  "(Name=:c1) AND (CNo=:d1))"));
    update.bindValue(QStringLiteral(":a"), flag);
    update.bindValue(QStringLiteral(":a1"), QLatin1String(kFlagReservation));
    update.bindValue(QStringLiteral(":b1"), bldRoomNo);
    update.bindValue(QStringLiteral(":c1"), name);
    update.bindValue(QStringLiteral(":d1"), cNo);
    if (update.exec())
        return true;
    ShowError(QStringLiteral("E0065"),
              DbFailureText(QStringLiteral("Update GuestInfo Failure\n"), update.lastError().text(),
                            {QStringLiteral("BldRoomNo: ") + bldRoomNo, QStringLiteral("GuestName: ") + name,
                             QStringLiteral("Flag: ") + flag}));
    return false;
}

bool CloseGuestStay(const QString &bldRoomNo, const QString &name, const QString &cNo, const QDateTime &time,
                    const QString &flag)
{
    BusyCursor busy;
    QSqlQuery update(Db());
    // Only the rows of the stay itself, with the reservation it was checked
    // in from (flagged "[...]" then): that reservation ends with the stay, or
    // the room would stay taken for the rest of its period. The guest's
    // reservations still to come and rows already closed stay as they are.
    update.prepare(QStringLiteral("UPDATE GuestInfo SET GoTime=:a,Flag=:e WHERE ((BldRoomNo=:b1) AND (Name=:c1) "
                                  "AND (CNo=:d1) AND ((Flag=:b) OR (Flag=:c) OR (Flag=:d) OR (Flag LIKE :f)))"));
    update.bindValue(QStringLiteral(":a"), time);
    update.bindValue(QStringLiteral(":e"), flag);
    bindCurrentGuestFlags(update);
    update.bindValue(QStringLiteral(":f"), QStringLiteral("[%"));
    update.bindValue(QStringLiteral(":b1"), bldRoomNo);
    update.bindValue(QStringLiteral(":c1"), name);
    update.bindValue(QStringLiteral(":d1"), cNo);
    // A stay with no matching row updates nothing and still returns true.
    if (update.exec())
        return true;
    ShowError(QStringLiteral("E0028"),
              DbFailureText(QStringLiteral("CheckOut GuestInfo Failure\n"), update.lastError().text(),
                            {QStringLiteral("BldRoomNo: ") + bldRoomNo, QStringLiteral("GuestName: ") + name,
                             QStringLiteral("CNo.: ") + cNo, QStringLiteral("Flag: ") + flag,
                             QStringLiteral("dt: ") + DateTimeText(time)}));
    return false;
}

bool LoadGuestByCardID(const QString &cardID)
{
    // The shared list is reset before the query runs, so every failure leaves it empty with
    // lenAryGuest at 0.
    ptrAryGuest = 0;
    lenAryGuest = 0;
    aryGuest.clear();
    QSqlQuery query(Db());
    query.prepare(QStringLiteral("SELECT * FROM GuestInfo WHERE CardID=:a"));
    query.bindValue(QStringLiteral(":a"), cardID);
    if (!runLoad(query, QStringLiteral("CardID: ") + cardID))
        return false;
    const GuestColumns columns(query.record());
    QStringList ids;
    TGuestInfo last;
    // There is no ORDER BY, so which row is read last depends on the engine. Every ID is kept for
    // the E0032 message.
    while (query.next()) {
        std::optional<TGuestInfo> guest = readGuest(query, columns);
        if (!guest)
            return false;
        last = std::move(*guest);
        ids.append(QString::number(last.ID));
    }
    // One entry per row, so that a caller walking to lenAryGuest stays in the
    // list; only entry 0, the last row read, is filled.
    lenAryGuest = static_cast<int>(ids.size());
    aryGuest.resize(lenAryGuest);
    if (lenAryGuest > 0) {
        // The entry carries the card ID as it was asked for.
        last.CardID = cardID;
        aryGuest[0] = last;
    }
    // Example: rows 12 and 15 carry the card. lenAryGuest is 2, only aryGuest[0] is filled, E0032
    // lists both IDs and the result is false. No row gives 0 entries and false, with no message.
    if (ids.size() > 1)
        ShowError(QStringLiteral("E0032"), QStringLiteral("GuestInfo Error, more than one record\n\nCardID: ") + cardID
                                               + QStringLiteral("\nGuestID:\n\n") + ids.join(u'\n'));
    return ids.size() == 1;
}

// Reads the flag of the card's newest row, the one with the highest ID. When no row carries the
// card, flag stays empty and the call still succeeds. Errors are returned, not shown.
bool ReadStayFlagOfCard(const QString &cardID, QString *flag, QString *error)
{
    flag->clear();
    QSqlQuery query(Db());
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT Flag FROM GuestInfo WHERE CardID=:a ORDER BY ID DESC"));
    query.bindValue(QStringLiteral(":a"), cardID);
    if (!query.exec()) {
        *error = query.lastError().text();
        return false;
    }
    if (query.next())
        *flag = query.value(0).toString();
    return true;
}

bool IsCurrentStayFlag(const QString &stayFlag)
{
    // Compares, without regard to case, against the same three flags that bindCurrentGuestFlags
    // binds.
    for (const char *current : {kFlagWalkIn, kFlagTeamIn, kFlagCopy}) {
        if (sameText(stayFlag, flag(current)))
            return true;
    }
    return false;
}

// Merges by name alone, so two guests of one name in the room give one entry. Returns the number
// of rows read, which can exceed lenAryGuest, the number of entries kept.
int LoadRoomGuests(const QString &bldRoomNo)
{
    ptrAryGuest = 0;
    QSqlQuery query(Db());
    query.prepare(QStringLiteral("SELECT * FROM GuestInfo WHERE ((BldRoomNo=:a) AND ((Flag=:b) OR (Flag=:c) OR "
                                 "(Flag=:d))) ORDER BY Name,ID DESC"));
    query.bindValue(QStringLiteral(":a"), bldRoomNo);
    bindCurrentGuestFlags(query);
    aryGuest.clear();
    lenAryGuest = 0;
    if (!runLoad(query, QStringLiteral("BldRoomNo: ") + bldRoomNo))
        return 0;
    // Rows come newest first within a name: each guest keeps its newest row.
    const int rows = mergeRows(query, aryGuest, [](const TGuestInfo &previous, const TGuestInfo &row) {
        return !sameText(previous.Name, row.Name);
    });
    lenAryGuest = static_cast<int>(aryGuest.size());
    return rows;
}

// Unlike LoadRoomGuests, this leaves ptrAryGuest alone and returns the number of entries rather
// than rows. A guest here is one name and credential number.
int LoadRoomReservations(const QString &bldRoomNo)
{
    QSqlQuery query(Db());
    query.prepare(QStringLiteral("SELECT * FROM GuestInfo WHERE ((BldRoomNo=:a) AND (Flag=:b)) ORDER BY Name,ID DESC"));
    query.bindValue(QStringLiteral(":a"), bldRoomNo);
    query.bindValue(QStringLiteral(":b"), flag(kFlagReservation));
    aryReservation.clear();
    lenAryReservation = 0;
    if (!runLoad(query, QStringLiteral("BldRoomNo: ") + bldRoomNo))
        return 0;
    mergeRows(query, aryReservation,
              [](const TGuestInfo &previous, const TGuestInfo &row) { return !sameGuest(previous, row); });
    // A reservation is not yet a stay with a card: it keeps neither.
    for (TGuestInfo &reservation : aryReservation) {
        // Each entry takes the room as it was asked for.
        reservation.BldRoomNo = bldRoomNo;
        reservation.Flag.clear();
        reservation.CardID.clear();
    }
    lenAryReservation = static_cast<int>(aryReservation.size());
    return lenAryReservation;
}

// Rows sort by name and then by arrival, so the entry kept for a guest is its row with the
// earliest ComeTime. ID DESC only orders rows that arrived at the same time. Returns rows read,
// not entries.
int LoadGuestsByFlag(const QString &flag)
{
    ptrAryGuest = 0;
    QSqlQuery query(Db());
    query.prepare(QStringLiteral("SELECT * FROM GuestInfo WHERE (Flag=:a) ORDER BY Name,ComeTime,ID DESC"));
    query.bindValue(QStringLiteral(":a"), flag);
    aryGuest.clear();
    lenAryGuest = 0;
    if (!runLoad(query, QStringLiteral("Flag: ") + flag))
        return 0;
    const int rows = mergeRows(query, aryGuest,
                               [](const TGuestInfo &previous, const TGuestInfo &row) { return !sameGuest(previous, row); });
    lenAryGuest = static_cast<int>(aryGuest.size());
    return rows;
}

// Reads every current row, unmerged, ordered by room and then ID. On an unreadable amount
// readGuest shows E0070, error gets a short reason, and guests keeps the rows read before it.
bool ReadCurrentGuests(QList<TGuestInfo> *guests, QString *error)
{
    guests->clear();
    QSqlQuery query(Db());
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT * FROM GuestInfo WHERE ((Flag=:b) OR (Flag=:c) OR (Flag=:d)) "
                                 "ORDER BY BldRoomNo,ID"));
    bindCurrentGuestFlags(query);
    if (!query.exec()) {
        *error = query.lastError().text();
        return false;
    }
    const GuestColumns columns(query.record());
    while (query.next()) {
        std::optional<TGuestInfo> guest = readGuest(query, columns);
        if (!guest) {
            *error = QStringLiteral("Amount out of range");
            return false;
        }
        guests->append(std::move(*guest));
    }
    return true;
}

namespace {

bool readRooms(QSqlQuery &query, const QString &key, QStringList *rooms)
{
    // rooms is cleared first, so a failed query leaves it empty. Each row gives its first column.
    rooms->clear();
    if (!runLoad(query, key))
        return false;
    while (query.next())
        rooms->append(query.value(0).toString());
    return true;
}

} // namespace

bool ReadGroupRooms(const QString &flag, const QString &name, const QString &cNo, QStringList *rooms)
{
    QSqlQuery query(Db());
    // DISTINCT gives each room once, however many rows the group has there.
    query.prepare(QStringLiteral("SELECT DISTINCT BldRoomNo FROM GuestInfo WHERE ((Flag=:a) AND (Name=:b) AND (CNo=:c)) "
                                 "ORDER BY BldRoomNo"));
    query.bindValue(QStringLiteral(":a"), flag);
    query.bindValue(QStringLiteral(":b"), name);
    query.bindValue(QStringLiteral(":c"), cNo);
    return readRooms(query, QStringLiteral("Name: ") + name, rooms);
}

bool ReadBusyRooms(const QDateTime &checkIn, const QDateTime &checkOut, QStringList *rooms)
{
    QSqlQuery query(Db());
    // A row is busy when it neither starts after checkOut nor ends before checkIn; reservations
    // count, while check-outs and cancelled reservations do not. Both bounds are inclusive: asking
    // from 14:00 on the 1st, a stay leaving at 12:00 that day is free and one leaving at 14:00 is
    // busy.
    query.prepare(QStringLiteral("SELECT DISTINCT BldRoomNo FROM GuestInfo WHERE ((Flag<>:a) AND (Flag<>:b))"
                                 " AND NOT ((ComeTime>:c) OR (GoTime<:d)) ORDER BY BldRoomNo"));
    query.bindValue(QStringLiteral(":a"), flag(kFlagCheckOut));
    query.bindValue(QStringLiteral(":b"), flag(kFlagCancelReservation));
    query.bindValue(QStringLiteral(":c"), checkOut);
    query.bindValue(QStringLiteral(":d"), checkIn);
    return readRooms(query, QStringLiteral("Period: ") + DateTimeText(checkIn) + QStringLiteral(" - ")
                                + DateTimeText(checkOut),
                     rooms);
}

bool CancelReservationRows(const QString &bldRoomNo, const QString &name, const QString &cNo, const QDateTime &time)
{
    BusyCursor busy;
    QSqlQuery update(Db());
    // Every reservation row of the guest in the room is cancelled, with time as its end. A failure
    // is shown under E0028, like a check-out.
    update.prepare(QStringLiteral("UPDATE GuestInfo SET GoTime=:a,Flag=:b WHERE ((Flag=:c) AND (BldRoomNo=:d) "
                                  "AND (Name=:e) AND (CNo=:f))"));
    update.bindValue(QStringLiteral(":a"), time);
    update.bindValue(QStringLiteral(":b"), flag(kFlagCancelReservation));
    update.bindValue(QStringLiteral(":c"), flag(kFlagReservation));
    update.bindValue(QStringLiteral(":d"), bldRoomNo);
    update.bindValue(QStringLiteral(":e"), name);
    update.bindValue(QStringLiteral(":f"), cNo);
    if (update.exec())
        return true;
    ShowError(QStringLiteral("E0028"),
              DbFailureText(QStringLiteral("CheckOut GuestInfo Failure\n"), update.lastError().text(),
                            {QStringLiteral("BldRoomNo: ") + bldRoomNo, QStringLiteral("GuestName: ") + name,
                             QStringLiteral("CNo.: ") + cNo, QStringLiteral("Flag: ") + flag(kFlagCancelReservation),
                             QStringLiteral("dt: ") + DateTimeText(time)}));
    return false;
}

QDateTime FirstReservationTime(const QString &bldRoomNo)
{
    QSqlQuery query(Db());
    query.prepare(QStringLiteral("SELECT Min(ComeTime) as ComeTime FROM GuestInfo WHERE ((BldRoomNo=:a) AND (Flag=:b))"));
    query.bindValue(QStringLiteral(":a"), bldRoomNo);
    query.bindValue(QStringLiteral(":b"), flag(kFlagReservation));
    // MIN gives one row even when no reservation matches, and its value is then NULL for
    // DateTimeFromSql. DateTimeZero comes from a failed query.
    if (!runLoad(query, QStringLiteral("BldRoomNo: ") + bldRoomNo) || !query.next())
        return DateTimeZero();
    return DateTimeFromSql(query.value(0));
}

// Works like FirstReservationTime, narrowed to one guest's name and credential number.
QDateTime ReservedArrival(const QString &bldRoomNo, const QString &name, const QString &cNo)
{
    QSqlQuery query(Db());
    query.prepare(QStringLiteral("SELECT Min(ComeTime) as ComeTime FROM GuestInfo WHERE ((BldRoomNo=:a) AND (Flag=:b) "
                                 "AND (Name=:c) AND (CNo=:d))"));
    query.bindValue(QStringLiteral(":a"), bldRoomNo);
    query.bindValue(QStringLiteral(":b"), flag(kFlagReservation));
    query.bindValue(QStringLiteral(":c"), name);
    query.bindValue(QStringLiteral(":d"), cNo);
    if (!runLoad(query, QStringLiteral("BldRoomNo: ") + bldRoomNo + QStringLiteral("\nName: ") + name)
        || !query.next())
        return DateTimeZero();
    return DateTimeFromSql(query.value(0));
}

QDateTime EarliestGoTime(const QString &bldRoomNo)
{
    QSqlQuery query(Db());
    query.prepare(QStringLiteral("SELECT GoTime,Name FROM GuestInfo WHERE ((BldRoomNo=:a) AND ((Flag=:b) OR "
                                 "(Flag=:c) OR (Flag=:d))) ORDER BY Name,ID DESC"));
    query.bindValue(QStringLiteral(":a"), bldRoomNo);
    bindCurrentGuestFlags(query);
    if (!runLoad(query, QStringLiteral("BldRoomNo: ") + bldRoomNo))
        return DateTimeZero();
    QDateTime earliest;
    QString previousName;
    bool first = true;
    while (query.next()) {
        const QString name = query.value(1).toString();
        // Rows come newest first within a name, so only each guest's newest row is weighed and the
        // others are skipped.
        if (!first && sameText(name, previousName))
            continue;
        first = false;
        previousName = name;
        const QDateTime goTime = DateTimeFromSql(query.value(0));
        // Example: Ann ID 9 leaving the 5th, Ann ID 4 leaving the 3rd, Bob ID 7 leaving the 6th.
        // Ann's 5th and Bob's 6th are weighed, and the 5th is returned rather than the 3rd.
        if (!earliest.isValid() || goTime < earliest)
            earliest = goTime;
    }
    // No current row gives DateTimeZero, the same as a failed query.
    return earliest.isValid() ? earliest : DateTimeZero();
}

bool ReadGuestReport(const GuestReportQuery &filter, const std::function<void(const TGuestInfo &)> &take,
                     QString *sql, QString *error)
{
    QString text = QStringLiteral("SELECT * FROM GuestInfo WHERE ( (ComeTime>=:a) AND (ComeTime<=:b)"
                                  " AND (GoTime>=:c) AND (GoTime<=:d)");
    // Each optional filter adds its clause only when it is not empty. The bindings below follow
    // the same tests, so placeholders and values stay paired.
    if (!filter.room.isEmpty())
        text += QStringLiteral(" AND (BldRoomNo LIKE :e)");
    if (!filter.name.isEmpty())
        text += QStringLiteral(" AND (Name LIKE :f)");
    if (!filter.flag.isEmpty())
        text += QStringLiteral(" AND (Flag=:g)");
    text += QStringLiteral(") ORDER BY ");
    switch (filter.order) {
    case GuestReportOrder::Room:
        text += QStringLiteral("BldRoomNo, ComeTime DESC");
        break;
    case GuestReportOrder::ComeTime:
        text += QStringLiteral("ComeTime DESC, BldRoomNo");
        break;
    case GuestReportOrder::GoTime:
        text += QStringLiteral("GoTime DESC, BldRoomNo");
        break;
    case GuestReportOrder::Id:
        text += QStringLiteral("ID DESC");
        break;
    }
    *sql = text;
    // The statement is handed back before it runs, so the caller has it even when it fails.
    QSqlQuery query(Db());
    query.setForwardOnly(true);
    query.prepare(text);
    query.bindValue(QStringLiteral(":a"), filter.comeFrom);
    query.bindValue(QStringLiteral(":b"), filter.comeTo);
    query.bindValue(QStringLiteral(":c"), filter.goFrom);
    query.bindValue(QStringLiteral(":d"), filter.goTo);
    // Room and name match anywhere in the text. A % or _ typed into them also acts as a LIKE
    // wildcard.
    if (!filter.room.isEmpty())
        query.bindValue(QStringLiteral(":e"), u'%' + filter.room + u'%');
    if (!filter.name.isEmpty())
        query.bindValue(QStringLiteral(":f"), u'%' + filter.name + u'%');
    if (!filter.flag.isEmpty())
        query.bindValue(QStringLiteral(":g"), filter.flag);
    if (!query.exec()) {
        *error = query.lastError().text();
        return false;
    }
    const GuestColumns columns(query.record());
    while (query.next()) {
        const std::optional<TGuestInfo> guest = readGuest(query, columns);
        // An unreadable amount stops the walk. take has already had the rows before it, and
        // readGuest has shown E0070.
        if (!guest) {
            *error = QStringLiteral("Amount out of range");
            return false;
        }
        take(*guest);
    }
    return true;
}

bool DeleteGuestInfo(int id, QString *error)
{
    QSqlQuery remove(Db());
    remove.prepare(QStringLiteral("DELETE FROM GuestInfo WHERE ID=:a"));
    remove.bindValue(QStringLiteral(":a"), id);
    // An ID with no row deletes nothing and still succeeds. Failures are returned, not shown.
    if (remove.exec())
        return true;
    *error = remove.lastError().text();
    return false;
}
