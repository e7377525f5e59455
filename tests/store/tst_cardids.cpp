#include "store/cardids.h"
#include "support/testworld.h"

#include <QSet>
#include <QSqlQuery>
#include <QTest>

#include <atomic>
#include <mutex>

// A card ID is the kind, a counter of 16 and the minute: desks sharing one
// database must never give two cards one ID.
class TestCardIds : public QObject {
    Q_OBJECT
private slots:
    void init() { m_world.emplace(); }
    void cleanup() { m_world.reset(); }

    void takesTheFirstFreeId_data();
    void takesTheFirstFreeId();
    void desksReservingAtOnceTakeDistinctIds();

private:
    std::optional<TestWorld> m_world;
};

namespace {

const QDateTime kMinute(QDate(2026, 12, 10), QTime(10, 0));

PendingCard guestCard(int lastCounter)
{
    PendingCard card;
    card.kind = 6;
    card.issue = kMinute;
    card.lockNo = "001002003";
    card.end = QDateTime(QDate(2026, 12, 11), QTime(12, 0, 59));
    card.holder = "Anna";
    card.gongHao = "007";
    card.status = "pending";
    card.counter = lastCounter;
    return card;
}

bool registerId(const QString &cardId)
{
    return SqlExec("INSERT INTO CardInfo VALUES ((SELECT COALESCE(MAX(ID),0)+1 FROM CardInfo), '6600000000000000AA"
                   + cardId + "FFFFFF', 'earlier', '', '', '')");
}

} // namespace

void TestCardIds::takesTheFirstFreeId_data()
{
    AddEngineColumn();
    QTest::addColumn<int>("lastCounter");
    QTest::addColumn<QList<int>>("registered"); // counters of guest card IDs of the minute already registered
    QTest::addColumn<int>("counter");           // the counter reserved; -1: the minute is full
    for (const Engine engine : {Engine::SQLite, Engine::PostgreSQL}) {
        const QString on = engine == Engine::SQLite ? " (sqlite)" : " (postgresql)";
        QTest::newRow(qPrintable("next counter" + on)) << engine << 4 << QList<int>{} << 5;
        QTest::newRow(qPrintable("next two registered" + on)) << engine << 4 << QList<int>{5, 6} << 7;
        QTest::newRow(qPrintable("wraps from 15 to 0" + on)) << engine << 15 << QList<int>{} << 0;
        QTest::newRow(qPrintable("only an earlier one free" + on))
            << engine << 4 << QList<int>{0, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15} << 3;
        QList<int> all;
        for (int counter = 0; counter < kCardCounters; ++counter)
            all.append(counter);
        QTest::newRow(qPrintable("minute full" + on)) << engine << 4 << all << -1;
    }
}

void TestCardIds::takesTheFirstFreeId()
{
    QFETCH(Engine, engine);
    QFETCH(int, lastCounter);
    QFETCH(QList<int>, registered);
    QFETCH(int, counter);
    if (SkipWithoutServer(engine))
        return;
    QVERIFY(m_world->deliverDatabase(engine));
    for (int taken : registered)
        QVERIFY(registerId(CardIdOf(6, taken, kMinute)));
    // The same counters of another kind and of the next minute are other IDs.
    QVERIFY(registerId(CardIdOf(11, 5, kMinute)));
    QVERIFY(registerId(CardIdOf(6, 5, kMinute.addSecs(60))));
    const int rowsBefore = SqlScalar("SELECT COUNT(*) FROM CardInfo").toInt();

    PendingCard card = guestCard(lastCounter);
    QString error;
    const Reservation reservation = ReserveCardId(Db(), &card, &error);
    if (counter < 0) {
        QCOMPARE(reservation, Reservation::MinuteFull);
        QCOMPARE(SqlScalar("SELECT COUNT(*) FROM CardInfo").toInt(), rowsBefore);
        return;
    }
    QVERIFY2(reservation == Reservation::Reserved, qPrintable(error));
    QCOMPARE(card.counter, counter);
    QCOMPARE(card.cardId, CardIdOf(6, counter, kMinute));
    QCOMPARE(card.registerId, rowsBefore + 1);
    // The pending row names the card's room, ID and end, and is never taken for a written card.
    QCOMPARE(card.cardData, "--000000" + QString("00030201") + "00" + card.cardId + EncodeCardTime(card.end));
    QVERIFY(IsPendingCardData(card.cardData));
    QSqlQuery row(Db());
    QVERIFY(row.exec(QString("SELECT CardData, Holder, GongHao, Status FROM CardInfo WHERE ID=%1").arg(card.registerId)));
    QVERIFY(row.next());
    QCOMPARE(row.value(0).toString(), card.cardData);
    QCOMPARE(row.value(1).toString(), QString("Anna"));
    QCOMPARE(row.value(2).toString(), QString("007"));
    QCOMPARE(row.value(3).toString(), QString("pending"));
}

// Eight desks, each on its own connection and started with the same counter
// (the same second of the clock), reserve IDs of one minute at once: every ID
// once, until the minute's 16 are gone.
void TestCardIds::desksReservingAtOnceTakeDistinctIds()
{
    if (SkipWithoutServer(Engine::PostgreSQL))
        return;
    QVERIFY(m_world->deliverDatabase(Engine::PostgreSQL));
    constexpr int kDesks = 8;
    constexpr int kCardsEach = 3; // 24 tries for 16 IDs
    std::mutex guard;
    QStringList reserved;
    std::atomic<int> full{0};
    std::atomic<int> failures{0};
    const int unconnected = OnServerDesksAtOnce(kDesks, [&](int, QSqlDatabase db) {
        QString error;
        int counter = 9;
        for (int card = 0; card < kCardsEach; ++card) {
            PendingCard pending = guestCard(counter);
            switch (ReserveCardId(db, &pending, &error)) {
            case Reservation::Reserved: {
                counter = pending.counter;
                const std::lock_guard<std::mutex> lock(guard);
                reserved.append(pending.cardId);
                break;
            }
            case Reservation::MinuteFull: ++full; break;
            case Reservation::Failed: ++failures; break;
            }
        }
    });
    QCOMPARE(unconnected, 0);
    QCOMPARE(failures.load(), 0);
    QCOMPARE(reserved.size(), kCardCounters);
    QCOMPARE(QSet<QString>(reserved.cbegin(), reserved.cend()).size(), kCardCounters);
    QCOMPARE(full.load(), kDesks * kCardsEach - kCardCounters);
    QCOMPARE(SqlScalar("SELECT COUNT(DISTINCT Mid(CardData,19,8)) FROM CardInfo").toInt(), kCardCounters);
}

QTEST_GUILESS_MAIN(TestCardIds)
#include "tst_cardids.moc"
