// Start-up time of the console: from process start until the logon window has
// been painted, with a delivered database of 500 rooms in the working folder
// and the simulated encoder, which the logon screen opens and greets.
// Runs the real program (with --start-check) and a bare Qt window in turns, so
// that a busy machine slows both alike, and prints the fastest and the median
// run of each, the ratio of the medians, and where the console's time goes
// (the median of each phase it reports with --start-times), with the room
// load the first logon adds.

#include "store/connection.h"
#include "store/rooms.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

namespace {

constexpr int kRuns = 15;
constexpr int kBuildings = 5;
constexpr int kFloors = 10;
constexpr int kRoomsPerFloor = 10;

bool run(const QString &program, const QStringList &arguments, const QString &folder, QByteArray *errors = nullptr)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(program, arguments);
    const bool ok =
        process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    if (errors)
        *errors = process.readAllStandardError();
    return ok;
}

double median(std::vector<double> samples)
{
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

// The phases in the order the console reported them, each with its times.
struct Phases {
    QStringList order;
    std::map<QString, std::vector<double>> times;

    // The lines "phase<TAB>milliseconds" among the console's messages.
    void add(const QByteArray &report)
    {
        for (const QByteArray &line : report.split('\n')) {
            const QList<QByteArray> parts = line.split('\t');
            bool number = false;
            const double ms = parts.size() == 2 ? parts[1].toDouble(&number) : 0;
            if (!number)
                continue;
            const QString phase = QString::fromUtf8(parts[0]);
            if (!order.contains(phase))
                order.append(phase);
            times[phase].push_back(ms);
        }
    }
};

double roomLoadMs(const QString &folder)
{
    QString error;
    if (!OpenFileDatabase(folder + QStringLiteral("/Zumerak.MDB"), &error))
        return -1;
    LoadAryRoom(); // brings RoomInfo up to date, as the first logon does
    std::vector<double> samples;
    for (int i = 0; i < kRuns; ++i) {
        QElapsedTimer timer;
        timer.start();
        LoadAryRoom();
        samples.push_back(timer.nsecsElapsed() / 1e6);
    }
    CloseDatabase();
    return median(samples);
}

bool addRooms(const QString &folder)
{
    QString error;
    if (!OpenFileDatabase(folder + QStringLiteral("/Zumerak.MDB"), &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return false;
    }
    QSqlDatabase db = Db();
    db.transaction();
    QSqlQuery room(db);
    room.prepare(QStringLiteral("INSERT INTO RoomInfo VALUES(:a,:b,:c,:d,:e,'Standard','Vacant','288.0000',0,0,3,0,'',"
                                ":f,:f,'0.0000','0.0000')"));
    const QDateTime none(QDate(1899, 12, 30), QTime(0, 0));
    for (int b = 1; b <= kBuildings; ++b) {
        for (int f = 1; f <= kFloors; ++f) {
            for (int r = 1; r <= kRoomsPerFloor; ++r) {
                room.bindValue(QStringLiteral(":a"), b);
                room.bindValue(QStringLiteral(":b"), f);
                room.bindValue(QStringLiteral(":c"), r);
                room.bindValue(QStringLiteral(":d"), r);
                room.bindValue(QStringLiteral(":e"), QStringLiteral("%1%2").arg(f).arg(r, 2, 10, QLatin1Char('0')));
                room.bindValue(QStringLiteral(":f"), none);
                if (!room.exec()) {
                    std::fprintf(stderr, "%s\n", qPrintable(room.lastError().text()));
                    return false;
                }
            }
        }
    }
    const bool ok = db.commit();
    CloseDatabase();
    return ok;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    if (!run(QStringLiteral(ZUMERAK_ADMIN), {QStringLiteral("init")}, folder.path()) || !addRooms(folder.path())) {
        std::fprintf(stderr, "cannot prepare the working folder\n");
        return 1;
    }
    QFile ini(folder.filePath(QStringLiteral("System.ini")));
    if (!ini.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "cannot write System.ini\n");
        return 1;
    }
    ini.write("[SYSTEM]\nEncoderLibrary=" ZUMERAK_ENCODER_SIM "\n");
    ini.close();
    qputenv("ZUMERAK_ENCODER_SIM_DIR", folder.filePath(QStringLiteral("EncoderSim")).toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    std::vector<double> console;
    std::vector<double> bare;
    Phases phases;
    for (int i = 0; i < kRuns; ++i) {
        QElapsedTimer timer;
        timer.start();
        if (!run(QStringLiteral(ZUMERAK_BARE_WINDOW), {}, folder.path())) {
            std::fprintf(stderr, "the bare window did not start cleanly\n");
            return 1;
        }
        bare.push_back(timer.nsecsElapsed() / 1e6);
        QByteArray report;
        timer.start();
        if (!run(QStringLiteral(ZUMERAK_BIN), {QStringLiteral("--start-check"), QStringLiteral("--start-times")},
                 folder.path(), &report)) {
            std::fprintf(stderr, "the console did not start cleanly\n");
            return 1;
        }
        console.push_back(timer.nsecsElapsed() / 1e6);
        phases.add(report);
    }
    const double consoleMedian = median(console);
    const double bareMedian = median(bare);
    std::printf("start-up to the painted logon window, %d rooms, %d runs in turns:\n"
                "  console     fastest %.1f ms, median %.1f ms\n"
                "  bare window fastest %.1f ms, median %.1f ms\n"
                "  ratio of the medians %.2f (target 1.30 or less)\n",
                kBuildings * kFloors * kRoomsPerFloor, kRuns, *std::min_element(console.begin(), console.end()),
                consoleMedian, *std::min_element(bare.begin(), bare.end()), bareMedian, consoleMedian / bareMedian);
    std::printf("where the console's time goes (median of each phase):\n");
    for (const QString &phase : phases.order)
        std::printf("  %-16s %7.2f ms\n", qPrintable(phase), median(phases.times[phase]));
    std::printf("  %-16s %7.2f ms (at the first logon, not part of the start-up)\n", "room load",
                roomLoadMs(folder.path()));
    return 0;
}
