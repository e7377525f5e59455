// Several desks on one PostgreSQL server: N desk processes (default 8), each
// with its own simulated encoder, check walk-in guests into the rooms of one
// property for a given time, with the encoder's real waits, and then check
// every card they issued out with the card. Printed: check-ins per second,
// failures by code, and what the database then holds: card IDs held by more
// than one card, rooms whose card count differs from their open stays, and
// guest cards live in the register without an open stay. The goal is 0
// failures, 0 duplicates, 0 differences and every check-out done. A card ID
// holds 16 counters a minute, so all desks together issue at most 16 guest
// cards a minute; the issue minutes used are printed with the rate.
//
//     bench-desks [--desks N] [--seconds S]
//
// Needs ZUMERAK_TEST_PGHOST (and ZUMERAK_TEST_PGUSER) naming the server.

#include "bench/largeproperty.h"
#include "cards/encoder.h"
#include "cards/encoderlibrary.h"
#include "core/settings.h"
#include "core/sharedtexts.h"
#include "core/state.h"
#include "operations/frontdesk/checkout.h"
#include "operations/frontdesk/guestcard.h"
#include "operations/frontdesk/stayrules.h"
#include "operations/frontdesk/walkin.h"
#include "store/guests.h"
#include "store/rooms.h"
#include "support/operatorrows.h"
#include "support/roomrows.h"
#include "support/testdatabase.h"
#include "support/testworld.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kDeskBuildings = 2;
constexpr int kDeskFloors = 3;
constexpr int kDeskRoomsPerFloor = 20;
constexpr int kMaxCards = 8;
const QString kOperator = QStringLiteral("0001");
const QString kIssuedFile = QStringLiteral("issued.txt");

// The encoder-sim tool on the desk's own state folder (the environment's).
QString sim(const QStringList &arguments)
{
    // Runs the encoder-sim tool named by ZUMERAK_ENCODER_SIM with the given arguments, waits up to
    // 30 s and returns its standard output. It inherits this process's environment, so in a desk
    // process it works on the ZUMERAK_ENCODER_SIM_DIR that runDesks set for that desk.
    QProcess tool;
    tool.start(qEnvironmentVariable("ZUMERAK_ENCODER_SIM"), arguments);
    tool.waitForFinished(30000);
    return QString::fromUtf8(tool.readAllStandardOutput());
}

// The first box that is not the operation's success or one of its questions.
QString failureOf(const ScriptedPort &port)
{
    // Captions are checked in the order they were shown, so the first failing one wins. An E
    // caption or one of the four listed N codes counts as a failure; any other caption is passed
    // over as the success or a question.
    for (const QString &caption : port.captions()) {
        if (caption.startsWith(u'E') || caption == QLatin1String("N9035") || caption == QLatin1String("N9043")
            || caption == QLatin1String("N9069") || caption == QLatin1String("N9040"))
            return caption;
    }
    return QStringLiteral("none shown");
}

// One desk in its world: the shared catalogue, the rooms and the encoder.
bool openDesk()
{
    // Both phases start the same way: shared server catalogue, the operator that makeProperty
    // added, and a blank card on the encoder before it is opened. The desk is ready only when the
    // room board loads and the encoder check passes.
    settings.EncoderLibrary = qEnvironmentVariable("ZUMERAK_ENCODER_LIBRARY");
    TestServer server;
    QString error;
    if (!TestServerAvailable(&server)
        || !OpenServerDatabase(server.host, server.user, QString(), TestCatalogue(), &error)) {
        std::printf("error %s\n", qPrintable(error));
        return false;
    }
    curOperator.GongHao = kOperator;
    sim({QStringLiteral("blank")});
    OpenEncoder();
    Encoder::IniCard(EncoderMode, 2, ReaderInfo);
    return LoadAryRoom() && CheckEncoder();
}

int checkInPhase(int desk, int seconds)
{
    TestWorld world;
    if (!openDesk())
        return 1;
    const DeskTexts texts = ReadDeskTexts();
    // Each desk writes to its own encoder folder, so the serials listed here are only the cards
    // this desk issued; checkOutPhase reads them back from the same place.
    QFile issued(qEnvironmentVariable("ZUMERAK_ENCODER_SIM_DIR") + u'/' + kIssuedFile);
    if (!issued.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 1;
    // The seed depends only on the desk number, so each desk picks the same room sequence on every
    // run. Desks differ from one another, yet still meet in rooms now and then.
    QRandomGenerator random(static_cast<quint32>(1000 + desk));
    const QDeadlineTimer deadline(seconds * 1000LL);
    // Loops until the deadline passes. A --desk run without --checkin gets 0 seconds, so its
    // deadline has already expired and no walk-in is tried.
    for (int i = 0; !deadline.hasExpired(); ++i) {
        // The board as the desk sees it now.
        if (!LoadAryRoom())
            return 1;
        // The room is drawn from the whole board, occupied or not, after reloading it above.
        // Reloading picks up the card counts that other desks changed since the last walk-in.
        curMenu = QStringLiteral("WalkIn");
        ptrAryRoom = static_cast<int>(random.bounded(lenAryRoom));
        curRoom = aryRoom[ptrAryRoom];
        LoadRoomGuests(curRoom.BldRoomNo);
        // A fresh blank card for every attempt, so a card from a failed issue never carries into
        // the next one.
        sim({QStringLiteral("blank")});
        IssueRequest request;
        request.roomNoText = curRoom.BldRoomNo;
        request.guest.name = QStringLiteral("Desk %1 guest %2").arg(desk).arg(i);
        // Desk and attempt number make the guest number unique across all desks and runs within
        // one bench, for example D3-17.
        request.guest.cNo = QStringLiteral("D%1-%2").arg(desk).arg(i);
        const StayEnd stay = StayOf(1, false, false, QDateTime::currentDateTime(), curRoom);
        request.checkOut = stay.checkOut;
        request.guest.price = stay.price.toString();
        // Clearing the port first means failureOf sees only this attempt's boxes. The four queued
        // Ok answers confirm whatever questions the issue asks.
        world.port.clear();
        for (int answer = 0; answer < 4; ++answer)
            world.port.answer(BoxAnswer::Ok);
        if (IssueGuestCard(request, texts)) {
            std::printf("issued\n");
            const QString shown = sim({QStringLiteral("show")});
            // Keeps the text after serial= up to the end of that line of the sim's show output,
            // one serial per line in the issued file.
            issued.write(shown.section(QStringLiteral("serial="), 1).section(u'\n', 0, 0).toUtf8() + '\n');
        } else {
            std::printf("failed %s\n", qPrintable(failureOf(world.port)));
        }
        // Sends each result line out as it happens; the parent's take counts them by their first
        // word.
        std::fflush(stdout);
    }
    return 0;
}

int checkOutPhase()
{
    TestWorld world;
    if (!openDesk())
        return 1;
    const DeskTexts texts = ReadDeskTexts();
    QFile issued(qEnvironmentVariable("ZUMERAK_ENCODER_SIM_DIR") + u'/' + kIssuedFile);
    if (!issued.open(QIODevice::ReadOnly))
        return 1;
    // Each serial is laid back on the encoder in turn. A check-out counts only if the card reads,
    // the stay closes and the sim then shows a blank card.
    for (const QByteArray &line : issued.readAll().split('\n')) {
        const QString serial = QString::fromUtf8(line).trimmed();
        // Skips blank lines, such as the empty piece after the file's final newline.
        if (serial.isEmpty())
            continue;
        sim({QStringLiteral("put"), serial});
        world.port.clear();
        curMenu = QStringLiteral("CheckOutWithCard");
        const bool done = ReadGuestCard(texts) && CheckOutWithCard(CardDataOfBufCard(), texts);
        if (done && sim({QStringLiteral("show")}).contains(QStringLiteral("\nblank\n")))
            std::printf("out\n");
        else
            std::printf("out-failed %s\n", qPrintable(failureOf(world.port)));
        std::fflush(stdout);
    }
    return 0;
}

// The property: rooms enough that desks meet in some of them now and then.
bool makeProperty()
{
    // Builds 2 buildings × 3 floors × 20 rooms = 120 rooms, each allowing 8 cards. Room text is
    // floor then two-digit index, for example floor 2, index 5 gives 205.
    for (int bld = 1; bld <= kDeskBuildings; ++bld) {
        if (!SqlExec(QStringLiteral("INSERT INTO BuildingInfo VALUES (%1, 'Building %1')").arg(bld)))
            return false;
        for (int floor = 1; floor <= kDeskFloors; ++floor) {
            for (int index = 1; index <= kDeskRoomsPerFloor; ++index) {
                TRoomInfo room = SampleRoom(bld, floor, index, QString::asprintf("%d%02d", floor, index));
                room.MaxCards = kMaxCards;
                if (!AddRoomRow(room))
                    return false;
            }
        }
    }
    return AddOperatorRow(kOperator, QStringLiteral("A"));
}

// One tally is kept across both phases: issued and failures come from the check-ins, out and
// outFailures from the check-outs. Failures are keyed by caption.
struct Tally {
    int issued = 0;
    int out = 0;
    QMap<QString, int> failures;
    QMap<QString, int> outFailures;
};

void take(const QByteArray &output, Tally *tally)
{
    // A line starting "failed " loses its 7-character prefix and "out-failed " its 11 characters,
    // leaving the caption as the key. Lines that fit no pattern are echoed with a desk: prefix.
    for (const QByteArray &raw : output.split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line == QLatin1String("issued"))
            ++tally->issued;
        else if (line == QLatin1String("out"))
            ++tally->out;
        else if (line.startsWith(QLatin1String("failed ")))
            ++tally->failures[line.mid(7)];
        else if (line.startsWith(QLatin1String("out-failed ")))
            ++tally->outFailures[line.mid(11)];
        else if (!line.isEmpty())
            std::printf("desk: %s\n", qPrintable(line));
    }
}

// Runs one phase on every desk at once and adds what they print to tally.
void runDesks(const QStringList &phase, const std::vector<std::unique_ptr<QTemporaryDir>> &encoders, Tally *tally)
{
    // All desks are started before any is waited for, so they run concurrently. Each one reruns
    // this executable with --desk K, its own encoder folder and its standard error passed straight
    // through.
    std::vector<std::unique_ptr<QProcess>> desks;
    for (std::size_t desk = 0; desk < encoders.size(); ++desk) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("ZUMERAK_ENCODER_SIM_DIR"), encoders[desk]->path());
        desks.push_back(std::make_unique<QProcess>());
        desks.back()->setProcessEnvironment(environment);
        desks.back()->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        desks.back()->start(QCoreApplication::applicationFilePath(),
                            QStringList{QStringLiteral("--desk"), QString::number(desk)} + phase);
    }
    // Waits with no time limit, in start order, and reads each desk's output only after it has
    // ended.
    for (auto &desk : desks) {
        desk->waitForFinished(-1);
        take(desk->readAllStandardOutput(), tally);
    }
}

int scalar(const QString &sql)
{
    return SqlScalar(sql).toInt();
}

// What the database holds against what it should.
void printState(const char *when)
{
    // Groups card rows by the 8 characters from position 19, which is the card ID that the
    // open-stay join below matches. It counts the IDs held by more than one row.
    const int duplicates = scalar(QStringLiteral(
        "SELECT COUNT(*) FROM (SELECT Mid(CardData,19,8) FROM CardInfo GROUP BY Mid(CardData,19,8) HAVING COUNT(*) > 1) d"));
    QMap<QString, int> openStays;
    QSqlQuery stays(Db());
    stays.exec(QStringLiteral("SELECT BldRoomNo, COUNT(*) FROM GuestInfo WHERE Flag IN ('WalkIn','TeamIn','Copy') "
                              "GROUP BY BldRoomNo"));
    while (stays.next())
        openStays.insert(stays.value(0).toString(), stays.value(1).toInt());
    // Reloads the board for fresh CardCount values. A room with no open stay finds no entry in
    // openStays and compares against 0.
    LoadAryRoom();
    int differing = 0;
    for (const TRoomInfo &room : std::as_const(aryRoom)) {
        if (room.CardCount != openStays.value(room.BldRoomNo))
            ++differing;
    }
    QSqlQuery live(Db());
    // Counts registered cards that are not erased and whose card ID no open WalkIn, TeamIn or Copy
    // stay holds.
    live.prepare(QStringLiteral("SELECT COUNT(*) FROM CardInfo c WHERE Mid(c.CardData,19,1)='6' AND c.Status<>:a AND "
                                "NOT EXISTS (SELECT 1 FROM GuestInfo g WHERE g.CardID=Mid(c.CardData,19,8) AND "
                                "g.Flag IN ('WalkIn','TeamIn','Copy'))"));
    live.bindValue(QStringLiteral(":a"), Common.CardStatus_Erased);
    // Shows -1 when the query cannot run or returns no row.
    const int withoutStay = live.exec() && live.next() ? live.value(0).toInt() : -1;
    std::printf("%s: %d duplicate card IDs, %d rooms whose count differs from their open stays, %d cards live "
                "without a stay (%d cards registered, %d open stays)\n",
                when, duplicates, differing, withoutStay, scalar(QStringLiteral("SELECT COUNT(*) FROM CardInfo")),
                scalar(QStringLiteral("SELECT COUNT(*) FROM GuestInfo WHERE Flag IN ('WalkIn','TeamIn','Copy')")));
}

void printFailures(const char *what, const QMap<QString, int> &failures)
{
    QStringList parts;
    for (auto it = failures.cbegin(); it != failures.cend(); ++it)
        parts.append(QStringLiteral("%1 x%2").arg(it.key()).arg(it.value()));
    std::printf("%s: %s\n", what, parts.isEmpty() ? "none" : qPrintable(parts.join(QStringLiteral(", "))));
}

int runBench(int desks, int seconds)
{
    TestWorld world;
    if (!TestServerAvailable()) {
        std::printf("no PostgreSQL server: set ZUMERAK_TEST_PGHOST\n");
        return 1;
    }
    // The coordinator delivers a fresh PostgreSQL database and builds the property before any desk
    // starts; desks only open it.
    if (!world.deliverDatabase(Engine::PostgreSQL) || !makeProperty())
        return 1;
    // Each desk gets its own temporary encoder folder, held here for both phases so the check-out
    // phase finds the issued files. The folders go when the vector goes out of scope.
    std::vector<std::unique_ptr<QTemporaryDir>> encoders;
    for (int desk = 0; desk < desks; ++desk)
        encoders.push_back(std::make_unique<QTemporaryDir>());
    std::printf("%d desks, %d rooms, %d seconds of walk-ins\n", desks, kDeskBuildings * kDeskFloors * kDeskRoomsPerFloor,
                seconds);
    Tally tally;
    QElapsedTimer clock;
    clock.start();
    runDesks({QStringLiteral("--checkin"), QString::number(seconds)}, encoders, &tally);
    const double elapsed = static_cast<double>(clock.elapsed()) / 1000.0;
    // The rate is check-ins over the wall time of the whole phase, start-up of all desks included.
    std::printf("check-ins: %d in %.1f s, %.2f per second\n", tally.issued, elapsed, tally.issued / elapsed);
    // A card ID has 16 counters a minute: more guest cards wait for the next minute.
    const int minutes = scalar(QStringLiteral("SELECT COUNT(DISTINCT substr(CardData,21,6)) FROM CardInfo"));
    std::printf("issue minutes used: %d, %.1f cards each (16 at most)\n", minutes,
                minutes > 0 ? static_cast<double>(tally.issued) / minutes : 0.0);
    printFailures("check-in failures", tally.failures);
    printState("after the check-ins");
    clock.restart();
    // Adds into the same tally, so the line below compares out against the check-in phase's issued
    // count.
    runDesks({QStringLiteral("--checkout")}, encoders, &tally);
    std::printf("check-outs with card: %d of %d done in %.1f s\n", tally.out, tally.issued,
                static_cast<double>(clock.elapsed()) / 1000.0);
    printFailures("check-out failures", tally.outFailures);
    printState("after the check-outs");
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    UseBuiltEncoder(ZUMERAK_ENCODER_LIBRARY, ZUMERAK_ENCODER_SIM);
    QCommandLineParser parser;
    const QCommandLineOption desks(QStringLiteral("desks"), QStringLiteral("desk processes"), QStringLiteral("N"),
                                   QStringLiteral("8"));
    const QCommandLineOption seconds(QStringLiteral("seconds"), QStringLiteral("seconds of check-ins"),
                                     QStringLiteral("S"), QStringLiteral("60"));
    const QCommandLineOption desk(QStringLiteral("desk"), QStringLiteral("run as desk K"), QStringLiteral("K"));
    const QCommandLineOption checkin(QStringLiteral("checkin"), QStringLiteral("desk: check in for S seconds"),
                                     QStringLiteral("S"));
    const QCommandLineOption checkout(QStringLiteral("checkout"), QStringLiteral("desk: check its cards out"));
    parser.addOptions({desks, seconds, desk, checkin, checkout});
    parser.addHelpOption();
    parser.process(app);
    // With --desk the process is one desk and runs only the phase its flags name; otherwise it
    // coordinates the bench.
    if (parser.isSet(desk)) {
        return parser.isSet(checkout) ? checkOutPhase()
                                      : checkInPhase(parser.value(desk).toInt(), parser.value(checkin).toInt());
    }
    // Zero, negative or unreadable values become 1 desk or 1 second.
    return runBench(qMax(1, parser.value(desks).toInt()), qMax(1, parser.value(seconds).toInt()));
}
