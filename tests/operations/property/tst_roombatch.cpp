/*
 * Tests the parser of room number ranges and the batch that inserts rooms from answers scripted
 * into the port. The inserted rooms are read back from RoomInfo as floor/index/second index/room
 * number strings. runBatch queues the floor and room answers of a row, then the fixed answers for
 * the remaining prompts, before calling InsertNewRooms for building 1. insertsRooms runs each row
 * on a fresh SQLite world. Only the rerun test covers both engines, and it shows that inserting
 * the same rooms twice reports each clash in its own box.
 */
#include "operations/property/numberrange.h"
#include "operations/property/roombatch.h"
#include "support/testworld.h"

#include <QSqlQuery>
#include <QTest>

class TestRoomBatch : public QObject {
    Q_OBJECT
private slots:
    void parsesNumberRanges_data();
    void parsesNumberRanges();
    void insertsRooms_data();
    void insertsRooms();
    void rerunningABatchReportsEveryRoom_data() { AddEngineColumn(); AddEngineRows(); }
    void rerunningABatchReportsEveryRoom();
};

namespace {

// Every batch inserts into this building, and roomsInDatabase reads only building 1.
const TBuildingInfo kBuilding{1, "Main"};

// "floor/index/second index/room number" of every room of building 1, in lock-number order.
QStringList roomsInDatabase()
{
    QSqlQuery query(Db());
    // Ordering by floor and then index makes the lists compare the same way whatever order the
    // batch inserted in.
    query.exec("SELECT FlrNo, RomID, RomID2, RoomNo FROM RoomInfo WHERE BldNo=1 ORDER BY FlrNo, RomID");
    QStringList rooms;
    while (query.next())
        rooms.append(QStringLiteral("%1/%2/%3/%4").arg(query.value(0).toInt()).arg(query.value(1).toInt())
                         .arg(query.value(2).toInt()).arg(query.value(3).toString()));
    return rooms;
}

void answerRest(ScriptedPort &port)
{
    // These are the answers to the prompts that follow the room numbers, in the order the batch
    // asks them. Every run queues them.
    for (const char *answer : {"Standard", "288", "0", "0", "3"})
        port.input(answer);
}

bool runBatch(ScriptedPort &port, const QStringList &answers)
{
    for (const QString &answer : answers)
        port.input(answer);
    answerRest(port);
    const RoomBatchPrompts prompts{"Insert Room(s)", "Hour Rate Start-up", " Hour Rate Price"};
    // The batch starts from an empty TRoomInfo, so only the scripted answers fill the rooms.
    return InsertNewRooms(ReadRoomsDefinationTexts(), prompts, kBuilding, TRoomInfo());
}

} // namespace

void TestRoomBatch::parsesNumberRanges_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    // Kind 1 is a single number, kind 2 a range, and 0 a refusal. first and last are compared only
    // when the text is not refused.
    QTest::newRow("single") << "208" << 1 << "208" << "208";
    QTest::newRow("range") << "101-1620" << 2 << "101" << "1620";
    QTest::newRow("leading dash") << "-1" << 0 << "" << "";
    QTest::newRow("trailing dash") << "1-" << 0 << "" << "";
    QTest::newRow("two dashes") << "1--3" << 0 << "" << "";
    QTest::newRow("letter") << "12a" << 0 << "" << "";
    // Eight digits is the longest number accepted, and nine digits are refused.
    QTest::newRow("nine digits") << "123456789" << 0 << "" << "";
    QTest::newRow("eight digits") << "12345678" << 1 << "12345678" << "12345678";
    // A range must rise, so descending ends and equal ends are both refused.
    QTest::newRow("descending") << "16-1" << 0 << "" << "";
    QTest::newRow("equal ends") << "5-5" << 0 << "" << "";
    QTest::newRow("blank inside") << "1 -2" << 0 << "" << "";
}

void TestRoomBatch::parsesNumberRanges()
{
    QFETCH(QString, text);
    QFETCH(int, kind);
    QFETCH(QString, first);
    QFETCH(QString, last);
    const NumberRange range = ParseNumberRange(text);
    QCOMPARE(range.kind, kind);
    if (kind != 0) {
        QCOMPARE(range.first, first);
        QCOMPARE(range.last, last);
    }
}

void TestRoomBatch::insertsRooms_data()
{
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QStringList>("rooms");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QString>("offeredIndex"); // the index a single room's third box offers

    QStringList tower;
    for (int floor = 1; floor <= 16; ++floor) {
        for (int index = 1; index <= 20; ++index)
            tower.append(QStringLiteral("%1/%2/%2/%1%3").arg(floor).arg(index).arg(index, 2, 10, QLatin1Char('0')));
    }
    QTest::newRow("floors 1-16, rooms 101-1620") << QStringList{"1-16", "101-1620"} << tower << QStringList{} << "";
    QTest::newRow("one floor run") << QStringList{"3", "301-310"}
                                   << QStringList{"3/1/1/301", "3/2/2/302", "3/3/3/303", "3/4/4/304", "3/5/5/305",
                                                  "3/6/6/306", "3/7/7/307", "3/8/8/308", "3/9/9/309", "3/10/10/310"}
                                   << QStringList{} << "";
    // Room numbers shorter than three digits get no floor prefix and keep the zero padding, so 5-9
    // on floor 3 gives rooms 05 to 09 with indexes 5 to 9.
    QTest::newRow("short first part: no prefix")
        << QStringList{"3", "5-9"} << QStringList{"3/5/5/05", "3/6/6/06", "3/7/7/07", "3/8/8/08", "3/9/9/09"}
        << QStringList{} << "";
    // Over several floors, the range's leading digit is replaced by each floor in turn, so 901-903
    // becomes 101-103, 201-203 and 301-303.
    QTest::newRow("floor run ignores the leading digit")
        << QStringList{"1-3", "901-903"}
        << QStringList{"1/1/1/101", "1/2/2/102", "1/3/3/103", "2/1/1/201", "2/2/2/202", "2/3/3/203",
                       "3/1/1/301", "3/2/2/302", "3/3/3/303"}
        << QStringList{} << "";
    // A single room adds a third prompt for the index. Here it offers 208, which is kept as the
    // index, while the second index is stored as 8.
    QTest::newRow("single room keeps its index") << QStringList{"2", "208", "208"} << QStringList{"2/208/8/208"}
                                                 << QStringList{} << "208";
    // An index over 250 is refused with N9010, and no room is stored.
    QTest::newRow("offered index over 250 refused") << QStringList{"12", "1260", "260"} << QStringList{}
                                                    << QStringList{"N9010"} << "260";
    // Room text that is not a number is still stored, with the given index and second index 0.
    QTest::newRow("room text that is no number") << QStringList{"2", "A12", "5"} << QStringList{"2/5/0/A12"}
                                                 << QStringList{} << "";
    // 101-201 on one floor is stored whole as the text of a single room.
    QTest::newRow("range with equal ends is one room") << QStringList{"2", "101-201", "1"}
                                                       << QStringList{"2/1/1/101-201"} << QStringList{} << "";
    // This range stores nothing and shows no box.
    QTest::newRow("empty index range") << QStringList{"2", "190-205"} << QStringList{} << QStringList{} << "";
    // Each bad floor text, including 251 and ranges reaching it, is refused with N9008 before any
    // room prompt.
    for (const char *floors : {"16-1", "1--3", "-1", "1-", "12a", "123456789", "5-5", "251", "0-251"})
        QTest::addRow("floors %s refused", floors) << QStringList{floors} << QStringList{} << QStringList{"N9008"} << "";
    // A single room or a non-number over several floors is refused with N9009.
    QTest::newRow("single room over several floors") << QStringList{"1-2", "305"} << QStringList{}
                                                     << QStringList{"N9009"} << "";
    QTest::newRow("no number over several floors") << QStringList{"1-2", "A12"} << QStringList{}
                                                   << QStringList{"N9009"} << "";
}

void TestRoomBatch::insertsRooms()
{
    QFETCH(QStringList, answers);
    QFETCH(QStringList, rooms);
    QFETCH(QStringList, captions);
    QFETCH(QString, offeredIndex);
    TestWorld world;
    QVERIFY(world.deliverDatabase(Engine::SQLite));
    ScriptedPort &port = world.port;
    runBatch(port, answers);
    QCOMPARE(port.captions(), captions);
    QCOMPARE(roomsInDatabase(), rooms);
    // Only rows with three answers reach the index prompt, whose offered text is the third entry
    // of offered().
    if (answers.size() == 3)
        QCOMPARE(port.offered().at(2), offeredIndex);
}

void TestRoomBatch::rerunningABatchReportsEveryRoom()
{
    QFETCH(Engine, engine);
    if (SkipWithoutServer(engine))
        return;
    TestWorld world;
    QVERIFY(world.deliverDatabase(engine));
    ScriptedPort &port = world.port;
    // The first run adds three rooms without a box. The second run shows one E0008 for each
    // clashing room and adds nothing.
    QVERIFY(runBatch(port, {"3", "301-303"}));
    QVERIFY(port.boxes().isEmpty());
    QVERIFY(runBatch(port, {"3", "301-303"}));
    QCOMPARE(port.captions(), (QStringList{"E0008", "E0008", "E0008"}));
    QVERIFY(port.boxes()[0].text.startsWith("Added guestrooms not successfully. Please check Index No.\n"
                                            "This room number or lock number exists already in the building.\n"));
    // Each clash box ends with the room's lock number, three digits each for building, floor and
    // index.
    QVERIFY(port.boxes()[0].text.endsWith("\n001003001"));
    QVERIFY(port.boxes()[2].text.endsWith("\n001003003"));
    QCOMPARE(roomsInDatabase().size(), 3);
}

QTEST_GUILESS_MAIN(TestRoomBatch)
#include "tst_roombatch.moc"
