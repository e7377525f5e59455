/*
 * Exercises the front-desk room board through the real TfrmReceiption on a SQLite test world with
 * a settable clock. Each test fills aryRoom through addFloors, opens the screen, then checks its
 * rows, icons, counters, chart and status panels. Timers are driven by emitting their timeout
 * signal directly, so no test waits in real time. init and cleanup run around every test and
 * rebuild the world, building 1 and strQX from scratch. The tests share the globals aryRoom,
 * curMenu, curRoom and isNeedRefreshRooms with the screen.
 */
#include "core/settings.h"
#include "core/sharedtexts.h"
#include "core/state.h"
#include "screens/receiption/receiption.h"
#include "screens/receiption/statusicons.h"
#include "store/rooms.h"
#include "support/roomrows.h"
#include "support/testworld.h"
#include "ui/statuschart.h"

#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

// The front desk's room board on the real screen: rows, icons, counters,
// scrolling, the chart, the timers and the keys.
class TestReceiption : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void rowRule_data();
    void rowRule();
    void twelveRowsScrollOneRowAtATime();
    void statusIcons_data();
    void statusIcons();
    void unknownStatusCountsAsGuest();
    void checkOutMinute_data();
    void checkOutMinute();
    void checkOutMinuteRepaintsTheBoard();
    void chartHasEightBarsAndTitleLines();
    void automaticReloadShowsRoomsAddedElsewhere();
    void closingTheChartRefreshesAChangedBoard();
    void reloadsLeaveNothingBehind();
    void roomClickSelectsTheRoom();
    void rightsEnableTheOperations();
    void buildingWithoutRoomsCloses();
    void escapeReturnsToTheMenu();
    void escapeClosesTheOpenPanelFirst_data();
    void escapeClosesTheOpenPanelFirst();
    void f2ShowsTheWorkingState();

private:
    // Opens the screen on building 1 with the rooms in aryRoom.
    TfrmReceiption &open();
    // Building 1 with floors 1, 2, ... holding the given numbers of rooms.
    void addFloors(const QList<int> &roomsPerFloor);

    // Recreated by init for each test; emplace lets the world be built and torn down without being
    // copyable.
    std::optional<TestWorld> m_world;
    // Owned here so cleanup can destroy the screen before the world it was built on.
    std::unique_ptr<TfrmReceiption> m_screen;
};

namespace {

// Fixed reference time: init starts the clock one hour before it, and the check-out tests are set
// around it.
const QDateTime kNoon(QDate(2026, 12, 10), QTime(12, 0));

// Indexes of the room buttons shown on the board. Slots are counted ten to a row, so slot 10 is
// the first button of the second row.
QList<int> visibleSlots(const TfrmReceiption &screen)
{
    QList<int> shownSlots;
    for (int s = 0; s < screen.roomButtons.size(); ++s) {
        if (screen.roomButtons[s]->isVisible())
            shownSlots << s;
    }
    return shownSlots;
}

// Text of every floor label in order, with "-" standing for a hidden label. A board that shows ten
// rows therefore always gives ten entries.
QStringList shownFloors(const TfrmReceiption &screen)
{
    QStringList floors;
    for (const QLabel *label : screen.floorLabels)
        floors << (label->isVisible() ? label->text() : QStringLiteral("-"));
    return floors;
}

// Inclusive on both ends: range(0, 9) gives the ten values 0 to 9.
QList<int> range(int from, int to)
{
    QList<int> values;
    for (int i = from; i <= to; ++i)
        values << i;
    return values;
}

// Emits the timer's timeout signal at once instead of waiting for its interval. A failed QVERIFY
// here returns only from this helper, and the calling test carries on.
void tick(QTimer *timer)
{
    QVERIFY(QMetaObject::invokeMethod(timer, "timeout"));
}

} // namespace

void TestReceiption::init()
{
    // Each test gets a fresh database and clock, so rooms and settings never leak between tests.
    m_world.emplace(WorldOptions{.clock = true, .database = Engine::SQLite});
    m_world->clock->set(kNoon.addSecs(-3600));
    QVERIFY(SqlExec("INSERT INTO BuildingInfo VALUES (1, 'Main Building')"));
    // Every position of strQX is set to '1'; rightsEnableTheOperations overrides it before opening
    // the screen.
    strQX = QString(80, u'1');
}

void TestReceiption::cleanup()
{
    // The screen goes first, because it may still reach the world's database or clock while it is
    // destroyed.
    m_screen.reset();
    m_world.reset();
}

TfrmReceiption &TestReceiption::open()
{
    // Replaces any screen already open in the same test; the old one is destroyed.
    m_screen = std::make_unique<TfrmReceiption>();
    m_screen->show();
    return *m_screen;
}

// Room numbers are floor * 100 + room: floor 2, room 3 gives "203". A failing QVERIFY inside the
// loop leaves only this helper.
void TestReceiption::addFloors(const QList<int> &roomsPerFloor)
{
    for (int floor = 1; floor <= roomsPerFloor.size(); ++floor) {
        for (int room = 1; room <= roomsPerFloor[floor - 1]; ++room)
            QVERIFY(AddRoomRow(SampleRoom(1, floor, room, QString::number(floor * 100 + room))));
    }
    // Loads the inserted rows into aryRoom, which the screen reads when it opens.
    QVERIFY(LoadAryRoom());
}

void TestReceiption::rowRule_data()
{
    QTest::addColumn<QList<int>>("roomsPerFloor");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QList<int>>("shownSlots");
    QTest::addColumn<QStringList>("floors");
    // The eight trailing labels that stay hidden, which bring each expected list to ten rows.
    const QStringList none(8, QStringLiteral("-"));
    QTest::newRow("a floor of 10 takes one row") << QList<int>{10} << 1 << range(0, 9) << (QStringList{"1", "-"} + none);
    QTest::newRow("a floor of 11 takes two, the second unlabelled")
        << QList<int>{11} << 2 << range(0, 10) << (QStringList{"1", "-"} + none);
    // The second floor starts a new row at slot 10 even though its row-mate floor left seven slots
    // free.
    QTest::newRow("two floors of 3 never share a row")
        << QList<int>{3, 3} << 2 << (range(0, 2) + range(10, 12)) << (QStringList{"1", "2"} + none);
    // Twenty-three rooms fill slots 0 to 22 over rows 0 to 2. Floor 2 starts row 3, at slot 30,
    // and only the first of a floor's rows carries its number.
    QTest::newRow("a floor of 23 takes three rows")
        << QList<int>{23, 1} << 4 << (range(0, 22) + QList<int>{30})
        << (QStringList{"1", "-", "-", "2"} + none.mid(2));
}

void TestReceiption::rowRule()
{
    QFETCH(QList<int>, roomsPerFloor);
    QFETCH(int, rows);
    QFETCH(QList<int>, shownSlots);
    QFETCH(QStringList, floors);
    addFloors(roomsPerFloor);
    TfrmReceiption &screen = open();
    QCOMPARE(screen.boardRows(), rows);
    QCOMPARE(visibleSlots(screen), shownSlots);
    QCOMPARE(shownFloors(screen), floors);
    // Up to four rows fit on the board, so no scroll bar is needed.
    QVERIFY(screen.ScrlBar1->isHidden());
}

void TestReceiption::twelveRowsScrollOneRowAtATime()
{
    // Twelve floors of one room each give twelve rows, two more than the ten that fit, so the
    // scroll range is 0 to 2.
    addFloors(QList<int>(12, 1));
    TfrmReceiption &screen = open();
    QCOMPARE(screen.boardRows(), 12);
    QVERIFY(screen.ScrlBar1->isVisible());
    QCOMPARE(screen.ScrlBar1->maximum(), 2);
    // Each click of Button2 moves down one row; after two clicks the top row is floor 3, whose
    // first room is "301".
    QTest::mouseClick(screen.Button2, Qt::LeftButton);
    QTest::mouseClick(screen.Button2, Qt::LeftButton);
    const QStringList lastTen = {"3", "4", "5", "6", "7", "8", "9", "10", "11", "12"};
    QCOMPARE(shownFloors(screen), lastTen);
    QCOMPARE(screen.roomButtons[0]->text(), QStringLiteral("301"));
    QCOMPARE(screen.StaBarPanels[0]->text(), QStringLiteral("Rows: 12, Pos: 2, Mov: 2"));
    // A third click is held at the maximum of 2 and the board does not move.
    QTest::mouseClick(screen.Button2, Qt::LeftButton);
    QCOMPARE(screen.ScrlBar1->value(), 2);
    QCOMPARE(shownFloors(screen), lastTen);
    // Button1 moves up one row, which makes floor 2 the first shown.
    QTest::mouseClick(screen.Button1, Qt::LeftButton);
    QCOMPARE(shownFloors(screen).first(), QStringLiteral("2"));
}

void TestReceiption::statusIcons_data()
{
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("reserved");
    // A negative value puts the planned check-out in the past: -1 means it was due an hour ago.
    QTest::addColumn<int>("hoursToCheckOut"); // 0: no check-out planned
    QTest::addColumn<int>("icon");
    QTest::addColumn<bool>("telephone");
    const QString vacant = Common.RoomStatus_VC;
    QTest::newRow("vacant") << vacant << false << 0 << int(BoardIcon::VC) << false;
    // A past check-out turns the vacant room's icon into TO, and the reservation adds the
    // telephone mark.
    QTest::newRow("reserved, due out: the check-out icon with the telephone")
        << vacant << true << -1 << int(BoardIcon::TO) << true;
    QTest::newRow("due out later") << Common.RoomStatus_OC_WalkIn << false << 3 << int(BoardIcon::Guest) << false;
    QTest::newRow("group") << Common.RoomStatus_OC_Team << false << 0 << int(BoardIcon::Team) << false;
    QTest::newRow("reservation status") << Common.RoomStatus_OT << true << 0 << int(BoardIcon::Guest) << true;
    // A status text matching none of the known ones is shown as a guest.
    QTest::newRow("renamed status shows a guest") << QStringLiteral("Occupied") << false << 0 << int(BoardIcon::Guest)
                                                  << false;
}

void TestReceiption::statusIcons()
{
    QFETCH(QString, status);
    QFETCH(bool, reserved);
    QFETCH(int, hoursToCheckOut);
    QFETCH(int, icon);
    QFETCH(bool, telephone);
    addFloors({1});
    const QDateTime now = m_world->clock->now();
    aryRoom[0].Status = status;
    // A reservation tomorrow is what sets the telephone mark in each row.
    if (reserved)
        aryRoom[0].ReservCkIn = now.addDays(1);
    if (hoursToCheckOut != 0)
        aryRoom[0].FirstCkOut = now.addSecs(hoursToCheckOut * 3600);
    TfrmReceiption &screen = open();
    const RoomIcon expected{BoardIcon(icon), telephone};
    // Checks the pure icon rule first, then that the button shows exactly that icon. Comparing
    // cache keys needs StatusIcon to return the same cached icon for equal RoomIcon values.
    QCOMPARE(RoomIconOf(aryRoom[0], now), expected);
    QCOMPARE(screen.roomButtons[0]->icon().cacheKey(), StatusIcon(expected).cacheKey());
}

void TestReceiption::unknownStatusCountsAsGuest()
{
    // Three vacant rooms to start, changed as follows: room 0 gets an unknown status, and room 1
    // is reserved and also past its check-out.
    addFloors({3});
    const QDateTime now = m_world->clock->now();
    aryRoom[0].Status = QStringLiteral("Occupied");
    aryRoom[1].ReservCkIn = now.addDays(1);
    aryRoom[1].FirstCkOut = now.addSecs(-60);
    TfrmReceiption &screen = open();
    const BoardCounters &counters = screen.counters();
    QCOMPARE(counters.total, 3);
    // Counters overlap: room 1 counts as vacant, reserved (OT) and due out (TO) at once. Room 0's
    // unknown status falls under OC_WalkIn. Only total holds one entry per room.
    QCOMPARE(counters.byStatus[int(RoomStatus::VC)], 2);
    QCOMPARE(counters.byStatus[int(RoomStatus::OC_WalkIn)], 1);
    QCOMPARE(counters.byStatus[int(RoomStatus::OT)], 1);
    QCOMPARE(counters.byStatus[int(RoomStatus::TO)], 1);
    QCOMPARE(screen.StaBarPanels[1]->text(), QStringLiteral("Rooms:  3"));
}

void TestReceiption::checkOutMinute_data()
{
    QTest::addColumn<QString>("checkOutTime");
    QTest::addColumn<QDateTime>("previousTick");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<bool>("repaint");
    const auto at = [](int hour, int minute, int second) { return QDateTime(kNoon.date(), QTime(hour, minute, second)); };
    // The repaint is due once the tick has left the check-out minute: 12:00:30 to 12:01:30 crosses
    // 12:01:00.
    QTest::newRow("the tick in the minute after") << "12:00" << at(12, 0, 30) << at(12, 1, 30) << true;
    // This tick only enters the minute, so no repaint yet.
    QTest::newRow("the tick in the minute itself") << "12:00" << at(11, 59, 30) << at(12, 0, 30) << false;
    QTest::newRow("the tick after that") << "12:00" << at(12, 1, 30) << at(12, 2, 30) << false;
    // One tick skipped the 12:01:30 mark, but the crossing of 12:01:00 is still seen between the
    // two ticks.
    QTest::newRow("a late tick still repaints") << "12:00" << at(12, 0, 50) << at(12, 2, 5) << true;
    QTest::newRow("single-digit hour") << "9:30" << at(9, 30, 10) << at(9, 31, 10) << true;
    QTest::newRow("unreadable means noon") << "noon" << at(12, 0, 30) << at(12, 1, 30) << true;
    // Here the end of the minute falls at midnight, so the crossing moves into the next day.
    QTest::newRow("past midnight") << "23:59" << at(23, 59, 30) << at(23, 59, 30).addSecs(60) << true;
}

void TestReceiption::checkOutMinute()
{
    QFETCH(QString, checkOutTime);
    QFETCH(QDateTime, previousTick);
    QFETCH(QDateTime, now);
    QFETCH(bool, repaint);
    QCOMPARE(CheckOutRepaintDue(checkOutTime, previousTick, now), repaint);
}

void TestReceiption::checkOutMinuteRepaintsTheBoard()
{
    settings.CheckOutTime = QStringLiteral("12:00");
    addFloors({1});
    aryRoom[0].Status = Common.RoomStatus_OC_WalkIn;
    // The guest is due out at noon exactly, the configured check-out time.
    aryRoom[0].FirstCkOut = kNoon;
    TfrmReceiption &screen = open();
    const qint64 guest = StatusIcon({BoardIcon::Guest, false}).cacheKey();
    const qint64 dueOut = StatusIcon({BoardIcon::TO, false}).cacheKey();
    QVERIFY(screen.Timer2->isActive());
    // Timer2 ticks once a minute, which gives the minute-crossing rule in checkOutMinute its
    // input.
    QCOMPARE(screen.Timer2->interval(), 60000);
    // Thirty seconds into the check-out minute the icon must still show the guest.
    m_world->clock->set(kNoon.addSecs(30));
    tick(screen.Timer2);
    QCOMPARE(screen.roomButtons[0]->icon().cacheKey(), guest);
    // Ninety seconds after noon the tick has crossed 12:01, and the room is repainted as due out.
    m_world->clock->set(kNoon.addSecs(90));
    tick(screen.Timer2);
    QCOMPARE(screen.roomButtons[0]->icon().cacheKey(), dueOut);
    // Once a day: a change after the repaint waits for the next reason to paint.
    aryRoom[0].FirstCkOut = DateTimeZero();
    m_world->clock->set(kNoon.addSecs(150));
    tick(screen.Timer2);
    QCOMPARE(screen.roomButtons[0]->icon().cacheKey(), dueOut);
}

// The screen builds its chart from the two vacant rooms of building 1, "Main Building".
void TestReceiption::chartHasEightBarsAndTitleLines()
{
    addFloors({2});
    TfrmReceiption &screen = open();
    QCOMPARE(screen.Chart1->titleLines(), (QStringList{"Main", "Building"}));
    // Commas and runs of spaces both split words, and empty pieces are dropped.
    QCOMPARE(ChartTitleLines(QStringLiteral("East,Wing  B")), (QStringList{"East", "Wing", "B"}));
    // A long name keeps the bars their room: three lines, the last cut.
    QCOMPARE(ChartTitleLines(QStringLiteral("Main Building ").repeated(8).left(100)),
             (QStringList{"Main", "Building", QStringLiteral("Main Building Main Building Mai") + QChar(0x2026)}));
    // A single word too long to wrap is cut to 31 characters plus an ellipsis.
    QCOMPARE(ChartTitleLines(QString(100, u'W')), QStringList{QString(31, u'W') + QChar(0x2026)});
    // The full name stays available in the tooltip whatever the title lines cut.
    QCOMPARE(screen.Chart1->toolTip(), QStringLiteral("Main Building"));
    const QList<StatusChart::Bar> &bars = screen.Chart1->bars();
    QCOMPARE(bars.size(), 8);
    QCOMPARE(bars[0].name, Common.RoomStatus_VC);
    QCOMPARE(bars[0].count, 2);
    QCOMPARE(bars[0].colour, QColor(0x00, 0xFF, 0x00));
    QCOMPARE(bars[7].colour, QColor(0x80, 0x00, 0x80));

    // The chart button toggles: opening the chart sets curMenu to "DispChart", and closing it
    // restores "Receiption".
    QTest::mouseClick(screen.cmdDispChart, Qt::LeftButton);
    QVERIFY(screen.Chart1->isVisible());
    QCOMPARE(curMenu, QStringLiteral("DispChart"));
    QTest::mouseClick(screen.cmdDispChart, Qt::LeftButton);
    QVERIFY(!screen.Chart1->isVisible());
    QCOMPARE(curMenu, QStringLiteral("Receiption"));
}

void TestReceiption::automaticReloadShowsRoomsAddedElsewhere()
{
    addFloors({1});
    TfrmReceiption &screen = open();
    // These rooms reach the database only; aryRoom and the board still hold the one room from
    // before.
    for (int floor = 2; floor <= 12; ++floor)
        QVERIFY(AddRoomRow(SampleRoom(1, floor, 1, QString::number(floor * 100 + 1))));
    QCOMPARE(screen.Timer3->interval(), 10000);
    // With CheckBox2 unchecked the ten-second tick reloads nothing, so the board keeps one row.
    tick(screen.Timer3);
    QCOMPARE(screen.boardRows(), 1);
    screen.CheckBox2->setChecked(true);
    tick(screen.Timer3);
    // Once checked, the tick reloads from the database: twelve rows, so the scroll bar appears
    // with maximum 2.
    QCOMPARE(screen.boardRows(), 12);
    QCOMPARE(screen.StaBarPanels[1]->text(), QStringLiteral("Rooms:  12"));
    QVERIFY(screen.ScrlBar1->isVisible());
    QCOMPARE(screen.ScrlBar1->maximum(), 2);
    // Scrolled to the top, the tenth visible row is floor 10.
    QCOMPARE(shownFloors(screen).last(), QStringLiteral("10"));
}

void TestReceiption::closingTheChartRefreshesAChangedBoard()
{
    addFloors({2});
    TfrmReceiption &screen = open();
    QTest::mouseClick(screen.cmdDispChart, Qt::LeftButton);
    // The change is made only in aryRoom, while the chart covers the board. The refresh must
    // therefore rebuild from aryRoom for OO to appear.
    aryRoom[1].Status = Common.RoomStatus_OO;
    isNeedRefreshRooms = true;
    // Closing the chart while the flag is set starts Timer1 rather than refreshing at once.
    QTest::mouseClick(screen.cmdDispChart, Qt::LeftButton);
    QVERIFY(screen.Timer1->isActive());
    tick(screen.Timer1);
    // The refresh clears the flag so that the next tick does not repaint again.
    QVERIFY(!isNeedRefreshRooms);
    QCOMPARE(screen.counters().byStatus[int(RoomStatus::OO)], 1);
    QCOMPARE(screen.roomButtons[1]->icon().cacheKey(), StatusIcon({BoardIcon::OO, false}).cacheKey());
}

void TestReceiption::reloadsLeaveNothingBehind()
{
    addFloors({2});
    TfrmReceiption &screen = open();
    screen.CheckBox2->setChecked(true);
    // Every reload refills the chart; a desk left open for weeks must not
    // gather what each refill made.
    const qsizetype objects = screen.findChildren<QObject *>().size();
    for (int reload = 0; reload < 100; ++reload)
        tick(screen.Timer3);
    QCOMPARE(screen.findChildren<QObject *>().size(), objects);
    QCOMPARE(screen.Chart1->bars().size(), 8);
}

void TestReceiption::roomClickSelectsTheRoom()
{
    addFloors({1, 2});
    TfrmReceiption &screen = open();
    // With floors {1, 2}, floor 1 holds slot 0 and floor 2 starts at slot 10, so slot 11 is room
    // 202.
    QToolButton *button = screen.roomButtons[11];
    // The tooltip opens with the room's lock number and the building name.
    QVERIFY(button->toolTip().startsWith(QStringLiteral("001002002\nMain Building\n")));
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(curRoom.LockNo, QStringLiteral("001002002"));
    QCOMPARE(curRoom.BldRoomNo, QStringLiteral("1-202"));
    // Room 202 is the third entry in aryRoom, index 2.
    QCOMPARE(ptrAryRoom, 2);
    // The room opens in the walk-in panel, which shows its guests.
    QCOMPARE(screen.StaBarPanels[0]->text(), QStringLiteral("Room: 1-202, Guests: 0 / 0"));
}

void TestReceiption::rightsEnableTheOperations()
{
    addFloors({1});
    // The only '0' is the twelfth character. It turns off exactly the walk-in, change and
    // postponed buttons, and leaves the others checked here enabled.
    strQX = QStringLiteral("11111111111011111");
    TfrmReceiption &screen = open();
    QVERIFY(screen.cmdModiRoomStatus->isEnabled());
    QVERIFY(!screen.cmdWalkIn->isEnabled());
    QVERIFY(!screen.cmdChange->isEnabled());
    QVERIFY(!screen.cmdPostponed->isEnabled());
    QVERIFY(screen.cmdTeamIn->isEnabled());
    QVERIFY(screen.cmdReservation->isEnabled());
    QVERIFY(screen.cmdCardInfo->isEnabled());
}

void TestReceiption::buildingWithoutRoomsCloses()
{
    // No rooms are added, so building 1 loads empty.
    QVERIFY(LoadAryRoom());
    TfrmReceiption &screen = open();
    // The screen reports the empty building with message N9073 as it opens.
    QVERIFY(m_world->port.captions().contains(QStringLiteral("N9073")));
    // The close happens after show returns, so the test polls until the screen is hidden.
    QTRY_VERIFY(!screen.isVisible());
    QCOMPARE(screen.result(), int(QDialog::Rejected));
}

void TestReceiption::escapeReturnsToTheMenu()
{
    addFloors({1});
    TfrmReceiption &screen = open();
    QCOMPARE(screen.cmdExit->text(), QStringLiteral("Return[&X]"));
    // The key goes to a room button to show that Escape is handled by the dialog whichever child
    // has focus.
    QTest::keyClick(screen.roomButtons[0], Qt::Key_Escape);
    QVERIFY(!screen.isVisible());
    QCOMPARE(screen.result(), int(QDialog::Rejected));
}

void TestReceiption::escapeClosesTheOpenPanelFirst_data()
{
    QTest::addColumn<QString>("panel");
    QTest::newRow("walk-in") << "walkin";
    QTest::newRow("room status") << "status";
    QTest::newRow("chart") << "chart";
}

void TestReceiption::escapeClosesTheOpenPanelFirst()
{
    QFETCH(QString, panel);
    addFloors({1});
    TfrmReceiption &screen = open();
    // The walk-in panel is opened by clicking a room, so opener is used only for the status and
    // chart panels.
    QPushButton *opener = panel == QLatin1String("status") ? screen.cmdModiRoomStatus : screen.cmdDispChart;
    if (panel == QLatin1String("walkin"))
        QTest::mouseClick(screen.roomButtons[0], Qt::LeftButton);
    else
        QTest::mouseClick(opener, Qt::LeftButton);
    // Index 0 of boardArea is the board itself; any panel shows another page.
    QVERIFY(screen.boardArea->currentIndex() != 0);
    // The first Escape only closes the panel and restores curMenu, and leaves the screen open.
    QTest::keyClick(&screen, Qt::Key_Escape);
    QVERIFY(screen.isVisible());
    QCOMPARE(screen.boardArea->currentIndex(), 0);
    QCOMPARE(curMenu, QStringLiteral("Receiption"));
    QTest::keyClick(&screen, Qt::Key_Escape);
    QVERIFY(!screen.isVisible());
}

void TestReceiption::f2ShowsTheWorkingState()
{
    addFloors({1});
    settings.dlsCoID = 0x1A2B;
    TfrmReceiption &screen = open();
    // Drops the message boxes shown on opening, so only the F2 box is left to check.
    m_world->port.forgetBoxes();
    QTest::keyClick(&screen, Qt::Key_F2);
    QCOMPARE(m_world->port.captions(), QStringList{QStringLiteral("Var on Receiption")});
    const QString text = m_world->port.boxes().first().text;
    QVERIFY2(text.startsWith(QStringLiteral("curMenu = Receiption\ncurBld.BldNo = 1\ncurBldNoName = 1,Main Building\n")),
             qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("\nisNeedRefreshRooms = 0\n")), qPrintable(text));
    // dlsCoID is written as "$" and six hexadecimal digits: 0x1A2B gives "$001A2B".
    QVERIFY2(text.endsWith(QStringLiteral("\ndlsCoID = $001A2B")), qPrintable(text));
}

QTEST_MAIN(TestReceiption)
#include "tst_receiption.moc"
