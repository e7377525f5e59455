/*
 * Tests the guest panel's stay rules on a fixed base time and one sample room with hour rates. It
 * covers turning a typed room number into a registry key, a stay length into a check-out and
 * price, and two times into a day count. It also covers room changes and extensions measured from
 * the booked stay, and the boxes and price a room status suggests. Tests set the globals aryRoom,
 * lenAryRoom and settings directly before each call.
 */
#include "core/settings.h"
#include "core/sharedtexts.h"
#include "core/state.h"
#include "operations/frontdesk/stayrules.h"
#include "store/rooms.h"
#include "support/roomrows.h"
#include "support/testworld.h"

#include <QTest>

// The guest panel's rules for the room number, the stay and the cover box.
class TestStayRules : public QObject {
    Q_OBJECT
private slots:
    // Each test gets a freshly built world, destroyed again in cleanup.
    void init() { m_world.emplace(); }
    void cleanup() { m_world.reset(); }
    void roomNumberEntry_data();
    void roomNumberEntry();
    void stayEndAndPrice_data();
    void stayEndAndPrice();
    void stayLengthOfAnExistingStay();
    void changeAndExtensionFollowTheBookedDeparture_data();
    void changeAndExtensionFollowTheBookedDeparture();
    void boxesFollowTheRoomStatus_data();
    void boxesFollowTheRoomStatus();

private:
    std::optional<TestWorld> m_world;
};

namespace {

// Stays start at 10:30, so a stay ending at 10:00 on the same day ends before it.
const QDateTime kBase(QDate(2026, 12, 10), QTime(10, 30));

// A startup charge of 50 and 20.25 an hour: one hour costs 50, and three cost 50 + 2 × 20.25 =
// 90.5.
TRoomInfo hourRoom()
{
    TRoomInfo room = SampleRoom(2, 3, 5, QStringLiteral("305"));
    room.HourRateStartup = Currency::fromWhole(50);
    room.HourRatePrice = Currency::parse(QStringLiteral("20.25")).value();
    return room;
}

} // namespace

// A typed number is trimmed and prefixed with the building unless it already has a dash between
// two parts. A dash at either end does not count, so '-305' becomes '2--305', which names no room.
void TestStayRules::roomNumberEntry_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("found");
    QTest::newRow("a room of the building") << " 305 " << "2-305" << true;
    QTest::newRow("a full room key") << "2-305" << "2-305" << true;
    QTest::newRow("a leading dash is no separator") << "-305" << "2--305" << false;
    QTest::newRow("a trailing dash is no separator") << "305-" << "2-305-" << false;
    QTest::newRow("another building's key") << "1-305" << "1-305" << false;
}

// Only 2-305 is in the registry, so index 0 means the key was found; a blank entry gives an empty
// key.
void TestStayRules::roomNumberEntry()
{
    QFETCH(QString, typed);
    QFETCH(QString, key);
    QFETCH(bool, found);
    aryRoom = {hourRoom()};
    lenAryRoom = 1;
    QCOMPARE(EnteredRoomKey(typed, 2), key);
    QCOMPARE(GetPointerOfAryRoom(ByBldRoomNo, key) == 0, found);
    QCOMPARE(EnteredRoomKey(QStringLiteral("  "), 2), QString());
}

// Days multiply the daily 288 (three give 864, zero give 0) and end at the check-out time n days
// on, or at the VIP 14:00; a check-out time that does not parse falls back to 12:00. Hour-rate
// stays end n hours after the base.
void TestStayRules::stayEndAndPrice_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<bool>("hourRate");
    QTest::addColumn<bool>("vip");
    QTest::addColumn<QString>("checkOutTime");
    QTest::addColumn<QDateTime>("checkOut");
    QTest::addColumn<QString>("price");
    const QDate today = kBase.date();
    QTest::newRow("one day") << 1 << false << false << "12:00" << QDateTime(today.addDays(1), QTime(12, 0)) << "288";
    QTest::newRow("length 0 ends today, before now") << 0 << false << false << "10:00" << QDateTime(today, QTime(10, 0))
                                                     << "0";
    QTest::newRow("three days, VIP") << 3 << false << true << "12:00" << QDateTime(today.addDays(3), QTime(14, 0))
                                     << "864";
    QTest::newRow("a check-out time that is no time") << 1 << false << false << "noon"
                                                      << QDateTime(today.addDays(1), QTime(12, 0)) << "288";
    QTest::newRow("hour rate, 3 hours") << 3 << true << false << "12:00" << kBase.addSecs(3 * 3600) << "90.5";
    QTest::newRow("hour rate, 1 hour") << 1 << true << true << "12:00" << kBase.addSecs(3600) << "50";
}

void TestStayRules::stayEndAndPrice()
{
    QFETCH(int, n);
    QFETCH(bool, hourRate);
    QFETCH(bool, vip);
    QFETCH(QString, checkOutTime);
    QFETCH(QDateTime, checkOut);
    QFETCH(QString, price);
    settings.CheckOutTime = checkOutTime;
    settings.VIPCheckOutTime = QStringLiteral("14:00");
    const StayEnd end = StayOf(n, hourRate, vip, kBase, hourRoom());
    QCOMPARE(end.checkOut, checkOut);
    QCOMPARE(end.price.toString(), price);
}

// Calendar dates are counted, not hours: a 22-hour span within one date is 0.
void TestStayRules::stayLengthOfAnExistingStay()
{
    QCOMPARE(StayDays(QDateTime(QDate(2026, 3, 1), QTime(18, 0)), QDateTime(QDate(2026, 3, 3), QTime(12, 0))), 2);
    QCOMPARE(StayDays(QDateTime(QDate(2026, 3, 1), QTime(1, 0)), QDateTime(QDate(2026, 3, 1), QTime(23, 0))), 0);
}

// A change for the booked 3 days keeps the 11:00 departure, and a longer change counts from the
// arrival date. An extension adds to the departure date, or to today once that date has passed,
// and a walk-in counts from today.
void TestStayRules::changeAndExtensionFollowTheBookedDeparture_data()
{
    // Anna arrived on 8 December for three nights: she leaves on the 11th at 11:00.
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("n");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QDateTime>("checkOut");
    const QDateTime leaves(QDate(2026, 12, 11), QTime(11, 0));
    QTest::newRow("a room change keeps the departure") << "Change" << 3 << kBase << leaves;
    QTest::newRow("a longer stay in the new room counts from the arrival")
        << "Change" << 4 << kBase << QDateTime(QDate(2026, 12, 12), QTime(12, 0));
    QTest::newRow("an extension adds to the departure")
        << "Postpone" << 1 << kBase << QDateTime(QDate(2026, 12, 12), QTime(12, 0));
    QTest::newRow("an extension of an overdue stay adds to today")
        << "Postpone" << 1 << kBase.addDays(2) << QDateTime(QDate(2026, 12, 13), QTime(12, 0));
    QTest::newRow("a walk-in starts today") << "WalkIn" << 1 << kBase << QDateTime(QDate(2026, 12, 11), QTime(12, 0));
}

// Whatever the mode, the price is the daily price times n.
void TestStayRules::changeAndExtensionFollowTheBookedDeparture()
{
    QFETCH(QString, mode);
    QFETCH(int, n);
    QFETCH(QDateTime, now);
    QFETCH(QDateTime, checkOut);
    TGuestInfo stay;
    stay.ComeTime = QDateTime(QDate(2026, 12, 8), QTime(15, 0));
    stay.GoTime = QDateTime(QDate(2026, 12, 11), QTime(11, 0));
    const StayEnd end = ProposedStay(mode, n, false, false, now, stay, hourRoom());
    QCOMPARE(end.checkOut, checkOut);
    QCOMPARE(end.price, hourRoom().Price * n);
}

// Cover is ticked only for vacant and reserved rooms and hour rate only for hour-rate use, which
// offers 50 + 20.25 = 70.25 instead of 288.
void TestStayRules::boxesFollowTheRoomStatus_data()
{
    QTest::addColumn<RoomStatus>("status");
    QTest::addColumn<bool>("cover");
    QTest::addColumn<bool>("hourRate");
    QTest::addColumn<QString>("offered");
    QTest::newRow("vacant") << RoomStatus::VC << true << false << "288";
    QTest::newRow("reserved") << RoomStatus::OT << true << false << "288";
    QTest::newRow("occupied") << RoomStatus::OC_WalkIn << false << false << "288";
    QTest::newRow("cleaning") << RoomStatus::VD << false << false << "288";
    QTest::newRow("hour-rate use") << RoomStatus::OH << false << true << "70.25";
}

void TestStayRules::boxesFollowTheRoomStatus()
{
    QFETCH(RoomStatus, status);
    QFETCH(bool, cover);
    QFETCH(bool, hourRate);
    QFETCH(QString, offered);
    TRoomInfo room = hourRoom();
    room.Status = RoomStatusText(status);
    QCOMPARE(CoverTickedFor(room), cover);
    QCOMPARE(HourRateTickedFor(room), hourRate);
    QCOMPARE(OfferedPrice(room, HourRateTickedFor(room)).toString(), offered);
}

QTEST_GUILESS_MAIN(TestStayRules)
#include "tst_stayrules.moc"
