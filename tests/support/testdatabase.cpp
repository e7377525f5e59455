/*
 * Prepares databases for tests on either engine: a SQLite file in the current folder, or a
 * catalogue on the PostgreSQL server that environment variables name, with the schema built inside
 * one transaction. runOnServer sends administrative statements through a separately named
 * connection to the server's postgres database, so the test catalogue can be dropped and made
 * again from outside it. OpenAnotherConnection and OnServerDesksAtOnce reach the database
 * MakeDeliveredDatabase made, so they only make sense after it. The data-table helpers add an
 * engine column and skip or fail server rows when no server is configured.
 */
#include "testdatabase.h"

#include "store/dialect.h"
#include "store/schema.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QThread>

#include <atomic>
#include <memory>
#include <vector>

namespace {

// A connection name used only by runOnServer, opened and closed around each batch so it never
// lingers beside the tests' own connections.
const QString kAdminConnection = QStringLiteral("test-server-admin");

// Runs the statements in order on the server's postgres database with an empty password and stops
// at the first failure, leaving its message in error; the connection is closed whether or not a
// statement failed.
bool runOnServer(const TestServer &server, const QStringList &statements, QString *error)
{
    if (!OpenServerDatabase(server.host, server.user, QString(), QStringLiteral("postgres"), error, kAdminConnection))
        return false;
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::database(kAdminConnection, false);
        for (const QString &sql : statements) {
            QSqlQuery query(db);
            if (!query.exec(sql)) {
                *error = query.lastError().text();
                ok = false;
                break;
            }
        }
    }
    CloseDatabase(kAdminConnection);
    return ok;
}

// Any failure to begin or to build the schema rolls back, so no half-built schema is left;
// otherwise the result is what commit reports.
bool fill(QSqlDatabase db, QString *error)
{
    if (!db.transaction() || !CreateSchema(db, error)) {
        db.rollback();
        return false;
    }
    return db.commit();
}

} // namespace

bool TestServerAvailable(TestServer *server)
{
    const QString host = qEnvironmentVariable("ZUMERAK_TEST_PGHOST");
    // Only the host variable decides whether a server exists; with a null server the call just
    // answers that question, and the user falls back to postgres when its variable is unset.
    if (host.isEmpty())
        return false;
    if (server)
        *server = {host, qEnvironmentVariable("ZUMERAK_TEST_PGUSER", QStringLiteral("postgres"))};
    return true;
}

void AddEngineColumn()
{
    QTest::addColumn<Engine>("engine");
}

void AddEngineRows(const char *prefix)
{
    // The prefix keeps row names unique when one test adds several groups of engine rows, e.g.
    // prefix "copy-" gives rows copy-sqlite and copy-postgresql.
    QTest::newRow(qPrintable(QString::fromLatin1(prefix) + QStringLiteral("sqlite"))) << Engine::SQLite;
    QTest::newRow(qPrintable(QString::fromLatin1(prefix) + QStringLiteral("postgresql"))) << Engine::PostgreSQL;
}

bool SkipWithoutServer(Engine engine)
{
    // SQLite rows, and server rows with a server configured, return false and run. True tells the
    // caller to return at once, because qSkip and qFail only record the outcome and do not leave
    // the test function.
    if (engine != Engine::PostgreSQL || TestServerAvailable())
        return false;
    // When the require variable is set a missing server becomes a failure, so a run meant to cover
    // the server cannot pass by skipping every server row.
    if (qEnvironmentVariableIsSet("ZUMERAK_REQUIRE_PG"))
        QTest::qFail("ZUMERAK_REQUIRE_PG is set but ZUMERAK_TEST_PGHOST names no server", __FILE__, __LINE__);
    else
        QTest::qSkip("no database server given (ZUMERAK_TEST_PGHOST)", __FILE__, __LINE__);
    return true;
}

QString TestCatalogue()
{
    // Several work trees may share one development server: each can set its own prefix.
    const QString prefix = qEnvironmentVariable("ZUMERAK_TEST_PGPREFIX", QStringLiteral("zt"));
    // The prefix, an underscore and the lower-cased program name with hyphens turned into
    // underscores, e.g. prefix zt and an application named Tst-Admin give zt_tst_admin.
    return prefix + u'_' + QCoreApplication::applicationName().toLower().replace(u'-', u'_');
}

bool MakeDeliveredDatabase(Engine engine, QString *error)
{
    // Any open shared connection is closed first so that the file can be deleted or the catalogue
    // dropped under it.
    CloseDatabase();
    if (engine == Engine::SQLite) {
        const QString path = QDir::current().filePath(QStringLiteral("Zumerak.MDB"));
        // The write-ahead log and shared-memory side files go too; left behind, SQLite could apply
        // an old journal to the new file.
        for (const QString &old : {path, path + QStringLiteral("-wal"), path + QStringLiteral("-shm")})
            QFile::remove(old);
        {
            // A temporary connection builds the file and is closed and removed before
            // OpenFileDatabase opens the finished file.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("test-create"));
            db.setDatabaseName(path);
            const bool ok = db.open() && PrepareSqliteConnection(db, error) && fill(db, error);
            db.close();
            if (!ok)
                return false;
        }
        QSqlDatabase::removeDatabase(QStringLiteral("test-create"));
        return OpenFileDatabase(path, error);
    }
    TestServer server;
    if (!TestServerAvailable(&server)) {
        *error = QStringLiteral("no test server");
        return false;
    }
    const QString catalogue = TestCatalogue();
    // WITH (FORCE) ends any sessions still attached to the catalogue, such as desks left over from
    // an earlier test, which would otherwise make DROP DATABASE fail; the name is quoted because
    // it comes from the environment.
    if (!runOnServer(server,
                     {QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(catalogue),
                      QStringLiteral("CREATE DATABASE \"%1\"").arg(catalogue)},
                     error))
        return false;
    // Opened without a connection name, then filled with the schema in one transaction.
    if (!OpenServerDatabase(server.host, server.user, QString(), catalogue, error))
        return false;
    QSqlDatabase db = Db();
    return fill(db, error);
}

bool OpenAnotherConnection(Engine engine, const QString &name, QString *error)
{
    if (engine == Engine::SQLite)
        return OpenFileDatabase(QDir::current().filePath(QStringLiteral("Zumerak.MDB")), error, name);
    TestServer server;
    if (!TestServerAvailable(&server)) {
        *error = QStringLiteral("no test server");
        return false;
    }
    return OpenServerDatabase(server.host, server.user, QString(), TestCatalogue(), error, name);
}

// A Qt SQL connection may only be used in the thread that made it, so each thread opens, uses,
// closes and removes its own connection named desk-0, desk-1 and so on. Every thread is made
// before any starts, so they start as close together as possible, and the count of failed
// connections is atomic because threads add to it concurrently.
int OnServerDesksAtOnce(int desks, const std::function<void(int desk, QSqlDatabase db)> &work)
{
    std::atomic<int> unconnected{0};
    std::vector<std::unique_ptr<QThread>> threads;
    for (int desk = 0; desk < desks; ++desk) {
        threads.emplace_back(QThread::create([desk, &work, &unconnected] {
            const QString name = QStringLiteral("desk-%1").arg(desk);
            QString error;
            if (!OpenAnotherConnection(Engine::PostgreSQL, name, &error)) {
                ++unconnected;
                return;
            }
            {
                // The handle goes out of scope before removeDatabase, so the connection is no
                // longer referenced when it is removed.
                QSqlDatabase db = QSqlDatabase::database(name, false);
                work(desk, db);
                db.close();
            }
            QSqlDatabase::removeDatabase(name);
        }));
    }
    for (auto &thread : threads)
        thread->start();
    // Waits for every thread, so work has finished on all desks, and every desk connection is
    // gone, before the count is read.
    for (auto &thread : threads)
        thread->wait();
    return unconnected.load();
}

bool SqlExec(const QString &sql)
{
    QSqlQuery query(Db());
    if (query.exec(sql))
        return true;
    // The statement text goes into the warning so a failed setup step can be told apart from
    // others in the test log.
    qWarning("%s: %s", qPrintable(sql), qPrintable(query.lastError().text()));
    return false;
}

QVariant SqlScalar(const QString &sql)
{
    QSqlQuery query(Db());
    // A failed statement and a result with no rows both give an invalid QVariant, which toInt
    // reads as 0 and toString as an empty string.
    if (!query.exec(sql) || !query.next())
        return {};
    return query.value(0);
}
