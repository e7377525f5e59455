/*
 * Tests the operator journal: AppendJournal adds a row inside the caller's transaction,
 * VerifyJournal walks the rows and names the first one that breaks the chain, and
 * AddOperatorJournal creates the table in a database without it. The helpers append numbered
 * entries, each in its own Transaction, and turn a VerifyJournal error into the finding text. The
 * tamper cases append four rows, change them with plain SQL and check how the finding begins. The
 * concurrent case appends from several server connections at once and checks the chain still
 * verifies.
 */
#include "core/records.h"
#include "store/journal.h"
#include "store/migration.h"
#include "store/transaction.h"
#include "support/testdatabase.h"
#include "support/testworld.h"

#include <QSqlQuery>
#include <QTest>

#include <atomic>

// The operator journal's hash chain: appended inside the operation's
// transaction, and broken by any row changed, inserted or removed with SQL.
class TestJournal : public QObject {
    Q_OBJECT
private slots:
    void init() { m_world.emplace(); }
    void cleanup() { m_world.reset(); }

    void appendsAChainWithoutGaps_data() { AddEngineColumn(); AddEngineRows(); }
    void appendsAChainWithoutGaps();
    void aRolledBackOperationLeavesNoRow_data() { AddEngineColumn(); AddEngineRows(); }
    void aRolledBackOperationLeavesNoRow();
    void verifyNamesTheFirstRowTamperedWith_data();
    void verifyNamesTheFirstRowTamperedWith();
    void anOlderDatabaseGainsTheJournal_data() { AddEngineColumn(); AddEngineRows(); }
    void anOlderDatabaseGainsTheJournal();
    void desksAppendingAtOnceMakeOneChain();

private:
    std::optional<TestWorld> m_world;
};

namespace {

// Carries 678 milliseconds that storage drops: row n is expected at whole seconds 45 + n.
const QDateTime kTime(QDate(2026, 3, 14), QTime(3, 12, 45, 678));

// Room, card and detail differ by n, so each row hashes differently.
JournalEntry entry(int n)
{
    return {QStringLiteral("007"), QStringLiteral("desk-1"), QStringLiteral("console"), QStringLiteral("CheckIn"),
            QStringLiteral("1-10%1").arg(n), QStringLiteral("C%1").arg(n), QStringLiteral("row %1").arg(n)};
}

// Appends rows 1..count, each in a transaction of its own as an operation would.
bool appendRows(int count)
{
    for (int n = 1; n <= count; ++n) {
        Transaction transaction;
        QString error;
        // A failed begin or append skips the commit; a Transaction left without a commit keeps no
        // row, as aRolledBackOperationLeavesNoRow checks.
        if (!transaction.begin(&error) || !AppendJournal(Db(), entry(n), kTime.addSecs(n), &error)
            || !transaction.commit(&error)) {
            qWarning("%s", qPrintable(error));
            return false;
        }
    }
    return true;
}

JournalCheck verify()
{
    JournalCheck check;
    QString error;
    // A query error becomes the finding, so test failures print it through the same field.
    if (!VerifyJournal(Db(), &check, &error))
        check.finding = error;
    return check;
}

} // namespace

void TestJournal::appendsAChainWithoutGaps()
{
    QFETCH(Engine, engine);
    if (SkipWithoutServer(engine))
        return;
    QVERIFY(m_world->deliverDatabase(engine));
    QVERIFY(appendRows(3));
    QSqlQuery rows(Db());
    QVERIFY(rows.exec("SELECT ID, OpTime, Room, CardID FROM OperatorJournal ORDER BY ID"));
    for (int n = 1; n <= 3; ++n) {
        QVERIFY(rows.next());
        QCOMPARE(rows.value(0).toInt(), n);
        // Kept to the second, so that the hash reads the same from either engine.
        QCOMPARE(DateTimeFromSql(rows.value(1)), QDateTime(kTime.date(), QTime(3, 12, 45 + n)));
        QCOMPARE(rows.value(2).toString(), QStringLiteral("1-10%1").arg(n));
    }
    const JournalCheck check = verify();
    QVERIFY2(check.intact, qPrintable(check.finding));
    QCOMPARE(check.rows, 3);
}

void TestJournal::aRolledBackOperationLeavesNoRow()
{
    QFETCH(Engine, engine);
    if (SkipWithoutServer(engine))
        return;
    QVERIFY(m_world->deliverDatabase(engine));
    {
        Transaction transaction;
        QString error;
        QVERIFY(transaction.begin(&error));
        QVERIFY2(AppendJournal(Db(), entry(1), kTime, &error), qPrintable(error));
    }
    // The Transaction left scope without commit, so its row is gone.
    QCOMPARE(SqlScalar("SELECT COUNT(*) FROM OperatorJournal").toInt(), 0);
    QVERIFY(appendRows(1));
    // The next append after the rollback still numbers its row 1.
    QCOMPARE(SqlScalar("SELECT MAX(ID) FROM OperatorJournal").toInt(), 1);
    QVERIFY(verify().intact);
}

void TestJournal::verifyNamesTheFirstRowTamperedWith_data()
{
    AddEngineColumn();
    QTest::addColumn<QStringList>("statements");
    QTest::addColumn<QString>("finding");
    // Copies row 1 under a new ID, with operator and action changed, so the copied hash matches
    // nothing.
    const QString insertRow = "INSERT INTO OperatorJournal (ID, OpTime, Operator, Workstation, Program, Action, Room,"
                              " CardID, Detail, Hash) SELECT %1, OpTime, '001', Workstation, Program, 'CardIssued',"
                              " Room, CardID, Detail, Hash FROM OperatorJournal WHERE ID = 1";
    for (const Engine engine : {Engine::SQLite, Engine::PostgreSQL}) {
        const char *on = engine == Engine::SQLite ? "sqlite" : "postgresql";
        QTest::addRow("%s, a field changed", on)
            << engine << QStringList{"UPDATE OperatorJournal SET Operator = '001' WHERE ID = 3"} << "row 3 changed";
        QTest::addRow("%s, the time changed", on)
            << engine << QStringList{"UPDATE OperatorJournal SET OpTime = OpTime - INTERVAL '1 hour' WHERE ID = 2"}
            << "row 2 changed";
        QTest::addRow("%s, a row deleted", on)
            << engine << QStringList{"DELETE FROM OperatorJournal WHERE ID = 2"} << "row 2 removed";
        QTest::addRow("%s, the first row deleted", on)
            << engine << QStringList{"DELETE FROM OperatorJournal WHERE ID = 1"} << "row 1 removed";
        // IDs 3 and 4 move to 103 and 104, then to 4 and 5, freeing 3 for the copy: rows read 1,
        // 2, new 3, 4, 5.
        QTest::addRow("%s, a row inserted in between", on)
            << engine
            << QStringList{"UPDATE OperatorJournal SET ID = ID + 100 WHERE ID >= 3",
                           "UPDATE OperatorJournal SET ID = ID - 99 WHERE ID >= 100", insertRow.arg(3)}
            << "row 3 changed or inserted";
        QTest::addRow("%s, a row inserted at the end", on)
            << engine << QStringList{insertRow.arg(5)} << "row 5 changed or inserted";
        // After rows 1 to 4 the verifier expects row 5, so a row at 9 reads as row 5 removed.
        QTest::addRow("%s, a row inserted after a gap", on)
            << engine << QStringList{insertRow.arg(9)} << "row 5 removed";
        QTest::addRow("%s, a row inserted before the first", on)
            << engine << QStringList{insertRow.arg(0)} << "row 0 inserted";
    }
}

void TestJournal::verifyNamesTheFirstRowTamperedWith()
{
    QFETCH(Engine, engine);
    QFETCH(QStringList, statements);
    QFETCH(QString, finding);
    if (SkipWithoutServer(engine))
        return;
    QVERIFY(m_world->deliverDatabase(engine));
    QVERIFY(appendRows(4));
    // Taken by value so the replacement does not change the fetched list.
    for (QString statement : statements) {
        // SQLite has no intervals: its date-times are text.
        if (engine == Engine::SQLite)
            statement.replace("OpTime - INTERVAL '1 hour'", "'2026-03-14 02:12:47'");
        QVERIFY(SqlExec(statement));
    }
    const JournalCheck check = verify();
    QVERIFY(!check.intact);
    QVERIFY2(check.finding.startsWith(finding), qPrintable(check.finding));
}

void TestJournal::anOlderDatabaseGainsTheJournal()
{
    QFETCH(Engine, engine);
    if (SkipWithoutServer(engine))
        return;
    QVERIFY(m_world->deliverDatabase(engine));
    QVERIFY(SqlExec("DROP TABLE OperatorJournal"));
    QSqlDatabase db = Db();
    QString error;
    QVERIFY2(AddOperatorJournal(db, &error), qPrintable(error));
    // A second call on a database that already has the table must succeed too.
    QVERIFY2(AddOperatorJournal(db, &error), qPrintable(error));
    QVERIFY(appendRows(2));
    QCOMPARE(verify().rows, 2);
}

// Every desk its own connection and thread, appending in transactions of its
// own: the rows must make one chain, numbered without gaps.
void TestJournal::desksAppendingAtOnceMakeOneChain()
{
    if (SkipWithoutServer(Engine::PostgreSQL))
        return;
    QVERIFY(m_world->deliverDatabase(Engine::PostgreSQL));
    constexpr int kDesks = 4;
    constexpr int kRowsEach = 25;
    std::atomic<int> failures{0};
    // Returns the number of desks that could not connect; each desk's failures are counted under
    // the shared atomic.
    const int unconnected = OnServerDesksAtOnce(kDesks, [&failures](int desk, QSqlDatabase db) {
        for (int row = 0; row < kRowsEach; ++row) {
            JournalEntry e = entry(row);
            e.Workstation = QStringLiteral("desk-%1").arg(desk);
            QString error;
            // Each entry is its own transaction; any failure rolls back and counts.
            if (db.transaction() && AppendJournal(db, e, kTime, &error) && db.commit())
                continue;
            db.rollback();
            ++failures;
        }
    });
    QCOMPARE(unconnected, 0);
    QCOMPARE(failures.load(), 0);
    const JournalCheck check = verify();
    QVERIFY2(check.intact, qPrintable(check.finding));
    // 4 desks × 25 rows = 100 rows, all in one intact chain.
    QCOMPARE(check.rows, kDesks * kRowsEach);
}

QTEST_GUILESS_MAIN(TestJournal)
#include "tst_journal.moc"
