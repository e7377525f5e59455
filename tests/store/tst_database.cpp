/*
 * Tests opening the database: the file build opening a delivered SQLite file or failing on a
 * missing, foreign or locked one, and the server build prompting for its login and retrying it.
 * Further tests cover the RoomInfo migration adding missing columns, and how the server connection
 * treats the desk's time zone. Constructing TData1 opens the database, and the prompts and boxes
 * it raises are answered ahead of time by inputs and answers queued on the ScriptedPort, consumed
 * in order. Each test builds its own TestWorld on the stack. DeskZone swaps the TZ variable for
 * the life of a scope.
 */
#include "core/settings.h"
#include "core/state.h"
#include "store/database.h"
#include "store/guests.h"
#include "store/migration.h"
#include "support/testworld.h"

#include <QSqlQuery>
#include <QTest>

#include <ctime>

class TestDatabase : public QObject {
    Q_OBJECT
private slots:
    void fileBuildOpensTheDeliveredDatabase();
    void fileBuildCannotOpen_data();
    void fileBuildCannotOpen();
    void fileBuildLockedByAnotherProgram();
    void serverBuildAsksBeforeConnecting();
    void serverBuildShowsTheLoginThatFailed();
    void migrationAddsMissingColumns_data();
    void migrationAddsMissingColumns();
    void serverRefusesADeskZoneItDoesNotKnow();
    void dateTimesKeepTheDesksZoneOnTheServer();
};

namespace {

// The desk's time zone for as long as it lives, as the TZ variable sets it.
class DeskZone {
public:
    // Keeps both the previous value and whether TZ was set at all, so that the destructor can tell
    // an unset variable from an empty one.
    explicit DeskZone(const QByteArray &zone) : m_previous(qgetenv("TZ")), m_wasSet(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", zone);
        // tzset makes the C library read TZ again; without it the process would keep its old zone.
        tzset();
    }
    ~DeskZone()
    {
        if (m_wasSet)
            qputenv("TZ", m_previous);
        else
            qunsetenv("TZ");
        tzset();
    }
    // Not copyable: a copy would restore the variable a second time, over whatever the first
    // restore left.
    DeskZone(const DeskZone &) = delete;
    DeskZone &operator=(const DeskZone &) = delete;

private:
    QByteArray m_previous;
    bool m_wasSet;
};

} // namespace

void TestDatabase::fileBuildOpensTheDeliveredDatabase()
{
    TestWorld world;
    QVERIFY(world.deliverDatabase(Engine::SQLite));
    // Closed so that constructing TData1 below must open the file itself.
    CloseDatabase();
    ScriptedPort &port = world.port;
    TData1 data;
    QVERIFY(port.boxes().isEmpty());
    QVERIFY(Db().isOpen());
    QSqlQuery query(Db());
    // A committed change must survive a crash of the desk computer.
    QVERIFY(query.exec("PRAGMA journal_mode") && query.next());
    QCOMPARE(query.value(0).toString(), QString("wal"));
    QVERIFY(query.exec("PRAGMA synchronous") && query.next());
    // 2 is SQLite's FULL setting for synchronous, which together with WAL keeps a committed change
    // through a crash.
    QCOMPARE(query.value(0).toInt(), 2);
}

void TestDatabase::fileBuildCannotOpen_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("present");
    QTest::newRow("missing") << QByteArray() << false;
    // 45 bytes with a zero byte inside; the explicit size keeps the bytes after it, giving a file
    // present but not SQLite.
    QTest::newRow("not a database") << QByteArray("Standard Jet DB\0junk junk junk junk junk junk", 45) << true;
    // A file present but empty must be refused as well.
    QTest::newRow("empty file") << QByteArray() << true;
}

void TestDatabase::fileBuildCannotOpen()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, present);
    TestWorld world;
    if (present)
        world.folder.write("Zumerak.MDB", content);
    ScriptedPort &port = world.port;
    TData1 data;
    QCOMPARE(port.captions(), QStringList{"E0001"});
    QCOMPARE(port.boxes().first().text, "Open DataBase Error\n" + settings.DBFile);
    QCOMPARE(port.boxes().first().icon, BoxIcon::Error);
    QVERIFY(!Db().isOpen());
    // In the file build a failed open shows E0001 but does not ask the program to terminate.
    QVERIFY(!data.terminateRequested());
    // The program never makes a database of its own.
    QCOMPARE(QFile::exists(world.folder.file("Zumerak.MDB")), present);
}

void TestDatabase::fileBuildLockedByAnotherProgram()
{
    TestWorld world;
    QVERIFY(world.deliverDatabase(Engine::SQLite));
    CloseDatabase();
    {
        QSqlDatabase locker = QSqlDatabase::addDatabase("QSQLITE", "locker");
        locker.setDatabaseName(world.folder.file("Zumerak.MDB"));
        QVERIFY(locker.open());
        QSqlQuery lock(locker);
        QVERIFY(lock.exec("PRAGMA locking_mode=EXCLUSIVE"));
        // The exclusive transaction holds the lock on the file while TData1 tries to open it.
        QVERIFY(lock.exec("BEGIN EXCLUSIVE"));
        ScriptedPort &port = world.port;
        TData1 data;
        QCOMPARE(port.captions(), QStringList{"E0001"});
        QVERIFY(!Db().isOpen());
        // Rolled back and closed inside the scope so that no QSqlDatabase or QSqlQuery still
        // refers to the connection when removeDatabase runs.
        lock.exec("ROLLBACK");
        locker.close();
    }
    QSqlDatabase::removeDatabase("locker");
}

void TestDatabase::serverBuildAsksBeforeConnecting()
{
    // TIP set but TUIP empty: the three prompts come before any connection attempt.
    TestWorld world({.systemIni = "[SYSTEM]\nTIP=127.0.0.1:1\n"});
    // Switches to the server build, then rereads the settings for it.
    BuildFlag = BuildKind::Server;
    LoadSettings();
    ScriptedPort &port = world.port;
    port.cancelInput();      // server: kept
    port.input("desk");      // user
    port.input("secret");    // password
    port.answer(BoxAnswer::No);  // QUERY?: no need to enter again
    port.answer(BoxAnswer::No);  // QUERY2?: give up
    TData1 data;
    QCOMPARE(port.prompts(), (QStringList{"Server address", "Database user name", "Database password"}));
    QCOMPARE(port.captions(), (QStringList{"QUERY?", "E0001", "QUERY2?"}));
    QCOMPARE(port.boxes()[0].text, QString("Type the server login again?"));
    // The E0001 text does not reveal the typed password.
    QVERIFY(!port.boxes()[1].text.contains("secret"));
    QCOMPARE(port.boxes()[2].text, QString("The database server could not be reached. Type the server login again?"));
    QVERIFY(data.terminateRequested());
    // Reads back the login stored after the failed attempt: the cancelled prompt kept TIP, and the
    // typed user and password were saved.
    LoadServerLogin();
    QCOMPARE(settings.TIP, QString("127.0.0.1:1"));
    QCOMPARE(settings.TUIP, QString("desk"));
    QCOMPARE(settings.TUPW, QString("secret"));
}

void TestDatabase::serverBuildShowsTheLoginThatFailed()
{
    TestWorld world({.systemIni = "[SYSTEM]\nTIP=127.0.0.1:1\nTUIP=desk\nTUPW=wrong\n"});
    BuildFlag = BuildKind::Server;
    LoadSettings();
    ScriptedPort &port = world.port;
    // Queued in the order the boxes and prompts appear: E0001, QUERY2?, the three inputs, QUERY?,
    // E0001, QUERY2?.
    port.answer(BoxAnswer::Ok);   // E0001
    port.answer(BoxAnswer::Yes);  // QUERY2?: enter again
    port.input("127.0.0.1:2");
    port.input("desk");
    port.input("typed");
    port.answer(BoxAnswer::No);   // QUERY?
    port.answer(BoxAnswer::Ok);   // E0001
    port.answer(BoxAnswer::No);   // QUERY2?: give up
    TData1 data;
    QCOMPARE(port.captions(), (QStringList{"E0001", "QUERY2?", "QUERY?", "E0001", "QUERY2?"}));
    // The login tried, then after a blank line the server's own message.
    QCOMPARE(port.boxes()[0].text.section("\n\n", 0, 0), QString("数据库连接失败\n127.0.0.1:1\ndesk\n********"));
    // The second failure shows the address typed after answering Yes, not the one from the
    // settings.
    QCOMPARE(port.boxes()[3].text.section("\n\n", 0, 0), QString("数据库连接失败\n127.0.0.1:2\ndesk\n********"));
    QVERIFY(!port.boxes()[0].text.section("\n\n", 1).isEmpty());
    QVERIFY(data.terminateRequested());
}

void TestDatabase::migrationAddsMissingColumns_data()
{
    AddEngineColumn();
    QTest::addColumn<QStringList>("dropped");
    QTest::addColumn<QStringList>("notices");
    for (Engine engine : {Engine::SQLite, Engine::PostgreSQL}) {
        const char *name = engine == Engine::SQLite ? "sqlite" : "postgresql";
        // The notice captions come in column order, one per column added.
        QTest::addRow("%s, all four missing", name)
            << engine << QStringList{"ReservCkIn", "FirstCkOut", "HourRateStartUp", "HourRatePrice"}
            << QStringList{"N9086", "N9087", "N9088", "N9089"};
        QTest::addRow("%s, currency columns missing", name)
            << engine << QStringList{"HourRateStartUp", "HourRatePrice"} << QStringList{"N9088", "N9089"};
        QTest::addRow("%s, none missing", name) << engine << QStringList{} << QStringList{};
    }
}

void TestDatabase::migrationAddsMissingColumns()
{
    QFETCH(Engine, engine);
    QFETCH(QStringList, dropped);
    QFETCH(QStringList, notices);
    if (SkipWithoutServer(engine))
        return;
    TestWorld world;
    QVERIFY(world.deliverDatabase(engine));
    QString error;
    QSqlDatabase db = Db();
    for (const QString &column : dropped)
        QVERIFY(QSqlQuery(db).exec("ALTER TABLE RoomInfo DROP COLUMN " + column));

    ScriptedPort &port = world.port;
    // The first run adds each dropped column and shows an Information box for it.
    QVERIFY2(MigrateRoomInfo(db, &error), qPrintable(error));
    QCOMPARE(port.captions(), notices);
    for (const ScriptedPort::Box &box : port.boxes()) {
        QCOMPARE(box.icon, BoxIcon::Information);
        QVERIFY(box.text.startsWith("Add field ") && box.text.endsWith(" Success"));
    }
    port.clear();
    // A second run finds nothing to add and shows no box.
    QVERIFY2(MigrateRoomInfo(db, &error), qPrintable(error));
    QVERIFY(port.boxes().isEmpty());
}

void TestDatabase::serverRefusesADeskZoneItDoesNotKnow()
{
    if (SkipWithoutServer(Engine::PostgreSQL))
        return;
    TestWorld world;
    QVERIFY(world.deliverDatabase(Engine::PostgreSQL));
    CloseDatabase();
    TestServer server;
    QVERIFY(TestServerAvailable(&server));
    // A zone name the server does not know: the open must fail with an error naming TimeZone and
    // leave no connection open.
    DeskZone zone("Mars/Olympus_Mons");
    QString error;
    QVERIFY(!OpenServerDatabase(server.host, server.user, QString(), TestCatalogue(), &error));
    QVERIFY2(error.contains("TimeZone"), qPrintable(error));
    QVERIFY(!Db().isOpen());
}

void TestDatabase::dateTimesKeepTheDesksZoneOnTheServer()
{
    if (SkipWithoutServer(Engine::PostgreSQL))
        return;
    TestWorld world;
    for (const QByteArray &deskZone : {QByteArray("Asia/Kathmandu"), QByteArray("Pacific/Chatham")}) {
        DeskZone zone(deskZone);
        QVERIFY(world.deliverDatabase(Engine::PostgreSQL));
        // When the server's own zone already equals the desk's zone the test would prove nothing,
        // so the next zone is tried.
        if (SqlScalar("SELECT reset_val FROM pg_settings WHERE name = 'TimeZone'").toString() == deskZone)
            continue;
        ScriptedPort &port = world.port;
        const QDateTime arrival(QDate(2025, 3, 1), QTime(14, 30));
        curGuest = TGuestInfo();
        curGuest.BldRoomNo = "1-101";
        curGuest.Name = "Anna";
        curGuest.ComeTime = arrival;
        curGuest.GoTime = arrival.addDays(2);
        curGuest.CardID = "6A000042";
        curGuest.Flag = "WalkIn";
        QVERIFY(InsertGuestInfo());
        QVERIFY(LoadGuestByCardID("6A000042"));
        QCOMPARE(aryGuest[0].ComeTime, arrival);
        // Reports and other desks reading the row see the desk's own time.
        QCOMPARE(SqlScalar("SELECT to_char(ComeTime, 'YYYY-MM-DD HH24:MI') FROM GuestInfo").toString(),
                 QString("2025-03-01 14:30"));
        QVERIFY(port.boxes().isEmpty());
        // One zone that differs from the server's is enough.
        return;
    }
    // Reached only if every zone tried was the server's own.
    QFAIL("the server's own zone is each of the desk zones tried");
}

QTEST_GUILESS_MAIN(TestDatabase)
#include "tst_database.moc"
