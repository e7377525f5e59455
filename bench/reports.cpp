// The reports at the scale of a large property: the cards report over a card
// register of 200,000 guest and staff cards and the guests report over
// 100,000 stays, each against the bare SELECT and decoding of the same rows,
// with the memory the process holds afterwards; and an export of 10,000 rows
// into a workbook that already holds 50,000; on SQLite and (when
// ZUMERAK_TEST_PGHOST names a server) on PostgreSQL. Targets: at most 3 times
// the bare figure, under 300 MB, and under 3 s for the export.

#include "bench/largeproperty.h"
#include "core/records.h"
#include "core/settings.h"
#include "core/state.h"
#include "operations/reports/reportexport.h"
#include "operations/reports/reportrows.h"
#include "operations/reports/reportstexts.h"
#include "operations/reports/workbook.h"
#include "store/cardregister.h"
#include "store/connection.h"
#include "store/rooms.h"
#include "support/testworld.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>

#include <cstdio>

namespace {

constexpr int kRuns = 3;
constexpr int kWorkbookRows = 50000;
constexpr int kExportRows = 10000;

QString packed(const QDateTime &t)
{
    // Packs a time into 24 bits: years since 2014 from bit 20, month from bit 16, day from bit 11,
    // hour from bit 6 and minute in the low bits. 2026-01-01 14:00 gives 0xC10B80, written
    // "C10B80".
    const int value = ((t.date().year() - 2014) << 20) | (t.date().month() << 16) | (t.date().day() << 11) |
                      (t.time().hour() << 6) | t.time().minute();
    return QStringLiteral("%1").arg(value, 6, 16, QLatin1Char('0')).toUpper();
}

// The generated register holds numbers, not cards: it is replaced by guest
// cards of the property's rooms and a master card in every tenth row, issued
// over the last months.
bool realisticCards()
{
    QSqlDatabase db = Db();
    db.transaction();
    QSqlQuery(db).exec(QStringLiteral("DELETE FROM CardInfo"));
    QSqlQuery card(db);
    card.prepare(QStringLiteral("INSERT INTO CardInfo VALUES(:a,:b,'Guest','0001','','Issued')"));
    const QDateTime start(QDate(2026, 1, 1), QTime(14, 0));
    for (int id = 1; id <= kCards; ++id) {
        // Rooms are taken in turn, so aryRoom must already be loaded; measure calls LoadAryRoom
        // before this function.
        const TRoomInfo &room = aryRoom[id % aryRoom.size()];
        // Every tenth card (ids 10, 20, …) gets kind 11, written as the digit "B"; the others get
        // kind 6.
        const int kind = id % 10 == 0 ? 11 : 6;
        // One card per minute from 2026-01-01 14:00, so the 200,000 cards end about 139 days
        // later, within the years packed can hold.
        const QDateTime issued = start.addSecs(id * 60);
        // The 32 characters are a fixed ten-character prefix and then room, floor and building as
        // two hex digits each. After them come "00", the kind digit and "1". Last come the issue
        // time and the time two days later, packed at characters 21-26 and 27-32; bareCards reads
        // these with mid(20, 6) and mid(26, 6).
        const QString data = QStringLiteral("1122334400%1%2%3").arg(room.RomID, 2, 16, QLatin1Char('0'))
                                 .arg(room.FlrNo, 2, 16, QLatin1Char('0')).arg(room.BldNo, 2, 16, QLatin1Char('0'))
                                 .toUpper() +
                             QStringLiteral("00") + QString::number(kind, 16).toUpper() + QStringLiteral("1") +
                             packed(issued) + packed(issued.addDays(2));
        card.bindValue(QStringLiteral(":a"), id);
        card.bindValue(QStringLiteral(":b"), data);
        if (!card.exec())
            return false;
    }
    return db.commit();
}

// The same statement through the same driver, every value fetched and the
// card times decoded, nothing kept.
void bareCards()
{
    QSqlQuery query(Db());
    query.setForwardOnly(true);
    query.exec(QStringLiteral("SELECT * FROM CardInfo ORDER BY ID DESC"));
    const int columns = query.record().count();
    // touched sums valid values and successful decodes, so each read has a use, and a total of
    // zero shows an empty or failed query.
    qint64 touched = 0;
    while (query.next()) {
        for (int i = 0; i < columns; ++i)
            touched += query.value(i).isValid();
        const QString data = query.value(1).toString();
        touched += DecodeCardTime(false, data.mid(20, 6)).isValid() + DecodeCardTime(false, data.mid(26, 6)).isValid();
    }
    if (touched == 0)
        std::fprintf(stderr, "no cards read\n");
}

// Reads the stays whose check-in and check-out both lie within the filters' bounds, newest id
// first, touching every column as bareCards does.
void bareGuests(const ReportFilters &f)
{
    QSqlQuery query(Db());
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT * FROM GuestInfo WHERE ( (ComeTime>=:a) AND (ComeTime<=:b) AND (GoTime>=:c)"
                                 " AND (GoTime<=:d)) ORDER BY ID DESC"));
    query.bindValue(QStringLiteral(":a"), f.checkInFrom);
    query.bindValue(QStringLiteral(":b"), f.checkInTo);
    query.bindValue(QStringLiteral(":c"), f.checkOutFrom);
    query.bindValue(QStringLiteral(":d"), f.checkOutTo);
    query.exec();
    const int columns = query.record().count();
    qint64 touched = 0;
    while (query.next()) {
        for (int i = 0; i < columns; ++i)
            touched += query.value(i).isValid();
        // Columns 6 and 7 are ComeTime and GoTime, the seventh and eighth values that generate
        // inserts into GuestInfo.
        touched += DateTimeFromSql(query.value(6)).isValid() + DateTimeFromSql(query.value(7)).isValid();
    }
    if (touched == 0)
        std::fprintf(stderr, "no stays read\n");
}

// Resident memory of the process in MB.
double residentMb()
{
    // Without /proc the function reports 0 MB rather than failing.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return 0;
}

void compare(const char *name, const std::function<void()> &bare, ReportKind kind, const ReportsTexts &texts,
             const ReportFilters &filters)
{
    std::vector<double> bareTimes;
    std::vector<double> reportTimes;
    qsizetype rows = 0;
    double memory = 0;
    // Each run times the bare read, then a report into a fresh table. Memory is sampled while that
    // table is still alive, and the largest sample is kept.
    for (int run = 0; run < kRuns; ++run) {
        bareTimes.push_back(milliseconds(bare));
        ReportTable table;
        reportTimes.push_back(milliseconds([&] { BuildReport(kind, texts, filters, &table); }));
        rows = table.rows.size();
        memory = std::max(memory, residentMb());
    }
    const double b = spread(bareTimes).median;
    const double r = spread(reportTimes).median;
    // The ratio is the report median over the bare median: 900 ms against 300 ms prints 3.00, the
    // target's limit.
    std::printf("  %-14s bare %.0f ms, report %.0f ms (%lld rows), ratio %.2f, resident %.0f MB\n", name, b, r,
                static_cast<long long>(rows), r / b, memory);
}

void exportInto(const ReportsTexts &texts)
{
    QString error;
    if (!CreateMissingReportWorkbooks(&error)) {
        std::fprintf(stderr, "cannot make the workbooks: %s\n", qPrintable(error));
        return;
    }
    const QStringList cells = {QStringLiteral("Guest 1"), QStringLiteral("1-101"), QStringLiteral("2026-12-01 14:00:00"),
                               QStringLiteral("2026-12-03 12:00:00"), QStringLiteral("Walk In"), QString(),
                               QStringLiteral("F"), QStringLiteral("ID"), QStringLiteral("C1234567"),
                               QStringLiteral("288"), QStringLiteral("100"), QStringLiteral("61000001"),
                               QStringLiteral("12345")};
    int first = 0;
    // 50,000 copies of one 13-cell row are appended first, so the timed export writes behind a
    // large existing sheet.
    QList<QStringList> existing(kWorkbookRows, cells);
    if (!AppendToWorkbook(ReportWorkbookPath(ReportKind::Guests), existing, &first, &error)) {
        std::fprintf(stderr, "cannot fill the workbook: %s\n", qPrintable(error));
        return;
    }
    ReportTable table;
    table.kind = ReportKind::Guests;
    // Headers and every row carry one leading empty cell before the 13 cells, 14 columns in all.
    table.headers = QStringList{QString()} + cells;
    table.rows = QList<QStringList>(kExportRows, QStringList{QString()} + cells);
    // Only the export is timed; the 10,000 rows are built before the clock starts.
    const double ms = milliseconds([&] { ExportReport(texts, table, texts.GuestsReport, QString()); });
    std::printf("  export of %d rows into a workbook of %d rows: %.0f ms\n", kExportRows, kWorkbookRows, ms);
}

void measure(Engine engine)
{
    TestWorld world;
    // The order matters: the database is delivered and generated, its rooms are loaded into
    // aryRoom, and only then are the cards rewritten from those rooms. Any failure skips this
    // engine.
    if (!world.deliverDatabase(engine) || !generate() || !LoadAryRoom() || !realisticCards()) {
        std::fprintf(stderr, "cannot generate the property\n");
        return;
    }
    curMenu = QStringLiteral("Reports");
    const ReportsTexts texts = ReadReportsTexts();
    ReportFilters everything = DefaultReportFilters(texts, QDateTime::currentDateTime());
    // Widening both bounds to 2009 to 2099 lets every generated stay, all in January and early
    // February 2024, pass the bare guest query, and both comparisons get the same filters.
    everything.checkInFrom = everything.checkOutFrom = QDateTime(QDate(2009, 1, 1), QTime(0, 0));
    everything.checkInTo = everything.checkOutTo = QDateTime(QDate(2099, 12, 31), QTime(23, 59, 59));
    std::printf("%s: %d rooms, %d cards, %d stays\n", engine == Engine::SQLite ? "SQLite" : "PostgreSQL", lenAryRoom,
                kCards, kStays);
    compare("cards report", bareCards, ReportKind::Cards, texts, everything);
    compare("guests report", [&] { bareGuests(everything); }, ReportKind::Guests, texts, everything);
    exportInto(texts);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    MeasureOnEachEngine(measure);
    return 0;
}
