/*
 * Exercises the front-desk group and reservation operations on a simulated card encoder and a
 * clock the test can move. Every test runs once per database engine; init builds a fresh world
 * with the three vacant rooms 1-101, 1-102 and 1-103 of building 1, loaded into aryRoom at indices
 * 0 to 2, and cleanup discards it. The helpers issue, reserve and selectHolder drive the
 * operations through the same globals the panels use (curMenu, curRoom, ptrAryRoom, curGuest), so
 * these are set before each call under test. Answers for the message port are queued before an
 * operation that asks, and its recorded captions are compared and then cleared.
 */
#include "core/settings.h"
#include "core/sharedtexts.h"
#include "core/state.h"
#include "operations/frontdesk/checkout.h"
#include "operations/frontdesk/groups.h"
#include "operations/frontdesk/walkin.h"
#include "store/database.h"
#include "store/guests.h"
#include "store/rooms.h"
#include "support/roomrows.h"
#include "support/testworld.h"

#include <QSqlQuery>
#include <QTest>

// Groups and reservations at the front desk, on the simulated encoder: the
// free-room search, reservations made and cancelled, groups checked in and
// out, and reservations checked in room by room.
class TestGroups : public QObject {
    Q_OBJECT
private slots:
    // Global data: every test below runs once for each engine row, and init skips the row when
    // that engine's server is absent.
    void initTestCase_data() { AddEngineColumn(); AddEngineRows(); }
    void init();
    // Resetting the optional destroys the world, so the next init starts from a new database and
    // encoder.
    void cleanup() { m_world.reset(); }
    void searchesFreeRooms_data();
    void searchesFreeRooms();
    void refusesABadPeriod_data();
    void refusesABadPeriod();
    void reservationsMarkTheirRooms();
    void reservationsKeepTheCountOfOtherDesks();
    void passedReservationIsReplaced();
    void checksAGroupInAndOut();
    void checksAReservationInRoomByRoom();
    void cancelKeepsTheStayInTheRoom();
    void actsOnTheSelectedHolderOnly_data();
    void actsOnTheSelectedHolderOnly();
    void newReservationTakesItsOwnPeriod();
    void endOfStayEndsItsReservation_data();
    void endOfStayEndsItsReservation();
    void reservationBeforeItsDayIsAQuestion();

private:
    // A card for name in the room (index in aryRoom) in the operation mode.
    void issue(int index, const QString &mode, const QString &name, int chosenRooms = 0,
               const RoomChange &change = {});
    // A reservation of the rooms for name, from the first to the second day of March at 14:00 and 12:00.
    void reserve(const QStringList &rooms, const QString &name, int from, int to);
    // The holder's row in the list the panel loads, as selecting it sets curGuest.
    void selectHolder(const QString &flag, const QString &name);
    // The flags of the room's guest rows in ID order, as a list; empty when the room has no rows.
    QStringList flags(const QString &bldRoomNo) const;

    // Optional so that a skipped init leaves no world, and cleanup can destroy it between tests.
    std::optional<TestWorld> m_world;
    DeskTexts m_texts;
};

namespace {

// The desk starts at 10:00 on 1 March; the helpers' periods start at 14:00, so a reservation for
// the 1st still lies ahead of this time.
const QDateTime kNow(QDate(2026, 3, 1), QTime(10, 0));

QDateTime march(int day, int hour)
{
    // For example march(3, 12) is noon of 3 March, the check-out every issued card uses.
    return QDateTime(QDate(2026, 3, day), QTime(hour, 0));
}

// Returns the Flag of each matching GuestInfo row in ID order, joined by single spaces, or an
// empty string when none match.
QString guestFlags(const QString &where)
{
    QStringList flags;
    QSqlQuery rows(Db());
    // The condition is spliced into the SQL as text; callers pass fixed conditions only.
    rows.exec(QStringLiteral("SELECT Flag FROM GuestInfo WHERE %1 ORDER BY ID").arg(where));
    while (rows.next())
        flags << rows.value(0).toString();
    return flags.join(u' ');
}

// What a group operation may change in a room: its rows' flags, its status,
// cards and first reservation.
QString roomState(const QString &bldRoomNo)
{
    // Looks the room up by its building-room number, so the room must be in aryRoom.
    const TRoomInfo &room = aryRoom[GetPointerOfAryRoom(ByBldRoomNo, bldRoomNo)];
    // Joined with '|' so one string comparison covers all four parts at once.
    return QStringList{guestFlags(QStringLiteral("BldRoomNo='%1'").arg(bldRoomNo)), room.Status,
                       QString::number(room.CardCount), DateTimeText(room.ReservCkIn)}
        .join(u'|');
}

} // namespace

void TestGroups::init()
{
    QFETCH_GLOBAL(Engine, engine);
    if (SkipWithoutServer(engine))
        return;
    // The clock option lets tests move the desk's time with clock->set.
    m_world.emplace(WorldOptions{.encoder = true, .clock = true});
    QVERIFY(m_world->startCardDesk(engine, kNow));
    m_texts = ReadDeskTexts();
    QVERIFY(SqlExec(QStringLiteral("INSERT INTO BuildingInfo VALUES (1, 'Main')")));
    // Room numbers 101 to 103, which the desk shows as 1-101 to 1-103.
    for (int room = 1; room <= 3; ++room)
        QVERIFY(AddRoomRow(SampleRoom(1, 1, room, QStringLiteral("10%1").arg(room))));
    // Loads the room rows into aryRoom; the tests rely on index 0 being 1-101, 1 being 1-102 and 2
    // being 1-103.
    QVERIFY(LoadAryRoom());
    curBld = {1, QStringLiteral("Main")};
}

// IssueGuestCard reads the current menu and room from globals, so the lambda sets them right
// before the call.
void TestGroups::issue(int index, const QString &mode, const QString &name, int chosenRooms, const RoomChange &change)
{
    const auto write = [&] {
        curMenu = mode;
        ptrAryRoom = index;
        curRoom = aryRoom[index];
        IssueRequest request;
        request.roomNoText = curRoom.BldRoomNo;
        request.guest.name = name;
        // The card number is derived from the name, e.g. "PAnna" for Anna.
        request.guest.cNo = QStringLiteral("P") + name;
        request.checkOut = march(3, 12);
        request.cover = true;
        request.chosenRooms = chosenRooms;
        request.change = change;
        // Queued for the box the issue shows, so the operation does not stop at it.
        m_world->port.answer(BoxAnswer::Ok);
        return IssueGuestCard(request, m_texts);
    };
    // A room change rewrites the guest's own card, which lies on the encoder.
    if (change.oldCardData.isEmpty())
        QVERIFY(!m_world->issueOnBlankCard(write).isEmpty());
    else
        QVERIFY(write());
    // Cleared so each test compares only the captions of its own operation.
    m_world->port.clear();
}

// Reserves from 14:00 of day from to 12:00 of day to, and expects exactly one box, captioned
// N9083, on success.
void TestGroups::reserve(const QStringList &rooms, const QString &name, int from, int to)
{
    ReservationRequest request;
    request.rooms = rooms;
    request.holder.name = name;
    request.holder.cNo = QStringLiteral("P") + name;
    request.checkIn = march(from, 14);
    request.checkOut = march(to, 12);
    QVERIFY(MakeReservation(request, m_texts));
    QCOMPARE(m_world->port.captions(), QStringList{"N9083"});
    m_world->port.clear();
}

void TestGroups::selectHolder(const QString &flag, const QString &name)
{
    // Fills aryGuest with the rows of that flag; the first row whose name matches becomes the
    // selection.
    LoadGuestsByFlag(flag);
    for (int i = 0; i < lenAryGuest; ++i) {
        if (aryGuest[i].Name == name) {
            ptrAryGuest = i;
            curGuest = aryGuest[i];
            return;
        }
    }
    QFAIL("no such holder");
}

QStringList TestGroups::flags(const QString &bldRoomNo) const
{
    return guestFlags(QStringLiteral("BldRoomNo='%1'").arg(bldRoomNo)).split(u' ', Qt::SkipEmptyParts);
}

void TestGroups::searchesFreeRooms_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QStringList>("free");
    // 1-101 is occupied until noon of the 3rd, 1-102 reserved from the 6th to the 8th.
    QTest::newRow("the day after the stay") << 4 << 5 << QStringList{"1-101", "1-102", "1-103"};
    // 14:00 of the 2nd to noon of the 4th overlaps Anna's stay up to noon of the 3rd, so 1-101
    // drops out.
    QTest::newRow("overlapping the stay") << 2 << 4 << QStringList{"1-102", "1-103"};
    // The 7th to the 9th overlaps Bert's 6th to 8th, so 1-102 drops out.
    QTest::newRow("overlapping the reservation") << 7 << 9 << QStringList{"1-101", "1-103"};
}

void TestGroups::searchesFreeRooms()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QStringList, free);
    // Anna's walk-in card occupies 1-101 until noon of the 3rd.
    issue(0, QStringLiteral("WalkIn"), QStringLiteral("Anna"));
    reserve({QStringLiteral("1-102")}, QStringLiteral("Bert"), 6, 8);
    QStringList rooms;
    // On success the list is filled in room order and a single box captioned N9085 is shown.
    QVERIFY(SearchFreeRooms(march(from, 14), march(to, 12), m_texts, &rooms));
    QCOMPARE(m_world->port.captions(), QStringList{"N9085"});
    QCOMPARE(rooms, free);
}

void TestGroups::refusesABadPeriod_data()
{
    QTest::addColumn<QDateTime>("checkIn");
    QTest::addColumn<QDateTime>("checkOut");
    // One minute before the desk's current time.
    QTest::newRow("starting in the past") << kNow.addSecs(-60) << march(3, 12);
    // A period of zero length is refused as well.
    QTest::newRow("ending when it starts") << march(3, 12) << march(3, 12);
}

void TestGroups::refusesABadPeriod()
{
    QFETCH(QDateTime, checkIn);
    QFETCH(QDateTime, checkOut);
    // Pre-filled so the test can show a refused search leaves the caller's list untouched.
    QStringList rooms{QStringLiteral("kept")};
    QVERIFY(!SearchFreeRooms(checkIn, checkOut, m_texts, &rooms));
    QCOMPARE(m_world->port.captions(), QStringList{"N9084"});
    QCOMPARE(rooms, QStringList{"kept"});
}

void TestGroups::reservationsMarkTheirRooms()
{
    reserve({QStringLiteral("1-101")}, QStringLiteral("Cleo"), 12, 13);
    // Dora's 10th comes before Cleo's 12th, so 1-101's ReservCkIn becomes the 10th at 14:00; the
    // room keeps the earliest arrival.
    reserve({QStringLiteral("1-101"), QStringLiteral("1-102")}, QStringLiteral("Dora"), 10, 11);
    QCOMPARE(aryRoom[0].ReservCkIn, march(10, 14));
    QCOMPARE(aryRoom[1].ReservCkIn, march(10, 14));
    // Each reservation adds its own guest row to the room.
    QCOMPARE(flags(QStringLiteral("1-101")), (QStringList{"Reservation", "Reservation"}));
    // A reservation writes no card and leaves the room as it is.
    QCOMPARE(aryRoom[0].CardCount, 0);
    QCOMPARE(aryRoom[0].Status, RoomStatusText(RoomStatus::VC));

    selectHolder(QLatin1String(kFlagReservation), QStringLiteral("Dora"));
    QStringList rooms;
    QVERIFY(ListGroupRooms(QLatin1String(kFlagReservation), curGuest, &rooms));
    QCOMPARE(rooms, (QStringList{"1-101", "1-102"}));
    // Answers the confirmation the cancel asks before acting.
    m_world->port.answer(BoxAnswer::Ok);
    QVERIFY(CancelReservation(rooms, QStringLiteral("Dora"), m_texts));
    QCOMPARE(m_world->port.captions(), (QStringList{"N9081", "N9082"}));
    // The earlier reservation gone, the room waits for the later one; the other room for none.
    QCOMPARE(aryRoom[0].ReservCkIn, march(12, 14));
    QCOMPARE(aryRoom[1].ReservCkIn, DateTimeZero());
    // The database row holds the same time as aryRoom.
    QCOMPARE(DateTimeFromSql(SqlScalar(QStringLiteral("SELECT ReservCkIn FROM RoomInfo WHERE RomID=1"))),
             march(12, 14));
    // Only Dora's row is cancelled; Cleo's stays a reservation.
    QCOMPARE(flags(QStringLiteral("1-101")), (QStringList{"Reservation", "CancelReservation"}));
}

// Another desk issued a card of the room after this desk read it: the
// reservation and its cancellation write the room's reservation time, never
// the count this desk read.
void TestGroups::reservationsKeepTheCountOfOtherDesks()
{
    // The other desk's card is written straight to the database, so aryRoom still shows no card.
    QVERIFY(SqlExec(QStringLiteral("UPDATE RoomInfo SET CardCount=1 WHERE RomID=1")));
    reserve({QStringLiteral("1-101")}, QStringLiteral("Dora"), 10, 11);
    QCOMPARE(SqlScalar(QStringLiteral("SELECT CardCount FROM RoomInfo WHERE RomID=1")).toInt(), 1);
    selectHolder(QLatin1String(kFlagReservation), QStringLiteral("Dora"));
    m_world->port.answer(BoxAnswer::Ok);
    QVERIFY(CancelReservation({QStringLiteral("1-101")}, QStringLiteral("Dora"), m_texts));
    QCOMPARE(DateTimeFromSql(SqlScalar(QStringLiteral("SELECT ReservCkIn FROM RoomInfo WHERE RomID=1"))),
             DateTimeZero());
    QCOMPARE(SqlScalar(QStringLiteral("SELECT CardCount FROM RoomInfo WHERE RomID=1")).toInt(), 1);
}

void TestGroups::passedReservationIsReplaced()
{
    // Cleo's reservation from the 2nd to the 3rd is earlier than Dora's below, yet ReservCkIn ends
    // on Dora's once the clock is past it.
    reserve({QStringLiteral("1-101")}, QStringLiteral("Cleo"), 2, 3);
    // The reservation of the 2nd has passed unused: a later one takes its place.
    m_world->clock->set(march(5, 10));
    reserve({QStringLiteral("1-101")}, QStringLiteral("Dora"), 20, 21);
    QCOMPARE(aryRoom[0].ReservCkIn, march(20, 14));
}

void TestGroups::checksAGroupInAndOut()
{
    QCOMPARE(ListVacantRooms(), (QStringList{"1-101", "1-102", "1-103"}));
    // Four cards for Lead: two in 1-101 and one each in 1-102 and 1-103, which fills every room.
    issue(0, QStringLiteral("TeamIn"), QStringLiteral("Lead"));
    issue(0, QStringLiteral("TeamIn"), QStringLiteral("Lead"));
    issue(1, QStringLiteral("TeamIn"), QStringLiteral("Lead"));
    issue(2, QStringLiteral("TeamIn"), QStringLiteral("Lead"));
    QCOMPARE(ListVacantRooms(), QStringList());
    for (int i = 0; i < 3; ++i)
        QCOMPARE(aryRoom[i].Status, RoomStatusText(RoomStatus::OC_Team));

    selectHolder(QLatin1String(kFlagTeamIn), QStringLiteral("Lead"));
    QStringList rooms;
    QVERIFY(ListGroupRooms(QLatin1String(kFlagTeamIn), curGuest, &rooms));
    QCOMPARE(rooms, (QStringList{"1-101", "1-102", "1-103"}));
    // 2 + 1 + 1 cards over the three rooms.
    QCOMPARE(TeamCardTotal(rooms), 4);

    // Declining the confirmation leaves all four TeamIn rows in place.
    m_world->port.answer(BoxAnswer::Cancel);
    QVERIFY(!CheckOutGroup(rooms, QStringLiteral("Lead"), m_texts));
    QCOMPARE(guestFlags(QStringLiteral("1=1")).count(QStringLiteral("TeamIn")), 4);
    m_world->port.clear();
    m_world->port.answer(BoxAnswer::Ok);
    QVERIFY(CheckOutGroup(rooms, QStringLiteral("Lead"), m_texts));
    QCOMPARE(m_world->port.captions(), (QStringList{"N9080", "N9079"}));
    // Every card row of the group becomes a check-out, and the rooms turn vacant with no cards.
    QCOMPARE(guestFlags(QStringLiteral("1=1")), QStringLiteral("CheckOut CheckOut CheckOut CheckOut"));
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(aryRoom[i].Status, RoomStatusText(RoomStatus::VC));
        QCOMPARE(aryRoom[i].CardCount, 0);
    }
}

void TestGroups::checksAReservationInRoomByRoom()
{
    reserve({QStringLiteral("1-101"), QStringLiteral("1-102")}, QStringLiteral("Dora"), 1, 3);
    // 15:00 on the 1st: the reserved day, after the reserved hour of 14:00.
    m_world->clock->set(march(1, 15));
    selectHolder(QLatin1String(kFlagReservation), QStringLiteral("Dora"));
    for (int index : {0, 1})
        issue(index, QStringLiteral("ReservationCheckIn"), QStringLiteral("Dora"), 2);
    // The reservation rows become the group's stay rows; none is left as a reservation.
    QCOMPARE(guestFlags(QStringLiteral("Flag='TeamIn'")), QStringLiteral("TeamIn TeamIn"));
    QCOMPARE(guestFlags(QStringLiteral("Flag='Reservation'")), QString());
    for (int index : {0, 1}) {
        QCOMPARE(aryRoom[index].Status, RoomStatusText(RoomStatus::OC_Team));
        QCOMPARE(aryRoom[index].ReservCkIn, DateTimeZero());
    }
    // The card opens the room it was issued for.
    QVERIFY(m_world->encoder->sim(QStringLiteral("show")).contains(QStringLiteral("lockArea=80020101")));
}

void TestGroups::cancelKeepsTheStayInTheRoom()
{
    // Anna walks into 1-101 (one card) and then reserves the same room for the 20th to the 22nd.
    issue(0, QStringLiteral("WalkIn"), QStringLiteral("Anna"));
    reserve({QStringLiteral("1-101")}, QStringLiteral("Anna"), 20, 22);
    const TRoomInfo before = aryRoom[0];
    selectHolder(QLatin1String(kFlagReservation), QStringLiteral("Anna"));
    m_world->port.answer(BoxAnswer::Ok);
    QVERIFY(CancelReservation({QStringLiteral("1-101")}, QStringLiteral("Anna"), m_texts));
    // Only the reservation row is cancelled; the walk-in stay row stays as it was.
    QCOMPARE(flags(QStringLiteral("1-101")), (QStringList{"WalkIn", "CancelReservation"}));
    QCOMPARE(aryRoom[0].CardCount, before.CardCount);
    QCOMPARE(aryRoom[0].Status, before.Status);
    QCOMPARE(aryRoom[0].ReservCkIn, DateTimeZero());
    // The card count in the database is still the walk-in's single card.
    QCOMPARE(SqlScalar(QStringLiteral("SELECT CardCount FROM RoomInfo WHERE RomID=1")).toInt(), 1);
}

void TestGroups::actsOnTheSelectedHolderOnly_data()
{
    QTest::addColumn<bool>("group"); // group check-out, else reservation cancel
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("rooms");
    QTest::addColumn<QStringList>("captions");
    // The holder's rooms are 1-101 and 1-102; another holder has 1-103.
    const QStringList all{"1-101", "1-102", "1-103"};
    // The same six cases for each operation, twelve rows in all.
    for (const bool group : {true, false}) {
        const QString holder = group ? QStringLiteral("Lead") : QStringLiteral("Dora");
        const QString other = group ? QStringLiteral("Other") : QStringLiteral("Cleo");
        const QString what = group ? QStringLiteral("group check-out, ") : QStringLiteral("cancel, ");
        const QStringList done = group ? QStringList{"N9080", "N9079"} : QStringList{"N9081", "N9082"};
        // "Leade" or "Dorae" is not the selected holder, so the operation stops at box N9046.
        QTest::newRow(qPrintable(what + "another spelling")) << group << holder + "e" << all << QStringList{"N9046"};
        QTest::newRow(qPrintable(what + "no name")) << group << QString() << all << QStringList{"N9046"};
        QTest::newRow(qPrintable(what + "the other holder typed"))
            << group << other << all << QStringList{"N9046"};
        // An empty room list stops at box N9094.
        QTest::newRow(qPrintable(what + "list emptied")) << group << holder << QStringList() << QStringList{"N9094"};
        // A list holding only the other holder's room is refused like an empty one.
        QTest::newRow(qPrintable(what + "only the other's room listed"))
            << group << holder << QStringList{"1-103"} << QStringList{"N9094"};
        // A trailing blank after the holder's name still matches, and the operation completes.
        QTest::newRow(qPrintable(what + "trailing blank")) << group << holder + " " << all << done;
    }
}

void TestGroups::actsOnTheSelectedHolderOnly()
{
    QFETCH(bool, group);
    QFETCH(QString, name);
    QFETCH(QStringList, rooms);
    QFETCH(QStringList, captions);
    const QString flag = QLatin1String(group ? kFlagTeamIn : kFlagReservation);
    if (group) {
        // Lead holds 1-101 twice and 1-102; Other holds 1-103.
        issue(0, QStringLiteral("TeamIn"), QStringLiteral("Lead"));
        issue(0, QStringLiteral("TeamIn"), QStringLiteral("Lead"));
        issue(1, QStringLiteral("TeamIn"), QStringLiteral("Lead"));
        issue(2, QStringLiteral("TeamIn"), QStringLiteral("Other"));
    } else {
        reserve({QStringLiteral("1-101"), QStringLiteral("1-102")}, QStringLiteral("Dora"), 10, 11);
        reserve({QStringLiteral("1-103")}, QStringLiteral("Cleo"), 10, 11);
    }
    selectHolder(flag, group ? QStringLiteral("Lead") : QStringLiteral("Dora"));
    QStringList before;
    // Snapshots of all three rooms before the operation, compared below.
    for (const char *room : {"1-101", "1-102", "1-103"})
        before << roomState(room);
    m_world->port.answer(BoxAnswer::Ok);
    const bool done = group ? CheckOutGroup(rooms, name, m_texts) : CancelReservation(rooms, name, m_texts);
    QCOMPARE(m_world->port.captions(), captions);
    // The operation succeeds exactly when both completion boxes were shown, i.e. two captions.
    QCOMPARE(done, captions.size() == 2);
    // The other holder's room is never touched; the holder's rooms only when done.
    QCOMPARE(roomState(QStringLiteral("1-103")), before[2]);
    for (int i = 0; i < 2; ++i) {
        const QString room = aryRoom[i].BldRoomNo;
        if (!done) {
            QCOMPARE(roomState(room), before[i]);
            continue;
        }
        // After success, neither of the holder's rooms has a row with the operation's flag left.
        QVERIFY(!flags(room).contains(flag));
        QCOMPARE(aryRoom[i].ReservCkIn, DateTimeZero());
        QCOMPARE(aryRoom[i].Status, RoomStatusText(RoomStatus::VC));
    }
}

void TestGroups::newReservationTakesItsOwnPeriod()
{
    // Nothing chosen, nothing reserved: the operator is told.
    ReservationRequest empty;
    empty.holder.name = QStringLiteral("Dora");
    empty.checkIn = march(20, 14);
    empty.checkOut = march(21, 12);
    QVERIFY(!MakeReservation(empty, m_texts));
    QCOMPARE(m_world->port.captions(), QStringList{"N9094"});
    // Not a single guest row was written for the empty request.
    QCOMPARE(SqlScalar(QStringLiteral("SELECT COUNT(*) FROM GuestInfo")).toInt(), 0);
    m_world->port.clear();

    reserve({QStringLiteral("1-101")}, QStringLiteral("Dora"), 10, 11);
    selectHolder(QLatin1String(kFlagReservation), QStringLiteral("Dora"));
    // Dora, selected in the list, reserves another room for later: the
    // panel's check-in field still shows her first arrival.
    ReservationRequest again;
    again.rooms = {QStringLiteral("1-102")};
    again.holder.name = curGuest.Name;
    again.holder.cNo = curGuest.CNo;
    // The holder's own check-in text is her first arrival on the 10th, unlike the request's 20th.
    again.holder.checkIn = DateTimeText(curGuest.ComeTime);
    again.holder.listedGuest = true;
    again.checkIn = march(20, 14);
    again.checkOut = march(21, 12);
    QVERIFY(MakeReservation(again, m_texts));
    // The new row takes the request's arrival of the 20th, not the holder's 10th.
    QCOMPARE(DateTimeFromSql(SqlScalar(QStringLiteral("SELECT ComeTime FROM GuestInfo WHERE BldRoomNo='1-102'"))),
             march(20, 14));
    QCOMPARE(aryRoom[1].ReservCkIn, march(20, 14));
}

void TestGroups::endOfStayEndsItsReservation_data()
{
    QTest::addColumn<bool>("moves"); // a room change, else a check-out without card
    QTest::newRow("early departure") << false;
    QTest::newRow("room change") << true;
}

void TestGroups::endOfStayEndsItsReservation()
{
    QFETCH(bool, moves);
    // 1-101 reserved from the 1st to the 6th, checked in on the 1st; the
    // guest leaves it on the 2nd.
    ReservationRequest request;
    request.rooms = {QStringLiteral("1-101")};
    request.holder.name = QStringLiteral("Dora");
    request.holder.cNo = QStringLiteral("PDora");
    request.checkIn = march(1, 14);
    request.checkOut = march(6, 12);
    QVERIFY(MakeReservation(request, m_texts));
    // 15:00 on the 1st, after the reserved hour, so the check-in asks nothing.
    m_world->clock->set(march(1, 15));
    selectHolder(QLatin1String(kFlagReservation), QStringLiteral("Dora"));
    issue(0, QStringLiteral("ReservationCheckIn"), QStringLiteral("Dora"), 1);
    m_world->clock->set(march(2, 10));
    if (moves) {
        // LoadRoomGuests reads 1-101's rows; the first becomes the guest that moves.
        curMenu = QStringLiteral("Change");
        LoadRoomGuests(QStringLiteral("1-101"));
        oldGuest = aryGuest[0];
        // The change carries the old room and the card data from the encoder, so issue takes its
        // rewrite path instead of a blank card.
        issue(1, QStringLiteral("Change"), QStringLiteral("Dora"), 0, RoomChange{aryRoom[0], 0, curCard.CardData});
    } else {
        curMenu = QStringLiteral("WalkIn");
        ptrAryRoom = 0;
        curRoom = aryRoom[0];
        LoadRoomGuests(curRoom.BldRoomNo);
        // Answers Yes to the question the check-out without card asks.
        m_world->port.answer(BoxAnswer::Yes);
        QVERIFY(CheckOutWithoutCard(curRoom.BldRoomNo, QStringLiteral("Dora"), m_texts));
    }
    // Both the reservation row and the stay row in 1-101 end as check-outs.
    QCOMPARE(flags(QStringLiteral("1-101")), (QStringList{"CheckOut", "CheckOut"}));
    m_world->port.clear();
    QStringList rooms;
    // 1-101 is free from the 2nd to the 5th although the reservation ran to the 6th: it ended with
    // the stay.
    QVERIFY(SearchFreeRooms(march(2, 14), march(5, 12), m_texts, &rooms));
    QVERIFY(rooms.contains(QStringLiteral("1-101")));
    // The stay itself goes on where the guest moved to.
    QCOMPARE(rooms.contains(QStringLiteral("1-102")), !moves);
}

void TestGroups::reservationBeforeItsDayIsAQuestion()
{
    // Reserved for the 8th to the 10th, while the desk's time is still 10:00 on the 1st.
    reserve({QStringLiteral("1-101")}, QStringLiteral("Dora"), 8, 10);
    selectHolder(QLatin1String(kFlagReservation), QStringLiteral("Dora"));
    curMenu = QStringLiteral("ReservationCheckIn");
    ptrAryRoom = 0;
    curRoom = aryRoom[0];
    IssueRequest request;
    request.roomNoText = curRoom.BldRoomNo;
    request.guest.name = QStringLiteral("Dora");
    request.guest.cNo = QStringLiteral("PDora");
    request.checkOut = march(10, 12);
    request.chosenRooms = 1;
    // Puts a blank card on the encoder so a refused issue can be seen to leave it blank.
    m_world->encoder->sim(QStringLiteral("blank"));
    // Declines the early check-in question captioned N9093.
    m_world->port.answer(BoxAnswer::Cancel);
    QVERIFY(!IssueGuestCard(request, m_texts));
    QCOMPARE(m_world->port.captions(), QStringList{"N9093"});
    // The question ends with the reserved arrival, 14:00 of the 8th.
    QVERIFY(m_world->port.boxes().constFirst().text.endsWith(DateTimeText(march(8, 14))));
    QVERIFY(m_world->encoder->sim(QStringLiteral("show")).contains(QStringLiteral("blank")));
    // The refused check-in leaves the reservation row unchanged.
    QCOMPARE(flags(QStringLiteral("1-101")), QStringList{"Reservation"});
    m_world->port.clear();
    // The guest came a week early and the operator agrees.
    const auto checkIn = [&] {
        return !m_world
                    ->issueOnBlankCard([&] {
                        m_world->port.answer(BoxAnswer::Ok);
                        return IssueGuestCard(request, m_texts);
                    })
                    .isEmpty();
    };
    // Accepting the question gives the question box and then box N9038.
    QVERIFY(checkIn());
    QCOMPARE(m_world->port.captions(), (QStringList{"N9093", "N9038"}));
    m_world->port.clear();
    // On the reserved day itself nothing is asked.
    reserve({QStringLiteral("1-102")}, QStringLiteral("Dora"), 1, 3);
    selectHolder(QLatin1String(kFlagReservation), QStringLiteral("Dora"));
    // The request is reused; only the room and its check-out change.
    ptrAryRoom = 1;
    curRoom = aryRoom[1];
    request.roomNoText = curRoom.BldRoomNo;
    request.checkOut = march(3, 12);
    QVERIFY(checkIn());
    QCOMPARE(m_world->port.captions(), QStringList{"N9038"});
}

QTEST_GUILESS_MAIN(TestGroups)
#include "tst_groups.moc"
