/*
 * Tests how BuildReport turns CardInfo, GuestInfo and open-record rows into the Cards, Guests and
 * Open report tables, and how DeleteMarkedRows removes marked card rows after a confirmation box.
 * Each test runs once per database engine from the global data. init delivers a fresh database
 * with the clock fixed at kNow and one room, 1-101. When the engine's server is missing it skips
 * and leaves m_world empty, so each test body returns at once. Card data strings are built by
 * packed and cardData, so each case states its room, kind and times directly.
 */
#include "core/settings.h"
#include "core/sharedtexts.h"
#include "core/state.h"
#include "operations/reports/reportdelete.h"
#include "operations/reports/reportrows.h"
#include "operations/reports/reportstexts.h"
#include "store/cardids.h"
#include "store/cardregister.h"
#include "store/rooms.h"
#include "support/roomrows.h"
#include "support/testworld.h"

#include <QSqlQuery>
#include <QTest>

// The rows of the three reports as the screen and the admin tool get them,
// their filters, and the deletion of marked rows.
class TestReportRows : public QObject {
    Q_OBJECT
private slots:
    // The global engine column makes every test below run once per engine row, which init reads
    // back with QFETCH_GLOBAL.
    void initTestCase_data() { AddEngineColumn(); AddEngineRows(); }
    void init();
    void cleanup() { m_world.reset(); }
    void cardsReport_data();
    void cardsReport();
    void defaultFiltersForGuestCards();
    void deletesMarkedCards();
    void guestsReport_data();
    void guestsReport();
    void openReport();
    void openReportNamesTheLock_data();
    void openReportNamesTheLock();
    void emptyReport();

private:
    // Empty when init skipped the engine; each test checks it first and returns without asserting
    // anything.
    std::optional<TestWorld> m_world;
    // Report texts read in init, passed to every DefaultReportFilters, BuildReport and
    // DeleteMarkedRows call.
    ReportsTexts m_texts;
};

namespace {

// The fixed now of every test: the clock is set to it, stays span a day either side of it and card
// times are packed relative to it.
const QDateTime kNow(QDate(2026, 12, 10), QTime(10, 0));

// Six hexadecimal digits of a packed card time.
QString packed(const QDateTime &t)
{
    // Fields are packed as the year minus 2014 from bit 20, the month from bit 16, the day from
    // bit 11, the hour from bit 6 and the minute in the low bits. For kNow: 12<<20 | 12<<16 |
    // 10<<11 | 10<<6 | 0 = 0xCC5280, written as CC5280.
    const int value = ((t.date().year() - 2014) << 20) | (t.date().month() << 16) | (t.date().day() << 11) |
                      (t.time().hour() << 6) | t.time().minute();
    return QStringLiteral("%1").arg(value, 6, 16, QLatin1Char('0')).toUpper();
}

// Card data: the lock address (flags, room index, floor, building), the kind
// and counter digits, the issue and end times.
QString cardData(int kind, int romId, int floor, int building, const QString &issue, const QString &end)
{
    // The result has 32 characters when kind is below 16: eight fixed characters, the address at
    // 8-15, two zeros, the kind digit at 18, a counter digit 1 at 19, the issue time at 20-25 and
    // the end time at 26-31. cardData(6, 9, 9, 1, ...) has the address 00090901, which the
    // unknown-room case expects in its room cell.
    return QStringLiteral("11223344") +
           QStringLiteral("00%1%2%3").arg(romId, 2, 16, QLatin1Char('0')).arg(floor, 2, 16, QLatin1Char('0'))
               .arg(building, 2, 16, QLatin1Char('0')).toUpper() +
           QStringLiteral("00") + QString::number(kind, 16).toUpper() + QStringLiteral("1") + issue + end;
}

// Inserts one CardInfo row with the ID, card data, holder and operator code, leaving the last two
// columns empty; returns false when the insert fails, so callers wrap it in QVERIFY.
bool addCard(int id, const QString &data, const QString &holder = QString(), const QString &gongHao = QStringLiteral("007"))
{
    QSqlQuery insert(Db());
    insert.prepare(QStringLiteral("INSERT INTO CardInfo VALUES(:a,:b,:c,:d,'','')"));
    insert.bindValue(QStringLiteral(":a"), id);
    insert.bindValue(QStringLiteral(":b"), data);
    insert.bindValue(QStringLiteral(":c"), holder);
    insert.bindValue(QStringLiteral(":d"), gongHao);
    return insert.exec();
}

bool addStay(int id, const QString &room, const QString &flag, const QString &price)
{
    QSqlQuery insert(Db());
    // Thirteen columns; :f is bound once and fills two of them, which is why guestsReport expects
    // the same price cell in columns 10 and 11. The stay runs from a day before kNow to a day
    // after.
    insert.prepare(QStringLiteral("INSERT INTO GuestInfo VALUES(:a,:b,'Guest','','','',:c,:d,'61000001',:e,'',:f,:f)"));
    insert.bindValue(QStringLiteral(":a"), id);
    insert.bindValue(QStringLiteral(":b"), room);
    insert.bindValue(QStringLiteral(":c"), kNow.addDays(-1));
    insert.bindValue(QStringLiteral(":d"), kNow.addDays(1));
    insert.bindValue(QStringLiteral(":e"), flag);
    insert.bindValue(QStringLiteral(":f"), price);
    return insert.exec();
}

} // namespace

void TestReportRows::init()
{
    QFETCH_GLOBAL(Engine, engine);
    if (SkipWithoutServer(engine))
        return;
    // Reached only when the engine can run; the world gets a settable clock so that reports and
    // default filters see kNow.
    m_world.emplace(WorldOptions{.clock = true});
    QVERIFY(m_world->deliverDatabase(engine));
    m_world->clock->set(kNow);
    // Room 101 of building 1, which the reports show as 1-101; the room list is loaded only after
    // the row is added.
    QVERIFY(AddRoomRow(SampleRoom(1, 1, 1, QStringLiteral("101"))));
    QVERIFY(LoadAryRoom());
    curMenu = QStringLiteral("Reports");
    m_texts = ReadReportsTexts();
}

void TestReportRows::cardsReport_data()
{
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("room");
    QTest::addColumn<bool>("listed");
    QTest::addColumn<QString>("mark");
    QTest::addColumn<QString>("roomCell");

    // Today and three days on fall inside the default date range; thirty days back falls before
    // it, as the issued-before-the-range row shows.
    const QString today = packed(kNow);
    const QString later = packed(kNow.addDays(3));
    const QString longAgo = packed(kNow.addDays(-30));
    // A room that has gone is listed whatever the room and date filters say.
    QTest::newRow("guest card of an unknown room") << cardData(6, 9, 9, 1, longAgo, longAgo) << "zzz" << true << "x"
                                                   << "Error: 00090901";
    QTest::newRow("guest card of a known room") << cardData(6, 1, 1, 1, today, later) << "" << true << "" << "1-101";
    // The room filter matches part of the room cell: 1-2 does not occur in 1-101, while 3/F occurs
    // in 3/F @ 1 and @ 17 occurs in 3/F @ 17.
    QTest::newRow("room filter leaves another room out") << cardData(6, 1, 1, 1, today, later) << "1-2" << false << ""
                                                         << "";
    // A card that may have been written and was never recorded shows its room, issue and end.
    QTest::newRow("pending guest card") << PendingCardData(CardIdOf(6, 1, kNow), "001001001", kNow.addDays(3)) << ""
                                        << true << "" << "1-101";
    // A floor card's room cell is floor/F @ building and a building card's cell is the building
    // alone; neither uses the room index, which is passed as 0.
    QTest::newRow("floor card") << cardData(13, 0, 3, 1, today, later) << "3/F" << true << "" << "3/F @ 1";
    QTest::newRow("building card") << cardData(12, 0, 0, 1, today, later) << "" << true << "" << "1";
    // The building and the floor are whole bytes.
    QTest::newRow("building card of building 17") << cardData(12, 0, 0, 17, today, later) << "17" << true << ""
                                                  << "17";
    QTest::newRow("floor card of building 17") << cardData(13, 0, 3, 17, today, later) << "@ 17" << true << ""
                                               << "3/F @ 17";
    // The floor byte C8 is read whole, giving 200/F.
    QTest::newRow("floor 200") << cardData(13, 0, 200, 1, today, later) << "" << true << "" << "200/F @ 1";
    // An issue time of FFFFFF keeps a card out under the default filters, as does an issue time
    // thirty days before kNow.
    QTest::newRow("no issue time") << cardData(11, 0, 0, 0, QStringLiteral("FFFFFF"), later) << "" << false << ""
                                   << "";
    QTest::newRow("issued before the range") << cardData(11, 0, 0, 0, longAgo, later) << "" << false << "" << "";
}

void TestReportRows::cardsReport()
{
    if (!m_world)
        return;
    QFETCH(QString, data);
    QFETCH(QString, room);
    QFETCH(bool, listed);
    // Every case stores the card with ID 1 and holder Holder, so column 11 is always 1 and column
    // 5 holds Holder for a row of a known room.
    QVERIFY(addCard(1, data, QStringLiteral("Holder")));
    // Only the room filter changes per case; the date and type filters stay at their defaults for
    // kNow.
    ReportFilters filters = DefaultReportFilters(m_texts, kNow);
    filters.room = room;
    ReportTable table;
    QVERIFY(BuildReport(ReportKind::Cards, m_texts, filters, &table));
    // The Cards report has twelve headers whether or not a row is listed.
    QCOMPARE(table.headers.size(), 12);
    QCOMPARE(table.rows.size(), listed ? 1 : 0);
    if (!listed)
        return;
    const QStringList &row = table.rows.first();
    // Column 0 is the deletion mark, x only for a card whose room is unknown; column 2 is the room
    // cell.
    QTEST(row[0], "mark");
    QTEST(row[2], "roomCell");
    QCOMPARE(row[11], QStringLiteral("1"));
    // A row of a room that has gone carries only its kind, room and ID.
    QCOMPARE(row[5], row[0].isEmpty() ? QStringLiteral("Holder") : QString());
    if (row[0].isEmpty())
        QCOMPARE(row[10], data.mid(18, 8));
    // Building the report shows no message box, even for an unknown room.
    QVERIFY(m_world->port.boxes().isEmpty());
}

void TestReportRows::defaultFiltersForGuestCards()
{
    if (!m_world)
        return;
    // Five guest cards test the default date and type filters together; only cards 1 and 5 are
    // issued and end inside the range.
    const QString ends = packed(kNow.addDays(2));
    QVERIFY(addCard(1, cardData(6, 1, 1, 1, packed(kNow.addDays(-2)), ends)));
    QVERIFY(addCard(2, cardData(6, 1, 1, 1, packed(kNow.addDays(-8)), ends)));         // issued too early
    QVERIFY(addCard(3, cardData(6, 1, 1, 1, packed(kNow), packed(kNow.addDays(-8))))); // ended too early
    QVERIFY(addCard(4, cardData(11, 0, 0, 0, packed(kNow), ends)));                    // another kind
    // An end far in the future does not exclude a card; year 2029 packs as 15 in the top field.
    QVERIFY(addCard(5, cardData(6, 1, 1, 1, packed(kNow), packed(QDateTime(QDate(2029, 12, 31), QTime(23, 59))))));
    ReportFilters filters = DefaultReportFilters(m_texts, kNow);
    // Selects the kind used in cardData(6, ...), so card 4, of kind 11, is left out.
    filters.type = CardTypeNames[6];
    ReportTable table;
    QVERIFY(BuildReport(ReportKind::Cards, m_texts, filters, &table));
    QStringList ids;
    for (const QStringList &row : table.rows)
        ids.append(row.last());
    // Card 5 comes before card 1; it is both issued and ends later.
    QCOMPARE(ids, (QStringList{QStringLiteral("5"), QStringLiteral("1")}));
}

void TestReportRows::deletesMarkedCards()
{
    if (!m_world)
        return;
    // Card 1 names an unknown room, so its row is marked; card 2 belongs to room 1-101 and is
    // unmarked.
    QVERIFY(addCard(1, cardData(6, 9, 9, 1, packed(kNow), packed(kNow))));
    QVERIFY(addCard(2, cardData(6, 1, 1, 1, packed(kNow), packed(kNow.addDays(1)))));
    ReportTable table;
    QVERIFY(BuildReport(ReportKind::Cards, m_texts, DefaultReportFilters(m_texts, kNow), &table));
    QCOMPARE(table.rows.size(), 2);
    // The port answers the next confirmation box with Cancel, so DeleteMarkedRows returns false;
    // with Ok it then returns true.
    m_world->port.answer(BoxAnswer::Cancel);
    QVERIFY(!DeleteMarkedRows(m_texts, table));
    m_world->port.answer(BoxAnswer::Ok);
    QVERIFY(DeleteMarkedRows(m_texts, table));
    // Each run shows one N9057 confirmation, so Cancel is asked before anything is deleted; only
    // the marked card 1 goes.
    QCOMPARE(m_world->port.captions(), (QStringList{QStringLiteral("N9057"), QStringLiteral("N9057")}));
    QCOMPARE(SqlScalar(QStringLiteral("SELECT ID FROM CardInfo")).toInt(), 2);
    QCOMPARE(SqlScalar(QStringLiteral("SELECT COUNT(*) FROM CardInfo")).toInt(), 1);
}

void TestReportRows::guestsReport_data()
{
    QTest::addColumn<QString>("room");
    QTest::addColumn<QString>("flag");
    QTest::addColumn<QString>("price");
    QTest::addColumn<bool>("listed");
    QTest::addColumn<QString>("flagCell");
    QTest::addColumn<QString>("priceCell");

    // The filter stays 1-2 and matches by containment: 1-2, 1-20 and 11-205 contain it, 2-1 does
    // not.
    QTest::newRow("same room") << "1-2" << "WalkIn" << "288" << true << "Walk In" << "288";
    // The flags WalkIn and TeamIn are shown as report words and other flags as stored; a price of
    // 0 shows as an empty cell.
    QTest::newRow("longer room") << "1-20" << "TeamIn" << "0" << true << "Team" << "";
    QTest::newRow("room inside") << "11-205" << "[Reservation 12]" << "12.5" << true << "[Reservation 12]" << "12.5";
    QTest::newRow("other room") << "2-1" << "WalkIn" << "288" << false << "" << "";
}

void TestReportRows::guestsReport()
{
    if (!m_world)
        return;
    QFETCH(QString, room);
    QFETCH(QString, flag);
    QFETCH(QString, price);
    QFETCH(bool, listed);
    QVERIFY(addStay(1, room, flag, price));
    ReportFilters filters = DefaultReportFilters(m_texts, kNow);
    filters.room = QStringLiteral("1-2");
    ReportTable table;
    QVERIFY(BuildReport(ReportKind::Guests, m_texts, filters, &table));
    // The Guests report has fourteen headers.
    QCOMPARE(table.headers.size(), 14);
    QCOMPARE(table.rows.size(), listed ? 1 : 0);
    if (!listed)
        return;
    QCOMPARE(table.rows.first()[2], room);
    QTEST(table.rows.first()[5], "flagCell");
    QTEST(table.rows.first()[10], "priceCell");
    QTEST(table.rows.first()[11], "priceCell");
}

void TestReportRows::openReport()
{
    if (!m_world)
        return;
    // Characters 18-25 of this card are 61010000, so the open record whose data starts with those
    // eight characters gets holder Anna in its row.
    QVERIFY(addCard(1, QStringLiteral("000000000000000000" "61010000" "000000"), QStringLiteral("Anna")));
    const QDateTime zero = DateTimeZero();
    const QDateTime older(QDate(2026, 12, 1), QTime(8, 0));
    const QDateTime newer(QDate(2026, 12, 2), QTime(9, 30, 4));
    // System record 2 names room index 1, floor 1, building 1.
    QVERIFY(InsertRecordOpen(2, QStringLiteral("0001010100000000"), zero));
    // Records of kinds 1 and 2 carry the zero time, records of kind 0 real times; the record dated
    // 1899 shows an empty time cell, as the zero time does.
    QVERIFY(InsertRecordOpen(1, QStringLiteral("AAAAAAAAAAAAAAAA"), zero));
    QVERIFY(InsertRecordOpen(0, QStringLiteral("0000000012345600"), older));
    QVERIFY(InsertRecordOpen(0, QStringLiteral("61010000ABCDEF00"), newer));
    QVERIFY(InsertRecordOpen(0, QStringLiteral("FFFFFFFFFFFFFFFF"), QDateTime(QDate(1899, 12, 1), QTime(0, 0))));
    ReportTable table;
    // The Open report is built with default-constructed filters, not DefaultReportFilters.
    QVERIFY(BuildReport(ReportKind::Open, m_texts, ReportFilters(), &table));
    QCOMPARE(table.headers.size(), 7);
    // Kind-0 records come first, newest first, then system records 1 and 2. Column 1 is the first
    // eight data characters and column 6 the whole data; the guest-card record and both system
    // records carry *.
    const QList<QStringList> expected = {
        {"*", "61010000", "Anna", "2026-12-02 09:30:04", "Guest Card", "", "61010000ABCDEF00"},
        {"", "00000000", "", "2026-12-01 08:00:00", "Key Open", "", "0000000012345600"},
        {"", "FFFFFFFF", "", "", "", "", "FFFFFFFFFFFFFFFF"},
        {"*", "AAAAAAAA", "", "", "SYSTEM DATA  1", "", "AAAAAAAAAAAAAAAA"},
        {"*", "00010101", "", "", "SYSTEM DATA  2", "", "0001010100000000"},
    };
    QCOMPARE(table.rows, expected);
    // The lock number comes from characters 2-7 of system record 2, 010101, as three three-digit
    // fields; BuildReport also writes it into curRoom.LockNo.
    QCOMPARE(table.lockNo, QStringLiteral("001001001"));
    QCOMPARE(curRoom.LockNo, QStringLiteral("001001001"));
    QCOMPARE(table.roomName, QStringLiteral("1-101"));
}

void TestReportRows::openReportNamesTheLock_data()
{
    QTest::addColumn<QString>("address"); // characters 3-8 of system record 2
    QTest::addColumn<QString>("lockNo");
    QTest::addColumn<QString>("roomName");
    // The address bytes are room index, floor and building in hex. The lock number writes them in
    // reverse order as three decimal digits each, so 0201FA gives 250 001 002 and 010110 gives 016
    // 001 001.
    QTest::newRow("building 1") << "010101" << "001001001" << "1-101";
    QTest::newRow("building 16") << "010110" << "016001001" << "16-101";
    QTest::newRow("building 250") << "0201FA" << "250001002" << "250-102";
    // A lock with no matching room still fills lockNo but leaves roomName empty.
    QTest::newRow("no room of that lock") << "010103" << "003001001" << "";
}

void TestReportRows::openReportNamesTheLock()
{
    if (!m_world)
        return;
    QFETCH(QString, address);
    // Rooms 16-101 and 250-102 are added beside 1-101 from init and loaded again, so the lock
    // number can be matched to a name.
    QVERIFY(AddRoomRow(SampleRoom(16, 1, 1, QStringLiteral("101"))));
    QVERIFY(AddRoomRow(SampleRoom(250, 1, 2, QStringLiteral("102"))));
    QVERIFY(LoadAryRoom());
    QVERIFY(InsertRecordOpen(2, QStringLiteral("00") + address + QStringLiteral("00000000"), DateTimeZero()));
    ReportTable table;
    QVERIFY(BuildReport(ReportKind::Open, m_texts, ReportFilters(), &table));
    QTEST(table.lockNo, "lockNo");
    QTEST(table.roomName, "roomName");
}

void TestReportRows::emptyReport()
{
    if (!m_world)
        return;
    // On an empty database, all three kinds still succeed and return headers but no rows.
    for (const ReportKind kind : {ReportKind::Cards, ReportKind::Guests, ReportKind::Open}) {
        ReportTable table;
        QVERIFY(BuildReport(kind, m_texts, DefaultReportFilters(m_texts, kNow), &table));
        QVERIFY(table.rows.isEmpty());
        QVERIFY(!table.headers.isEmpty());
    }
}

QTEST_GUILESS_MAIN(TestReportRows)
#include "tst_reportrows.moc"
