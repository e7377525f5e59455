/*
 * Tests numbering new rows as the largest ID plus one when several desks share a database.
 * ReadNextId returns that number, and InsertWithNextId runs a prepared insert with it; when
 * another desk has already stored a row under that ID, it takes the next one and reports it back
 * through id. A second connection named kDeskA is desk A, while inserts on the default connection
 * are desk B. The last test runs four desks on their own threads and connections.
 */
#include "core/settings.h"
#include "core/state.h"
#include "store/cardregister.h"
#include "store/guests.h"
#include "store/nextid.h"
#include "support/desksatonce.h"
#include "support/testworld.h"

#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

// Two desks on one database both number their next row "largest ID plus 1".
class TestNextId : public QObject {
    Q_OBJECT
private slots:
    void init() { m_world.emplace(); }
    // Closes desk A's connection before the world is reset.
    void cleanup();

    void aDeskThatLostItsNumberTakesTheNext_data();
    void aDeskThatLostItsNumberTakesTheNext();
    void otherFailuresAreNotRetried_data() { AddEngineColumn(); AddEngineRows(); }
    void otherFailuresAreNotRetried();
    void desksInsertingAtOnceKeepEveryRow();

private:
    std::optional<TestWorld> m_world;
};

namespace {

// The query both ReadNextId and InsertWithNextId run to find the largest ID.
const QString kLargestCardId = "SELECT MAX(ID) as MaxID FROM CardInfo";
const QString kDeskA = "desk-a";

// The card register insert of another desk, on its own connection.
void prepareCardInsert(QSqlQuery &insert, const QString &holder)
{
    // ID is left unbound: InsertWithNextId binds it.
    insert.prepare("INSERT INTO CardInfo VALUES(:ID,:CardData,:Holder,:Operator,:BeiZhu,:Status)");
    insert.bindValue(":CardData", "60000000000000000000000000000000");
    insert.bindValue(":Holder", holder);
    insert.bindValue(":Operator", "0001");
    insert.bindValue(":BeiZhu", QString());
    insert.bindValue(":Status", QString());
}

} // namespace

void TestNextId::cleanup()
{
    CloseDatabase(kDeskA);
    m_world.reset();
}

void TestNextId::aDeskThatLostItsNumberTakesTheNext_data()
{
    AddEngineColumn();
    QTest::addColumn<QString>("table");
    for (const Engine engine : {Engine::SQLite, Engine::PostgreSQL}) {
        const QString on = engine == Engine::SQLite ? " (sqlite)" : " (postgresql)";
        QTest::newRow(qPrintable("card register" + on)) << engine << "CardInfo";
        QTest::newRow(qPrintable("guest register" + on)) << engine << "GuestInfo";
    }
}

void TestNextId::aDeskThatLostItsNumberTakesTheNext()
{
    QFETCH(Engine, engine);
    QFETCH(QString, table);
    if (SkipWithoutServer(engine))
        return;
    QVERIFY(m_world->deliverDatabase(engine));
    QString error;
    QVERIFY2(OpenAnotherConnection(engine, kDeskA, &error), qPrintable(error));
    QSqlDatabase deskA = QSqlDatabase::database(kDeskA, false);
    const QString largest = "SELECT MAX(ID) as MaxID FROM " + table;

    int id = ReadNextId(deskA, largest, &error);
    // 1 on the empty table.
    QCOMPARE(id, 1);
    // Desk B stores its row between desk A's read and insert.
    ScriptedPort &port = m_world->port;
    // Desk B's insert takes ID 1 before desk A inserts.
    if (table == "CardInfo")
        QVERIFY(InsertCardInfo());
    else
        QVERIFY(InsertGuestInfo());
    QSqlQuery insert(deskA);
    insert.prepare("INSERT INTO " + table + " (ID) VALUES (:ID)");
    // ID 1 is now taken, so the insert retries with 2 and reports it through id.
    QVERIFY2(InsertWithNextId(deskA, largest, insert, &id, &error), qPrintable(error));
    QCOMPARE(id, 2);
    QVERIFY(port.boxes().isEmpty());
    QCOMPARE(SqlScalar("SELECT COUNT(*) FROM " + table).toInt(), 2);
}

void TestNextId::otherFailuresAreNotRetried()
{
    QFETCH(Engine, engine);
    if (SkipWithoutServer(engine))
        return;
    QVERIFY(m_world->deliverDatabase(engine));
    QSqlDatabase db = Db();
    QString error;
    int id = ReadNextId(db, kLargestCardId, &error);
    QSqlQuery insert(db);
    insert.prepare("INSERT INTO CardInfo (ID, CardData) VALUES (:ID, :a)");
    insert.bindValue(":a", "x");
    QVERIFY(SqlExec("DROP TABLE CardInfo"));
    // A missing table is not a taken number: no retry, id stays 1 and the error is filled.
    QVERIFY(!InsertWithNextId(db, kLargestCardId, insert, &id, &error));
    QCOMPARE(id, 1);
    QVERIFY(!error.isEmpty());
}

// Every desk its own connection and thread; every row must arrive under its
// own number.
void TestNextId::desksInsertingAtOnceKeepEveryRow()
{
    if (SkipWithoutServer(Engine::PostgreSQL))
        return;
    QVERIFY(m_world->deliverDatabase(Engine::PostgreSQL));
    constexpr int kDesks = 4;
    constexpr int kRowsEach = 25;
    const int failures = RunDesksAtOnce(Engine::PostgreSQL, kDesks, kRowsEach, [](QSqlDatabase &db, int desk, int row) {
        QSqlQuery insert(db);
        prepareCardInsert(insert, QStringLiteral("desk %1 row %2").arg(desk).arg(row));
        QString error;
        int id = ReadNextId(db, kLargestCardId, &error);
        // A failed read gives no usable number, so the row counts as a failure.
        return id >= 1 && InsertWithNextId(db, kLargestCardId, insert, &id, &error);
    });
    QCOMPARE(failures, 0);
    QCOMPARE(SqlScalar("SELECT COUNT(*) FROM CardInfo").toInt(), kDesks * kRowsEach);
    // Each holder text is distinct, so 100 distinct holders means no row replaced another.
    QCOMPARE(SqlScalar("SELECT COUNT(DISTINCT Holder) FROM CardInfo").toInt(), kDesks * kRowsEach);
    // The largest ID equals the row count, 4 × 25 = 100.
    QCOMPARE(SqlScalar("SELECT MAX(ID) FROM CardInfo").toInt(), kDesks * kRowsEach);
}

QTEST_GUILESS_MAIN(TestNextId)
#include "tst_nextid.moc"
