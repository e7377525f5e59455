/*
 * Drives the front desk screen end to end against a test world that holds a database, a simulated
 * card encoder, a settable clock and a recording message port. Each test opens a fresh
 * TfrmReceiption, reaches its GuestPanel by a room click, a toolbar button, a menu action or a
 * key, then checks the widgets, the global state (curRoom, curGuest, curMenu, aryRoom), the
 * database rows and the card fields read back from the encoder. The port records each message box
 * caption and can be given answers in advance. The checkIn and card helpers let the card-based
 * tests first issue a card and then read it back.
 */
#include "core/settings.h"
#include "core/sharedtexts.h"
#include "core/state.h"
#include "screens/receiption/guestpanel.h"
#include "screens/receiption/receiption.h"
#include "screens/rooms/roomsdefination.h"
#include "store/guests.h"
#include "store/rooms.h"
#include "support/roomrows.h"
#include "support/testworld.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>
#include <QToolButton>

// The guest panel of the front desk on the real screen with the simulated
// encoder: opening on a room, the room number entry, the issue by F5, closing,
// the look of every operation's mode and the operations that start from a
// guest card.
class TestGuestPanel : public QObject {
    Q_OBJECT
private slots:
    // init runs before every test function and cleanup after it, so each test starts from a new
    // world, a fixed clock and an unopened screen.
    void init();
    void cleanup();
    void roomClickOpensTheWalkIn();
    void roomStatusSetsTheBoxes_data();
    void roomStatusSetsTheBoxes();
    void listedGuestFillsTheFields();
    void reservationsShowInTheRoomMemo();
    void f5IssuesTheCardAndTheBoardRecountsOnClose();
    void roomEntry_data();
    void roomEntry();
    void roomPickerSwitchesTheBuilding();
    void closing();
    void fieldsTakeWhatAStayKeeps();
    void modesSetUpThePanel_data();
    void modesSetUpThePanel();
    void changesTheRoomFromTheCard();
    void extendsTheStayFromTheCard();
    void checksOutWithTheCard();
    void cardOperationsKeepTheBookedDeparture_data();
    void cardOperationsKeepTheBookedDeparture();
    void secondCardRightAfterTheFirstIsACopy();
    void cardOfAnEndedStayOpensNoOperation_data();
    void cardOfAnEndedStayOpensNoOperation();
    void groupViewCountsTheCards();
    void newPeriodEmptiesTheRoomLists();
    void groupOperationsAfterARoomClick_data();
    void groupOperationsAfterARoomClick();
    void reservationCheckedInEarlyKeepsItsPrice();
    void groupWithoutCredentialStaysOneGroup();

private:
    // A walk-in card for name in the room, issued from the panel.
    void checkIn(const QString &roomNo, const QString &name);
    // Reads the card on the simulated encoder as a field map; a line without '=' is kept as a key
    // with an empty value, which is how a "blank" line becomes testable with contains().
    QMap<QString, QString> card() const;
    // Replaces any earlier screen and shows the new one, so visibility checks and key clicks reach
    // real widgets.
    TfrmReceiption &open();
    // Finds a room button by its caption, looking only at visible buttons; it returns nullptr when
    // no visible button has that text.
    QToolButton *roomButton(const QString &roomNo) const;

    // Held in an optional so that init can build a new world and cleanup can tear it down between
    // tests.
    std::optional<TestWorld> m_world;
    // Owns the screen under test; cleanup resets it before the world so the screen goes away while
    // the database and encoder still exist.
    std::unique_ptr<TfrmReceiption> m_screen;
};

namespace {

// The fixed "now" of every test; all expected dates are counted from it, e.g. a one-day walk-in
// ends the next day at noon.
const QDateTime kNow(QDate(2026, 12, 10), QTime(10, 0));

// Reads the board's walk-in count from the screen's counters, indexed by the RoomStatus value; it
// changes only when the board recounts.
int walkInRooms(const TfrmReceiption &screen)
{
    return screen.counters().byStatus[int(RoomStatus::OC_WalkIn)];
}

} // namespace

void TestGuestPanel::init()
{
    // A world with the simulated encoder, the settable clock and an SQLite database.
    m_world.emplace(WorldOptions{.encoder = true, .clock = true, .database = Engine::SQLite});
    // Freezing the clock before any screen opens makes check-in times, default check-outs and
    // reservation starts predictable.
    m_world->clock->set(kNow);
    // The operator and strQX are globals read elsewhere; strQX is set to eighty '1' characters
    // before each test.
    curOperator.GongHao = QStringLiteral("007");
    strQX = QString(80, u'1');
    // The encoder must open here; the tests issue and read cards through it.
    QVERIFY(m_world->openEncoder());
    // Building 2 gets two rooms, 101 and 305; after LoadAryRoom the tests use aryRoom[0] for 2-101
    // and aryRoom[1] for 2-305.
    QVERIFY(SqlExec(QStringLiteral("INSERT INTO BuildingInfo VALUES (2, 'East')")));
    QVERIFY(AddRoomRow(SampleRoom(2, 1, 1, QStringLiteral("101"))));
    QVERIFY(AddRoomRow(SampleRoom(2, 3, 5, QStringLiteral("305"))));
    QVERIFY(LoadAryRoom());
}

void TestGuestPanel::cleanup()
{
    // Screen first, then world, so the screen never outlives the data it shows.
    m_screen.reset();
    m_world.reset();
}

TfrmReceiption &TestGuestPanel::open()
{
    // Each call makes a new screen, dropping the earlier one.
    m_screen = std::make_unique<TfrmReceiption>();
    m_screen->show();
    return *m_screen;
}

QToolButton *TestGuestPanel::roomButton(const QString &roomNo) const
{
    // Only visible buttons count, so a button of a building not on show is never matched.
    for (QToolButton *button : m_screen->roomButtons) {
        if (button->isVisible() && button->text() == roomNo)
            return button;
    }
    return nullptr;
}

// Clicking a vacant room opens the walk-in panel filled with room 2-305's defaults.
void TestGuestPanel::roomClickOpensTheWalkIn()
{
    TfrmReceiption &screen = open();
    QTest::mouseClick(roomButton(QStringLiteral("305")), Qt::LeftButton);
    GuestPanel *panel = screen.Panel4;
    // The board area switches to Panel4, and curMenu and curRoom follow the clicked room.
    QCOMPARE(screen.boardArea->currentWidget(), panel);
    QCOMPARE(curMenu, QStringLiteral("WalkIn"));
    QCOMPARE(panel->edtRoomNo->text(), QStringLiteral("2-305"));
    QCOMPARE(curRoom.BldRoomNo, QStringLiteral("2-305"));
    QCOMPARE(panel->lblRoomStatus->text(), RoomStatusText(RoomStatus::VC));
    // A vacant room starts with chkCover checked, one day, and check-out the next day at 12:00.
    QVERIFY(panel->chkCover->isChecked());
    QCOMPARE(panel->sedtDays->value(), 1);
    QCOMPARE(panel->DateTimePicker1->date(), kNow.date().addDays(1));
    QCOMPARE(panel->DateTimePicker2->time(), QTime(12, 0));
    // The price is the day price times the days: 288 for one day.
    QCOMPARE(panel->edtPrice->text(), QStringLiteral("288"));
    QCOMPARE(screen.StaBarPanels[0]->text(), QStringLiteral("Room: 2-305, Guests: 0 / 0"));
    // Two days at the day price.
    panel->sedtDays->setValue(2);
    QCOMPARE(panel->DateTimePicker1->date(), kNow.date().addDays(2));
    // 2 days × 288 = 576; the check-out date moves with the days.
    QCOMPARE(panel->edtPrice->text(), QStringLiteral("576"));
    // A check-out date picked by hand sets the stay length.
    panel->DateTimePicker1->setDate(kNow.date().addDays(3));
    // Setting the date to three days ahead runs the other way: days becomes 3 and the price 3 ×
    // 288 = 864.
    QCOMPARE(panel->sedtDays->value(), 3);
    QCOMPARE(panel->edtPrice->text(), QStringLiteral("864"));
}

// One row per room status: whether chkCover and chkHourRate are checked, the days label, the price
// and the check-out shown after a click on 2-305.
void TestGuestPanel::roomStatusSetsTheBoxes_data()
{
    QTest::addColumn<RoomStatus>("status");
    QTest::addColumn<bool>("cover");
    QTest::addColumn<bool>("hourRate");
    QTest::addColumn<QString>("days");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QDateTime>("checkOut");
    // Built from kNow so the expected check-out follows the frozen clock.
    const QDateTime tomorrowNoon(kNow.date().addDays(1), QTime(12, 0));
    QTest::newRow("vacant") << RoomStatus::VC << true << false << "Days" << "288" << tomorrowNoon;
    QTest::newRow("reserved") << RoomStatus::OT << true << false << "Days" << "288" << tomorrowNoon;
    // An occupied room leaves chkCover unchecked but keeps the day price and tomorrow-noon
    // check-out.
    QTest::newRow("occupied") << RoomStatus::OC_WalkIn << false << false << "Days" << "288" << tomorrowNoon;
    // One hour from now; a room without guests offers the start-up and the hour price.
    QTest::newRow("hour use") << RoomStatus::OH << false << true << "Hours" << "80" << kNow.addSecs(3600);
}

void TestGuestPanel::roomStatusSetsTheBoxes()
{
    QFETCH(RoomStatus, status);
    QFETCH(bool, cover);
    QFETCH(bool, hourRate);
    QFETCH(QString, days);
    QFETCH(QString, price);
    QFETCH(QDateTime, checkOut);
    // Sets the status and hour rates on every room, then reloads aryRoom so the board and panel
    // see them.
    QVERIFY(SqlExec(QStringLiteral("UPDATE RoomInfo SET Status='%1', HourRateStartup=50, HourRatePrice=30")
                        .arg(RoomStatusText(status))));
    QVERIFY(LoadAryRoom());
    TfrmReceiption &screen = open();
    QTest::mouseClick(roomButton(QStringLiteral("305")), Qt::LeftButton);
    GuestPanel *panel = screen.Panel4;
    QCOMPARE(panel->chkCover->isChecked(), cover);
    QCOMPARE(panel->chkHourRate->isChecked(), hourRate);
    // chkVIP is hidden exactly when the hour rate is on.
    QCOMPARE(panel->chkVIP->isVisible(), !hourRate);
    QCOMPARE(panel->lblDays->text(), days);
    QCOMPARE(panel->edtPrice->text(), price);
    QCOMPARE(QDateTime(panel->DateTimePicker1->date(), panel->DateTimePicker2->time()), checkOut);
}

// A walk-in stay stored directly in GuestInfo appears in the panel once its room is clicked.
void TestGuestPanel::listedGuestFillsTheFields()
{
    // curGuest is reset so no field from an earlier test leaks into the inserted row.
    curGuest = TGuestInfo();
    curGuest.BldRoomNo = QStringLiteral("2-305");
    curGuest.Name = QStringLiteral("Anna");
    curGuest.CNo = QStringLiteral("P1");
    curGuest.BeiZhu = QStringLiteral("Late arrival, wants a quiet room away from the lift; pays by invoice");
    // The stay runs from two days before kNow in the evening to kNow's date at noon.
    curGuest.ComeTime = QDateTime(QDate(2026, 12, 8), QTime(18, 0));
    curGuest.GoTime = QDateTime(QDate(2026, 12, 10), QTime(12, 0));
    curGuest.CardID = QStringLiteral("6A000001");
    curGuest.Flag = QLatin1String(kFlagWalkIn);
    curGuest.Price = Currency::parse(QStringLiteral("250")).value();
    QVERIFY(InsertGuestInfo());
    TfrmReceiption &screen = open();
    QTest::mouseClick(roomButton(QStringLiteral("305")), Qt::LeftButton);
    GuestPanel *panel = screen.Panel4;
    QCOMPARE(panel->cmbName->count(), 1);
    QCOMPARE(panel->cmbName->currentText(), QStringLiteral("Anna"));
    QCOMPARE(panel->edtCNo->text(), QStringLiteral("P1"));
    // What is longer than its field shows its beginning.
    QCOMPARE(panel->edtMemo->text(), curGuest.BeiZhu);
    // Both cursors at 0 mean the field scrolls to its start rather than its end.
    QCOMPARE(panel->edtMemo->cursorPosition(), 0);
    QCOMPARE(panel->cmbName->lineEdit()->cursorPosition(), 0);
    QCOMPARE(panel->edtCheckIn->text(), QStringLiteral("2026-12-08 18:00:00"));
    // Calendar days of the stay; the check-out pickers keep the stay's own end.
    QCOMPARE(panel->sedtDays->value(), 2);
    QCOMPARE(QDateTime(panel->DateTimePicker1->date(), panel->DateTimePicker2->time()), curGuest.GoTime);
    QCOMPARE(screen.StaBarPanels[0]->text(), QStringLiteral("Room: 2-305, Guests: 1 / 1"));
    // The status bar shows the inserted row's ID, read from curGuest after InsertGuestInfo.
    QCOMPARE(screen.StaBarPanels[2]->text(), QStringLiteral("GuestID: %1 , WalkIn").arg(curGuest.ID));
}

// A future reservation on 2-305 is listed in the room memo and copied into the room's ReservCkIn.
void TestGuestPanel::reservationsShowInTheRoomMemo()
{
    curGuest = TGuestInfo();
    curGuest.BldRoomNo = QStringLiteral("2-305");
    curGuest.Name = QStringLiteral("Bert");
    curGuest.ComeTime = QDateTime(QDate(2026, 12, 20), QTime(14, 0));
    curGuest.GoTime = QDateTime(QDate(2026, 12, 22), QTime(12, 0));
    curGuest.Flag = QLatin1String(kFlagReservation);
    QVERIFY(InsertGuestInfo());
    TfrmReceiption &screen = open();
    QTest::mouseClick(roomButton(QStringLiteral("305")), Qt::LeftButton);
    QPlainTextEdit *memo = screen.Panel4->memRoom;
    QVERIFY(memo->isVisible());
    // The memo holds a header, the guest name, then the check-in and check-out separated by an
    // arrow.
    QCOMPARE(memo->toPlainText(), QStringLiteral("Reservation List:\nBert\n2026-12-20 14:00:00  -->  2026-12-22 12:00:00"));
    // The room learns its first reservation, and the board shows it once the panel closes.
    QCOMPARE(aryRoom[ptrAryRoom].ReservCkIn, curGuest.ComeTime);
    QVERIFY(isNeedRefreshRooms);
    // F4 switches the memo between hidden and shown; a double click on its viewport hides it.
    QTest::keyClick(&screen, Qt::Key_F4);
    QVERIFY(!memo->isVisible());
    QTest::keyClick(&screen, Qt::Key_F4);
    QVERIFY(memo->isVisible());
    QTest::mouseDClick(memo->viewport(), Qt::LeftButton);
    QVERIFY(!memo->isVisible());
}

// Issuing a walk-in card with F5 writes it to the encoder and updates the panel at once, but the
// board's counters only after the panel closes.
void TestGuestPanel::f5IssuesTheCardAndTheBoardRecountsOnClose()
{
    TfrmReceiption &screen = open();
    // No room is walk-in yet, so the board starts at 0.
    QCOMPARE(walkInRooms(screen), 0);
    QTest::mouseClick(roomButton(QStringLiteral("305")), Qt::LeftButton);
    GuestPanel *panel = screen.Panel4;
    QTest::keyClicks(panel->cmbName, QStringLiteral("Anna"));
    QTest::keyClick(&screen, Qt::Key_F5);
    // After F5 exactly one caption, N9038, is recorded.
    QCOMPARE(m_world->port.captions(), QStringList{QStringLiteral("N9038")});

    QMap<QString, QString> card;
    // Parses the encoder's "show" output into key/value pairs; unlike card(), lines without '=' or
    // starting with '=' are dropped.
    for (const QString &line : m_world->encoder->sim(QStringLiteral("show")).split(u'\n')) {
        const qsizetype equals = line.indexOf(u'=');
        if (equals > 0)
            card.insert(line.left(equals), line.mid(equals + 1));
    }
    // Room index 5 on floor 3 of building 2, until tomorrow's check-out.
    QCOMPARE(card[QStringLiteral("lockArea")].mid(2), QStringLiteral("050302"));
    // One day at the default 12:00 check-out, counted from kNow.
    QCOMPARE(card[QStringLiteral("end")], QStringLiteral("2026-12-11 12:00"));
    QCOMPARE(curGuest.Name, QStringLiteral("Anna"));
    // The panel switches to the occupied walk-in status and a card count of 1, and clears
    // chkCover.
    QCOMPARE(panel->lblRoomStatus->text(), RoomStatusText(RoomStatus::OC_WalkIn));
    QCOMPARE(panel->lblCardCount2->text(), QStringLiteral("1"));
    QVERIFY(!panel->chkCover->isChecked());
    // The board recounts once the panel is closed.
    QCOMPARE(walkInRooms(screen), 0);
    QTest::mouseClick(panel->cmdCloseGuest, Qt::LeftButton);
    // Closing starts Timer1; firing its timeout by hand runs the recount without waiting, after
    // which the board shows one walk-in room and the refresh flag is cleared.
    QVERIFY(screen.Timer1->isActive());
    QVERIFY(QMetaObject::invokeMethod(screen.Timer1, "timeout"));
    QCOMPARE(walkInRooms(screen), 1);
    QVERIFY(!isNeedRefreshRooms);
}

// What is typed in the room number field, the text it shows after Return, and whether a room is
// found.
void TestGuestPanel::roomEntry_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("found");
    QTest::newRow("a room number of the building") << "305" << "2-305" << true;
    QTest::newRow("a full room key") << "2-305" << "2-305" << true;
    // The building prefix is added here too: "-305" becomes "2--305", which matches no room.
    QTest::newRow("a leading dash is part of the number") << "-305" << "2--305" << false;
}

void TestGuestPanel::roomEntry()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(bool, found);
    TfrmReceiption &screen = open();
    // The walk-in button opens on the building's first room, 2-101.
    QTest::mouseClick(screen.cmdWalkIn, Qt::LeftButton);
    GuestPanel *panel = screen.Panel4;
    QCOMPARE(panel->edtRoomNo->text(), QStringLiteral("2-101"));
    // Selecting all first makes the typed text replace 2-101.
    panel->edtRoomNo->selectAll();
    QTest::keyClicks(panel->edtRoomNo, typed);
    QTest::keyClick(panel->edtRoomNo, Qt::Key_Return);
    QCOMPARE(panel->edtRoomNo->text(), shown);
    QCOMPARE(panel->isRoomNoValid(), found);
    // Only an unknown room records a caption, E0021, and leaves the room type label empty.
    QCOMPARE(m_world->port.captions(), found ? QStringList() : QStringList{QStringLiteral("E0021")});
    QCOMPARE(panel->lblRoomType->text(), found ? QStringLiteral("Standard") : QString());
    if (found)
        QCOMPARE(curRoom.BldRoomNo, QStringLiteral("2-305"));
}

// Choosing a room of another building in the room picker switches the screen's current building
// too.
void TestGuestPanel::roomPickerSwitchesTheBuilding()
{
    // Building 3 with one room, 201, is added for this test only.
    QVERIFY(SqlExec(QStringLiteral("INSERT INTO BuildingInfo VALUES (3, 'West')")));
    QVERIFY(AddRoomRow(SampleRoom(3, 2, 1, QStringLiteral("201"))));
    QVERIFY(LoadAryRoom());
    TfrmReceiption &screen = open();
    QTest::mouseClick(screen.cmdWalkIn, Qt::LeftButton);
    bool picked = false;
    // The picker is modal, so the click below blocks; the zero timer runs inside that modal loop,
    // picks row 1 of the buildings and row 0 of the rooms, and confirms with Return.
    QTimer::singleShot(0, this, [&picked] {
        auto *picker = qobject_cast<TfrmRoomsDefination *>(QApplication::activeModalWidget());
        // Without a modal picker the lambda returns and picked stays false, failing the check
        // below.
        if (!picker)
            return;
        picker->GridBlds->setCurrentCell(1, 1);
        picker->GridRooms->setCurrentCell(0, 2);
        QTest::keyClick(picker->GridRooms, Qt::Key_Return);
        picked = true;
    });
    QTest::mouseClick(screen.Panel4->cmdSearchRoomNo, Qt::LeftButton);
    // After the picker closes, the building combo, the panel's building label, curRoom and
    // aryRoom[ptrAryRoom] all point at 3-201, and no message box was shown.
    QVERIFY(picked);
    QCOMPARE(curBld.BldNo, 3);
    QCOMPARE(screen.cmbBuildingName->currentText(), QStringLiteral("West"));
    QCOMPARE(screen.Panel4->pnlBuildingName->text(), QStringLiteral("West"));
    QCOMPARE(screen.Panel4->edtRoomNo->text(), QStringLiteral("3-201"));
    QCOMPARE(curRoom.BldRoomNo, QStringLiteral("3-201"));
    QCOMPARE(aryRoom[ptrAryRoom].BldRoomNo, QStringLiteral("3-201"));
    QCOMPARE(screen.boardArea->currentWidget(), screen.Panel4);
    QVERIFY(m_world->port.boxes().isEmpty());
}

// Typing past a field's limit stops at it: 60 characters of name keep 50, 120 of memo keep 100.
void TestGuestPanel::fieldsTakeWhatAStayKeeps()
{
    TfrmReceiption &screen = open();
    QTest::mouseClick(screen.cmdWalkIn, Qt::LeftButton);
    QTest::keyClicks(screen.Panel4->cmbName->lineEdit(), QString(60, u'n'));
    QTest::keyClicks(screen.Panel4->edtMemo, QString(120, u'm'));
    QCOMPARE(screen.Panel4->cmbName->currentText().size(), 50);
    QCOMPARE(screen.Panel4->edtMemo->text().size(), 100);
}

// The panel closes by its own toolbar button or Escape; Escape on the screen with no panel open
// rejects the dialog.
void TestGuestPanel::closing()
{
    TfrmReceiption &screen = open();
    // The Walk-In button a second time closes the panel.
    QTest::mouseClick(screen.cmdWalkIn, Qt::LeftButton);
    QCOMPARE(screen.boardArea->currentWidget(), screen.Panel4);
    QTest::mouseClick(screen.cmdWalkIn, Qt::LeftButton);
    // Index 0 of the board area is the room board.
    QCOMPARE(screen.boardArea->currentIndex(), 0);
    QCOMPARE(curMenu, QStringLiteral("Receiption"));
    QCOMPARE(screen.StaBarPanels[2]->text(), QStringLiteral("Receiption"));
    // Nothing changed: the board is not recounted.
    QVERIFY(!screen.Timer1->isActive());
    // Escape closes the open panel first and keeps the screen; a second
    // Escape leaves the screen.
    QTest::mouseClick(screen.cmdWalkIn, Qt::LeftButton);
    // The key goes to a child widget of the panel, so Escape is handled while focus is inside the
    // panel.
    QTest::keyClick(screen.Panel4->sedtDays, Qt::Key_Escape);
    QVERIFY(screen.isVisible());
    QCOMPARE(screen.boardArea->currentIndex(), 0);
    QTest::keyClick(screen.Panel4->sedtDays, Qt::Key_Escape);
    QVERIFY(!screen.isVisible());
    // Leaving by Escape ends the dialog with Rejected.
    QCOMPARE(screen.result(), int(QDialog::Rejected));
}

void TestGuestPanel::checkIn(const QString &roomNo, const QString &name)
{
    // A blank card is laid on the encoder before each issue.
    m_world->encoder->sim(QStringLiteral("blank"));
    QTest::mouseClick(roomButton(roomNo), Qt::LeftButton);
    QTest::keyClicks(m_screen->Panel4->cmbName, name);
    QTest::keyClick(m_screen.get(), Qt::Key_F5);
    QCOMPARE(m_world->port.captions(), QStringList{QStringLiteral("N9038")});
    QTest::mouseClick(m_screen->Panel4->cmdCloseGuest, Qt::LeftButton);
    // Clearing the port lets the caller's checks see only captions of its own operation.
    m_world->port.clear();
}

QMap<QString, QString> TestGuestPanel::card() const
{
    QMap<QString, QString> fields;
    // Every line is kept; a line without '=' maps to an empty value.
    for (const QString &line : m_world->encoder->sim(QStringLiteral("show")).split(u'\n')) {
        const qsizetype equals = line.indexOf(u'=');
        fields.insert(equals < 0 ? line : line.left(equals), equals < 0 ? QString() : line.mid(equals + 1));
    }
    return fields;
}

// Per mode: which controls are enabled or visible, the two buttons' captions, the guest box title
// and visibility, and how many room lists show.
void TestGuestPanel::modesSetUpThePanel_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("roomNoEnabled");
    QTest::addColumn<bool>("search");
    QTest::addColumn<bool>("cover");
    QTest::addColumn<bool>("reservation");
    QTest::addColumn<QString>("issue");  // the issue button's caption, empty when hidden
    QTest::addColumn<QString>("second"); // the second button's caption, empty when hidden
    QTest::addColumn<QString>("guestBox");
    QTest::addColumn<bool>("guestBoxShown"); // with the walk-in's detail toggled off
    QTest::addColumn<bool>("names");
    QTest::addColumn<int>("lists"); // room lists shown
    // Walk-in offers the issue button and a second button reading "Check-Out without Card"; no
    // room lists.
    QTest::newRow("walk-in") << "WalkIn" << true << true << true << false << "[F5] Issue Card"
                             << "Check-Out without Card" << "Guest Information" << false << true << 0;
    QTest::newRow("room change") << "Change" << true << true << true << false << "[F5] Issue Card" << ""
                                 << "Guest Information" << false << false << 0;
    QTest::newRow("extension") << "Postpone" << false << false << true << false << "[F5] Issue Card" << ""
                               << "Guest Information" << false << false << 0;
    QTest::newRow("check-out with card") << "CheckOutWithCard" << false << false << true << false << ""
                                         << "CK-Out with Card" << "Guest Information" << false << false << 0;
    QTest::newRow("group check-in") << "TeamIn" << true << false << true << false << "[F5] Issue Card" << ""
                                    << "Team Leader" << true << true << 2;
    // The group view hides the issue button, turns the second into "Group Check-Out" and shows one
    // list.
    QTest::newRow("group view") << "TeamView" << false << false << true << false << "" << "Group Check-Out"
                                << "Team Leader" << true << true << 1;
    // Only the reservation row shows the start pickers and hides chkCover.
    QTest::newRow("reservation") << "Reservation" << true << true << false << true << "Make Reservation"
                                 << "Cancel Reservation" << "Team Leader" << true << true << 2;
    QTest::newRow("reservation check-in") << "ReservationCheckIn" << false << false << true << false
                                          << "[F5] Issue Card" << "" << "Guest Information" << true << true << 1;
}

void TestGuestPanel::modesSetUpThePanel()
{
    QFETCH(QString, mode);
    QFETCH(bool, roomNoEnabled);
    QFETCH(bool, search);
    QFETCH(bool, cover);
    QFETCH(bool, reservation);
    QFETCH(QString, issue);
    QFETCH(QString, second);
    QFETCH(QString, guestBox);
    QFETCH(bool, guestBoxShown);
    QFETCH(bool, names);
    QFETCH(int, lists);
    TfrmReceiption &screen = open();
    // Every mode starts from a panel another operation left behind, its
    // guest details hidden.
    QTest::mouseClick(screen.cmdWalkIn, Qt::LeftButton);
    GuestPanel *panel = screen.Panel4;
    QTest::mouseClick(panel->cmdDetail, Qt::LeftButton);
    QVERIFY(!panel->GroupBox2->isVisibleTo(panel));
    // A leftover room in ListBox2; every mode must empty it.
    panel->ListBox2->addItem(QStringLiteral("2-101"));
    // The mode is opened on the panel already on show, with a caption checked in lblMenu.
    panel->OpenGuestPanel(mode, QStringLiteral("caption"));
    QCOMPARE(panel->edtRoomNo->isEnabled(), roomNoEnabled);
    QCOMPARE(panel->cmdSearchRoomNo->isVisibleTo(panel), search);
    QCOMPARE(panel->chkCover->isVisibleTo(panel), cover);
    // chkHourRate shares chkCover's visibility in every mode.
    QCOMPARE(panel->chkHourRate->isVisibleTo(panel), cover);
    QCOMPARE(panel->DateTimePicker3->isVisibleTo(panel), reservation);
    QCOMPARE(panel->DateTimePicker4->isVisibleTo(panel), reservation);
    // A hidden button compares as an empty caption, matching the empty cells of the table.
    QCOMPARE(panel->cmdIssueCard->isVisibleTo(panel) ? panel->cmdIssueCard->text() : QString(), issue);
    QCOMPARE(panel->cmdCheckOutNoCard->isVisibleTo(panel) ? panel->cmdCheckOutNoCard->text() : QString(), second);
    QCOMPARE(panel->GroupBox2->title(), guestBox);
    QCOMPARE(panel->GroupBox2->isVisibleTo(panel), guestBoxShown);
    QCOMPARE(panel->cmbName->isEnabled(), names);
    // Counts ListBox1 and ListBox2 as shown or not, giving 0, 1 or 2.
    QCOMPARE(int(panel->ListBox1->isVisibleTo(panel)) + int(panel->ListBox2->isVisibleTo(panel)), lists);
    QCOMPARE(panel->ListBox2->count(), 0);
    QCOMPARE(panel->lblMenu->text(), QStringLiteral("caption"));
    // The reservation starts ten minutes from now and lasts a day.
    QCOMPARE(QDateTime(panel->DateTimePicker3->date(), panel->DateTimePicker4->time()), kNow.addSecs(600));
    if (reservation)
        QCOMPARE(panel->DateTimePicker1->date(), kNow.date().addDays(1));
}

// A room change reads the guest from the card, moves the stay to the new room and issues a card
// for it.
void TestGuestPanel::changesTheRoomFromTheCard()
{
    TfrmReceiption &screen = open();
    checkIn(QStringLiteral("101"), QStringLiteral("Anna"));
    // The first card's data is kept so its CardInfo row can be checked after the change.
    const QString oldCard = curCard.CardData;
    QTest::mouseClick(screen.cmdChange, Qt::LeftButton);
    GuestPanel *panel = screen.Panel4;
    QCOMPARE(curMenu, QStringLiteral("Change"));
    QCOMPARE(panel->edtRoomNo->text(), QStringLiteral("2-101"));
    // The guest comes from the card, so the name cannot be edited.
    QVERIFY(!panel->cmbName->isEnabled());
    QCOMPARE(panel->cmbName->currentText(), QStringLiteral("Anna"));
    panel->edtRoomNo->selectAll();
    QTest::keyClicks(panel->edtRoomNo, QStringLiteral("305"));
    QTest::keyClick(panel->edtRoomNo, Qt::Key_Return);
    // The moving guest stays in the guest box.
    QCOMPARE(panel->cmbName->currentText(), QStringLiteral("Anna"));
    QTest::keyClick(&screen, Qt::Key_F5);
    QCOMPARE(m_world->port.captions(), QStringList{QStringLiteral("N9038")});
    // The new card opens 2-305.
    QCOMPARE(card()[QStringLiteral("lockArea")].mid(2), QStringLiteral("050302"));
    // The old stay is closed as CheckOut, the new stay's BeiZhu records the move, the old card's
    // row becomes erased, 2-101 turns vacant and 2-305 walk-in.
    QCOMPARE(SqlScalar(QStringLiteral("SELECT Flag FROM GuestInfo WHERE BldRoomNo='2-101'")).toString(),
             QStringLiteral("CheckOut"));
    QCOMPARE(SqlScalar(QStringLiteral("SELECT BeiZhu FROM GuestInfo WHERE BldRoomNo='2-305'")).toString(),
             QStringLiteral("2-101 -> 2-305, "));
    QCOMPARE(SqlScalar(QStringLiteral("SELECT Status FROM CardInfo WHERE CardData='%1'").arg(oldCard)).toString(),
             Common.CardStatus_Erased);
    QCOMPARE(aryRoom[0].Status, RoomStatusText(RoomStatus::VC));
    QCOMPARE(aryRoom[1].Status, RoomStatusText(RoomStatus::OC_WalkIn));
}

// An extension reads the stay from the card, proposes one more day and writes a new card with the
// later end.
void TestGuestPanel::extendsTheStayFromTheCard()
{
    TfrmReceiption &screen = open();
    checkIn(QStringLiteral("305"), QStringLiteral("Anna"));
    QTest::mouseClick(screen.cmdPostponed, Qt::LeftButton);
    GuestPanel *panel = screen.Panel4;
    QCOMPARE(curMenu, QStringLiteral("Postpone"));
    QVERIFY(!panel->edtRoomNo->isEnabled());
    // One more day after the stay's check-out is proposed.
    QCOMPARE(panel->sedtDays->value(), 1);
    // The stay ends kNow + 1 day, so one more day puts check-out at kNow + 2 days; 2 days gives
    // kNow + 3 days.
    QCOMPARE(panel->DateTimePicker1->date(), kNow.date().addDays(2));
    panel->sedtDays->setValue(2);
    QCOMPARE(panel->DateTimePicker1->date(), kNow.date().addDays(3));
    QTest::keyClick(&screen, Qt::Key_F5);
    QCOMPARE(m_world->port.captions(), QStringList{QStringLiteral("N9038")});
    QCOMPARE(card()[QStringLiteral("end")], QStringLiteral("2026-12-13 12:00"));
    // The same room, one card more on the register, the card count as it was.
    QCOMPARE(SqlScalar(QStringLiteral("SELECT COUNT(*) FROM GuestInfo WHERE Flag='Copy'")).toInt(), 1);
    QCOMPARE(aryRoom[1].CardCount, 1);

    // An extension ending in the past is refused.
    m_world->port.clear();
    panel->sedtDays->setValue(0);
    // The clock moves to 13:00 the next day; with zero extra days the chosen end lies behind it,
    // and F5 records N9037 instead of N9038.
    m_world->clock->set(kNow.addDays(1).addSecs(3 * 3600));
    QTest::keyClick(&screen, Qt::Key_F5);
    QCOMPARE(m_world->port.captions(), QStringList{QStringLiteral("N9037")});
}

// Checking out with the card blanks it, empties the room and hides the check-out button.
void TestGuestPanel::checksOutWithTheCard()
{
    TfrmReceiption &screen = open();
    checkIn(QStringLiteral("305"), QStringLiteral("Anna"));
    QTest::mouseClick(screen.cmdCheckOutByCard, Qt::LeftButton);
    GuestPanel *panel = screen.Panel4;
    QCOMPARE(curMenu, QStringLiteral("CheckOutWithCard"));
    QCOMPARE(panel->cmbName->currentText(), QStringLiteral("Anna"));
    // In this mode the status bar shows only the guest count, with no " / " total.
    QCOMPARE(screen.StaBarPanels[0]->text(), QStringLiteral("Room: 2-305, Guests: 1"));
    QTest::mouseClick(panel->cmdCheckOutNoCard, Qt::LeftButton);
    QCOMPARE(m_world->port.captions(), QStringList{QStringLiteral("N9045")});
    // The blanked card shows a bare "blank" line, found by card().
    QVERIFY(card().contains(QStringLiteral("blank")));
    QVERIFY(!panel->cmdCheckOutNoCard->isVisibleTo(panel));
    QCOMPARE(panel->lblRoomStatus->text(), RoomStatusText(RoomStatus::VC));
    QCOMPARE(panel->cmbName->count(), 0);
}

// Whether a room change or an extension follows, and the end written on the new card.
void TestGuestPanel::cardOperationsKeepTheBookedDeparture_data()
{
    QTest::addColumn<bool>("change"); // a room change, else an extension
    QTest::addColumn<QString>("end"); // of the new card
    // A room change keeps the booked end: three nights from kNow.
    QTest::newRow("room change") << true << "2026-12-13 12:00";
    // An extension adds the proposed day to the booked end, kNow + 4 days, not to the day of the
    // operation.
    QTest::newRow("postpone") << false << "2026-12-14 12:00";
}

void TestGuestPanel::cardOperationsKeepTheBookedDeparture()
{
    QFETCH(bool, change);
    QFETCH(QString, end);
    TfrmReceiption &screen = open();
    // Anna checks in on 10 December for three nights and moves, or stays
    // longer, on the 12th.
    QTest::mouseClick(roomButton(QStringLiteral("101")), Qt::LeftButton);
    GuestPanel *panel = screen.Panel4;
    QTest::keyClicks(panel->cmbName, QStringLiteral("Anna"));
    // Three days from kNow gives a card ending at kNow + 3 days at noon.
    panel->sedtDays->setValue(3);
    QTest::keyClick(&screen, Qt::Key_F5);
    QCOMPARE(card()[QStringLiteral("end")], QStringLiteral("2026-12-13 12:00"));
    QTest::mouseClick(panel->cmdCloseGuest, Qt::LeftButton);
    // The later operation runs two days after check-in, before the booked end.
    m_world->clock->set(kNow.addDays(2));
    m_world->port.clear();

    QTest::mouseClick(change ? screen.cmdChange : screen.cmdPostponed, Qt::LeftButton);
    if (change) {
        panel->edtRoomNo->selectAll();
        QTest::keyClicks(panel->edtRoomNo, QStringLiteral("305"));
        QTest::keyClick(panel->edtRoomNo, Qt::Key_Return);
    }
    QTest::keyClick(&screen, Qt::Key_F5);
    QCOMPARE(m_world->port.captions(), QStringList{QStringLiteral("N9038")});
    QCOMPARE(card()[QStringLiteral("end")], end);
    // The latest GoTime in GuestInfo must match the new card's end, in the same format.
    QCOMPARE(SqlScalar(QStringLiteral("SELECT MAX(GoTime) FROM GuestInfo")).toDateTime().toString(u"yyyy-MM-dd HH:mm"),
             end);
}

// A second F5 right after the first asks first (N9070), then issues a copy card for the same stay.
void TestGuestPanel::secondCardRightAfterTheFirstIsACopy()
{
    TfrmReceiption &screen = open();
    QTest::mouseClick(roomButton(QStringLiteral("305")), Qt::LeftButton);
    GuestPanel *panel = screen.Panel4;
    QTest::keyClicks(panel->cmbName, QStringLiteral("Anna"));
    QTest::keyClick(&screen, Qt::Key_F5);
    // The panel lists the guest just checked in, selected.
    QCOMPARE(panel->cmbName->count(), 1);
    QCOMPARE(panel->cmbName->currentText(), QStringLiteral("Anna"));

    // A second card on a new blank card, from the panel still open.
    m_world->encoder->sim(QStringLiteral("blank"));
    m_world->port.clear();
    // Answering Ok in advance accepts the question so the copy is issued.
    m_world->port.answer(BoxAnswer::Ok);
    QTest::keyClick(&screen, Qt::Key_F5);
    QCOMPARE(m_world->port.captions(), (QStringList{QStringLiteral("N9070"), QStringLiteral("N9038")}));
    // The copy is the second GuestInfo row, ID 2, flagged Copy; the card count label shows 2.
    QCOMPARE(SqlScalar(QStringLiteral("SELECT Flag FROM GuestInfo WHERE ID=2")).toString(), QStringLiteral("Copy"));
    QCOMPARE(SqlScalar(QStringLiteral("SELECT COUNT(*) FROM GuestInfo")).toInt(), 2);
    QCOMPARE(panel->lblCardCount2->text(), QStringLiteral("2"));
}

// Each toolbar button that starts from a card, with the caption expected when the card's stay has
// ended.
void TestGuestPanel::cardOfAnEndedStayOpensNoOperation_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("caption");
    QTest::newRow("check-out with card") << "cmdCheckOutByCard" << "N9043";
    QTest::newRow("room change") << "cmdChange" << "N9043";
    QTest::newRow("postpone") << "cmdPostponed" << "N9043";
    // Card information records its own caption; its text ends with the ended-stay sentence.
    QTest::newRow("card information") << "cmdCardInfo" << "N9055---6";
}

void TestGuestPanel::cardOfAnEndedStayOpensNoOperation()
{
    QFETCH(QString, button);
    QFETCH(QString, caption);
    TfrmReceiption &screen = open();
    checkIn(QStringLiteral("305"), QStringLiteral("Anna"));
    // The serial of Anna's card, read from the encoder after her check-in, so the card can be laid
    // back later.
    const QString annasCard = m_world->encoder->serialOnEncoder();
    // Anna left without her card; the room is let again to Bert.
    QVERIFY(SqlExec(QStringLiteral("UPDATE GuestInfo SET Flag='CheckOut'")));
    // The room is reset to vacant with no cards so Bert can check into it.
    QVERIFY(SqlExec(QStringLiteral("UPDATE RoomInfo SET CardCount=0, Status='%1'").arg(Common.RoomStatus_VC)));
    QVERIFY(LoadAryRoom());
    checkIn(QStringLiteral("305"), QStringLiteral("Bert"));
    // Anna's card is on the encoder again while Bert holds the room.
    m_world->encoder->sim(QStringLiteral("put ") + annasCard);
    // A snapshot of walk-in rows, all rows, the status of CardInfo row 1 and 305's status joined
    // to its card count; it must be equal before and after the click.
    const auto rows = [] {
        return SqlScalar(QStringLiteral("SELECT COUNT(*) FROM GuestInfo WHERE Flag='WalkIn'")).toString() + u' '
               + SqlScalar(QStringLiteral("SELECT COUNT(*) FROM GuestInfo")).toString() + u' '
               + SqlScalar(QStringLiteral("SELECT Status FROM CardInfo WHERE ID=1")).toString() + u' '
               + SqlScalar(QStringLiteral("SELECT Status || CardCount FROM RoomInfo WHERE RoomNo='305'")).toString();
    };
    const QString before = rows();

    const QMap<QString, QToolButton *> buttons = {{QStringLiteral("cmdCheckOutByCard"), screen.cmdCheckOutByCard},
                                                  {QStringLiteral("cmdChange"), screen.cmdChange},
                                                  {QStringLiteral("cmdPostponed"), screen.cmdPostponed},
                                                  {QStringLiteral("cmdCardInfo"), screen.cmdCardInfo}};
    // The button is looked up by the row's name in the map.
    QTest::mouseClick(buttons.value(button), Qt::LeftButton);
    QCOMPARE(m_world->port.captions(), QStringList{caption});
    // No operation panel opens, nothing in the database changes and Anna's card is not blanked.
    QVERIFY(screen.boardArea->currentWidget() != screen.Panel4);
    QCOMPARE(rows(), before);
    QVERIFY(!card().contains(QStringLiteral("blank")));
    if (button == QLatin1String("cmdCardInfo"))
        QVERIFY(m_world->port.boxes()[0].text.endsWith(QStringLiteral("The stay of this card has ended.")));
}

// The group view gathers all team rooms of one leader and sums their card counts.
void TestGuestPanel::groupViewCountsTheCards()
{
    // A group in 2-101 with two cards and in 2-305 with three.
    const QList<QPair<QString, int>> rooms = {{QStringLiteral("2-101"), 2}, {QStringLiteral("2-305"), 3}};
    for (const auto &[room, cards] : rooms) {
        // room.mid(2) drops the "2-" building prefix to get RoomInfo's RoomNo.
        QVERIFY(SqlExec(QStringLiteral("UPDATE RoomInfo SET CardCount=%1, Status='%2' WHERE RoomNo='%3'")
                            .arg(cards)
                            .arg(RoomStatusText(RoomStatus::OC_Team), room.mid(2))));
        curGuest = TGuestInfo();
        curGuest.BldRoomNo = room;
        curGuest.Name = QStringLiteral("Lead");
        curGuest.CNo = QStringLiteral("L1");
        curGuest.ComeTime = kNow;
        curGuest.GoTime = kNow.addDays(2);
        curGuest.Flag = QStringLiteral("TeamIn");
        QVERIFY(InsertGuestInfo());
    }
    QVERIFY(LoadAryRoom());
    TfrmReceiption &screen = open();
    screen.GroupView->trigger();
    GuestPanel *panel = screen.Panel4;
    QCOMPARE(curMenu, QStringLiteral("TeamView"));
    QCOMPARE(panel->cmbName->currentText(), QStringLiteral("Lead"));
    QCOMPARE(panel->ListBox2->count(), 2);
    // 2 + 3 = 5 cards over the whole group.
    QCOMPARE(panel->lblCardCount2->text(), QStringLiteral("5"));
    QCOMPARE(screen.StaBarPanels[0]->text(), QStringLiteral("Group Rooms Count:  2"));
    panel->ListBox2->setCurrentRow(1);
    QTest::mouseClick(panel->ListBox2->viewport(), Qt::LeftButton, {},
                      panel->ListBox2->visualItemRect(panel->ListBox2->item(1)).center());
    QCOMPARE(panel->edtRoomNo->text(), QStringLiteral("2-305"));
    // After choosing 2-305 the label shows that room's cards over the group total: 3 / 5.
    QCOMPARE(panel->lblCardCount2->text(), QStringLiteral("3 / 5"));
    // The item toggles: the group view closes again.
    screen.GroupView->trigger();
    QCOMPARE(screen.boardArea->currentIndex(), 0);
}

// In reservation mode, changing the period clears both room lists so that the free-room search
// must be run again.
void TestGuestPanel::newPeriodEmptiesTheRoomLists()
{
    TfrmReceiption &screen = open();
    screen.Reservation->trigger();
    GuestPanel *panel = screen.Panel4;
    QCOMPARE(curMenu, QStringLiteral("Reservation"));
    QTest::mouseClick(panel->cmdSearchRoomNo, Qt::LeftButton);
    // The search records N9085 and lists both vacant rooms in ListBox1.
    QCOMPARE(m_world->port.captions(), QStringList{QStringLiteral("N9085")});
    QCOMPARE(panel->ListBox1->count(), 2);
    panel->ListBox1->setCurrentRow(0);
    // cmdSelect moves the current ListBox1 room into ListBox2.
    QTest::mouseClick(panel->cmdSelect, Qt::LeftButton);
    QCOMPARE(panel->ListBox2->count(), 1);
    // Another check-out time is another period: the search must run again.
    panel->DateTimePicker2->setFocus();
    // One arrow step on the check-out time changes the period.
    QTest::keyClick(panel->DateTimePicker2, Qt::Key_Up);
    QCOMPARE(panel->ListBox1->count(), 0);
    QCOMPARE(panel->ListBox2->count(), 0);
}

// The flag of the leader's rows, and the captions of the operation when it succeeds.
void TestGuestPanel::groupOperationsAfterARoomClick_data()
{
    QTest::addColumn<QString>("flag");
    QTest::addColumn<QStringList>("done"); // the question and the success box
    QTest::newRow("group check-out") << "TeamIn" << QStringList{"N9080", "N9079"};
    QTest::newRow("reservation cancel") << "Reservation" << QStringList{"N9081", "N9082"};
}

void TestGuestPanel::groupOperationsAfterARoomClick()
{
    QFETCH(QString, flag);
    QFETCH(QStringList, done);
    // Group rows are occupied team rooms with one card each; reservation rows leave the rooms
    // vacant and start three days ahead.
    const bool group = flag == QLatin1String("TeamIn");
    for (const QString &room : {QStringLiteral("2-101"), QStringLiteral("2-305")}) {
        if (group)
            QVERIFY(SqlExec(QStringLiteral("UPDATE RoomInfo SET CardCount=1, Status='%1' WHERE RoomNo='%2'")
                                .arg(RoomStatusText(RoomStatus::OC_Team), room.mid(2))));
        curGuest = TGuestInfo();
        curGuest.BldRoomNo = room;
        curGuest.Name = QStringLiteral("Lead");
        curGuest.CNo = QStringLiteral("L1");
        curGuest.ComeTime = group ? kNow : kNow.addDays(3);
        curGuest.GoTime = kNow.addDays(5);
        curGuest.Flag = flag;
        QVERIFY(InsertGuestInfo());
    }
    QVERIFY(LoadAryRoom());
    TfrmReceiption &screen = open();
    (group ? screen.GroupView : screen.Reservation)->trigger();
    GuestPanel *panel = screen.Panel4;
    QCOMPARE(panel->ListBox2->count(), 2);
    // Clicking the second listed room shows it in the room field.
    QTest::mouseClick(panel->ListBox2->viewport(), Qt::LeftButton, {},
                      panel->ListBox2->visualItemRect(panel->ListBox2->item(1)).center());
    QCOMPARE(panel->edtRoomNo->text(), QStringLiteral("2-305"));
    // Showing the room keeps the rooms listed.
    QCOMPARE(panel->ListBox2->count(), 2);

    // A leader typed differently is nobody's: nothing changes.
    panel->cmbName->lineEdit()->selectAll();
    // "Leader" does not match the stored "Lead".
    QTest::keyClicks(panel->cmbName, QStringLiteral("Leader"));
    QTest::mouseClick(panel->cmdCheckOutNoCard, Qt::LeftButton);
    // The mismatch records N9046; both rows stay open, 2-305 keeps its card count and the mode is
    // unchanged.
    QCOMPARE(m_world->port.captions(), QStringList{QStringLiteral("N9046")});
    const QString open = QStringLiteral("SELECT COUNT(*) FROM GuestInfo WHERE Flag='%1'").arg(flag);
    QCOMPARE(SqlScalar(open).toInt(), 2);
    QCOMPARE(aryRoom[1].CardCount, group ? 1 : 0);
    QCOMPARE(curMenu, group ? QStringLiteral("TeamView") : QStringLiteral("Reservation"));

    m_world->port.clear();
    panel->cmbName->lineEdit()->selectAll();
    QTest::keyClicks(panel->cmbName, QStringLiteral("Lead"));
    // Ok answers the confirmation so the operation runs to the end.
    m_world->port.answer(BoxAnswer::Ok);
    QTest::mouseClick(panel->cmdCheckOutNoCard, Qt::LeftButton);
    QCOMPARE(m_world->port.captions(), done);
    // All rows with the flag are gone, 2-305 is vacant and the screen returns to the plain
    // reception menu.
    QCOMPARE(SqlScalar(open).toInt(), 0);
    QCOMPARE(aryRoom[1].Status, RoomStatusText(RoomStatus::VC));
    QCOMPARE(curMenu, QStringLiteral("Receiption"));
}

// A reservation checked in days before its start keeps its agreed price and its booked end.
void TestGuestPanel::reservationCheckedInEarlyKeepsItsPrice()
{
    // Two nights reserved a week ahead, at a price agreed for them.
    curGuest = TGuestInfo();
    curGuest.BldRoomNo = QStringLiteral("2-305");
    curGuest.Name = QStringLiteral("Dora");
    curGuest.CNo = QStringLiteral("D1");
    curGuest.ComeTime = QDateTime(kNow.date().addDays(7), QTime(14, 0));
    curGuest.GoTime = QDateTime(kNow.date().addDays(9), QTime(12, 0));
    // 500 differs from the room's day price, so keeping it shows the reservation's price.
    curGuest.Price = Currency::fromWhole(500);
    curGuest.Flag = QStringLiteral("Reservation");
    QVERIFY(InsertGuestInfo());
    TfrmReceiption &screen = open();
    GuestPanel *panel = screen.Panel4;
    screen.Reservation->trigger();
    QCOMPARE(panel->cmbName->currentText(), QStringLiteral("Dora"));
    QCOMPARE(panel->edtPrice->text(), Currency::fromWhole(500).toString());
    // Moving from the reservation view to reservation check-in keeps Dora and her price in the
    // panel.
    screen.ReservationCheckIn->trigger();
    QCOMPARE(panel->cmbName->currentText(), QStringLiteral("Dora"));
    QCOMPARE(panel->edtPrice->text(), Currency::fromWhole(500).toString());
    QTest::mouseClick(panel->ListBox2->viewport(), Qt::LeftButton, {},
                      panel->ListBox2->visualItemRect(panel->ListBox2->item(0)).center());
    QCOMPARE(panel->edtRoomNo->text(), QStringLiteral("2-305"));

    m_world->encoder->sim(QStringLiteral("blank"));
    // The early check-in first asks N9093; Cancel declines it, the card stays blank and only the
    // reservation row exists.
    m_world->port.answer(BoxAnswer::Cancel);
    QTest::keyClick(&screen, Qt::Key_F5);
    QCOMPARE(m_world->port.captions(), QStringList{QStringLiteral("N9093")});
    QVERIFY(card().contains(QStringLiteral("blank")));
    QCOMPARE(SqlScalar(QStringLiteral("SELECT COUNT(*) FROM GuestInfo")).toInt(), 1);

    m_world->port.clear();
    m_world->port.answer(BoxAnswer::Ok);
    QTest::keyClick(&screen, Qt::Key_F5);
    // With Ok the same question is followed by N9038; the card ends at kNow + 9 days at noon and
    // the walk-in row keeps price 500.
    QCOMPARE(m_world->port.captions(), (QStringList{QStringLiteral("N9093"), QStringLiteral("N9038")}));
    QCOMPARE(card()[QStringLiteral("end")], QStringLiteral("2026-12-19 12:00"));
    QCOMPARE(SqlScalar(QStringLiteral("SELECT Price FROM GuestInfo WHERE Flag='WalkIn'")).toDouble(), 500.0);
}

// A group whose leader has no credential number gets one number, made at the first card and reused
// for every later card.
void TestGuestPanel::groupWithoutCredentialStaysOneGroup()
{
    TfrmReceiption &screen = open();
    screen.GroupCheckIn->trigger();
    GuestPanel *panel = screen.Panel4;
    QTest::keyClicks(panel->cmbName, QStringLiteral("Lead"));
    for (int i = 0; i < 2; ++i) {
        // Each selection moves ListBox1's first room to ListBox2, so row 0 takes the next room in
        // turn.
        panel->ListBox1->setCurrentRow(0);
        QTest::mouseClick(panel->cmdSelect, Qt::LeftButton);
    }
    for (int row = 0; row < 2; ++row) {
        // Each room is chosen in ListBox2 and gets a card on a fresh blank.
        QTest::mouseClick(panel->ListBox2->viewport(), Qt::LeftButton, {},
                          panel->ListBox2->visualItemRect(panel->ListBox2->item(row)).center());
        m_world->encoder->sim(QStringLiteral("blank"));
        QTest::keyClick(&screen, Qt::Key_F5);
        QCOMPARE(m_world->port.captions(), QStringList{QStringLiteral("N9038")});
        m_world->port.clear();
    }
    // The credential number made for the first card is the group's.
    QCOMPARE(SqlScalar(QStringLiteral("SELECT COUNT(DISTINCT CNo) FROM GuestInfo WHERE Flag='TeamIn'")).toInt(), 1);
    // The group view finds both rooms under the one leader.
    screen.GroupView->trigger();
    QCOMPARE(panel->ListBox2->count(), 2);
}

QTEST_MAIN(TestGuestPanel)
#include "tst_guestpanel.moc"
