/*
 * Drives the lock configuration card issue through a simulated encoder and clock, then reads each
 * card back with DecodeCard to check what was written and what the card register keeps. init
 * builds a fresh TestWorld for each engine row, fixes two lock option settings, loads the
 * configuration texts and adds one room, which it reads back into m_room. cleanup drops the world,
 * so each test starts with a blank encoder and an empty register. Each test starts from fields()
 * and sets only the field under check before calling IssueLockCard.
 */
#include "cards/carddecode.h"
#include "core/settings.h"
#include "core/sharedtexts.h"
#include "core/state.h"
#include "operations/keycards/lockcardissue.h"
#include "operations/keycards/lockcardtexts.h"
#include "store/cardregister.h"
#include "store/rooms.h"
#include "support/roomrows.h"
#include "support/testworld.h"

#include <QTest>

// Issuing every lock configuration card on the simulated encoder from what the
// panel holds, the checks of the panel's fields, and the issue counter.
class TestLockCardIssue : public QObject {
    Q_OBJECT
private slots:
    // Every test runs on both engines.
    void initTestCase_data() { AddEngineColumn(); AddEngineRows(); }
    void init();
    void cleanup() { m_world.reset(); }
    void issues_data();
    void issues();
    void refuses_data();
    void refuses();
    void clockCardTakesTheTimeOfWriting();
    void coverRaisesTheCounter();

private:
    LockCardFields fields(int kind, int groupOp = ClearOneGroup) const;

    // Held in an optional so init can build it anew for each test row and cleanup can destroy it.
    // It stays empty until init emplaces it.
    std::optional<TestWorld> m_world;
    LockConfigurationTexts m_texts;
    // The room added in init as LoadAryRoom read it back, so it carries the stored values rather
    // than only those SampleRoom set.
    TRoomInfo m_room;
};

namespace {

// Start time of the simulated clock. The issue time read off every card issued without moving the
// clock is compared with it.
const QDateTime kNow(QDate(2026, 12, 10), QTime(10, 0));

} // namespace

void TestLockCardIssue::init()
{
    // When SkipWithoutServer reports true, init returns before building the world.
    QFETCH_GLOBAL(Engine, engine);
    if (SkipWithoutServer(engine))
        return;
    m_world.emplace(WorldOptions{.encoder = true, .clock = true});
    QVERIFY(m_world->startCardDesk(engine, kNow));
    // These two settings reach the system card, and the system row expects them back as the option
    // bytes 5A38.
    settings.BaoJing = 0x5A;
    settings.TiShi = 0x38;
    m_texts = ReadLockConfigurationTexts();
    // The room row must be stored before LoadAryRoom runs, so that aryRoom holds it at index 0 for
    // m_room.
    QVERIFY(AddRoomRow(SampleRoom(1, 2, 3, QStringLiteral("203"))));
    QVERIFY(LoadAryRoom());
    m_room = aryRoom.first();
}

LockCardFields TestLockCardIssue::fields(int kind, int groupOp) const
{
    LockCardFields f;
    f.kind = kind;
    f.groupOp = groupOp;
    // A group card's type name is the name of its group operation, so the success box ends
    // differently for each operation. Other kinds take their caption from the texts.
    f.typeName = kind == kGroupNoCard ? GroupOpName(groupOp) : LockKindCaption(m_texts, kind);
    f.holder = QStringLiteral("Installer");
    f.coverCaption = LockCoverCaption(m_texts, kind);
    return f;
}

void TestLockCardIssue::issues_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("groupOp");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("groupNo");
    QTest::addColumn<QString>("memo"); // what the register keeps
    // The system field has blanks around it, and the register keeps it trimmed.
    QTest::newRow("system") << 0 << 0 << " first floor " << 0 << "first floor";
    QTest::newRow("room number") << 2 << 0 << "1-203" << 0 << "1-203";
    QTest::newRow("clock") << 3 << 0 << "2026-12-10 10:00:00" << 0 << "2026-12-10 10:00:00";
    // For the group rows the memo is the operation name, a comma and a space, then the field.
    // groupNo is the number the card must hold.
    QTest::newRow("clear one group") << 5 << 0 << "0" << 0 << "Clear One Group, 0";
    QTest::newRow("set one group") << 5 << 1 << "255" << 255 << "Set One Group, 255";
    QTest::newRow("clear all groups") << 5 << 2 << "" << 0 << "Clear All Groups, ";
    // The hidden field is not read, whatever it held.
    QTest::newRow("set all groups") << 5 << 3 << "999" << 0 << "Set All Groups, ";
}

void TestLockCardIssue::issues()
{
    QFETCH(int, kind);
    QFETCH(int, groupOp);
    QFETCH(QString, field);
    QFETCH(int, groupNo);
    QFETCH(QString, memo);
    LockCardFields f = fields(kind, groupOp);
    f.field = field;
    // Only the room number card gets the picked room. Every other kind keeps the default room from
    // fields().
    if (kind == kRoomNoCard)
        f.room = m_room;
    QCOMPARE(IssueLockCard(f, m_texts.msgSelectRoom), IssueOutcome::Issued);
    // A successful issue shows exactly one box, whose caption ends with the kind. For example,
    // kind 3 gives N9053---3.
    QCOMPARE(m_world->port.captions(), QStringList{QStringLiteral("N9053---%1").arg(kind)});
    QCOMPARE(m_world->port.boxes().first().text, u'\n' + Common.msgIssueCardOK + QStringLiteral("\n\n") + f.typeName);
    // The ID is kept here because the read-back below overwrites curCard.
    const QString cardId = curCard.CardID;

    // Clearing the port and curCard ensures that every value compared next comes from decoding the
    // card, and that decoding shows no box.
    m_world->port.clear();
    curCard = TCardInfo();
    QVERIFY(DecodeCard());
    QCOMPARE(m_world->port.captions(), QStringList());
    QCOMPARE(curCard.CardID, cardId);
    QCOMPARE(curCard.iType, kind);
    // Without cover, the counter written on the card is 0.
    QCOMPARE(curCard.Dai, 0);
    QCOMPARE(curCard.IssueTime, kNow);
    QCOMPARE(curCard.Holder, QStringLiteral("Installer"));
    QCOMPARE(curCard.BeiZhu, memo);
    if (kind == kSystemCard)
        QCOMPARE(CardOptionBytes(), QStringLiteral("5A38"));
    if (kind == kRoomNoCard)
        QCOMPARE(curCard.RoomName, QStringLiteral("1-203"));
    if (kind == kGroupNoCard) {
        QCOMPARE(curCard.GroupNo, groupNo);
        QCOMPARE(curCard.GroupOp, groupOp);
    }
}

void TestLockCardIssue::refuses_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("groupOp");
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("picked");
    QTest::addColumn<QString>("caption");
    QTest::newRow("room number, no room") << 2 << 0 << "" << false << "N9049";
    // A field that shows a room without a lock number (a picker left on a
    // building without rooms) sets no lock.
    QTest::newRow("room number, no lock number") << 2 << 0 << "1-203" << false << "N9049";
    // 256 is one past the largest group number the issue rows accept.
    QTest::newRow("group 256") << 5 << 1 << "256" << false << "N9023";
    QTest::newRow("group empty") << 5 << 0 << "" << false << "N9023";
}

void TestLockCardIssue::refuses()
{
    QFETCH(int, kind);
    QFETCH(int, groupOp);
    QFETCH(QString, field);
    QFETCH(bool, picked);
    QFETCH(QString, caption);
    LockCardFields f = fields(kind, groupOp);
    f.field = field;
    // An unpicked row leaves the room empty except for the field text in BldRoomNo, the way a
    // picker left without a lock number would.
    if (picked)
        f.room = m_room;
    else
        f.room.BldRoomNo = field;
    // Whichever check refuses, the encoder must stay blank and no CardInfo row may be added.
    QVERIFY(IssueLockCard(f, m_texts.msgSelectRoom) != IssueOutcome::Issued);
    QCOMPARE(m_world->port.captions(), QStringList{caption});
    QCOMPARE(m_world->port.boxes().first().icon, BoxIcon::Warning);
    QVERIFY(m_world->encoder->blankOnEncoder());
    QCOMPARE(SqlScalar(QStringLiteral("SELECT COUNT(*) FROM CardInfo")).toInt(), 0);
}

void TestLockCardIssue::clockCardTakesTheTimeOfWriting()
{
    LockCardFields f = fields(kClockCard);
    f.field = kNow.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // The installer chose the kind a while before laying the card on.
    const QDateTime writing = kNow.addSecs(7 * 60);
    m_world->clock->set(writing);
    QCOMPARE(IssueLockCard(f, m_texts.msgSelectRoom), IssueOutcome::Issued);
    curCard = TCardInfo();
    QVERIFY(DecodeCard());
    QCOMPARE(curCard.IssueTime, writing);
}

void TestLockCardIssue::coverRaisesTheCounter()
{
    // The stored counter for system cards starts at 4, and a covering issue must raise it to 5
    // both in the store and on the card.
    QVERIFY(WriteDai(kSystemCard, 4));
    LockCardFields f = fields(kSystemCard);
    f.cover = true;
    QCOMPARE(IssueLockCard(f, m_texts.msgSelectRoom), IssueOutcome::Issued);
    QCOMPARE(ReadDai(kSystemCard), 5);
    curCard = TCardInfo();
    QVERIFY(DecodeCard());
    QCOMPARE(curCard.Dai, 5);
    // A covering card's status holds the cover text taken from the configuration texts.
    QCOMPARE(curCard.Status, m_texts.CoverCardsBefore_Reset);
}

QTEST_GUILESS_MAIN(TestLockCardIssue)
#include "tst_lockcardissue.moc"
