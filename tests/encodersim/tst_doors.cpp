/*
 * Drives the console's card-issuing functions against a simulated encoder and checks, through the
 * simulator's door command, what a simulated lock answers to each card shown to it. init builds a
 * fresh TestWorld with a SQLite database, a fixed clock and four rooms in two buildings, and
 * cleanup drops it, so every test starts from the same rooms. A test first binds its doors with
 * install, then issues cards through the same functions the desk and keycard screens call, and
 * compares the simulator's one-line answers. Each *_data table feeds rows to the test of the same
 * name through QFETCH.
 */
#include "cards/encoder.h"
#include "cards/encoderlibrary.h"
#include "core/settings.h"
#include "core/sharedtexts.h"
#include "core/state.h"
#include "encodersim/simdevice.h"
#include "operations/frontdesk/carderase.h"
#include "operations/frontdesk/checkout.h"
#include "operations/frontdesk/guestcard.h"
#include "operations/frontdesk/walkin.h"
#include "operations/keycards/lockcardissue.h"
#include "operations/keycards/staffcardissue.h"
#include "operations/reports/recordupload.h"
#include "operations/reports/reportrows.h"
#include "operations/reports/reportstexts.h"
#include "store/cardregister.h"
#include "store/database.h"
#include "store/guests.h"
#include "store/rooms.h"
#include "support/roomrows.h"
#include "support/testworld.h"
#include "support/walkinrequest.h"

#include <QTest>

// Cards written by the console held to the simulated door locks: which doors
// each kind opens, when, and what the locks remember.
class TestDoors : public QObject {
    Q_OBJECT
private slots:
    void init();
    // Resetting the optional destroys the whole world, so the next init emplaces a new one rather
    // than carrying databases, folders or card state over from the previous test.
    void cleanup() { m_world.reset(); }
    void guestCardOpensItsRoomInItsStay_data();
    void guestCardOpensItsRoomInItsStay();
    void staffCardsOpenTheirAreaInTheirHours_data();
    void staffCardsOpenTheirAreaInTheirHours();
    void endedStayClosesTheDoor_data();
    void endedStayClosesTheDoor();
    void coveringCardsEndOlderOnes_data();
    void coveringCardsEndOlderOnes();
    void deadboltNeedsTheAccessBolt_data();
    void deadboltNeedsTheAccessBolt();
    void blackNameCardBarsACardAtItsLock();
    void locksServeOnlyTheirHotel_data();
    void locksServeOnlyTheirHotel();
    void checkOutCardEndsEarlierGuestCards();
    void clockCardSetsTheLocksClock();
    void recordCardHandsTheOpeningsToTheCollector();
    void uploadedRecordsNameTheDoorInTheReport();

private:
    // Binds each door's lock with a system card and gives it its lock number,
    // which is the door's name.
    void install(const QStringList &doors);
    // A guest card for the room at index, issued at the clock's time; returns its serial.
    QString issueGuestCard(int index, const QString &name, bool cover = false);
    // A staff or lock configuration card issued as its screen does, on a new
    // blank card; returns its serial.
    QString issueStaffCard(const StaffCardFields &fields);
    QString issueLockCard(const LockCardFields &fields);
    // A room-number card for the room whose lock number is lockNo.
    QString issueRoomNumberCard(const QString &lockNo);
    // A staff card of kind for the area (the group of a group card), 08:00-18:00 unless given, for 30 days.
    QString issueStaffCard(int kind, int area = 0, int flrNo = 0, bool accessBolt = false,
                           QTime start = QTime(8, 0), QTime end = QTime(18, 0));
    // What the lock of door answers to the kept card serial at the time at.
    QString door(const QString &name, const QString &serial, const QString &at,
                 const QStringList &more = QStringList()) const;
    QString sim(const QStringList &arguments) const { return m_world->encoder->sim(arguments).trimmed(); }

    std::optional<TestWorld> m_world;
    // Desk texts are read once per test in init and passed to guest-card issue, card reading and
    // check-out.
    DeskTexts m_texts;
};

namespace {

// The clock's time when init runs; guest cards issued without moving the clock count their stay
// from here, which is why a door answers "not valid yet" at 09:59 and "open" at 10:05.
const QDateTime kNow(QDate(2026, 12, 10), QTime(10, 0));
// The stay's end given to every walk-in request; the lock still opens in its minute, 12:00, and
// refuses from 12:01.
const QDateTime kTomorrowNoon(QDate(2026, 12, 11), QTime(12, 0));

// Fields a staff card screen would fill: the kind's display name, an expiry 30 days after kNow
// (2027-01-09) and hours 08:00 to 18:00 that issueStaffCard may replace.
StaffCardFields staffCard(int kind)
{
    StaffCardFields fields;
    fields.kind = kind;
    fields.typeName = CardTypeNames[kind];
    fields.expiry = kNow.date().addDays(30);
    fields.start = QTime(8, 0);
    fields.end = QTime(18, 0);
    return fields;
}

// Only a group-number card takes its name from the group operation and carries groupNo in field;
// other kinds take their name from CardTypeNames and get no field.
LockCardFields lockCard(int kind, int groupOp = ClearOneGroup, int groupNo = 0)
{
    LockCardFields fields;
    fields.kind = kind;
    fields.groupOp = groupOp;
    fields.typeName = kind == kGroupNoCard ? GroupOpName(groupOp) : CardTypeNames[kind];
    if (kind == kGroupNoCard)
        fields.field = QString::number(groupNo);
    return fields;
}

} // namespace

void TestDoors::init()
{
    // The clock must be set before any card is issued, because issue times and every lock answer
    // below depend on it.
    m_world.emplace(WorldOptions{.encoder = true, .clock = true, .database = Engine::SQLite});
    m_world->clock->set(kNow);
    settings.DBBakPath = m_world->folder.file(QStringLiteral("bak"));
    curOperator.GongHao = QStringLiteral("007");
    m_texts = ReadDeskTexts();
    // The simulated device is given a blank card before the library opens and initialises the
    // encoder; CheckEncoder must then succeed or the test stops here.
    m_world->encoder->sim(QStringLiteral("blank"));
    OpenEncoder();
    Encoder::IniCard(EncoderMode, 2, ReaderInfo);
    QVERIFY(CheckEncoder());
    // Two buildings and four rooms, with the number 101 used in building 1 and again in building
    // 2, so a card for one must be refused by the other's lock.
    QVERIFY(SqlExec(QStringLiteral("INSERT INTO BuildingInfo VALUES (1, 'Main')")));
    QVERIFY(SqlExec(QStringLiteral("INSERT INTO BuildingInfo VALUES (2, 'Annex')")));
    QVERIFY(AddRoomRow(SampleRoom(1, 1, 1, QStringLiteral("101"))));
    QVERIFY(AddRoomRow(SampleRoom(1, 1, 2, QStringLiteral("102"))));
    QVERIFY(AddRoomRow(SampleRoom(1, 2, 1, QStringLiteral("201"))));
    QVERIFY(AddRoomRow(SampleRoom(2, 1, 1, QStringLiteral("101"))));
    // Rooms go into aryRoom, which issueRoomNumberCard searches by lock number and
    // coveringCardsEndOlderOnes edits at index 0; curBld then selects building 1 as the current
    // building.
    QVERIFY(LoadAryRoom());
    curBld = {1, QStringLiteral("Main")};
}

QString TestDoors::issueStaffCard(const StaffCardFields &fields)
{
    // issueOnBlankCard runs the issue on a new blank card and returns its serial; callers treat an
    // empty serial as a failed issue.
    return m_world->issueOnBlankCard([&] { return IssueStaffCard(fields) == IssueOutcome::Issued; });
}

QString TestDoors::issueLockCard(const LockCardFields &fields)
{
    return m_world->issueOnBlankCard(
        [&] { return IssueLockCard(fields, QStringLiteral("Select a room")) == IssueOutcome::Issued; });
}

QString TestDoors::issueRoomNumberCard(const QString &lockNo)
{
    // Every room whose LockNo matches is taken, so with duplicate lock numbers the last one wins;
    // with no match the card is issued without a room or field set.
    LockCardFields fields = lockCard(kRoomNoCard);
    for (const TRoomInfo &room : aryRoom) {
        if (room.LockNo == lockNo) {
            fields.room = room;
            fields.field = room.BldRoomNo;
        }
    }
    return issueLockCard(fields);
}

QString TestDoors::issueStaffCard(int kind, int area, int flrNo, bool accessBolt, QTime start, QTime end)
{
    StaffCardFields fields = staffCard(kind);
    // A group card carries its group number in memo; other staff kinds take area as the building
    // and flrNo as the floor, so a master card gets building 0 and floor 0.
    if (kind == kGroupCard) {
        fields.memo = QString::number(area);
    } else {
        fields.bldNo = area;
        fields.flrNo = flrNo;
    }
    fields.accessBolt = accessBolt;
    fields.start = start;
    fields.end = end;
    return issueStaffCard(fields);
}

void TestDoors::install(const QStringList &doors)
{
    // One system card serves all doors given: each lock is shown it first, then a room-number card
    // whose answer must name the door, so later cards meet a lock with both set.
    const QString system = issueLockCard(lockCard(kSystemCard));
    QVERIFY(!system.isEmpty());
    for (const QString &name : doors) {
        QVERIFY(door(name, system, QStringLiteral("2026-12-10 09:00")).startsWith(QLatin1String("set: system code")));
        const QString roomNumber = issueRoomNumberCard(name);
        QVERIFY(!roomNumber.isEmpty());
        QCOMPARE(door(name, roomNumber, QStringLiteral("2026-12-10 09:00")),
                 QStringLiteral("set: lock number ") + name);
    }
}

QString TestDoors::issueGuestCard(int index, const QString &name, bool cover)
{
    return m_world->issueOnBlankCard([&] {
        // The request is for the room at index with the stay ending kTomorrowNoon; cover asks for
        // a card that covers earlier ones of the room.
        const IssueRequest request = WalkInRequest(index, name, kTomorrowNoon, cover);
        // One Ok is queued for the box the issue shows, and the port is cleared afterwards so an
        // unused answer cannot reach a later dialog.
        m_world->port.answer(BoxAnswer::Ok);
        const bool issued = IssueGuestCard(request, m_texts);
        m_world->port.clear();
        return issued;
    });
}

QString TestDoors::door(const QString &name, const QString &serial, const QString &at, const QStringList &more) const
{
    // For example door("001001001", s, "2026-12-10 10:05") runs the simulator with door 001001001
    // --serial s --at 2026-12-10 10:05; more appends flags such as --deadbolt.
    return sim(QStringList{"door", name, "--serial", serial, "--at", at} + more);
}

void TestDoors::guestCardOpensItsRoomInItsStay_data()
{
    QTest::addColumn<QString>("door");
    QTest::addColumn<QString>("at");
    QTest::addColumn<QString>("answer");
    // Door names are lock numbers; the card is for room index 0, so only 001001001 opens and the
    // others are refused as another room's, including the room of the same number in building 2.
    QTest::newRow("its room") << "001001001" << "2026-12-10 10:05" << "open";
    QTest::newRow("the next room") << "001001002" << "2026-12-10 10:05" << "denied: another room's card";
    QTest::newRow("the room above") << "001002001" << "2026-12-10 10:05" << "denied: another room's card";
    QTest::newRow("its number in another building") << "002001001" << "2026-12-10 10:05"
                                                    << "denied: another room's card";
    // The end minute is inclusive and the issue time, 10:00, is the first valid minute, so 09:59
    // is refused.
    QTest::newRow("in the minute of its end") << "001001001" << "2026-12-11 12:00" << "open";
    QTest::newRow("after its end") << "001001001" << "2026-12-11 12:01" << "denied: expired";
    QTest::newRow("before its issue") << "001001001" << "2026-12-10 09:59" << "denied: not valid yet";
}

void TestDoors::guestCardOpensItsRoomInItsStay()
{
    QFETCH(QString, door);
    QFETCH(QString, at);
    QFETCH(QString, answer);
    install({door});
    const QString guest = issueGuestCard(0, QStringLiteral("Anna"));
    QCOMPARE(this->door(door, guest, at), answer);
}

void TestDoors::staffCardsOpenTheirAreaInTheirHours_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("area");  // the building, or the group of a group card
    QTest::addColumn<int>("floor");
    QTest::addColumn<QTime>("start");
    QTest::addColumn<QTime>("end");
    // Group-number cards held to the lock first: "op:group", the operation alone for all groups.
    QTest::addColumn<QString>("groupSettings");
    QTest::addColumn<QString>("door");
    QTest::addColumn<QString>("at");
    QTest::addColumn<QString>("answer");
    const QTime eight(8, 0), six(18, 0);
    // Kinds 13, 12, 11, 10 and 8 are the floor, building, master, emergency and group cards named
    // in the rows; 18:00 is still inside the hours, and a 22:00 to 06:00 shift spans midnight, so
    // 02:30 opens and noon does not.
    QTest::newRow("floor card, a room of its floor") << 13 << 1 << 1 << eight << six << "" << "001001001"
                                                     << "2026-12-10 12:00" << "open";
    QTest::newRow("floor card, the next room") << 13 << 1 << 1 << eight << six << "" << "001001002"
                                               << "2026-12-10 12:00" << "open";
    QTest::newRow("floor card, the floor above") << 13 << 1 << 1 << eight << six << "" << "001002001"
                                                 << "2026-12-10 12:00" << "denied: another floor's card";
    QTest::newRow("floor card, another building") << 13 << 1 << 1 << eight << six << "" << "002001001"
                                                  << "2026-12-10 12:00" << "denied: another floor's card";
    QTest::newRow("floor card, before its hours") << 13 << 1 << 1 << eight << six << "" << "001001001"
                                                  << "2026-12-11 07:59" << "denied: outside its hours";
    QTest::newRow("floor card, its last minute") << 13 << 1 << 1 << eight << six << "" << "001001001"
                                                 << "2026-12-11 18:00" << "open";
    QTest::newRow("floor card, after its hours") << 13 << 1 << 1 << eight << six << "" << "001001001"
                                                 << "2026-12-11 18:01" << "denied: outside its hours";
    // The card's expiry is 30 days after its issue on 2026-12-10, so by 2027-01-10 it has passed.
    QTest::newRow("floor card, after its end date") << 13 << 1 << 1 << eight << six << "" << "001001001"
                                                    << "2027-01-10 12:00" << "denied: expired";
    QTest::newRow("night shift, at night") << 13 << 1 << 1 << QTime(22, 0) << QTime(6, 0) << "" << "001001001"
                                           << "2026-12-11 02:30" << "open";
    QTest::newRow("night shift, by day") << 13 << 1 << 1 << QTime(22, 0) << QTime(6, 0) << "" << "001001001"
                                         << "2026-12-11 12:00" << "denied: outside its hours";
    QTest::newRow("building card, its building") << 12 << 1 << 0 << eight << six << "" << "001002001"
                                                 << "2026-12-10 12:00" << "open";
    QTest::newRow("building card, another building") << 12 << 1 << 0 << eight << six << "" << "002001001"
                                                     << "2026-12-10 12:00" << "denied: another building's card";
    QTest::newRow("master card") << 11 << 0 << 0 << eight << six << "" << "002001001" << "2026-12-10 12:00"
                                 << "open";
    QTest::newRow("emergency card") << 10 << 0 << 0 << eight << six << "" << "001002001" << "2026-12-10 12:00"
                                    << "open";
    // groupSettings lists group-number cards shown to the lock before the staff card; the card for
    // group 5 opens only when the lock's groups, after every setting in order, still include 5.
    QTest::newRow("group card, lock of its group") << 8 << 5 << 0 << eight << six << "1:5" << "001001001"
                                                   << "2026-12-10 12:00" << "open";
    QTest::newRow("group card, lock of another group") << 8 << 5 << 0 << eight << six << "1:6" << "001001001"
                                                       << "2026-12-10 12:00" << "denied: another group's card";
    QTest::newRow("group card, lock of all groups") << 8 << 5 << 0 << eight << six << "3" << "001001001"
                                                    << "2026-12-10 12:00" << "open";
    QTest::newRow("group card, its group cleared") << 8 << 5 << 0 << eight << six << "3 0:5" << "001001001"
                                                   << "2026-12-10 12:00" << "denied: another group's card";
    QTest::newRow("group card, all groups cleared") << 8 << 5 << 0 << eight << six << "1:5 2" << "001001001"
                                                    << "2026-12-10 12:00" << "denied: another group's card";
}

void TestDoors::staffCardsOpenTheirAreaInTheirHours()
{
    QFETCH(int, kind);
    QFETCH(int, area);
    QFETCH(int, floor);
    QFETCH(QTime, start);
    QFETCH(QTime, end);
    QFETCH(QString, groupSettings);
    QFETCH(QString, door);
    QFETCH(QString, at);
    QFETCH(QString, answer);
    install({door});
    // Each setting splits at the colon: "1:5" gives operation 1 and group 5, while "3" has no
    // second section, so toInt turns the empty text into group 0.
    for (const QString &setting : groupSettings.split(u' ', Qt::SkipEmptyParts)) {
        const LockCardFields card = lockCard(kGroupNoCard, setting.section(u':', 0, 0).toInt(),
                                             setting.section(u':', 1, 1).toInt());
        // Every setting card is shown at 09:00, before the staff card, and must be answered with a
        // "set: groups" line.
        QVERIFY(this->door(door, issueLockCard(card), QStringLiteral("2026-12-10 09:00")).startsWith("set: groups"));
    }
    const QString staff = issueStaffCard(kind, area, floor, false, start, end);
    QVERIFY(!staff.isEmpty());
    QCOMPARE(this->door(door, staff, at), answer);
}

void TestDoors::endedStayClosesTheDoor_data()
{
    QTest::addColumn<bool>("checkOut"); // checked out with the card, else erased at the desk
    QTest::newRow("check-out with the card") << true;
    QTest::newRow("card erase") << false;
}

void TestDoors::endedStayClosesTheDoor()
{
    QFETCH(bool, checkOut);
    install({QStringLiteral("001001001")});
    const QString guest = issueGuestCard(0, QStringLiteral("Anna"));
    const QString at = QStringLiteral("2026-12-10 10:05");
    QCOMPARE(door(QStringLiteral("001001001"), guest, at), QStringLiteral("open"));
    // Either path must leave the card blank at the lock: check-out first reads the guest card into
    // curCard and hands its data to CheckOutWithCard, while the desk erase needs one Ok answer
    // queued.
    if (checkOut) {
        QVERIFY(ReadGuestCard(m_texts));
        QVERIFY(CheckOutWithCard(curCard.CardData, m_texts));
    } else {
        m_world->port.answer(BoxAnswer::Ok);
        QVERIFY(EraseCardAtDesk(m_texts));
    }
    // The same serial at the same time that opened before is now refused as a blank card.
    QCOMPARE(door(QStringLiteral("001001001"), guest, at), QStringLiteral("denied: blank card"));
}

void TestDoors::coveringCardsEndOlderOnes_data()
{
    // TiShi is stored as a byte in settings; the rows only contrast 152, named counters compared,
    // with 156, named default options.
    QTest::addColumn<int>("tiShi");
    QTest::addColumn<int>("dai");          // the room's counter before the first card
    QTest::addColumn<bool>("cover");       // the second card covers the first
    QTest::addColumn<bool>("secondUsed");  // the second card was held to the lock before the first comes back
    QTest::addColumn<QString>("first");    // what the lock answers the first card then
    // With counters compared, the first card is refused only after the covering card has been
    // shown, and a counter starting at 255 must still end the older card; a second card that does
    // not cover, or is not yet used, leaves the first opening.
    QTest::newRow("counters compared, covering card used") << 152 << 3 << true << true
                                                           << "denied: covered by a newer card";
    QTest::newRow("counters compared, covering card past 255") << 152 << 255 << true << true
                                                               << "denied: covered by a newer card";
    QTest::newRow("counters compared, covering card not used yet") << 152 << 3 << true << false << "open";
    QTest::newRow("counters compared, a copy used") << 152 << 3 << false << true << "open";
    QTest::newRow("default options, covering card used") << 156 << 3 << true << true << "open";
}

void TestDoors::coveringCardsEndOlderOnes()
{
    QFETCH(int, tiShi);
    QFETCH(int, dai);
    QFETCH(bool, cover);
    QFETCH(bool, secondUsed);
    QFETCH(QString, first);
    // Set before install and issue so every card of the row is written under these options.
    settings.TiShi = static_cast<quint8>(tiShi);
    install({QStringLiteral("001001001")});
    // The counter is written both to RoomInfo and to the loaded aryRoom entry, so the issue sees
    // the same starting value whichever copy it reads.
    QVERIFY(SqlExec(QStringLiteral("UPDATE RoomInfo SET Dai=%1 WHERE BldNo=1 AND FlrNo=1 AND RomID=1").arg(dai)));
    aryRoom[0].Dai = dai;
    const QString at = QStringLiteral("2026-12-10 10:05");
    const QString firstCard = issueGuestCard(0, QStringLiteral("Anna"));
    QCOMPARE(door(QStringLiteral("001001001"), firstCard, at), QStringLiteral("open"));
    // Same room and guest as the first card; the last check shows the second card keeps opening
    // whatever the first card's answer.
    const QString secondCard = issueGuestCard(0, QStringLiteral("Anna"), cover);
    if (secondUsed)
        QCOMPARE(door(QStringLiteral("001001001"), secondCard, at), QStringLiteral("open"));
    QCOMPARE(door(QStringLiteral("001001001"), firstCard, at), first);
    QCOMPARE(door(QStringLiteral("001001001"), secondCard, at), QStringLiteral("open"));
}

void TestDoors::deadboltNeedsTheAccessBolt_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("accessBolt"); // on the master card, or GuestLLock for the guest card
    QTest::addColumn<QString>("answer");
    QTest::newRow("master card with the access bolt") << 11 << true << "open";
    QTest::newRow("master card without it") << 11 << false << "denied: deadbolted";
    QTest::newRow("guest card without it") << 6 << false << "denied: deadbolted";
    QTest::newRow("guest card with it") << 6 << true << "open";
}

void TestDoors::deadboltNeedsTheAccessBolt()
{
    QFETCH(int, kind);
    QFETCH(bool, accessBolt);
    QFETCH(QString, answer);
    // GuestLLock is set before install and issue and decides the guest-card rows; the staff rows
    // carry the access bolt on the card instead.
    settings.GuestLLock = accessBolt ? 1 : 0;
    install({QStringLiteral("001001001")});
    const QString card = kind == 6 ? issueGuestCard(0, QStringLiteral("Anna"))
                                   : issueStaffCard(kind, 0, 0, accessBolt);
    // Only --deadbolt throws the bolt; the same card at the same time must open without it, so the
    // denial comes from the bolt alone.
    QCOMPARE(door(QStringLiteral("001001001"), card, QStringLiteral("2026-12-10 10:05"), {"--deadbolt"}), answer);
    QCOMPARE(door(QStringLiteral("001001001"), card, QStringLiteral("2026-12-10 10:05")), QStringLiteral("open"));
}

void TestDoors::blackNameCardBarsACardAtItsLock()
{
    install({QStringLiteral("001001001"), QStringLiteral("001001002")});
    const QString master = issueStaffCard(11);
    // The master card's ID is read from curCard straight after its issue; the black-name card
    // carries it in memo and the lock's answer names it.
    const QString masterId = curCard.CardID;
    const QString at = QStringLiteral("2026-12-10 10:05");
    QCOMPARE(door(QStringLiteral("001001001"), master, at), QStringLiteral("open"));
    StaffCardFields blackName = staffCard(kBlackNameCard);
    blackName.memo = masterId;
    const QString barring = issueStaffCard(blackName);
    QCOMPARE(door(QStringLiteral("001001001"), barring, at), QStringLiteral("set: barred ") + masterId);
    QCOMPARE(door(QStringLiteral("001001001"), master, at), QStringLiteral("denied: barred card"));
    // A lock that has not seen the black-name card still opens.
    QCOMPARE(door(QStringLiteral("001001002"), master, at), QStringLiteral("open"));
}

void TestDoors::locksServeOnlyTheirHotel_data()
{
    QTest::addColumn<bool>("installed");
    QTest::addColumn<int>("kind"); // of the card written after the hotel's code changed
    QTest::addColumn<QString>("answer");
    // Kind 6 is a guest card and 0 the system card; after the hotel's code changes a bound lock
    // refuses both, and an unbound lock refuses a guest card for lacking a system card.
    QTest::newRow("guest card of another hotel") << true << 6 << "denied: card of another system code";
    QTest::newRow("system card of another hotel") << true << 0 << "denied: card of another system code";
    QTest::newRow("guest card at a lock without system card") << false << 6
                                                              << "denied: the lock has no system card yet";
}

void TestDoors::locksServeOnlyTheirHotel()
{
    QFETCH(bool, installed);
    QFETCH(int, kind);
    QFETCH(QString, answer);
    const QString name = QStringLiteral("001001001");
    if (installed)
        install({name});
    // Changed after install, so the door keeps the earlier code while each card issued from here
    // on is written with this one.
    settings.dlsCoID = 0x123456;
    const QString card = kind == 6 ? issueGuestCard(0, QStringLiteral("Anna")) : issueLockCard(lockCard(kind));
    QCOMPARE(door(name, card, QStringLiteral("2026-12-10 10:05")), answer);
}

void TestDoors::checkOutCardEndsEarlierGuestCards()
{
    const QString name = QStringLiteral("001001001");
    install({name});
    const QString before = issueGuestCard(0, QStringLiteral("Anna"));
    const QString master = issueStaffCard(11);
    QCOMPARE(door(name, before, QStringLiteral("2026-12-10 10:05")), QStringLiteral("open"));
    // The clock moves to 10:30 so the check-out card (kind 7) carries that time; the guest card
    // from 10:00 is then refused while the master card still opens.
    m_world->clock->set(kNow.addSecs(1800));
    const QString terminate = issueStaffCard(staffCard(7));
    QCOMPARE(door(name, terminate, QStringLiteral("2026-12-10 10:30")),
             QStringLiteral("set: guest cards issued before 2026-12-10 10:30 checked out"));
    QCOMPARE(door(name, before, QStringLiteral("2026-12-10 10:35")),
             QStringLiteral("denied: checked out by a check-out card"));
    QCOMPARE(door(name, master, QStringLiteral("2026-12-10 10:35")), QStringLiteral("open"));
    // At 11:00 a new guest card is issued after the check-out card's time, so the lock takes it.
    m_world->clock->set(kNow.addSecs(3600));
    const QString after = issueGuestCard(0, QStringLiteral("Bert"));
    QCOMPARE(door(name, after, QStringLiteral("2026-12-10 11:05")), QStringLiteral("open"));
}

void TestDoors::clockCardSetsTheLocksClock()
{
    const QString name = QStringLiteral("001001001");
    install({name});
    const QString guest = issueGuestCard(0, QStringLiteral("Anna"));
    // The clock card is written at 10:00 and held to a lock whose clock says 12:00.
    const QString clock = issueLockCard(lockCard(kClockCard));
    // The lock answers with the card's time, 10:00, and the doors listing then shows its clock
    // moved back 120 minutes.
    QCOMPARE(door(name, clock, QStringLiteral("2026-12-10 12:00")), QStringLiteral("set: clock 2026-12-10 10:00"));
    QVERIFY(sim({"doors"}).contains(QLatin1String("\tclock=-120min\t")));
    // An hour after the stay's end by the old clock, one before it by the lock's.
    QCOMPARE(door(name, guest, QStringLiteral("2026-12-11 13:00")), QStringLiteral("open"));
    QCOMPARE(door(name, guest, QStringLiteral("2026-12-11 14:01")), QStringLiteral("denied: expired"));
    // Held again a day later, by the lock's clock, it would take the clock
    // back past the stay's end.
    QCOMPARE(door(name, clock, QStringLiteral("2026-12-11 12:01")),
             QStringLiteral("denied: clock card written more than 24 hours before the lock's time"));
    // At 12:00 the lock reads 2026-12-11 10:00, exactly 24 hours after the card's time, which is
    // still accepted, while 12:01 read 10:01 and was refused.
    QCOMPARE(door(name, clock, QStringLiteral("2026-12-11 12:00")), QStringLiteral("set: clock 2026-12-10 10:00"));
}

void TestDoors::recordCardHandsTheOpeningsToTheCollector()
{
    const QString name = QStringLiteral("001002001");
    install({name, QStringLiteral("001001001")});
    const QString master = issueStaffCard(11);
    const QString masterId = curCard.CardID;
    QCOMPARE(door(name, master, QStringLiteral("2026-12-10 10:15")), QStringLiteral("open"));
    QCOMPARE(door(name, master, QStringLiteral("2026-12-10 10:20")), QStringLiteral("open"));
    // A deadbolt refusal is not counted: the listing below shows two records at 001002001, its two
    // openings, and one at 001001001.
    QCOMPARE(door(name, master, QStringLiteral("2026-12-10 10:25"), {"--deadbolt"}),
             QStringLiteral("denied: deadbolted"));
    QCOMPARE(door(QStringLiteral("001001001"), master, QStringLiteral("2026-12-10 10:20")), QStringLiteral("open"));
    QCOMPARE(sim({"doors"}),
             QStringLiteral("001001001\tlock=001001001\tsystem=FF0000\tclock=+0min\tgroups=none\trecords=1\n"
                            "001002001\tlock=001002001\tsystem=FF0000\tclock=+0min\tgroups=none\trecords=2"));

    const QString record = issueStaffCard(staffCard(1));
    QCOMPARE(door(name, record, QStringLiteral("2026-12-10 10:30")), QStringLiteral("records: 2 taken"));

    // Through the library, as the upload reads the collector.
    m_world->encoder->sim(QStringLiteral("model collector"));
    QString text;
    QCOMPARE(Encoder::ReadRecord(EncoderMode, text), 0);
    QCOMPARE(text.size(), 9 * 74); // 32 system records, two openings and two of no card
    QStringList records;
    // Each 74-character line holds four 16-character records starting 6 characters in, so record i
    // starts at i / 4 * 74 + i % 4 * 16 + 6; record 5, for example, starts at 74 + 16 + 6 = 96.
    for (int i = 0; i < text.size() / 74 * 4; ++i)
        records << text.mid(i / 4 * 74 + i % 4 * 16 + 6, 16);
    QCOMPARE(records[0], QStringLiteral("00FF0000809C0000"));
    QCOMPARE(records[1].mid(2, 6), QStringLiteral("010201")); // room index, floor, building
    QCOMPARE(DecodeRecordTime(records[19].left(12)), QDateTime(QDate(2026, 12, 10), QTime(10, 30)));
    // Records 32 and 33 are the master card's two openings in the order they happened, its ID then
    // the opening time; 34 and 35 are the no-card fill.
    QCOMPARE(records[32].left(8), masterId);
    QCOMPARE(DecodeCardTime(false, records[32].mid(8, 6)), QDateTime(QDate(2026, 12, 10), QTime(10, 15)));
    QCOMPARE(records[33].left(8), masterId);
    QCOMPARE(DecodeCardTime(false, records[33].mid(8, 6)), QDateTime(QDate(2026, 12, 10), QTime(10, 20)));
    QCOMPARE(records[34], QStringLiteral("FFFFFFFFFFFFFFFF"));
    QCOMPARE(records[35], QStringLiteral("FFFFFFFFFFFFFFFF"));
}

void TestDoors::uploadedRecordsNameTheDoorInTheReport()
{
    const QString name = QStringLiteral("001001001");
    install({name});
    const QString guest = issueGuestCard(0, QStringLiteral("Anna"));
    const QString guestId = curCard.CardID;
    QCOMPARE(door(name, guest, QStringLiteral("2026-12-10 10:15:22")), QStringLiteral("open"));
    QCOMPARE(door(name, guest, QStringLiteral("2026-12-10 18:40:07")), QStringLiteral("open"));
    QCOMPARE(door(name, guest, QStringLiteral("2026-12-11 07:02:59")), QStringLiteral("open"));
    const QString record = issueStaffCard(staffCard(1));
    QCOMPARE(door(name, record, QStringLiteral("2026-12-11 08:00")), QStringLiteral("records: 3 taken"));

    // The collector model is in place and the port cleared, with two Ok answers queued for the two
    // boxes the upload shows, whose captions must be N9060 then N9061.
    m_world->encoder->sim(QStringLiteral("model collector"));
    m_world->port.clear();
    m_world->port.answer(BoxAnswer::Ok);
    m_world->port.answer(BoxAnswer::Ok);
    const ReportsTexts texts = ReadReportsTexts();
    QVERIFY(UploadLockRecords(texts, {}));
    QCOMPARE(m_world->port.captions(), QStringList({"N9060", "N9061"}));

    ReportTable table;
    // The open report is built with empty filters and names the door by its lock number and as
    // room 1-101.
    QVERIFY(BuildReport(ReportKind::Open, texts, ReportFilters(), &table));
    QCOMPARE(table.lockNo, name);
    QCOMPARE(table.roomName, QStringLiteral("1-101"));
    // Newest first, to the even second the records carry.
    const QStringList times = {"2026-12-11 07:02:58", "2026-12-10 18:40:06", "2026-12-10 10:15:22"};
    for (int i = 0; i < times.size(); ++i) {
        QCOMPARE(table.rows[i][1], guestId);
        QCOMPARE(table.rows[i][2], QStringLiteral("Anna"));
        QCOMPARE(table.rows[i][3], times[i]);
        QCOMPARE(table.rows[i][4], CardTypeNames[6]);
    }
    // The rest fill the last line with no card, then the lock's system records.
    QCOMPARE(table.rows[3][1], QStringLiteral("FFFFFFFF"));
    QCOMPARE(table.rows[4][4], QStringLiteral("SYSTEM DATA  1"));
}

QTEST_GUILESS_MAIN(TestDoors)
#include "tst_doors.moc"
