/*
 * Tests the room registry (aryRoom with its length lenAryRoom): loading it from the RoomInfo
 * table, reporting duplicate room numbers, leaving out or failing bad rows, finding rooms by each
 * lookup mode, naming the room of a lock address, saving a room's state, listing buildings and
 * floors, and the bit helpers. A fresh TestWorld is built before every test row and destroyed
 * after it, so no registry, database or message box carries over between rows. The database tests
 * run once per engine and skip themselves when the server is not there. Message boxes land in the
 * world's ScriptedPort, which the tests read by caption and text. The lookup tests fill the
 * registry in memory with setRegistry and need no database.
 */
#include "core/sharedtexts.h"
#include "core/state.h"
#include "store/rooms.h"
#include "support/roomrows.h"
#include "support/testworld.h"

#include <QSqlQuery>
#include <QTest>

// The data-driven test class: the functions with an engine column run once per database engine,
// and the others bring their own rows.
class TestRooms : public QObject {
    Q_OBJECT
private slots:
    // The expected texts of the data tables need the shared texts, which a world reads.
    void initTestCase() { const TestWorld world; }
    // QTest calls init before each data row as well as each function, so every row gets a new
    // world with an empty port.
    void init() { m_world.emplace(); }
    // Destroying the world after each row means the next init starts from nothing instead of
    // inheriting its tables or boxes.
    void cleanup() { m_world.reset(); }

    // One row per engine. leavesRowsWithoutALockNumberOut, findsRooms, namesTheRoomOfALockAddress
    // and setsAndReadsBits have their own data instead, because they use SQLite only or no
    // database at all.
    void loadsInBuildingFloorIndexOrder_data() { AddEngineColumn(); AddEngineRows(); }
    void loadsInBuildingFloorIndexOrder();
    void reportsEachDuplicatePair_data() { AddEngineColumn(); AddEngineRows(); }
    void reportsEachDuplicatePair();
    void loadFailureIsShown_data() { AddEngineColumn(); AddEngineRows(); }
    void loadFailureIsShown();
    void leavesRowsWithoutALockNumberOut_data();
    void leavesRowsWithoutALockNumberOut();
    void amountOutOfRangeFailsItsRow_data() { AddEngineColumn(); AddEngineRows(); }
    void amountOutOfRangeFailsItsRow();
    void findsRooms_data();
    void findsRooms();
    void namesTheRoomOfALockAddress_data();
    void namesTheRoomOfALockAddress();
    void savesTheRoomState_data() { AddEngineColumn(); AddEngineRows(); }
    void savesTheRoomState();
    void keepsTheRegistryWhenTheSaveFails_data() { AddEngineColumn(); AddEngineRows(); }
    void keepsTheRegistryWhenTheSaveFails();
    void listsBuildingsAndFloors_data() { AddEngineColumn(); AddEngineRows(); }
    void listsBuildingsAndFloors();
    void setsAndReadsBits_data();
    void setsAndReadsBits();

private:
    // An optional, so the world can be rebuilt per row with emplace and torn down with reset.
    std::optional<TestWorld> m_world;
};

namespace {

// A room with a price and an issue counter of its own, to see them read back.
bool addRoom(int bldNo, int flrNo, int romId, const QString &roomNo, int cardCount = 0)
{
    // Price and Dai get values other than a sample room's, so reading them back proves those
    // columns are loaded. The 2,885,000 units compare equal to Currency::parse("288.5") in
    // savesTheRoomState.
    TRoomInfo room = SampleRoom(bldNo, flrNo, romId, roomNo);
    room.Price = Currency::fromUnits(2885000);
    room.Dai = 7;
    room.CardCount = cardCount;
    // Returns whether the insert worked, so each caller can QVERIFY it.
    return AddRoomRow(room);
}

// Registry entries without a database, for the lookups.
TRoomInfo entry(int bldNo, int flrNo, int romId, const QString &roomNo, int cardCount)
{
    // Only CardCount is set beyond the sample, for the card count lookups of mode 5.
    TRoomInfo room = SampleRoom(bldNo, flrNo, romId, roomNo);
    room.CardCount = cardCount;
    return room;
}

void setRegistry()
{
    // Four entries already in building, floor, index order, so their positions are the expected
    // results. For example "1-204" is at 2, lock 001002003 is the entry (1, 2, 3) at 1, the first
    // room of building 2 is at 3, and "1-203" has a card count of 2.
    aryRoom = {entry(1, 1, 1, "101", 0), entry(1, 2, 3, "203", 2), entry(1, 2, 4, "204", 0),
               entry(2, 1, 1, "101a", 1)};
    // The lookups read the length separately from the list, so it must be kept in step by hand.
    lenAryRoom = aryRoom.size();
}

} // namespace

// Rooms go in out of order, and the loader sorts them by building, then floor, then index, as
// numbers. So building 12 comes after building 2.
void TestRooms::loadsInBuildingFloorIndexOrder()
{
    QFETCH(Engine, engine);
    if (SkipWithoutServer(engine))
        return;
    QVERIFY(m_world->deliverDatabase(engine));
    // The lock number is each of building, floor and index as three digits with zeros before them.
    // So (12, 3, 45) gives "012003045".
    QVERIFY(addRoom(2, 1, 1, "101"));
    QVERIFY(addRoom(12, 3, 45, "345"));
    QVERIFY(addRoom(1, 2, 1, "201"));
    QVERIFY(addRoom(1, 1, 2, "102"));
    QVERIFY(addRoom(1, 1, 1, "101"));
    ScriptedPort &port = m_world->port;
    LoadAryRoom();
    // No box at all: neither duplicates nor read errors.
    QVERIFY(port.boxes().isEmpty());
    QCOMPARE(lenAryRoom, 5);
    QStringList order;
    for (const TRoomInfo &room : aryRoom)
        order << room.BldRoomNo + u'/' + room.LockNo;
    QCOMPARE(order, (QStringList{"1-101/001001001", "1-102/001001002", "1-201/001002001", "2-101/002001001",
                                 "12-345/012003045"}));
    // After sorting, the first entry is (1, 1, 1), although it was added last.
    const TRoomInfo &first = aryRoom.first();
    QCOMPARE(first.Price, Currency::fromUnits(2885000));
    QCOMPARE(first.Dai, 7);
    // The late columns are empty in these rows: they read as none.
    QCOMPARE(first.ReservCkIn, DateTimeZero());
    QCOMPARE(first.HourRatePrice, Currency());
    // The flag stays clear when the load finds no two rooms with the same building and room
    // number.
    QVERIFY(!hasDuplicateRooms);
}

void TestRooms::reportsEachDuplicatePair()
{
    QFETCH(Engine, engine);
    if (SkipWithoutServer(engine))
        return;
    QVERIFY(m_world->deliverDatabase(engine));
    // Older databases have no unique key on building and room number.
    QVERIFY(SqlExec("DROP INDEX RoomInfo_BldNo_RoomNo"));
    // Three rooms called 1-101 on floors 3, 1 and 2 give three pairs. 2-101 is no duplicate,
    // because its building differs.
    QVERIFY(addRoom(1, 3, 1, "101"));
    QVERIFY(addRoom(1, 1, 1, "101"));
    QVERIFY(addRoom(1, 2, 1, "101"));
    QVERIFY(addRoom(2, 1, 1, "101"));
    QVERIFY(addRoom(1, 1, 2, "102"));
    ScriptedPort &port = m_world->port;
    LoadAryRoom();
    // One E0023 box for each pair, not one for each room number.
    QCOMPARE(port.captions(), (QStringList{"E0023", "E0023", "E0023"}));
    const QString head = Common.ErrRepeatBldRoomNo + "\n1-101\n";
    // Each pair lists its two lock numbers in registry order, and the pairs follow that order: (1,
    // 2) before (1, 3) before (2, 3).
    QCOMPARE(port.boxes()[0].text, head + "001001001\n001002001");
    QCOMPARE(port.boxes()[1].text, head + "001001001\n001003001");
    QCOMPARE(port.boxes()[2].text, head + "001002001\n001003001");
    QCOMPARE(port.boxes()[0].icon, BoxIcon::Error);
    QVERIFY(hasDuplicateRooms);
    // The duplicates are reported but still loaded: all five rows are in the registry.
    QCOMPARE(lenAryRoom, 5);

    // Only floor 1 remains: 1-101, 1-102 and 2-101, with no duplicate left. The port is cleared so
    // the earlier boxes do not count, and the reload must clear the flag again.
    QVERIFY(SqlExec("DELETE FROM RoomInfo WHERE FlrNo > 1"));
    port.clear();
    LoadAryRoom();
    QVERIFY(port.boxes().isEmpty());
    QVERIFY(!hasDuplicateRooms);
}

void TestRooms::loadFailureIsShown()
{
    QFETCH(Engine, engine);
    if (SkipWithoutServer(engine))
        return;
    QVERIFY(m_world->deliverDatabase(engine));
    QVERIFY(addRoom(1, 1, 1, "101"));
    ScriptedPort &port = m_world->port;
    LoadAryRoom();
    // The first load filled the registry; dropping the table makes the second one fail.
    QVERIFY(SqlExec("DROP TABLE RoomInfo"));
    LoadAryRoom();
    QCOMPARE(port.captions(), QStringList{"E0067"});
    QVERIFY(port.boxes()[0].text.startsWith("System Error---E0067\n"));
    // The box holds more than its heading, so some detail of the failure follows it.
    QVERIFY(port.boxes()[0].text.size() > QString("System Error---E0067\n").size());
    // A failed load empties the registry instead of keeping the rows from before.
    QCOMPARE(lenAryRoom, 0);
}

// The values go into the SQL as they stand. A row whose building, floor or index cannot make a
// three-digit part of a lock number is left out; 999 in each part is the largest that still fits.
void TestRooms::leavesRowsWithoutALockNumberOut_data()
{
    // Values as an older file database may hold them; the server's integer
    // columns cannot, so these rows are for SQLite only.
    QTest::addColumn<QString>("bldNo");
    QTest::addColumn<QString>("flrNo");
    QTest::addColumn<QString>("romId");
    QTest::addColumn<bool>("loaded");
    QTest::newRow("building past 32 bits") << "99999999999" << "1" << "1" << false;
    QTest::newRow("index past 32 bits") << "1" << "1" << "2147483648" << false;
    // The quotes make SQLite store text. The test takes them off again to match the message.
    QTest::newRow("floor as text") << "1" << "'abc'" << "1" << false;
    QTest::newRow("floor with a fraction") << "1" << "1.5" << "1" << false;
    QTest::newRow("negative index") << "1" << "1" << "-1" << false;
    QTest::newRow("floor of four digits") << "1" << "1000" << "1" << false;
    QTest::newRow("999 in every part") << "999" << "999" << "999" << true;
}

void TestRooms::leavesRowsWithoutALockNumberOut()
{
    QFETCH(QString, bldNo);
    QFETCH(QString, flrNo);
    QFETCH(QString, romId);
    QFETCH(bool, loaded);
    QVERIFY(m_world->deliverDatabase(Engine::SQLite));
    // A good row always comes first, so the test sees that one bad row is dropped while the rest
    // load.
    QVERIFY(addRoom(1, 1, 1, "101"));
    // Room number X lets the end of the message be matched exactly.
    QVERIFY(SqlExec(QStringLiteral("INSERT INTO RoomInfo (BldNo, FlrNo, RomID, RomID2, RoomNo, Status)"
                                   " VALUES (%1, %2, %3, 0, 'X', 'Vacant')")
                        .arg(bldNo, flrNo, romId)));
    ScriptedPort &port = m_world->port;
    LoadAryRoom();
    // Only the bad row is left out: the load goes on with one room instead of two.
    QCOMPARE(lenAryRoom, loaded ? 2 : 1);
    QCOMPARE(aryRoom.first().LockNo, QString("001001001"));
    if (loaded) {
        QVERIFY(port.boxes().isEmpty());
        QCOMPARE(aryRoom.last().LockNo, QString("999999999"));
        return;
    }
    // Each row left out is reported in an E0067 box.
    QCOMPARE(port.captions(), QStringList{"E0067"});
    const QString text = port.boxes().first().text;
    QVERIFY(text.startsWith("System Error---E0067\n"));
    // The message ends with the stored values, the text floor without its SQL quotes.
    QVERIFY2(text.endsWith(QStringLiteral("\nBldNo: %1\nFlrNo: %2\nRomID: %3\nRoomNo: X")
                               .arg(bldNo, QString(flrNo).remove('\''), romId)),
             qPrintable(text));
}

void TestRooms::amountOutOfRangeFailsItsRow()
{
    QFETCH(Engine, engine);
    if (SkipWithoutServer(engine))
        return;
    QVERIFY(m_world->deliverDatabase(engine));
    QVERIFY(addRoom(1, 1, 1, "101"));
    QVERIFY(addRoom(1, 1, 2, "102"));
    // A price too large for Currency, on the second room only.
    QVERIFY(SqlExec("UPDATE RoomInfo SET Price=999999999999999 WHERE RomID=2"));
    ScriptedPort &port = m_world->port;
    // Unlike a row without a lock number, an amount out of range fails the whole load, and
    // LoadAryRoom returns false.
    QVERIFY(!LoadAryRoom());
    QCOMPARE(port.captions(), QStringList{"E0067"});
    const QString text = port.boxes()[0].text;
    // The message names the failing row by its lock number and gives the raw value.
    QVERIFY2(text.startsWith("System Error---E0067\nAmount out of range\nLockNo: 001001002\nPrice: 999999999999999"),
             qPrintable(text));
    // A registry without some of the rooms would send cards to the wrong doors.
    QCOMPARE(lenAryRoom, 0);
}

// Modes: 1 by building-room number, 2 by lock number, 3 the first room of a building, 4 the first
// room of a floor (building and floor as six digits), 5 the card count. When no room is found a
// lookup gives -1, with a box except in the Reports menu. A malformed key or another mode gives -2
// with E0020.
void TestRooms::findsRooms_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("menu");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("text");
    QTest::newRow("room number") << 1 << "1-204" << "" << 2 << "" << "";
    // The registry holds "101a", so the lookup compares letter case.
    QTest::newRow("room number, letter case counts")
        << 1 << "2-101A" << "" << -1 << "E0021" << Common.errBldRoomNo + "\n2-101A";
    QTest::newRow("lock number") << 2 << "001002003" << "" << 1 << "" << "";
    QTest::newRow("lock number of no room")
        << 2 << "009009009" << "" << -1 << "E0022" << "No room has this lock number.\n009009009";
    QTest::newRow("lock number of no room, in the reports") << 2 << "009009009" << "Reports" << -1 << "" << "";
    // A lock number must be nine characters long. The five here give -2, although the box text is
    // the one for no such room.
    QTest::newRow("lock number of 5 characters")
        << 2 << "00100" << "" << -2 << "E0020" << "No room has this lock number.\n00100";
    QTest::newRow("mode 6") << 6 << "1-101" << "" << -2 << "E0020" << "Error on call GetPointerOfAryRoom\nii: 6\nss: 1-101";
    QTest::newRow("mode 0") << 0 << "1-101" << "" << -2 << "E0020" << "Error on call GetPointerOfAryRoom\nii: 0\nss: 1-101";
    QTest::newRow("building: its first room") << 3 << "2" << "" << 3 << "" << "";
    // The box for a building without rooms adds curBldNoName, which the test sets to "5,Annex".
    QTest::newRow("building without rooms")
        << 3 << "5" << "" << -1 << "N9034" << Common.msgAddRoom + "\n5,Annex";
    QTest::newRow("floor: its first room") << 4 << "001002" << "" << 1 << "" << "";
    // A floor without rooms gives -1 but shows no box.
    QTest::newRow("floor without rooms") << 4 << "001009" << "" << -1 << "" << "";
    QTest::newRow("card count") << 5 << "1-203" << "" << 2 << "" << "";
    // A missing room has a card count of 0 instead of an error.
    QTest::newRow("card count of no room") << 5 << "1-999" << "" << 0 << "" << "";
}

void TestRooms::findsRooms()
{
    QFETCH(int, mode);
    QFETCH(QString, key);
    QFETCH(QString, menu);
    QFETCH(int, result);
    QFETCH(QString, caption);
    QFETCH(QString, text);
    setRegistry();
    // The menu decides whether a missing lock number is shown; "Reports" keeps it quiet.
    curMenu = menu;
    curBldNoName = "5,Annex";
    ScriptedPort &port = m_world->port;
    QCOMPARE(GetPointerOfAryRoom(mode, key), result);
    // An empty caption in the data means no box may appear at all.
    QCOMPARE(port.captions(), caption.isEmpty() ? QStringList() : QStringList{caption});
    if (!caption.isEmpty())
        QCOMPARE(port.boxes()[0].text, text);
}

// The code is four hexadecimal bytes: the first is ignored, then index, floor and building. So
// "80030201" is lock 001002003, which is "1-203". Any failure gives "Error: " followed by the
// code.
void TestRooms::namesTheRoomOfALockAddress_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("room");
    QTest::addColumn<QStringList>("captions");
    QTest::newRow("index 3, floor 2, building 1") << "80030201" << "" << "1-203" << QStringList{};
    QTest::newRow("the first byte does not matter") << "FF030201" << "" << "1-203" << QStringList{};
    // Index 9 on floor 2 of building 1 is lock 001002009, which no entry has.
    QTest::newRow("no such lock") << "00090201" << "" << "Error: 00090201" << QStringList{"E0022"};
    QTest::newRow("no such lock, in the reports") << "00090201" << "Reports" << "Error: 00090201" << QStringList{};
    // A code that is not hexadecimal, or is too short, is named as an error but shows no box.
    QTest::newRow("not hexadecimal") << "00G30201" << "" << "Error: 00G30201" << QStringList{};
    QTest::newRow("too short") << "030201" << "" << "Error: 030201" << QStringList{};
}

void TestRooms::namesTheRoomOfALockAddress()
{
    QFETCH(QString, code);
    QFETCH(QString, menu);
    QFETCH(QString, room);
    QFETCH(QStringList, captions);
    setRegistry();
    curMenu = menu;
    ScriptedPort &port = m_world->port;
    QCOMPARE(BldRoomNoOfLockAddress(code), room);
    QCOMPARE(port.captions(), captions);
    if (!captions.isEmpty())
        QCOMPARE(port.boxes()[0].text, QString("No room has this lock number.\n001002009"));
}

void TestRooms::savesTheRoomState()
{
    QFETCH(Engine, engine);
    if (SkipWithoutServer(engine))
        return;
    QVERIFY(m_world->deliverDatabase(engine));
    QVERIFY(addRoom(1, 1, 1, "101"));
    QVERIFY(addRoom(1, 1, 2, "102"));
    ScriptedPort &port = m_world->port;
    LoadAryRoom();
    // A copy of the second room, changed and then passed with its index 1.
    TRoomInfo room = aryRoom[1];
    room.Status = Common.RoomStatus_OC_WalkIn;
    room.Dai = 8;
    room.CardCount = 2;
    room.BeiZhu = "late arrival";
    room.ReservCkIn = QDateTime(QDate(2025, 3, 1), QTime(14, 0));
    room.FirstCkOut = DateTimeZero();
    // Only the state columns are written.
    room.Price = Currency::fromWhole(1);
    // On success no box appears, and the registry entry at the index becomes the passed room, its
    // changed price included.
    QVERIFY(SaveRoomState(room, 1));
    QVERIFY(port.boxes().isEmpty());
    QCOMPARE(aryRoom[1].CardCount, 2);
    QCOMPARE(aryRoom[1].Price, Currency::fromWhole(1));
    // The zero is written as that date-time, not as an empty column.
    QCOMPARE(SqlScalar("SELECT COUNT(*) FROM RoomInfo WHERE FirstCkOut IS NULL AND RomID = 2").toInt(), 0);
    // Reloading shows what the database really holds: the state columns changed, while the price
    // is still the 288.5 that addRoom wrote.
    LoadAryRoom();
    const TRoomInfo &saved = aryRoom[1];
    QCOMPARE(saved.Status, Common.RoomStatus_OC_WalkIn);
    QCOMPARE(saved.Dai, 8);
    QCOMPARE(saved.CardCount, 2);
    QCOMPARE(saved.BeiZhu, QString("late arrival"));
    QCOMPARE(saved.ReservCkIn, room.ReservCkIn);
    QCOMPARE(saved.FirstCkOut, DateTimeZero());
    QCOMPARE(saved.Price, Currency::parse("288.5").value());
    // The other room's row is left as it was.
    QCOMPARE(aryRoom[0].CardCount, 0);
}

void TestRooms::keepsTheRegistryWhenTheSaveFails()
{
    QFETCH(Engine, engine);
    if (SkipWithoutServer(engine))
        return;
    QVERIFY(m_world->deliverDatabase(engine));
    QVERIFY(addRoom(1, 2, 3, "203"));
    ScriptedPort &port = m_world->port;
    LoadAryRoom();
    // With the table gone the update fails.
    QVERIFY(SqlExec("DROP TABLE RoomInfo"));
    TRoomInfo room = aryRoom[0];
    room.Status = "Guest";
    room.Dai = 9;
    room.CardCount = 1;
    room.FirstCkOut = QDateTime(QDate(2025, 3, 2), QTime(12, 0));
    QVERIFY(!SaveRoomState(room, 0));
    // The failure is shown in one E0025 box, and SaveRoomState returns false.
    QCOMPARE(port.captions(), QStringList{"E0025"});
    const QString text = port.boxes()[0].text;
    QVERIFY(text.startsWith("Update RoomInfo Failure\n"));
    // The message lists the room's lock number and each state value it tried to write.
    QVERIFY(text.endsWith("\nLockNo: 001002003\nStatus: Guest\nDai: 9\nCardCount: 1\nFirstCkOut: 2025-03-02 12:00:00"));
    // The registry entry keeps its old status and card count: it changes only after a successful
    // write.
    QCOMPARE(aryRoom[0].Status, QString("Vacant"));
    QCOMPARE(aryRoom[0].CardCount, 0);
}

void TestRooms::listsBuildingsAndFloors()
{
    QFETCH(Engine, engine);
    if (SkipWithoutServer(engine))
        return;
    QVERIFY(m_world->deliverDatabase(engine));
    // Building 7 is inserted before building 2.
    QVERIFY(SqlExec("INSERT INTO BuildingInfo VALUES (7, 'Garden')"));
    QVERIFY(SqlExec("INSERT INTO BuildingInfo VALUES (2, 'Main')"));
    QVERIFY(addRoom(2, 10, 1, "1001"));
    QVERIFY(addRoom(2, 2, 1, "201"));
    QVERIFY(addRoom(2, 2, 2, "202"));
    QVERIFY(addRoom(7, 1, 1, "101"));
    ScriptedPort &port = m_world->port;
    QStringList buildings{"(all)"};
    // Names are appended after what the list already holds, in building number order, and aryBldNo
    // gets the matching numbers.
    LoadBuildings(buildings);
    QCOMPARE(buildings, (QStringList{"(all)", "Main", "Garden"}));
    QCOMPARE(aryBldNo, (QList<int>{2, 7}));
    QStringList floors;
    // Floors of building 2 in number order, each once: floor 2 has two rooms but appears once, and
    // 10 comes after 2.
    LoadFloors(2, floors);
    QCOMPARE(floors, (QStringList{"2", "10"}));
    QVERIFY(port.boxes().isEmpty());
}

void TestRooms::setsAndReadsBits_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("n");
    QTest::addColumn<bool>("on");
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("bitBefore");
    // 156 is 10011100 in binary: bit 2 is set and bit 0 is clear. Clearing bit 2 gives 152,
    // setting bit 0 gives 157.
    QTest::newRow("156, bit 2 off") << 156 << 2 << false << 152 << true;
    QTest::newRow("156, bit 0 on") << 156 << 0 << true << 157 << false;
    QTest::newRow("156, bit 2 on: already set") << 156 << 2 << true << 156 << true;
    QTest::newRow("156, bit 0 off: already clear") << 156 << 0 << false << 156 << false;
    // Bit 7 alone is 128. Clearing bit 1 of 255 gives 253.
    QTest::newRow("0, bit 7 on") << 0 << 7 << true << 128 << false;
    QTest::newRow("255, bit 1 off") << 255 << 1 << false << 253 << true;
    // An n outside 0..7 reads bit 0 but changes bit 1; the change looks at
    // bit 1 itself, so 1 never becomes -1.
    QTest::newRow("1, bit 9 off") << 1 << 9 << false << 1 << true;
    // With n = 9 the change lands on bit 1, so 1 becomes 3.
    QTest::newRow("1, bit 9 on") << 1 << 9 << true << 3 << true;
}

void TestRooms::setsAndReadsBits()
{
    QFETCH(int, value);
    QFETCH(int, n);
    QFETCH(bool, on);
    QFETCH(int, result);
    QFETCH(bool, bitBefore);
    // GetBit is checked on the value before SetBit, giving the bit as it was.
    QCOMPARE(GetBit(value, n), bitBefore);
    QCOMPARE(SetBit(value, n, on), result);
}

// A main function with a core application only, since these tests open no windows.
QTEST_GUILESS_MAIN(TestRooms)
#include "tst_rooms.moc"
