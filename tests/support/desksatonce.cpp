/*
 * Runs the same work from several threads at once, each with its own named connection to the
 * delivered database, and counts every failure: a connection that did not open, a false from work,
 * or a thread that did not finish in time.
 */
#include "support/desksatonce.h"

#include "support/testdatabase.h"

#include <QThread>

#include <atomic>
#include <memory>
#include <vector>

int RunDesksAtOnce(Engine engine, int desks, int rowsEach,
                   const std::function<bool(QSqlDatabase &db, int desk, int row)> &work)
{
    // Threads add to it concurrently, so it must be atomic.
    std::atomic<int> failures{0};
    std::vector<std::unique_ptr<QThread>> threads;
    for (int desk = 0; desk < desks; ++desk) {
        // All threads are created before any starts, so they begin as close together as possible.
        // Each names its connection "desk-" plus its number.
        threads.emplace_back(QThread::create([engine, desk, rowsEach, &work, &failures] {
            const QString name = QStringLiteral("desk-%1").arg(desk);
            QString error;
            if (!OpenAnotherConnection(engine, name, &error)) {
                ++failures;
                return;
            }
            {
                QSqlDatabase db = QSqlDatabase::database(name, false);
                for (int row = 0; row < rowsEach; ++row) {
                    if (!work(db, desk, row))
                        ++failures;
                }
                db.close();
            }
            QSqlDatabase::removeDatabase(name);
        }));
    }
    for (auto &thread : threads)
        thread->start();
    for (auto &thread : threads) {
        // Waits 120,000 ms, two minutes, for each thread.
        if (!thread->wait(120000))
            ++failures;
    }
    return failures.load();
}
