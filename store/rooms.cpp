/*
 * Loads table RoomInfo into the shared list aryRoom and keeps single rows and that list in step.
 * LoadAryRoom runs the migrations, then reads every row in building, floor and room order through
 * forEachRoomRow and readRow. These look the columns up once per statement and turn each row into
 * a RoomRow holding both the stored key values and the room. Rows whose key parts are not whole
 * numbers 0..999 are reported and left out, and rooms that share a BldRoomNo are reported
 * afterwards. GetPointerOfAryRoom finds rooms by scanning aryRoom. Writers address one row by its
 * three-part key; the Save functions also copy the room into aryRoom at the caller's index.
 */
#include "store/rooms.h"

#include "core/hexdigits.h"
#include "core/operatorport.h"
#include "core/sharedtexts.h"
#include "core/state.h"
#include "store/buildings.h"
#include "store/connection.h"
#include "store/dbfailure.h"
#include "store/migration.h"

#include <QHash>
#include <QSet>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringBuilder>

#include <cmath>
#include <functional>
#include <optional>
#include <utility>

namespace {

// The range of a lock part: three decimal digits.
bool isLockPart(int value)
{
    return value >= 0 && value <= 999;
}

// A lock part 0..999 as three digits with leading zeros, at digits.
void writeThreeDigits(int value, char16_t *digits)
{
    // Only for a value of 0..999, which callers check with isLockPart; 407 writes '4', '0', '7'.
    digits[0] = char16_t(u'0' + value / 100);
    digits[1] = char16_t(u'0' + value / 10 % 10);
    digits[2] = char16_t(u'0' + value % 10);
}

// A number of up to three digits with leading zeros, as lock numbers write
// their parts; a negative or larger number as QString::arg writes it. Every
// room of every load passes through here, which arg() made a fair part of the
// load.
QString threeDigits(int value)
{
    // arg pads to at least three characters and never cuts, so 1234 stays "1234".
    if (!isLockPart(value))
        return QStringLiteral("%1").arg(value, 3, 10, QLatin1Char('0'));
    char16_t digits[3];
    writeThreeDigits(value, digits);
    // The QString copies the three characters out of the local buffer.
    return QString(reinterpret_cast<const QChar *>(digits), 3);
}

// Empty texts are stored as empty texts, not as NULL.
QVariant textValue(const QString &value)
{
    return value.isNull() ? QStringLiteral("") : value;
}

// The column positions of RoomInfo, looked up once per load.
struct RoomColumns {
    // A column the table lacks gets -1 from indexOf; query.value(-1) then gives an invalid
    // QVariant, which toInt and toString read as 0 or an empty text.
    explicit RoomColumns(const QSqlRecord &record)
        : BldNo(record.indexOf(QStringLiteral("BldNo"))), FlrNo(record.indexOf(QStringLiteral("FlrNo"))),
          RomID(record.indexOf(QStringLiteral("RomID"))), RomID2(record.indexOf(QStringLiteral("RomID2"))),
          RoomNo(record.indexOf(QStringLiteral("RoomNo"))), sType(record.indexOf(QStringLiteral("sType"))),
          Status(record.indexOf(QStringLiteral("Status"))), Price(record.indexOf(QStringLiteral("Price"))),
          Dai(record.indexOf(QStringLiteral("Dai"))), CardCount(record.indexOf(QStringLiteral("CardCount"))),
          MaxCards(record.indexOf(QStringLiteral("MaxCards"))),
          PublicDoor(record.indexOf(QStringLiteral("PublicDoor"))),
          BeiZhu(record.indexOf(QStringLiteral("BeiZhu"))), ReservCkIn(record.indexOf(QStringLiteral("ReservCkIn"))),
          FirstCkOut(record.indexOf(QStringLiteral("FirstCkOut"))),
          HourRateStartUp(record.indexOf(QStringLiteral("HourRateStartUp"))),
          HourRatePrice(record.indexOf(QStringLiteral("HourRatePrice")))
    {
    }
    int BldNo, FlrNo, RomID, RomID2, RoomNo, sType, Status, Price, Dai, CardCount, MaxCards, PublicDoor, BeiZhu,
        ReservCkIn, FirstCkOut, HourRateStartUp, HourRatePrice;
};

// An amount that is no number or does not fit fails its row: the row is named
// in error, with the texts of its amounts.
std::optional<RoomRow> readRow(const QSqlQuery &query, const RoomColumns &c, QString *error)
{
    RoomRow row;
    // The key keeps the values as stored, so a row with a bad part can still be named and
    // addressed by exactly what the table holds.
    row.key = {query.value(c.BldNo), query.value(c.FlrNo), query.value(c.RomID)};
    const std::optional<int> bldNo = LockPartValue(row.key.BldNo);
    const std::optional<int> flrNo = LockPartValue(row.key.FlrNo);
    const std::optional<int> romId = LockPartValue(row.key.RomID);
    // Lockable only when all three parts are whole numbers 0..999.
    row.lockable = bldNo && flrNo && romId;
    TRoomInfo &room = row.room;
    // An unlockable part still gets some number: stored "12a" gives 0, and stored 1000 gives 1000.
    room.BldNo = bldNo.value_or(row.key.BldNo.toInt());
    room.FlrNo = flrNo.value_or(row.key.FlrNo.toInt());
    room.RomID = romId.value_or(row.key.RomID.toInt());
    room.RomID2 = query.value(c.RomID2).toInt();
    room.RoomNo = query.value(c.RoomNo).toString();
    room.sType = query.value(c.sType).toString();
    room.Status = query.value(c.Status).toString();
    // fromSql gives no value for an amount that does not fit. The check waits until the lock
    // number below is made, so the error can name it.
    const std::optional<Currency> price = Currency::fromSql(query.value(c.Price));
    room.Dai = query.value(c.Dai).toInt();
    room.CardCount = query.value(c.CardCount).toInt();
    room.MaxCards = query.value(c.MaxCards).toInt();
    room.PublicDoor = query.value(c.PublicDoor).toInt();
    room.BeiZhu = query.value(c.BeiZhu).toString();
    room.ReservCkIn = DateTimeFromSql(query.value(c.ReservCkIn));
    room.FirstCkOut = DateTimeFromSql(query.value(c.FirstCkOut));
    const std::optional<Currency> hourRateStartup = Currency::fromSql(query.value(c.HourRateStartUp));
    const std::optional<Currency> hourRatePrice = Currency::fromSql(query.value(c.HourRatePrice));
    // Building 2 and room "101" give "2-101".
    room.BldRoomNo = BldRoomNoOf(room.BldNo, room.RoomNo);
    // For a bad key the stored texts are used: BldNo 1, FlrNo 1.5 and RomID 3 give "0011.5003".
    room.LockNo = row.lockable ? LockNoOf(room.BldNo, room.FlrNo, room.RomID) : LockNoOfKey(row.key);
    if (!price || !hourRateStartup || !hourRatePrice) {
        *error = QStringLiteral("Amount out of range\nLockNo: ") + room.LockNo
                 + QStringLiteral("\nPrice: ") + query.value(c.Price).toString()
                 + QStringLiteral("\nHourRateStartUp: ") + query.value(c.HourRateStartUp).toString()
                 + QStringLiteral("\nHourRatePrice: ") + query.value(c.HourRatePrice).toString();
        return std::nullopt;
    }
    room.Price = *price;
    room.HourRateStartup = *hourRateStartup;
    room.HourRatePrice = *hourRatePrice;
    return row;
}

// Load order matters: GetPointerOfAryRoom returns the first match, and duplicate reports follow
// this order.
const QString kAllRoomsInOrder = QStringLiteral("SELECT * FROM RoomInfo ORDER BY BldNo,FlrNo,RomID");

// Each row of query in turn to take. False with the message in error when the
// statement or a row fails; the rows taken before then are the caller's to drop.
bool forEachRoomRow(QSqlQuery &query, QString *error, const std::function<void(RoomRow &&)> &take)
{
    BusyCursor busy;
    // Each row is read once, so no rows are kept behind the cursor.
    query.setForwardOnly(true);
    if (!query.exec()) {
        *error = query.lastError().text();
        return false;
    }
    // Taken after exec, when the record carries the result's columns.
    const RoomColumns columns(query.record());
    while (query.next()) {
        std::optional<RoomRow> row = readRow(query, columns, error);
        if (!row)
            return false;
        take(std::move(*row));
    }
    // next() also returns false when a fetch fails, so the error tells an early end from the last
    // row.
    if (query.lastError().isValid()) {
        *error = query.lastError().text();
        return false;
    }
    return true;
}

bool readRows(QSqlQuery &query, QList<RoomRow> *rows, QString *error)
{
    rows->clear();
    // On failure the rows taken so far are dropped, so a caller never works on part of a table.
    if (forEachRoomRow(query, error, [rows](RoomRow &&row) { rows->append(std::move(row)); }))
        return true;
    rows->clear();
    return false;
}

void bindKey(QSqlQuery &query, const RoomKey &key)
{
    // Binds the stored QVariants of the key, so a row whose parts are no lock number still matches
    // exactly what the table holds.
    query.bindValue(QStringLiteral(":a1"), key.BldNo);
    query.bindValue(QStringLiteral(":b1"), key.FlrNo);
    query.bindValue(QStringLiteral(":c1"), key.RomID);
}

bool execute(QSqlQuery &query, QString *error)
{
    BusyCursor busy;
    if (query.exec())
        return true;
    *error = query.lastError().text();
    return false;
}

QString rowText(const RoomRow &row)
{
    // Uses the stored texts, so the box shows a bad part as the table holds it.
    return QStringLiteral("BldNo: %1\nFlrNo: %2\nRomID: %3\nRoomNo: %4")
        .arg(row.key.BldNo.toString(), row.key.FlrNo.toString(), row.key.RomID.toString(), row.room.RoomNo);
}

// The rooms go straight into aryRoom, which keeps its room from the last load:
// a list of their own and its growth were a good part of a large hotel's load.
bool readRooms(QString *error)
{
    QSqlDatabase db = Db();
    // The migrations come first because readRow expects the late columns; the first one to fail
    // stops the load with its message.
    if (!MigrateRoomInfo(db, error) || !MigrateCardInfo(db, error) || !AddOperatorJournal(db, error))
        return false;
    QList<RoomRow> leftOut;
    QSqlQuery query(db);
    query.prepare(kAllRoomsInOrder);
    const bool read = forEachRoomRow(query, error, [&leftOut](RoomRow &&row) {
        // A lock number is three parts of three digits: a row that makes none
        // would be found under a number its lock does not have.
        if (row.lockable)
            aryRoom.append(std::move(row.room));
        else
            leftOut.append(std::move(row));
    });
    query.finish();
    if (!read) {
        // Rooms appended before a failing row are dropped, and the left-out rows are then not
        // reported.
        aryRoom.clear();
        return false;
    }
    // Told once the statement is done, so that no box waits with it open.
    for (const RoomRow &row : std::as_const(leftOut))
        ShowError(QStringLiteral("E0067"), QStringLiteral("System Error---E0067\nRoomInfo row left out: its "
                                                          "building, floor or room index is no number 0..999\n")
                                               + rowText(row));
    return true;
}

// One box per pair of rooms sharing a BldRoomNo, pairs in the order (i, j) with
// i, then j, ascending. Rooms are grouped by BldRoomNo first, so the work grows
// with the rooms and the pairs, not with the square of the rooms.
void reportDuplicateRooms()
{
    // Most loads have no pair at all: one pass over the names finds that
    // without a list per room.
    QSet<QString> seen;
    seen.reserve(aryRoom.size());
    bool anyPair = false;
    for (const TRoomInfo &room : std::as_const(aryRoom)) {
        // An insert that leaves the size unchanged has met a name already seen.
        const qsizetype before = seen.size();
        seen.insert(room.BldRoomNo);
        if (seen.size() == before) {
            anyPair = true;
            break;
        }
    }
    if (!anyPair)
        return;
    // Each BldRoomNo maps to the indices of its rooms, in load order.
    QHash<QString, QList<int>> sameKey;
    sameKey.reserve(aryRoom.size());
    for (int i = 0; i < aryRoom.size(); ++i)
        sameKey[aryRoom[i].BldRoomNo].append(i);
    for (int i = 0; i < aryRoom.size(); ++i) {
        // Rooms 0, 3 and 5 named "1-101" give boxes for (0,3), (0,5) and (3,5); skipping j <= i
        // shows each pair once.
        const QList<int> &group = sameKey[aryRoom[i].BldRoomNo];
        if (group.size() < 2)
            continue;
        // Set once any pair is found; LoadAryRoom clears it before each load.
        hasDuplicateRooms = true;
        for (int j : group) {
            if (j <= i)
                continue;
            ShowError(QStringLiteral("E0023"), Common.ErrRepeatBldRoomNo + u'\n' + aryRoom[i].BldRoomNo + u'\n'
                                                   + aryRoom[i].LockNo + u'\n' + aryRoom[j].LockNo);
        }
    }
}

// The part of a room that each search mode compares with its key; any mode not listed, ByBldRoomNo
// among them, compares BldRoomNo.
QString candidateOf(const TRoomInfo &room, int mode)
{
    switch (mode) {
    case ByLockNo: return room.LockNo;
    // No leading zeros: building 1 matches "1", not "001".
    case ByBuilding: return QString::number(room.BldNo);
    // The building and floor parts: "001002003" gives "001002".
    case ByFloor: return room.LockNo.left(6);
    default: return room.BldRoomNo;
    }
}

// Only the modes named here show a box; a missing floor, for one, gives no box.
void reportNotFound(int mode, const QString &key)
{
    switch (mode) {
    case ByBldRoomNo:
        ShowError(QStringLiteral("E0021"), Common.errBldRoomNo + u'\n' + key);
        break;
    case ByLockNo:
        // The reports list lock records of doors that may have gone since.
        if (curMenu != QLatin1String("Reports"))
            ShowError(QStringLiteral("E0022"), Common.errLockNo + u'\n' + key);
        break;
    case ByBuilding:
        ShowWarning(QStringLiteral("N9034"), Common.msgAddRoom + u'\n' + curBldNoName);
        break;
    default:
        break;
    }
}

} // namespace

QString RoomStatusText(RoomStatus status)
{
    switch (status) {
    case RoomStatus::VC: return Common.RoomStatus_VC;
    case RoomStatus::OH: return Common.RoomStatus_OH;
    case RoomStatus::OT: return Common.RoomStatus_OT;
    case RoomStatus::TO: return Common.RoomStatus_TO;
    case RoomStatus::VD: return Common.RoomStatus_VD;
    case RoomStatus::OO: return Common.RoomStatus_OO;
    case RoomStatus::OC_WalkIn: return Common.RoomStatus_OC_WalkIn;
    case RoomStatus::OC_Team: return Common.RoomStatus_OC_Team;
    }
    // A value outside the listed ones gets an empty text.
    return QString();
}

QString BldRoomNoOf(int bldNo, const QString &roomNo)
{
    // QStringBuilder's % joins the three parts with one allocation.
    return QString::number(bldNo) % u'-' % roomNo;
}

QString LockNoOf(int bldNo, int flrNo, int romId)
{
    // Out-of-range parts give a longer text: 1000, 1 and 1 give "1000001001", which no
    // nine-character search matches.
    if (!isLockPart(bldNo) || !isLockPart(flrNo) || !isLockPart(romId))
        return threeDigits(bldNo) + threeDigits(flrNo) + threeDigits(romId);
    char16_t digits[9];
    writeThreeDigits(bldNo, digits);
    writeThreeDigits(flrNo, digits + 3);
    writeThreeDigits(romId, digits + 6);
    return QString(reinterpret_cast<const QChar *>(digits), 9);
}

// Reads a stored key part as a lock part 0..999, whatever type the driver handed over; anything
// else gives no value.
std::optional<int> LockPartValue(const QVariant &stored)
{
    constexpr qint64 kLargest = 999;
    // An empty column reads as 0.
    if (stored.isNull())
        return 0;
    qint64 value = 0;
    switch (stored.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
        value = stored.toLongLong();
        break;
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        // Checked as unsigned first, because a value beyond qint64 would not keep its size through
        // toLongLong.
        if (stored.toULongLong() > quint64(kLargest))
            return std::nullopt;
        value = stored.toLongLong();
        break;
    case QMetaType::Double: {
        const double number = stored.toDouble();
        // 3.0 gives 3; 3.5, -1.0 and NaN fail, NaN because it never equals its floor.
        if (number != std::floor(number) || number < 0 || number > kLargest)
            return std::nullopt;
        value = static_cast<qint64>(number);
        break;
    }
    default: {
        // SQLite hands a fraction over as text when exact values are asked for.
        static const QRegularExpression digits(QStringLiteral("^\\d{1,3}$"));
        const QString text = stored.toString();
        if (!digits.match(text).hasMatch())
            return std::nullopt;
        value = text.toLongLong();
        break;
    }
    }
    // Catches negative and large integers, which reach this point unchecked.
    if (value < 0 || value > kLargest)
        return std::nullopt;
    return static_cast<int>(value);
}

QString LockPartText(const QVariant &stored)
{
    const std::optional<int> value = LockPartValue(stored);
    // 7 gives "007"; a value that is no lock part keeps its stored text.
    return value ? threeDigits(*value) : stored.toString();
}

RoomKey RoomKeyOf(const TRoomInfo &room)
{
    // Plain ints go into the QVariants, so a key made from a loaded room binds numbers.
    return {room.BldNo, room.FlrNo, room.RomID};
}

QString LockNoOfKey(const RoomKey &key)
{
    return LockPartText(key.BldNo) + LockPartText(key.FlrNo) + LockPartText(key.RomID);
}

bool ReadRoomRows(int bldNo, QList<RoomRow> *rows, QString *error)
{
    QSqlQuery query(Db());
    query.prepare(QStringLiteral("SELECT * FROM RoomInfo WHERE BldNo=:a ORDER BY FlrNo,RomID"));
    query.bindValue(QStringLiteral(":a"), bldNo);
    return readRows(query, rows, error);
}

bool ReadAllRoomRows(QList<RoomRow> *rows, QString *error)
{
    QSqlQuery query(Db());
    query.prepare(kAllRoomsInOrder);
    return readRows(query, rows, error);
}

bool ReadRoomRow(const TRoomInfo &room, TRoomInfo *current, QString *error)
{
    QSqlQuery query(Db());
    query.prepare(QStringLiteral("SELECT * FROM RoomInfo WHERE BldNo=:a AND FlrNo=:b AND RomID=:c"));
    query.bindValue(QStringLiteral(":a"), room.BldNo);
    query.bindValue(QStringLiteral(":b"), room.FlrNo);
    query.bindValue(QStringLiteral(":c"), room.RomID);
    QList<RoomRow> rows;
    if (!readRows(query, &rows, error))
        return false;
    // No row, more than one row, or a row with a bad key all count as missing.
    if (rows.size() != 1 || !rows.first().lockable) {
        *error = QStringLiteral("no room row of ") + room.LockNo;
        return false;
    }
    *current = rows.first().room;
    return true;
}

bool RoomExists(const TRoomInfo &room)
{
    QSqlQuery query(Db());
    // Counts the building's rooms with the same floor and room index, or with the same RoomNo, so
    // either clash makes the room exist.
    query.prepare(QStringLiteral("SELECT COUNT(*) FROM RoomInfo WHERE BldNo=:a AND ((FlrNo=:b AND RomID=:c)"
                                 " OR RoomNo=:d)"));
    query.bindValue(QStringLiteral(":a"), room.BldNo);
    query.bindValue(QStringLiteral(":b"), room.FlrNo);
    query.bindValue(QStringLiteral(":c"), room.RomID);
    query.bindValue(QStringLiteral(":d"), textValue(room.RoomNo));
    // A failed statement reads as no room.
    return query.exec() && query.next() && query.value(0).toInt() > 0;
}

bool InsertRoom(const TRoomInfo &room, QString *error)
{
    return InsertRoom(Db(), room, error);
}

bool InsertRoom(const QSqlDatabase &db, const TRoomInfo &room, QString *error)
{
    QSqlQuery insert(db);
    // Positional: seventeen values in table column order, the last four being the columns
    // MigrateRoomInfo appends.
    insert.prepare(QStringLiteral(
        "INSERT INTO RoomInfo VALUES(:BldNo,:FlrNo,:RomID,:RomID2,:RoomNo,:sType,:Status,:Price,:Dai,:CardCount,"
        ":MaxCards,:PublicDoor,:BeiZhu,:ReservCkIn,:FirstCkOut,:HourRateStartup,:HourRatePrice)"));
    insert.bindValue(QStringLiteral(":BldNo"), room.BldNo);
    insert.bindValue(QStringLiteral(":FlrNo"), room.FlrNo);
    insert.bindValue(QStringLiteral(":RomID"), room.RomID);
    insert.bindValue(QStringLiteral(":RomID2"), room.RomID2);
    insert.bindValue(QStringLiteral(":RoomNo"), textValue(room.RoomNo));
    insert.bindValue(QStringLiteral(":sType"), textValue(room.sType));
    insert.bindValue(QStringLiteral(":Status"), textValue(room.Status));
    insert.bindValue(QStringLiteral(":Price"), room.Price.toSql());
    insert.bindValue(QStringLiteral(":Dai"), room.Dai);
    insert.bindValue(QStringLiteral(":CardCount"), room.CardCount);
    insert.bindValue(QStringLiteral(":MaxCards"), room.MaxCards);
    insert.bindValue(QStringLiteral(":PublicDoor"), room.PublicDoor);
    insert.bindValue(QStringLiteral(":BeiZhu"), textValue(room.BeiZhu));
    insert.bindValue(QStringLiteral(":ReservCkIn"), room.ReservCkIn);
    insert.bindValue(QStringLiteral(":FirstCkOut"), room.FirstCkOut);
    insert.bindValue(QStringLiteral(":HourRateStartup"), room.HourRateStartup.toSql());
    insert.bindValue(QStringLiteral(":HourRatePrice"), room.HourRatePrice.toSql());
    return execute(insert, error);
}

// key finds the row as stored, and target gives its new floor and room index. BldNo is never
// written, and status, cards, doors, memo and dates are left as they are.
bool UpdateRoom(const RoomKey &key, const RoomKey &target, const TRoomInfo &values, QString *error)
{
    QSqlQuery update(Db());
    update.prepare(QStringLiteral(
        "UPDATE RoomInfo SET FlrNo=:a,RomID=:b,RoomNo=:c,sType=:d,Price=:e,HourRateStartup=:f,HourRatePrice=:g,"
        "MaxCards=:h WHERE (BldNo=:a1) AND (FlrNo=:b1) AND (RomID=:c1)"));
    update.bindValue(QStringLiteral(":a"), target.FlrNo);
    update.bindValue(QStringLiteral(":b"), target.RomID);
    update.bindValue(QStringLiteral(":c"), textValue(values.RoomNo));
    update.bindValue(QStringLiteral(":d"), textValue(values.sType));
    update.bindValue(QStringLiteral(":e"), values.Price.toSql());
    update.bindValue(QStringLiteral(":f"), values.HourRateStartup.toSql());
    update.bindValue(QStringLiteral(":g"), values.HourRatePrice.toSql());
    update.bindValue(QStringLiteral(":h"), values.MaxCards);
    bindKey(update, key);
    return execute(update, error);
}

bool UpdateRoomDoor(const RoomKey &key, int romId2, int publicDoor, QString *error)
{
    QSqlQuery update(Db());
    update.prepare(QStringLiteral(
        "UPDATE RoomInfo SET RomID2=:a,PublicDoor=:b WHERE (BldNo=:a1) AND (FlrNo=:b1) AND (RomID=:c1)"));
    update.bindValue(QStringLiteral(":a"), romId2);
    update.bindValue(QStringLiteral(":b"), publicDoor);
    bindKey(update, key);
    return execute(update, error);
}

bool UpdateRoomStatus(const RoomKey &key, const QString &status, bool vacate, const QString &memo, QString *error)
{
    // The statement names only the columns to change, so nothing else is overwritten.
    QString sql = QStringLiteral("UPDATE RoomInfo SET Status=:a");
    if (vacate)
        sql += QStringLiteral(",CardCount=:b,FirstCkOut=:f");
    // Vacating writes the memo even when it is empty, which clears it; otherwise an empty memo
    // leaves the stored one.
    const bool setMemo = vacate || !memo.isEmpty();
    if (setMemo)
        sql += QStringLiteral(",BeiZhu=:c");
    sql += QStringLiteral(" WHERE (BldNo=:a1) AND (FlrNo=:b1) AND (RomID=:c1)");
    QSqlQuery update(Db());
    update.prepare(sql);
    update.bindValue(QStringLiteral(":a"), status);
    if (vacate) {
        update.bindValue(QStringLiteral(":b"), 0);
        update.bindValue(QStringLiteral(":f"), DateTimeZero());
    }
    if (setMemo)
        update.bindValue(QStringLiteral(":c"), textValue(memo));
    bindKey(update, key);
    if (!execute(update, error))
        return false;
    // A key that matches no row still succeeds in SQL; numRowsAffected turns that into an error.
    if (update.numRowsAffected() == 0) {
        *error = QStringLiteral("No room %1 in RoomInfo").arg(LockNoOfKey(key));
        return false;
    }
    return true;
}

// A key that matches no row succeeds and deletes nothing.
bool DeleteRoom(const RoomKey &key, QString *error)
{
    QSqlQuery remove(Db());
    remove.prepare(QStringLiteral("DELETE FROM RoomInfo WHERE (BldNo=:a1) AND (FlrNo=:b1) AND (RomID=:c1)"));
    bindKey(remove, key);
    return execute(remove, error);
}

bool LoadAryRoom()
{
    BusyCursor busy;
    // The list keeps its room for the new load, even when a copy of it is held.
    const qsizetype lastCount = aryRoom.size();
    aryRoom.clear();
    aryRoom.reserve(lastCount);
    // Cleared before the load; reportDuplicateRooms sets it again.
    hasDuplicateRooms = false;
    QString error;
    const bool read = readRooms(&error);
    // Set on failure too, when aryRoom is empty, so it is then 0.
    lenAryRoom = static_cast<int>(aryRoom.size());
    if (!read) {
        ShowError(QStringLiteral("E0067"), QStringLiteral("System Error---E0067\n") + error);
        return false;
    }
    // Runs only after a full load, since the pairs are indices into aryRoom.
    reportDuplicateRooms();
    return true;
}

// Returns the index of the first room whose part for mode equals key, or that room's card count
// for CardCountOf. It returns -1 when none matches, after reportNotFound, and -2 for a bad call.
// CardCountOf gives 0 when no room matches, the same as a room with no card.
int GetPointerOfAryRoom(int mode, const QString &key)
{
    if (mode < ByBldRoomNo || mode > CardCountOf) {
        // A caller's mistake, not the operator's: the box is for the developer.
        ShowError(QStringLiteral("E0020"),
                  QStringLiteral("Error on call GetPointerOfAryRoom\nii: %1\nss: ").arg(mode) + key);
        return -2;
    }
    // A key of any length other than nine characters is refused before the scan; loaded lock
    // numbers read as nine digits.
    if (mode == ByLockNo && key.size() != 9) {
        ShowError(QStringLiteral("E0020"), Common.errLockNo + u'\n' + key);
        return -2;
    }
    // A linear scan in load order; the first match wins.
    for (int i = 0; i < aryRoom.size(); ++i) {
        if (candidateOf(aryRoom[i], mode) == key)
            return mode == CardCountOf ? aryRoom[i].CardCount : i;
    }
    if (mode == CardCountOf)
        return 0;
    reportNotFound(mode, key);
    return -1;
}

QString BldRoomNoOfLockAddress(const QString &code)
{
    const QString failed = QStringLiteral("Error: ") + code;
    // The first byte carries flags of the card, not part of the lock number.
    const QStringView digits(code);
    // After the flags pair come the room index, floor and building, the reverse of their order in
    // a lock number.
    const std::optional<int> romId = HexValue(digits.mid(2, 2));
    const std::optional<int> flrNo = HexValue(digits.mid(4, 2));
    const std::optional<int> bldNo = HexValue(digits.mid(6, 2));
    if (code.size() != 8 || !HexValue(digits.left(2)) || !romId || !flrNo || !bldNo)
        return failed;
    const int i = GetPointerOfAryRoom(ByLockNo, LockNoOf(*bldNo, *flrNo, *romId));
    // A room that is not found (-1) and a refused key (-2) both give the failed text.
    return i >= 0 ? aryRoom[i].BldRoomNo : failed;
}

namespace {

// Binds the room's key to ":a1", ":b1" and ":c1" of a statement on its row.
void bindRoomKey(QSqlQuery &query, const TRoomInfo &room)
{
    query.bindValue(QStringLiteral(":a1"), room.BldNo);
    query.bindValue(QStringLiteral(":b1"), room.FlrNo);
    query.bindValue(QStringLiteral(":c1"), room.RomID);
}

} // namespace

bool SaveRoomState(const TRoomInfo &room, int index)
{
    // Writes the status, cards and memo columns and both dates, then copies the whole room into
    // aryRoom. On failure, E0025 lists the values tried and aryRoom stays as it was.
    BusyCursor busy;
    QSqlQuery update(Db());
    update.prepare(QStringLiteral("UPDATE RoomInfo SET Status=:a,Dai=:b,CardCount=:c,BeiZhu=:d,ReservCkIn=:e,"
                                  "FirstCkOut=:f WHERE (BldNo=:a1) AND (FlrNo=:b1) AND (RomID=:c1)"));
    update.bindValue(QStringLiteral(":a"), room.Status);
    update.bindValue(QStringLiteral(":b"), room.Dai);
    update.bindValue(QStringLiteral(":c"), room.CardCount);
    update.bindValue(QStringLiteral(":d"), room.BeiZhu);
    update.bindValue(QStringLiteral(":e"), room.ReservCkIn);
    update.bindValue(QStringLiteral(":f"), room.FirstCkOut);
    bindRoomKey(update, room);
    if (!update.exec()) {
        ShowError(QStringLiteral("E0025"),
                  DbFailureText(QStringLiteral("Update RoomInfo Failure\n"), update.lastError().text(),
                                {QStringLiteral("LockNo: ") + LockNoOf(room.BldNo, room.FlrNo, room.RomID),
                                 QStringLiteral("Status: ") + room.Status,
                                 QStringLiteral("Dai: %1").arg(room.Dai),
                                 QStringLiteral("CardCount: %1").arg(room.CardCount),
                                 QStringLiteral("FirstCkOut: ") + DateTimeText(room.FirstCkOut)}));
        return false;
    }
    // An index from before the last load may point past the rooms: the row is
    // saved and the next load brings it in.
    if (index >= 0 && index < aryRoom.size())
        aryRoom[index] = room;
    return true;
}

bool SaveRoomReservation(const TRoomInfo &room, int index)
{
    BusyCursor busy;
    QSqlQuery update(Db());
    // Only ReservCkIn is written to the table, while the copy into aryRoom takes every field of
    // room.
    update.prepare(QStringLiteral("UPDATE RoomInfo SET ReservCkIn=:e WHERE (BldNo=:a1) AND (FlrNo=:b1) AND (RomID=:c1)"));
    update.bindValue(QStringLiteral(":e"), room.ReservCkIn);
    bindRoomKey(update, room);
    if (!update.exec()) {
        ShowError(QStringLiteral("E0025"),
                  DbFailureText(QStringLiteral("Update RoomInfo Failure\n"), update.lastError().text(),
                                {QStringLiteral("LockNo: ") + LockNoOf(room.BldNo, room.FlrNo, room.RomID),
                                 QStringLiteral("ReservCkIn: ") + DateTimeText(room.ReservCkIn)}));
        return false;
    }
    if (index >= 0 && index < aryRoom.size())
        aryRoom[index] = room;
    return true;
}

bool ChangeRoomCardCount(TRoomInfo *room, int delta)
{
    BusyCursor busy;
    QSqlQuery update(Db());
    // The change is added in the database, so counts from several desks add up instead of
    // overwriting each other; a NULL count counts as 0.
    update.prepare(QStringLiteral("UPDATE RoomInfo SET CardCount=COALESCE(CardCount,0)+:a WHERE (BldNo=:a1) AND "
                                  "(FlrNo=:b1) AND (RomID=:c1)"));
    update.bindValue(QStringLiteral(":a"), delta);
    QSqlQuery read(Db());
    read.prepare(QStringLiteral("SELECT CardCount FROM RoomInfo WHERE (BldNo=:a1) AND (FlrNo=:b1) AND (RomID=:c1)"));
    // Both statements address the same row by room's key.
    for (QSqlQuery *query : {&update, &read})
        bindRoomKey(*query, *room);
    // The count read back is the row's own, including any change another desk made in between;
    // room is left alone on failure.
    if (update.exec() && read.exec() && read.next()) {
        room->CardCount = read.value(0).toInt();
        return true;
    }
    // When the update succeeded, it was the read that failed, so the read's message is the one
    // shown.
    const QString error = update.lastError().isValid() ? update.lastError().text() : read.lastError().text();
    ShowError(QStringLiteral("E0025"), DbFailureText(QStringLiteral("Update RoomInfo Failure\n"), error,
                                                     {QStringLiteral("LockNo: ") + LockNoOf(room->BldNo, room->FlrNo, room->RomID),
                                                      QStringLiteral("CardCount change: %1").arg(delta)}));
    return false;
}

void LoadBuildings(QStringList &list)
{
    // aryBldNo is emptied but list is only appended to, so aryBldNo[i] matches list[i] when the
    // caller passes an empty list.
    aryBldNo.clear();
    QList<TBuildingInfo> buildings;
    QString error;
    if (!ReadBuildings(&buildings, &error)) {
        // After a read failure, aryBldNo stays empty.
        ShowError(QStringLiteral("E0068"), DbFailureText(QStringLiteral("Read BuildingInfo Failure\n"), error, {}));
        return;
    }
    for (const TBuildingInfo &building : buildings) {
        aryBldNo.append(building.BldNo);
        list.append(building.BldName);
    }
}

void LoadFloors(int bldNo, QStringList &list)
{
    BusyCursor busy;
    QSqlQuery query(Db());
    query.prepare(QStringLiteral("SELECT DISTINCT FlrNo FROM RoomInfo WHERE BldNo=:a ORDER BY FlrNo"));
    query.bindValue(QStringLiteral(":a"), bldNo);
    if (!query.exec()) {
        ShowError(QStringLiteral("E0069"), DbFailureText(QStringLiteral("Read RoomInfo Failure\n"),
                                                         query.lastError().text(), {QStringLiteral("BldNo: %1").arg(bldNo)}));
        return;
    }
    while (query.next())
        list.append(QString::number(query.value(0).toInt()));
}

bool GetBit(int value, int n)
{
    // An n outside 1..7 reads bit 0: GetBit(5, 9) tests bit 0 of 101 in binary and gives true.
    const int bit = n >= 1 && n <= 7 ? n : 0;
    return (value >> bit) & 1;
}

int SetBit(int value, int n, bool on)
{
    // Bit 1 stands for any n outside 0..7; the test is made on the bit that
    // changes, so a byte never gains or loses a bit it did not have.
    const int bit = n >= 0 && n <= 7 ? n : 1;
    // SetBit(5, 1, true) gives 7; SetBit(5, 2, true) keeps 5, whose bit 2 is already set;
    // SetBit(5, 0, false) gives 4.
    const int mask = 1 << bit;
    const bool set = (value & mask) != 0;
    if (on && !set)
        return value + mask;
    if (!on && set)
        return value - mask;
    return value;
}
