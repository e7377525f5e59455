/*
 * Turns the register of cards, the guest records and the door-open records into report tables of
 * text rows, and gives the reports screen its lists of report names, types and orders. BuildReport
 * clears the table, sets its kind and hands it to one builder per report. Each builder sets
 * headers and widths, has the store read rows (filtered in the query or here, row by row) and
 * appends one full-width string list per row, mark column first. The door report also looks up
 * each listed card in the register and writes the lock it names into the global curRoom as well as
 * the table. A failed query is shown through showQueryFailure and makes the builder return false.
 */
#include "operations/reports/reportrows.h"

#include "core/hexdigits.h"
#include "core/operatorport.h"
#include "core/records.h"
#include "core/sharedtexts.h"
#include "core/state.h"
#include "operations/reports/journalreport.h"
#include "operations/reports/reportstexts.h"
#include "store/cardregister.h"
#include "store/dbfailure.h"
#include "store/guests.h"
#include "store/rooms.h"

#include <QHash>

#include <optional>

namespace {

// Column indices of the cards report. The last member counts the columns, so
// QStringList(CardColumns) holds an empty string for each, and setCardColumns' headers and widths
// must keep this order and length.
enum CardColumn { CardMark, CardType, CardRoom, CardIssue, CardEnd, CardHolder, CardMemo, CardStatus, CardOperator,
                  CardDataColumn, CardIdColumn, CardRowId, CardColumns };
// Guests report columns, under the same rule: buildGuests' fourteen headers and widths follow this
// order.
enum GuestColumn { GuestMark, GuestName, GuestRoom, GuestCome, GuestGo, GuestFlag, GuestMemo, GuestSex, GuestCType,
                   GuestCNo, GuestPrice, GuestDeposit, GuestCardId, GuestRowId, GuestColumns };
// Door report columns; buildOpen's seven headers and widths follow this order.
enum OpenColumn { OpenMark, OpenCardId, OpenHolder, OpenTimeColumn, OpenType, OpenMemo, OpenData, OpenColumns };

// Width of column 0, the mark column, and the first entry of every widths list.
constexpr int kMarkWidth = 15;

// Two or four digits, zero-padded, written at out.
void putDigits(QChar *out, int value, int width)
{
    // Fills from the right, one decimal digit per place, and drops digits beyond width: value 7
    // with width 2 gives "07", and 12345 with width 4 gives "2345".
    for (int i = width - 1; i >= 0; --i) {
        out[i] = QChar(u'0' + value % 10);
        value /= 10;
    }
}

// "yyyy-MM-dd HH:mm": the short date and the time the cards report shows. Built
// by hand because a report formats two of these for every card of the register.
QString shortDateTime(const QDateTime &time)
{
    const QDate date = time.date();
    const QTime clock = time.time();
    // Every one of the 16 places is written below (4+1+2+1+2 for the date, 1 space, 2+1+2 for the
    // time), so the uninitialized buffer keeps no stray characters.
    QString text(16, Qt::Uninitialized);
    QChar *out = text.data();
    putDigits(out, date.year(), 4);
    out[4] = u'-';
    putDigits(out + 5, date.month(), 2);
    out[7] = u'-';
    putDigits(out + 8, date.day(), 2);
    out[10] = u' ';
    putDigits(out + 11, clock.hour(), 2);
    out[13] = u':';
    putDigits(out + 14, clock.minute(), 2);
    return text;
}

bool noFilter(const ReportsTexts &texts, const QString &value)
{
    // A filter that is empty or equals the All text lets every row through.
    return value.isEmpty() || value == texts.All;
}

bool within(const QDateTime &time, const QDateTime &from, const QDateTime &to)
{
    // Both ends count, so a time equal to from or to is within.
    return time >= from && time <= to;
}

void showQueryFailure(const QString &sql, const QString &error)
{
    // The failing statement goes into the message beside the database error, under code E0078.
    ShowError(QStringLiteral("E0078"), DbFailureText(QStringLiteral("Read Report Failure\n"), error, {sql}));
}

// The rooms of the registry by lock number, the first room of a number
// winning as in the registry's own lookup. A cards report names the room of
// every guest card, so it looks them up here rather than walking the registry
// once per card.
class RoomsByLock {
public:
    // One pass over the global room registry per cards report, keyed by lock number.
    RoomsByLock()
    {
        for (const TRoomInfo &room : aryRoom)
            m_rooms.insert(room.LockNo, room.BldRoomNo);
    }
    // Reads room index, floor and building as two hex digits each from characters 2-3, 4-5 and 6-7
    // of the lock address and looks up their lock number. The slices are taken before the size is
    // checked; a code not eight long, or a pair HexValue gives no value for, skips the table.
    QString roomOfAddress(const QString &code) const
    {
        const QStringView digits(code);
        const std::optional<int> romId = HexValue(digits.mid(2, 2));
        const std::optional<int> flrNo = HexValue(digits.mid(4, 2));
        const std::optional<int> bldNo = HexValue(digits.mid(6, 2));
        if (code.size() == 8 && romId && flrNo && bldNo) {
            const auto found = m_rooms.constFind(LockNoOf(*bldNo, *flrNo, *romId));
            if (found != m_rooms.constEnd())
                return *found;
        }
        // The registry's own answer for a room it lacks, with its box.
        return BldRoomNoOfLockAddress(code);
    }

private:
    // Lock number to the registry's room name.
    QHash<QString, QString> m_rooms;
};

// The kind comes from one hex digit, so 0-15 index the sixteen names; -1 (a digit that did not
// read) gives an empty name.
QString cardTypeName(int kind)
{
    return kind >= 0 && kind < 16 ? CardTypeNames[kind] : QString();
}

bool hasEndTime(int kind)
{
    // Only these kinds carry an end time. For any other kind, cardRow leaves the end column empty
    // and does not apply the check-out filter.
    return kind == 6 || kind == 8 || kind == 10 || kind == 11 || kind == 12 || kind == 13;
}

// The room column of a building or floor card; empty for other kinds. The
// building and the floor take a whole byte each, as the card reader reads
// them: buildings run past 15 and floors past 127.
QString areaOf(int kind, const QString &cardData)
{
    // Characters 14-15 hold the building and 12-13 the floor. Kind 12 with "1A" at 14-15 gives
    // "26". Kind 13 with "03" at 12-13 and "02" at 14-15 gives "3/F @ 2". Other kinds, or a
    // building that does not read, give an empty room.
    const std::optional<int> building = HexValue(QStringView(cardData).mid(14, 2));
    if (!building)
        return QString();
    if (kind == 12)
        return QString::number(*building);
    const std::optional<int> floor = HexValue(QStringView(cardData).mid(12, 2));
    if (kind != 13 || !floor)
        return QString();
    // A floor 0 prints no digits, as "%.d" does.
    return (*floor == 0 ? QString() : QString::number(*floor)) + QStringLiteral("/F @ ") + QString::number(*building);
}

void setCardColumns(ReportTable *table, const ReportsTexts &t)
{
    // Twelve headers and twelve widths in CardColumn order; the last header is the register row
    // id.
    table->headers = {QString(), t.Type, t.RoomNo, t.CheckIn, t.CheckOut, t.Holder, t.BeiZhu,
                      t.Status,  t.GongHao, t.CardData, t.CardID, QStringLiteral(" ID")};
    table->widths = {kMarkWidth, 160, 100, 160, 160, 120, 180, 180, 120, 320, 120, 80};
}

// One register row as a report row; nullopt when a filter leaves it out.
std::optional<QStringList> cardRow(const CardRegisterRow &card, const ReportsTexts &t, const ReportFilters &f,
                                   const RoomsByLock &rooms)
{
    // Every column starts empty, so a row cut short by the deleted-room branch still has all
    // twelve cells.
    QStringList row(CardColumns);
    row[CardRowId] = QString::number(card.ID);
    // The card kind is the single hex digit at character 18 of the card data, or -1 when it does
    // not read.
    const int kind = HexValue(QStringView(card.CardData).mid(18, 1)).value_or(-1);
    row[CardType] = cardTypeName(kind);
    // The type filter compares shown names, so a card whose kind has no name is dropped under any
    // type filter.
    if (!noFilter(t, f.type) && f.type != row[CardType])
        return std::nullopt;
    // Kinds 2 and 6 name a room through the lock address at characters 8-15; other kinds go
    // through areaOf.
    if (kind == 2 || kind == 6) {
        row[CardRoom] = rooms.roomOfAddress(card.CardData.mid(8, 8));
        // A card of a room that has gone is listed whatever the filters, ready
        // to be deleted.
        if (row[CardRoom].startsWith(QLatin1String("Error: "))) {
            // Returns before the time and register columns are filled, so such a row carries only
            // its mark, type, room and row id.
            row[CardMark] = QLatin1String(kMarkDelete);
            return row;
        }
    } else {
        row[CardRoom] = areaOf(kind, card.CardData);
    }
    // The room filter is a substring test: "10" keeps both "101" and "210".
    if (!f.room.isEmpty() && !row[CardRoom].contains(f.room))
        return std::nullopt;
    // The issue time is the six characters from 20 and the end time the six from 26. A card
    // outside the check-in range is dropped before its end time is read.
    const QDateTime issued = DecodeCardTime(true, card.CardData.mid(20, 6));
    if (!within(issued, f.checkInFrom, f.checkInTo))
        return std::nullopt;
    row[CardIssue] = shortDateTime(issued);
    if (hasEndTime(kind)) {
        const QDateTime end = DecodeCardTime(true, card.CardData.mid(26, 6));
        if (!within(end, f.checkOutFrom, f.checkOutTo))
            return std::nullopt;
        row[CardEnd] = shortDateTime(end);
    }
    row[CardHolder] = card.Holder;
    row[CardMemo] = card.BeiZhu;
    row[CardStatus] = card.Status;
    row[CardOperator] = card.GongHao;
    row[CardDataColumn] = card.CardData;
    // Eight characters from 18, which take in the kind digit and the issue time.
    row[CardIdColumn] = card.CardData.mid(18, 8);
    return row;
}

// The operator filter goes to the register read, as an empty string when it filters nothing. Each
// card the read delivers passes through cardRow, and the kept rows stay in the order delivered.
bool buildCards(const ReportsTexts &t, const ReportFilters &f, ReportTable *table)
{
    setCardColumns(table, t);
    // Built once per report, so each guest card's room costs a hash lookup.
    const RoomsByLock rooms;
    QString error;
    const bool read = ReadCardRegister(
        noFilter(t, f.gongHao) ? QString() : f.gongHao,
        [&](const CardRegisterRow &card) {
            if (std::optional<QStringList> row = cardRow(card, t, f, rooms))
                table->rows.append(std::move(*row));
        },
        &table->sql, &error);
    if (!read)
        showQueryFailure(table->sql, error);
    return read;
}

// An amount equal to a default Currency shows as an empty cell.
QString amountText(Currency amount)
{
    return amount == Currency() ? QString() : amount.toString();
}

bool buildGuests(const ReportsTexts &t, const ReportFilters &f, ReportTable *table)
{
    // Fourteen headers and widths in GuestColumn order; the check-in and check-out headers are the
    // same texts the order list offers.
    table->headers = {QString(), t.GuestName, t.RoomNo, t.lblCheckIn, t.lblCheckOut, t.Status, t.Memo,
                      t.Sex,     t.CType,     t.CNo,    t.Price,      t.Deposit,     t.CardID, QStringLiteral(" ID")};
    table->widths = {kMarkWidth, 160, 100, 180, 180, 180, 160, 100, 160, 240, 160, 160, 120, 80};
    const QStringList flags = GuestFlagValues();
    GuestReportQuery query;
    query.comeFrom = f.checkInFrom;
    query.comeTo = f.checkInTo;
    query.goFrom = f.checkOutFrom;
    query.goTo = f.checkOutTo;
    query.room = f.room;
    query.name = f.name;
    // The guests type list shows flagNames, so the chosen name becomes the stored flag at the same
    // index (flagNames[3] becomes GuestFlagValues()[3]). A text not among the names is passed on
    // unchanged.
    const qsizetype position = t.flagNames.indexOf(f.type);
    if (!noFilter(t, f.type))
        query.flag = position >= 0 ? flags[position] : f.type;
    // These are the texts ReportOrderList gives the guests report; any other text leaves
    // query.order at its own default.
    if (f.order == t.RoomNo)
        query.order = GuestReportOrder::Room;
    else if (f.order == t.lblCheckIn)
        query.order = GuestReportOrder::ComeTime;
    else if (f.order == t.lblCheckOut)
        query.order = GuestReportOrder::GoTime;
    QString error;
    const bool read = ReadGuestReport(
        query,
        [&](const TGuestInfo &g) {
            QStringList row(GuestColumns);
            row[GuestName] = g.Name;
            row[GuestRoom] = g.BldRoomNo;
            row[GuestCome] = DateTimeText(g.ComeTime);
            row[GuestGo] = DateTimeText(g.GoTime);
            // Maps the stored flag back to its shown name by the same index; a flag not among the
            // six is shown as stored.
            const qsizetype shown = flags.indexOf(g.Flag);
            row[GuestFlag] = shown >= 0 ? t.flagNames.value(shown) : g.Flag;
            row[GuestMemo] = g.BeiZhu;
            row[GuestSex] = g.Sex;
            row[GuestCType] = g.CType;
            row[GuestCNo] = g.CNo;
            row[GuestPrice] = amountText(g.Price);
            row[GuestDeposit] = amountText(g.YaJin);
            row[GuestCardId] = g.CardID;
            row[GuestRowId] = QString::number(g.ID);
            table->rows.append(std::move(row));
        },
        &table->sql, &error);
    if (!read)
        showQueryFailure(table->sql, error);
    return read;
}

bool isKeyOpen(const QString &cardId)
{
    return cardId == QLatin1String("00000000");
}

bool isNoCard(const QString &cardId)
{
    // Case-insensitive, so "ffffffff" also counts as no card.
    return cardId.compare(QLatin1String("FFFFFFFF"), Qt::CaseInsensitive) == 0;
}

// The lock that system record 2 names: room index, floor and building, a byte
// each, in its characters 3-8. The building takes its whole byte, as buildings
// run up to 250. The registry room of that full lock number names the report.
void nameLock(const QString &address, ReportTable *table)
{
    const QStringView digits(address);
    // A pair that does not read counts as 0. The global curRoom is set even for an empty address,
    // from zeros; the table then gets that lock number but no room name.
    curRoom.RomID = HexValue(digits.mid(0, 2)).value_or(0);
    curRoom.FlrNo = HexValue(digits.mid(2, 2)).value_or(0);
    curRoom.BldNo = HexValue(digits.mid(4, 2)).value_or(0);
    curRoom.LockNo = LockNoOf(curRoom.BldNo, curRoom.FlrNo, curRoom.RomID);
    table->lockNo = curRoom.LockNo;
    if (address.isEmpty())
        return;
    // The first registry room with this lock number names the report; with none, roomName stays
    // empty.
    for (const TRoomInfo &room : aryRoom) {
        if (room.LockNo == curRoom.LockNo) {
            table->roomName = room.BldRoomNo;
            return;
        }
    }
}

bool buildOpen(const ReportsTexts &t, ReportTable *table)
{
    table->headers = {QString(), t.CardID, t.Holder, t.Time, t.Type, t.BeiZhu, QStringLiteral("DATA")};
    table->widths = {kMarkWidth, 100, 160, 180, 160, 180, 160};
    QList<RecordOpenRow> records;
    QString error;
    if (!ReadRecordOpen(&records, &table->sql, &error)) {
        showQueryFailure(table->sql, error);
        return false;
    }
    QString lockAddress;
    // First pass: one row per record in read order, with the first eight characters as card id. A
    // record with a nonzero OrderFlag is a system record, marked and typed by its flag number. A
    // later system record 2 replaces the lock address of an earlier one.
    for (const RecordOpenRow &record : records) {
        QStringList row(OpenColumns);
        row[OpenData] = record.RecData;
        row[OpenCardId] = record.RecData.left(8);
        // An open time in 2013 or earlier leaves the time cell empty.
        if (record.OpenTime.date().year() > 2013)
            row[OpenTimeColumn] = DateTimeText(record.OpenTime);
        if (record.OrderFlag != 0) {
            row[OpenType] = QStringLiteral("SYSTEM DATA  ") + QString::number(record.OrderFlag);
            row[OpenMark] = QLatin1String(kMarkKnown);
        } else if (isKeyOpen(row[OpenCardId])) {
            row[OpenType] = t.KeyOpen;
        } else if (!isNoCard(row[OpenCardId])) {
            // Any other card id takes its type from the record's first hex digit; "FFFFFFFF" rows
            // keep an empty type.
            row[OpenType] = cardTypeName(HexValue(QStringView(record.RecData).left(1)).value_or(-1));
        }
        if (record.OrderFlag == 2)
            lockAddress = record.RecData.mid(2, 6);
        table->rows.append(std::move(row));
    }
    // Second pass: each row not yet marked and holding a real card id is looked up in the
    // register, once per row even when one card opened many times. A card found there marks the
    // row and fills holder and memo.
    for (QStringList &row : table->rows) {
        if (row[OpenMark] == QLatin1String(kMarkKnown) || isKeyOpen(row[OpenCardId]) || isNoCard(row[OpenCardId]))
            continue;
        std::optional<CardRegisterRow> card;
        // A failed lookup stops the report with the rows made so far and no lock named.
        if (!FindCardById(row[OpenCardId], &card, &error)) {
            showQueryFailure(QStringLiteral("SELECT * FROM CardInfo WHERE substr(CardData,19,8)=:a"), error);
            return false;
        }
        if (card) {
            row[OpenMark] = QLatin1String(kMarkKnown);
            row[OpenHolder] = card->Holder;
            row[OpenMemo] = card->BeiZhu;
        }
    }
    // Done after both passes, from the last system record 2; with none, the address is empty.
    nameLock(lockAddress, table);
    return true;
}

} // namespace

ReportFilters DefaultReportFilters(const ReportsTexts &texts, const QDateTime &now)
{
    // Check-in runs from midnight seven days before now's date to 23:59:59 today, and check-out
    // from the same midnight to a fixed far-off day. Type, room, name and order stay empty and the
    // operator is the All text, so none of them filters.
    const QDate weekAgo = now.date().addDays(-7);
    ReportFilters f;
    f.checkInFrom = QDateTime(weekAgo, QTime(0, 0));
    f.checkInTo = QDateTime(now.date(), QTime(23, 59, 59));
    f.checkOutFrom = QDateTime(weekAgo, QTime(0, 0));
    f.checkOutTo = QDateTime(QDate(2099, 12, 30), QTime(23, 59, 59));
    f.gongHao = texts.All;
    return f;
}

ReportKind ReportKindOf(const ReportsTexts &texts, const QString &name)
{
    // Exact text match; a name matching none of the four gives None.
    if (name == texts.CardsReport)
        return ReportKind::Cards;
    if (name == texts.GuestsReport)
        return ReportKind::Guests;
    if (name == texts.OpenReport)
        return ReportKind::Open;
    if (name == texts.JournalReport)
        return ReportKind::Journal;
    return ReportKind::None;
}

QString ReportName(const ReportsTexts &texts, ReportKind kind)
{
    switch (kind) {
    case ReportKind::Cards:
        return texts.CardsReport;
    case ReportKind::Guests:
        return texts.GuestsReport;
    case ReportKind::Open:
        return texts.OpenReport;
    case ReportKind::Journal:
        return texts.JournalReport;
    case ReportKind::None:
        break;
    }
    return QString();
}

QStringList ReportTypeList(const ReportsTexts &texts, ReportKind kind)
{
    QStringList list;
    // Guests list the shown stay flags. Every other kind, None included, lists the card type names
    // except those reading "UNKNOWN". The All text always ends the list.
    if (kind == ReportKind::Guests) {
        list = texts.flagNames;
    } else {
        for (int i = 0; i < 16; ++i) {
            if (CardTypeNames[i] != QLatin1String("UNKNOWN"))
                list.append(CardTypeNames[i]);
        }
    }
    list.append(texts.All);
    return list;
}

QStringList ReportOrderList(const ReportsTexts &texts, ReportKind kind)
{
    // The guests entries are the texts buildGuests compares f.order with; each other report offers
    // one fixed order.
    switch (kind) {
    case ReportKind::Cards:
        return {texts.CheckIn};
    case ReportKind::Guests:
        return {texts.RoomNo, texts.lblCheckIn, texts.lblCheckOut};
    case ReportKind::Open:
        return {texts.OpenTime};
    case ReportKind::Journal:
        return {texts.Time};
    case ReportKind::None:
        break;
    }
    return {};
}

bool BuildReport(ReportKind kind, const ReportsTexts &texts, const ReportFilters &filters, ReportTable *table)
{
    // Held for the whole build. The reset leaves nothing of the previous report (rows, statement,
    // lock) in the table.
    BusyCursor busy;
    *table = ReportTable();
    table->kind = kind;
    switch (kind) {
    case ReportKind::Cards:
        return buildCards(texts, filters, table);
    case ReportKind::Guests:
        return buildGuests(texts, filters, table);
    case ReportKind::Open:
        // The door report takes no filters.
        return buildOpen(texts, table);
    case ReportKind::Journal:
        return BuildJournalReport(texts, filters, table);
    // None leaves an empty table and counts as success.
    case ReportKind::None:
        break;
    }
    return true;
}
