/*
 * Builds the large benchmark property in the shared connection and provides the timing helpers the
 * benchmarks share. generate opens one transaction and fills RoomInfo, then CardInfo, then
 * GuestInfo. It rolls all of them back if any insert fails, and runs ANALYZE after the commit.
 * roomNo, bldRoomNoOfStay and cardIdOfStay recompute the keys the generator writes, so a benchmark
 * can name a stay's room or card without a query. milliseconds times one call, and spread reduces
 * repeated timings to median, 95th percentile and maximum.
 */
#include "bench/largeproperty.h"

#include "core/records.h"
#include "store/connection.h"

#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <cstdio>

namespace {

// Returns false so that each insert loop can print the statement's error and leave in one step,
// which makes generate roll back.
bool fail(const QSqlQuery &query)
{
    std::fprintf(stderr, "%s\n", qPrintable(query.lastError().text()));
    return false;
}

bool addRooms(QSqlDatabase &db)
{
    QSqlQuery room(db);
    room.prepare(QStringLiteral("INSERT INTO RoomInfo VALUES(:a,:b,:c,:c,:d,'Standard','Vacant',:p,:e,0,3,0,'',"
                                ":f,:g,'0.0000','0.0000')"));
    const QDateTime noon(QDate(2024, 3, 1), QTime(12, 0));
    for (int b = 1; b <= kBuildings; ++b) {
        for (int f = 1; f <= kFloors; ++f) {
            for (int r = 1; r <= kRoomsPerFloor; ++r) {
                room.bindValue(QStringLiteral(":a"), b);
                room.bindValue(QStringLiteral(":b"), f);
                room.bindValue(QStringLiteral(":c"), r);
                room.bindValue(QStringLiteral(":d"), roomNo(f, r));
                room.bindValue(QStringLiteral(":e"), r % 256);
                room.bindValue(QStringLiteral(":p"), QStringLiteral("%1.5000").arg(188 + r));
                // The :f column always gets the zero time. In :g below, r = 3 gives 2024-03-04
                // 12:00, and r = 5, 10, … get the zero time.
                room.bindValue(QStringLiteral(":f"), DateTimeZero());
                // Four rooms in five occupied, leaving within the week.
                room.bindValue(QStringLiteral(":g"), r % 5 ? noon.addDays(r % 7) : DateTimeZero());
                if (!room.exec())
                    return fail(room);
            }
        }
    }
    return true;
}

bool addCards(QSqlDatabase &db)
{
    QSqlQuery card(db);
    card.prepare(QStringLiteral("INSERT INTO CardInfo VALUES(:a,:b,'Guest','0001','','Issued')"));
    for (int id = 1; id <= kCards; ++id) {
        card.bindValue(QStringLiteral(":a"), id);
        // Numbers, not cards, but each under a card ID of its own (characters
        // 19-26), as a register holds them.
        const QString cardId = QStringLiteral("%1").arg(id, 8, 16, QLatin1Char('0')).toUpper();
        // Eighteen zeros, eight hex digits and six zeros make 32 characters. Id 255 puts
        // "000000FF" in the middle, and every id up to kCards stays distinct there.
        card.bindValue(QStringLiteral(":b"), QString(18, u'0') + cardId + QString(6, u'0'));
        if (!card.exec())
            return fail(card);
    }
    return true;
}

// Ten stays per room: most closed, the newest current or reserved.
bool addStays(QSqlDatabase &db)
{
    static const char *const kFlags[] = {"CheckOut", "CheckOut", "CheckOut", "CheckOut", "CheckOut",
                                         "CheckOut", "WalkIn",   "Copy",     "TeamIn",   "Reservation"};
    QSqlQuery stay(db);
    stay.prepare(QStringLiteral("INSERT INTO GuestInfo VALUES(:a,:b,:c,'F','ID',:d,:e,:f,:g,:h,'','288.0000','100.0000')"));
    const QDateTime start(QDate(2024, 1, 1), QTime(14, 0));
    for (int id = 1; id <= kStays; ++id) {
        // round counts whole passes over the 10,000 rooms: ids 1 to 9,999 are round 0, id 10,000
        // is round 1, and id 100,000 alone reaches round 10.
        const int round = id / (kBuildings * kFloors * kRoomsPerFloor);
        stay.bindValue(QStringLiteral(":a"), id);
        stay.bindValue(QStringLiteral(":b"), bldRoomNoOfStay(id));
        stay.bindValue(QStringLiteral(":c"), QStringLiteral("Guest %1").arg(id % 7));
        stay.bindValue(QStringLiteral(":d"), QStringLiteral("C%1").arg(id % 7));
        // Each round starts three days later and lasts two, so round 0 spans 1 to 3 January 2024
        // and round 9 spans 28 to 30 January.
        stay.bindValue(QStringLiteral(":e"), start.addDays(round * 3));
        stay.bindValue(QStringLiteral(":f"), start.addDays(round * 3 + 2));
        stay.bindValue(QStringLiteral(":g"), cardIdOfStay(id));
        // qMin keeps round 10 inside the ten flags, so that last stay gets "Reservation" like
        // round 9.
        stay.bindValue(QStringLiteral(":h"), QLatin1String(kFlags[qMin(round, 9)]));
        if (!stay.exec())
            return fail(stay);
    }
    return true;
}

} // namespace

QString roomNo(int floor, int index)
{
    return QStringLiteral("%1%2").arg(floor).arg(index, 2, 10, QLatin1Char('0'));
}

QString bldRoomNoOfStay(int stay)
{
    // Inverts the building, floor, room loop order of addRooms, so each room gets every 10,000th
    // stay, ten in all. Stay 12345 gives position 2345: building 3, floor 7, room 46, "3-746".
    const int room = stay % (kBuildings * kFloors * kRoomsPerFloor);
    const int building = room / (kFloors * kRoomsPerFloor) + 1;
    const int floor = room / kRoomsPerFloor % kFloors + 1;
    return QStringLiteral("%1-%2").arg(building).arg(roomNo(floor, room % kRoomsPerFloor + 1));
}

QString cardIdOfStay(int stay)
{
    return QStringLiteral("6%1").arg(stay, 7, 16, QLatin1Char('0')).toUpper();
}

bool generate()
{
    QSqlDatabase db = Db();
    if (!db.transaction())
        return false;
    if (!addRooms(db) || !addCards(db) || !addStays(db)) {
        db.rollback();
        return false;
    }
    if (!db.commit())
        return false;
    // Runs after the commit, so the statistics cover the rows just written; ANALYZE is plain SQL
    // on both SQLite and PostgreSQL.
    QSqlQuery analyze(db);
    return analyze.exec(QStringLiteral("ANALYZE"));
}

double milliseconds(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

Spread spread(std::vector<double> samples)
{
    std::sort(samples.begin(), samples.end());
    // Needs at least one sample, and indices round down. With 3 samples the median is index 1 and
    // p95 is index 2, the maximum; with 40 samples they are indices 20 and 38.
    return {samples[samples.size() / 2], samples[samples.size() * 95 / 100], samples.back()};
}


void UseBuiltEncoder(const char *library, const char *tool)
{
    if (qEnvironmentVariableIsEmpty("ZUMERAK_ENCODER_LIBRARY"))
        qputenv("ZUMERAK_ENCODER_LIBRARY", library);
    if (qEnvironmentVariableIsEmpty("ZUMERAK_ENCODER_SIM"))
        qputenv("ZUMERAK_ENCODER_SIM", tool);
}

void MeasureOnEachEngine(const std::function<void(Engine)> &measure)
{
    measure(Engine::SQLite);
    if (TestServerAvailable())
        measure(Engine::PostgreSQL);
    else
        std::printf("PostgreSQL: skipped (ZUMERAK_TEST_PGHOST names no server)\n");
}
