// What the operator journal costs: its row in a check-in's transaction, on
// SQLite and (when ZUMERAK_TEST_PGHOST names a server) on PostgreSQL, against
// a journal that already holds 100,000 rows; it should add under 1 ms. Then the
// check of a chain of 1,000,000 rows on SQLite, which should take under 5 s.

#include "bench/largeproperty.h"
#include "core/records.h"
#include "core/state.h"
#include "operations/common/desktransaction.h"
#include "store/connection.h"
#include "store/journal.h"
#include "store/transaction.h"
#include "support/testdatabase.h"
#include "support/testworld.h"

#include <QCoreApplication>
#include <QSqlQuery>

#include <cstdio>

namespace {

constexpr int kAppends = 500;
constexpr int kRowsBefore = 100000;
constexpr int kRowsVerified = 1000000;
const QDateTime kStart(QDate(2026, 1, 1), QTime(0, 0));

const char *nameOf(Engine engine)
{
    return engine == Engine::SQLite ? "SQLite" : "PostgreSQL";
}

// count rows of one chain, written as desks would have, in one transaction.
bool fillJournal(int count)
{
    Transaction transaction;
    QString error;
    if (!transaction.begin(&error))
        return false;
    QSqlQuery insert(Db());
    insert.prepare(QStringLiteral("INSERT INTO OperatorJournal (ID, OpTime, Operator, Workstation, Program, Action,"
                                  " Room, CardID, Detail, Hash) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    QString previous;
    JournalRow row;
    row.entry = {QStringLiteral("0001"), QStringLiteral("desk-1"), QStringLiteral("console"), QStringLiteral("CheckIn"),
                 QString(), QString(), QString()};
    for (int n = 1; n <= count; ++n) {
        row.ID = n;
        row.OpTime = kStart.addSecs(n);
        row.entry.Room = QStringLiteral("1-%1").arg(100 + n % 400);
        row.entry.CardID = QStringLiteral("%1").arg(n, 8, 16, QLatin1Char('0')).toUpper();
        row.entry.Detail = QStringLiteral("Name: Guest %1; GoTime: 2026-01-02 12:00:00; Cover: no").arg(n);
        row.Hash = JournalHash(previous, row);
        const JournalEntry &e = row.entry;
        for (const QVariant &value : {QVariant(row.ID), QVariant(row.OpTime), QVariant(e.Operator),
                                      QVariant(e.Workstation), QVariant(e.Program), QVariant(e.Action),
                                      QVariant(e.Room), QVariant(e.CardID), QVariant(e.Detail), QVariant(row.Hash)})
            insert.addBindValue(value);
        if (!insert.exec())
            return false;
        previous = row.Hash;
    }
    return transaction.commit(&error);
}

// A check-in's transaction is a handful of statements; the journal adds its
// row to it. Measured: the row alone, inside an open transaction.
void measureAppend(Engine engine)
{
    TestWorld world({.clock = true});
    if (!world.deliverDatabase(engine) || !fillJournal(kRowsBefore)) {
        std::printf("%s: the journal cannot be filled\n", nameOf(engine));
        return;
    }
    world.clock->set(kStart.addDays(30));
    curOperator.GongHao = QStringLiteral("0001");
    std::vector<double> samples;
    for (int i = 0; i < kAppends; ++i) {
        DeskTransaction transaction({});
        if (!transaction.begin())
            return;
        samples.push_back(milliseconds([&] {
            transaction.journal(QStringLiteral("CheckIn"), QStringLiteral("1-101"), QStringLiteral("2A0B1C3D"),
                                QStringLiteral("Name: Guest; GoTime: 2026-02-01 12:00:00; Cover: no"));
        }));
        if (!transaction.commit())
            return;
    }
    const Spread s = spread(samples);
    std::printf("%s: journal row in a check-in median %.3f ms, 95%% %.3f ms, max %.3f ms (%d rows, after %d)\n",
                nameOf(engine), s.median, s.p95, s.max, kAppends, kRowsBefore);
}

void measureVerify()
{
    TestWorld world;
    if (!world.deliverDatabase(Engine::SQLite) || !fillJournal(kRowsVerified)) {
        std::printf("SQLite: the journal cannot be filled\n");
        return;
    }
    JournalCheck check;
    QString error;
    bool read = false;
    const double ms = milliseconds([&] { read = VerifyJournal(Db(), &check, &error); });
    if (!read || !check.intact) {
        std::printf("SQLite: verify failed: %s%s\n", qPrintable(error), qPrintable(check.finding));
        return;
    }
    // What the check cannot go below: the rows read and nothing done with them.
    const double bare = milliseconds([] {
        QSqlQuery query(Db());
        query.setForwardOnly(true);
        query.exec(QStringLiteral("SELECT ID, OpTime, Operator, Workstation, Program, Action, Room, CardID, Detail,"
                                  " Hash FROM OperatorJournal ORDER BY ID"));
        while (query.next()) {
            for (int column = 0; column < 10; ++column)
                query.value(column);
        }
    });
    std::printf("SQLite: verify of %lld rows %.0f ms (the bare SELECT of its rows through Qt SQL %.0f ms)\n",
                static_cast<long long>(check.rows), ms, bare);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    MeasureOnEachEngine(measureAppend);
    measureVerify();
    return 0;
}
