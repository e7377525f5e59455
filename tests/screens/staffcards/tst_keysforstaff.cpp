/*
 * Drives TfrmKeysForStaff against a simulated encoder, with two buildings and one room on floor 4
 * of building 2. choose clicks a kind button and waits for Timer1 to finish rebuilding the panel
 * before any check. Issued cards are read back with DecodeCard into curCard, or through the
 * encoder's "show" output. The system ini, strQX and settings.TiShi decide which buttons and
 * options the screen offers. init rebuilds the world around each test and opens the encoder.
 */
#include "cards/carddecode.h"
#include "core/settings.h"
#include "core/state.h"
#include "screens/staffcards/keysforstaff.h"
#include "store/rooms.h"
#include "support/roomrows.h"
#include "support/testworld.h"
#include "ui/tenminutetime.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

// The staff-cards screen as the operator works it: the panel each kind button
// builds, the keys of the group number, F6 and the cover box, and the rights.
class TestKeysForStaff : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void buildingCardNeverLooksAtTheFloorList();
    void otherKindsIssueWithoutTheFloorRight();
    void coverBox_data();
    void coverBox();
    void groupNumberKeys();
    void lostCardAsksForTheCardNumber();
    void startTimeStepsInTensOfMinutes();

private:
    // The screen shown with the kind chosen and its panel rebuilt.
    void choose(QPushButton *button);
    bool cardOnEncoderIsBlank() const;

    std::optional<TestWorld> m_world;
    std::unique_ptr<TfrmKeysForStaff> m_screen;
};

namespace {

const QDateTime kNow(QDate(2026, 12, 10), QTime(10, 0));

} // namespace

void TestKeysForStaff::init()
{
    // TiShi=152 is the value under which coverBox expects the cover box to be shown.
    m_world.emplace(WorldOptions{.systemIni = "[SYSTEM]\nTiShi=152\n", .encoder = true, .clock = true,
                                 .database = Engine::SQLite});
    m_world->clock->set(kNow);
    QVERIFY(SqlExec(QStringLiteral("INSERT INTO BuildingInfo VALUES (1, 'Main Building')")));
    QVERIFY(SqlExec(QStringLiteral("INSERT INTO BuildingInfo VALUES (2, 'Garden Wing')")));
    // Building 2 has one room, on floor 4, so its floor list has a single entry.
    QVERIFY(AddRoomRow(SampleRoom(2, 4, 1, QStringLiteral("401"))));
    QVERIFY(LoadAryRoom());
    curOperator.GongHao = QStringLiteral("007");
    strQX = QString(80, u'1');
    // Without an open encoder no card could be written or read back.
    QVERIFY(m_world->openEncoder());
}

void TestKeysForStaff::cleanup()
{
    m_screen.reset();
    m_world.reset();
}

void TestKeysForStaff::choose(QPushButton *button)
{
    if (!m_screen->isVisible())
        m_screen->show();
    button->click();
    // Timer1 rebuilds the panel after the click, so the panel is complete only once the timer has
    // stopped.
    QTRY_VERIFY(!m_screen->Timer1->isActive());
    QCOMPARE(m_screen->grpCards->title(), button->text());
}

bool TestKeysForStaff::cardOnEncoderIsBlank() const
{
    // The simulated encoder reports its card, and a blank card shows a line reading "blank".
    return m_world->encoder->sim(QStringLiteral("show")).contains(QStringLiteral("\nblank\n"));
}

void TestKeysForStaff::buildingCardNeverLooksAtTheFloorList()
{
    m_screen = std::make_unique<TfrmKeysForStaff>();
    m_screen->show();
    QTRY_VERIFY(m_screen->cmbFloorNo->isVisible());
    // No building is chosen when the screen opens.
    QCOMPARE(m_screen->cmbBuildingName->currentIndex(), -1);
    m_screen->cmbBuildingName->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, so the signal is emitted by hand to run the
    // screen's building handler.
    emit m_screen->cmbBuildingName->activated(1);
    QCOMPARE(m_screen->cmbFloorNo->count(), 1);
    QCOMPARE(m_screen->cmbFloorNo->currentIndex(), -1);
    QCOMPARE(m_screen->StaBarPanels[0]->text(), QStringLiteral("2"));
    choose(m_screen->cmdBuildingCard);
    QVERIFY(!m_screen->cmbFloorNo->isVisible());
    m_screen->cmdIssueCardClick();
    // The number after the dashes matches the card's type, as the master card's "---11" and iType
    // 11 show in the next test.
    QCOMPARE(m_world->port.captions(), QStringList{"N9054---12"});
    QCOMPARE(m_screen->StaBarPanels[1]->text(), QStringLiteral("Dai:  0"));
    curCard = TCardInfo();
    QVERIFY(DecodeCard());
    QCOMPARE(curCard.BldNo, 2);
    QCOMPARE(curCard.FlrNo, 0);
    // A building card lasts 365 days from today and ends at 23:59.
    QCOMPARE(curCard.EndTime, QDateTime(kNow.date().addDays(365), QTime(23, 59)));
}

void TestKeysForStaff::otherKindsIssueWithoutTheFloorRight()
{
    // strQX is counted from 1 here, so index 40 is position 41, the right that the floor card
    // button needs.
    strQX[41 - 1] = u'0';
    m_screen = std::make_unique<TfrmKeysForStaff>();
    m_screen->show();
    QTRY_VERIFY(m_screen->cmbFloorNo->isVisible());
    QVERIFY(!m_screen->cmdFloorCard->isEnabled());
    // Issuing with the floor kind unavailable writes nothing and shows no message.
    m_screen->cmdIssueCardClick();
    QCOMPARE(m_world->port.captions(), QStringList());
    QVERIFY(cardOnEncoderIsBlank());

    choose(m_screen->cmdMasterCard);
    // Master cards open deadbolted doors unless the operator says otherwise.
    QVERIFY(m_screen->chkAccessBolt->isChecked());
    m_screen->cmdIssueCardClick();
    QCOMPARE(m_world->port.captions(), QStringList{"N9054---11"});
    curCard = TCardInfo();
    QVERIFY(DecodeCard());
    QCOMPARE(curCard.iType, 11);
    QCOMPARE(curCard.AccessBolt, 1);
}

void TestKeysForStaff::coverBox_data()
{
    QTest::addColumn<int>("tiShi");
    QTest::addColumn<bool>("shown");
    QTest::newRow("locks take the counter") << 152 << true;
    QTest::newRow("locks ignore the counter") << 156 << false;
}

void TestKeysForStaff::coverBox()
{
    QFETCH(int, tiShi);
    QFETCH(bool, shown);
    // The screen is built after TiShi is set, since it reads the value when its panel is built.
    settings.TiShi = tiShi;
    m_screen = std::make_unique<TfrmKeysForStaff>();
    choose(m_screen->cmdMasterCard);
    QCOMPARE(m_screen->chkCoverCardsBefore->isVisible(), shown);
    QCOMPARE(m_screen->chkCoverCardsBefore->text(), QStringLiteral("Overwrite all the previous Master Cards"));
    QVERIFY(!m_screen->chkCoverCardsBefore->isEnabled());
    // F6 toggles whether the box can be changed, and leaves its visibility as TiShi set it.
    QTest::keyClick(m_screen.get(), Qt::Key_F6);
    QVERIFY(m_screen->chkCoverCardsBefore->isEnabled());
    QCOMPARE(m_screen->chkCoverCardsBefore->isVisible(), shown);
    QTest::keyClick(m_screen.get(), Qt::Key_F6);
    QVERIFY(!m_screen->chkCoverCardsBefore->isEnabled());
    // The record card offers no options, while the check-out card shows them only when TiShi
    // allows the cover box.
    choose(m_screen->cmdRecordCard);
    QVERIFY(!m_screen->grpOptions->isVisible());
    choose(m_screen->cmdCheckOutCard);
    QCOMPARE(m_screen->grpOptions->isVisible(), shown);
}

void TestKeysForStaff::groupNumberKeys()
{
    m_screen = std::make_unique<TfrmKeysForStaff>();
    choose(m_screen->cmdGroupCard);
    QCOMPARE(m_screen->lblMemo->text(), QStringLiteral("Group No."));
    // The group number keeps only digits, and no more than three: "1x2 34" becomes "123".
    QTest::keyClicks(m_screen->edtMemo, QStringLiteral("1x2 34"));
    QCOMPARE(m_screen->edtMemo->text(), QStringLiteral("123"));
    m_screen->edtMemo->selectAll();
    // Typing over a full selection replaces it even at the three-digit limit; the Backspace then
    // leaves room for "25".
    QTest::keyClicks(m_screen->edtMemo, QStringLiteral("7"));
    QTest::keyClick(m_screen->edtMemo, Qt::Key_Backspace);
    QTest::keyClicks(m_screen->edtMemo, QStringLiteral("25"));
    QCOMPARE(m_screen->edtMemo->text(), QStringLiteral("25"));
    // Typing over the whole number after the platform's select-all.
    m_screen->edtMemo->setText(QStringLiteral("256"));
    QTest::keyClick(m_screen->edtMemo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(m_screen->edtMemo, QStringLiteral("12"));
    QCOMPARE(m_screen->edtMemo->text(), QStringLiteral("12"));
    // Other kinds take any memo.
    choose(m_screen->cmdRecordCard);
    // The record card keeps the "12" left from before and accepts letters, spaces and more than
    // three characters.
    QTest::keyClicks(m_screen->edtMemo, QStringLiteral("night 1234"));
    QCOMPARE(m_screen->edtMemo->text(), QStringLiteral("12night 1234"));
}

void TestKeysForStaff::lostCardAsksForTheCardNumber()
{
    m_screen = std::make_unique<TfrmKeysForStaff>();
    choose(m_screen->cmdGroupCard);
    m_screen->edtMemo->setText(QStringLiteral("12"));
    // Switching to the lost-card kind clears the group number typed under the previous kind.
    choose(m_screen->cmdBlackNameCard);
    QCOMPARE(m_screen->lblMemo->text(), QStringLiteral("Card No."));
    QCOMPARE(m_screen->edtMemo->text(), QString());
    QVERIFY(m_screen->cmdSearchCardNo->isVisible());
    QVERIFY(!m_screen->grpOptions->isVisible());
    // Seven characters are refused with N9052; the card number needs eight.
    m_screen->edtMemo->setText(QStringLiteral("6A1B2C3"));
    m_screen->cmdIssueCardClick();
    QCOMPARE(m_world->port.captions(), QStringList{"N9052"});
    m_world->port.clear();
    m_screen->edtMemo->setText(QStringLiteral("6A1B2C3D"));
    m_screen->cmdIssueCardClick();
    QCOMPARE(m_world->port.captions(), QStringList{"N9054---4"});
    // The eight-character number is written at index 14 of the card buffer.
    QCOMPARE(BufCardText().mid(14, 8), QStringLiteral("6A1B2C3D"));
}

void TestKeysForStaff::startTimeStepsInTensOfMinutes()
{
    m_screen = std::make_unique<TfrmKeysForStaff>();
    choose(m_screen->cmdMasterCard);
    TenMinuteTimeEdit *start = m_screen->DateTimePicker2;
    start->setFocus();
    start->setTime(QTime(8, 0));
    start->setCurrentSection(QDateTimeEdit::MinuteSection);
    // Up and Down move the minutes by ten; the second Down leaves 8:00 as it is.
    QTest::keyClick(start, Qt::Key_Up);
    QCOMPARE(start->time(), QTime(8, 10));
    QTest::keyClick(start, Qt::Key_Down);
    QTest::keyClick(start, Qt::Key_Down);
    QCOMPARE(start->time(), QTime(8, 0));
    // Typed minutes between the tens are taken down to their ten when the
    // card is issued, and the field shows what the card does.
    start->setSelectedSection(QDateTimeEdit::MinuteSection);
    QTest::keyClicks(start, QStringLiteral("35"));
    // Issuing rounds the typed 35 down to 30 and writes the rounded time both to the field and to
    // the card.
    m_screen->cmdIssueCardClick();
    QCOMPARE(start->time(), QTime(8, 30));
    QCOMPARE(start->text(), QStringLiteral("08:30"));
    curCard = TCardInfo();
    QVERIFY(DecodeCard());
    QCOMPARE(curCard.StartTime.time(), QTime(8, 30));
}

QTEST_MAIN(TestKeysForStaff)
#include "tst_keysforstaff.moc"
