/*
 * Runs the admin command-line tool as a separate process against a throw-away world and checks its
 * exit code, stdout and stderr, then opens the database it left to check the stored rows. Most
 * tests make a TestWorld, run init to create the file database and add operators, then drive the
 * tool while the simulated encoder holds the card. In these tests exit code 2 marks a command line
 * refused before any work and 1 a refusal or failure met while working. Server variants skip, or
 * fail when required, if no database server is configured.
 */
#include "core/settings.h"
#include "core/state.h"
#include "store/database.h"
#include "store/guests.h"
#include "store/journal.h"
#include "store/transaction.h"
#include "support/operatorrows.h"
#include "support/testworld.h"

#include <QDir>
#include <QSysInfo>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

class TestAdmin : public QObject {
    Q_OBJECT
private slots:
    void initMakesTheDeliveredDatabase();
    void initRefusesAnExistingDatabase();
    void cardDecodePrintsTheFieldsAndTheBoxes();
    void settingsPrintsEveryValueInOrder();
    void textsWritesTheShippedTemplate();
    void resetPasswordEmptiesAnOperatorsPassword();
    void roomsPrintsTheRegistryAndItsBoxes();
    void initServerMakesTheCatalogueTheServerBuildOpens();
    void failedLoadOfTheRoomsFailsTheCommand_data();
    void failedLoadOfTheRoomsFailsTheCommand();
    void commandLineIsCheckedAndExplained_data();
    void commandLineIsCheckedAndExplained();
    void checkinIssuesAWalkInCard();
    void checkinRefuses_data();
    void checkinRefuses();
    void checkinGuestsAndCardReadOnTheServer();
    // Engine-driven tests get one SQLite row and one PostgreSQL row; the PostgreSQL row is skipped
    // when no server is configured.
    void twoDesksCheckingInOneRoomCountBothCards_data() { AddEngineColumn(); AddEngineRows(); }
    void twoDesksCheckingInOneRoomCountBothCards();
    void checkoutWithoutCard();
    void checkoutWithCardAndCardErase();
    void cardOfAnEndedStayChecksNobodyOut();
    void checkoutRefuses_data();
    void checkoutRefuses();
    void roomStatusSetsTheRoom();
    void roomStatusRefuses_data();
    void roomStatusRefuses();
    void cardIssueWritesEachKind_data();
    void cardIssueWritesEachKind();
    void cardIssueRefuses_data();
    void cardIssueRefuses();
    void reportExportAndUpload();
    void groupsAndReservationsActOnTheHolder();
    void journalListsAndVerifies_data() { AddEngineColumn(); AddEngineRows(); }
    void journalListsAndVerifies();
    void frontDeskOperationsLeaveTheirRows();
};

namespace {

// What one run of the tool left: its exit code and everything it wrote to stdout and stderr,
// decoded as UTF-8.
struct Run {
    int exitCode;
    QString out;
    QString err;
};

// The tool's path comes from the environment and the run is started in the process's current
// folder, where the world's files lie.
Run admin(const QStringList &arguments)
{
    QProcess process;
    process.start(qEnvironmentVariable("ZUMERAK_ADMIN"), arguments);
    // The wait is capped at a minute; after that the exit code and the output read so far are
    // taken as they are.
    process.waitForFinished(60000);
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

} // namespace

void TestAdmin::initMakesTheDeliveredDatabase()
{
    TestWorld world;
    // init --sample builds the file database with the sample data that every later test starts
    // from.
    const Run run = admin({"init", "--sample"});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QString error;
    QVERIFY2(OpenFileDatabase(world.folder.file("Zumerak.MDB"), &error), qPrintable(error));
    QCOMPARE(SqlScalar("SELECT COUNT(*) FROM Dai").toInt(), 12);
    // In LIKE the underscore matches any one character, so this pattern counts codes of
    // proQuanXian followed by at least one more character.
    QCOMPARE(SqlScalar("SELECT COUNT(*) FROM OperatorInfo WHERE GongHao LIKE 'proQuanXian_%'").toInt(), 4);
    QCOMPARE(SqlScalar("SELECT COUNT(*) FROM BuildingInfo").toInt(), 2);
    // The sample's 34 rooms are all vacant at the start, which later tests rely on when they
    // check-in into 1-101 or 1-102.
    QCOMPARE(SqlScalar("SELECT COUNT(*) FROM RoomInfo WHERE Status = 'Vacant'").toInt(), 34);
    CloseDatabase();
}

void TestAdmin::initRefusesAnExistingDatabase()
{
    TestWorld world;
    QCOMPARE(admin({"init"}).exitCode, 0);
    const Run again = admin({"init", "--sample"});
    // A second init must not touch the existing file: exit 1 and a hint naming --force.
    QCOMPARE(again.exitCode, 1);
    QVERIFY(again.err.contains("--force"));
    QString error;
    QVERIFY(OpenFileDatabase(world.folder.file("Zumerak.MDB"), &error));
    // Compared as text so that a failed query, whose invalid value would read as 0 through toInt,
    // cannot pass for a real count of zero; the first init ran without --sample, so there are no
    // rooms.
    QCOMPARE(SqlScalar("SELECT COUNT(*) FROM RoomInfo").toString(), QString("0"));
    CloseDatabase();

    // With --force the file is rebuilt, this time with the sample rooms.
    QCOMPARE(admin({"init", "--sample", "--force"}).exitCode, 0);
    QVERIFY(OpenFileDatabase(world.folder.file("Zumerak.MDB"), &error));
    QCOMPARE(SqlScalar("SELECT COUNT(*) FROM RoomInfo").toInt(), 34);
    CloseDatabase();
    QCOMPARE(admin({"init", "--bogus"}).exitCode, 2);
}

void TestAdmin::settingsPrintsEveryValueInOrder()
{
    // Two keys are given in the file; GuestLLock holds 257 and TIP an address, so the printed
    // values can be told from defaults.
    TestWorld world({.systemIni = "[SYSTEM]\nGuestLLock=257\nTIP=db.example\n"});
    const Run run = admin({"settings"});
    QCOMPARE(run.exitCode, 0);
    // section('=', 0, 0) keeps only the text before the first '=', so a value that itself contains
    // '=' does not change its key.
    const QStringList lines = run.out.trimmed().split('\n');
    QStringList keys;
    for (const QString &line : lines)
        keys.append(line.section('=', 0, 0));
    // The full key list in order: every setting is printed, one per line, as section.key=value.
    QCOMPARE(keys, (QStringList{"READONLY.CheckBlank", "READONLY.ClrPrice", "SYSTEM.DBBakPath", "SYSTEM.CompanyName",
                                "SYSTEM.CompanyPhone", "SYSTEM.CompanyWeb", "SYSTEM.CompanyMisc", "SYSTEM.HotelName",
                                "SYSTEM.dlsCoID", "SYSTEM.FlagCheckOut", "SYSTEM.CheckOutTime",
                                "SYSTEM.VIPCheckOutTime", "SYSTEM.GuestLLock", "SYSTEM.BaoJing", "SYSTEM.TiShi",
                                "SYSTEM.Skin", "FONT.Name", "FONT.Size", "FONT.Height", "FONT.CharSet", "SYSTEM.TIP",
                                "SYSTEM.TUIP", "SYSTEM.TUPW", "SYSTEM.EncoderLibrary"}));
    // The file's 257 prints as 1, while TIP prints just as written.
    QVERIFY(lines.contains("SYSTEM.GuestLLock=1"));
    QVERIFY(lines.contains("SYSTEM.TIP=db.example"));
}

// The English file shipped is what the command writes, so a text added to the
// program without a line in the shipped files is found here.
void TestAdmin::textsWritesTheShippedTemplate()
{
    QFile chinese(QStringLiteral(ZUMERAK_TEXTS_DIR "/Interface.zh_CN.txt"));
    QVERIFY(chinese.open(QIODevice::ReadOnly));
    // The Chinese file is the world's current texts, yet the English file written must equal the
    // shipped one byte for byte, so the output does not depend on which texts are loaded.
    TestWorld world({.interfaceTxt = chinese.readAll()});
    const Run run = admin({"texts"});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QFile written(world.folder.file("Interface.en.txt"));
    QFile shipped(QStringLiteral(ZUMERAK_TEXTS_DIR "/Interface.en.txt"));
    QVERIFY(written.open(QIODevice::ReadOnly));
    QVERIFY(shipped.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), shipped.readAll());
}

void TestAdmin::roomsPrintsTheRegistryAndItsBoxes()
{
    TestWorld world;
    QCOMPARE(admin({"init", "--sample"}).exitCode, 0);
    QString error;
    QVERIFY(OpenFileDatabase(world.folder.file("Zumerak.MDB"), &error));
    // An older database: no unique key on building and room number, a second
    // "101" in building 1 inserted before the rest.
    QVERIFY(SqlExec("DROP INDEX RoomInfo_BldNo_RoomNo"));
    // The last sample room gets a card count and a Dai value other than zero, so the last printed
    // line shows both tail columns.
    QVERIFY(SqlExec("UPDATE RoomInfo SET CardCount = 2, Dai = 9 WHERE BldNo = 2 AND FlrNo = 2 AND RomID = 5"));
    // The new row's key 001000007 sorts before the sample's 001001001, so the duplicate room 1-101
    // prints as the first line.
    QVERIFY(SqlExec("INSERT INTO RoomInfo (BldNo, FlrNo, RomID, RoomNo, Status) VALUES (1, 0, 7, '101', 'Guest')"));
    CloseDatabase();

    const Run run = admin({"rooms"});
    QCOMPARE(run.exitCode, 0);
    const QStringList lines = run.out.trimmed().split('\n');
    // 35 lines: the 34 sample rooms and the inserted one. The duplicate is reported on stderr with
    // both keys, yet the command still exits 0.
    QCOMPARE(lines.size(), 35);
    QCOMPARE(lines.first(), QString("1-101\t001000007\tGuest\t0\t0"));
    QCOMPARE(lines[1], QString("1-101\t001001001\tVacant\t0\t0"));
    // Columns are room, key, status, card count and Dai, as the updated last room shows with 2 and
    // 9.
    QCOMPARE(lines.last(), QString("2-205\t002002005\tVacant\t2\t9"));
    QCOMPARE(run.err, QString("E0023: The Building No. or Room No. are duplicated, Please check them.\n1-101\n001000007\n001001001\n"));

    // With the file gone the command fails with an E0001 message, while an unknown option is still
    // refused as a command-line error.
    QFile::remove(world.folder.file("Zumerak.MDB"));
    const Run none = admin({"rooms"});
    QCOMPARE(none.exitCode, 1);
    QVERIFY(none.err.startsWith("E0001: "));
    QCOMPARE(admin({"rooms", "--bogus"}).exitCode, 2);
}

void TestAdmin::resetPasswordEmptiesAnOperatorsPassword()
{
    TestWorld world;
    QCOMPARE(admin({"init"}).exitCode, 0);
    QString error;
    QVERIFY(OpenFileDatabase(world.folder.file("Zumerak.MDB"), &error));
    // Operator ann gets a password, so the reset below has something to empty.
    QVERIFY(AddOperatorRow("ann", "A", "forgotten"));
    CloseDatabase();

    // The code is given in upper case and still finds ann, so the lookup ignores case.
    const Run reset = admin({"reset-password", "ANN"});
    QVERIFY2(reset.exitCode == 0, qPrintable(reset.err));
    QCOMPARE(admin({"reset-password", "nobody"}).exitCode, 1);
    // A role code is refused like an unknown operator, and a reset with no code is a command-line
    // error.
    QCOMPARE(admin({"reset-password", "proQuanXian_S"}).exitCode, 1);
    QCOMPARE(admin({"reset-password"}).exitCode, 2);

    QVERIFY(OpenFileDatabase(world.folder.file("Zumerak.MDB"), &error));
    QCOMPARE(SqlScalar("SELECT COUNT(*) FROM OperatorInfo WHERE GongHao = 'ann' AND MiMa = ''").toInt(), 1);
    // The role's password must still be NULL; a reset would have left the empty string, which IS
    // NOT NULL counts.
    QCOMPARE(SqlScalar("SELECT COUNT(*) FROM OperatorInfo WHERE GongHao = 'proQuanXian_S' AND MiMa IS NOT NULL")
                 .toString(),
             QString("0"));
    CloseDatabase();
}

void TestAdmin::initServerMakesTheCatalogueTheServerBuildOpens()
{
    // The return is needed because SkipWithoutServer only records the skip.
    if (SkipWithoutServer(Engine::PostgreSQL))
        return;
    TestServer server;
    TestServerAvailable(&server);
    // TIP and TUIP name the test server and its user, so the tool and this process reach the same
    // server.
    TestWorld world({.systemIni = QString("[SYSTEM]\nTIP=%1\nTUIP=%2\n").arg(server.host, server.user).toUtf8()});
    const Run first = admin({"init", "--server", "--sample", "--force"});
    QVERIFY2(first.exitCode == 0, qPrintable(first.err));
    const Run again = admin({"init", "--server"});
    QCOMPARE(again.exitCode, 1);
    QVERIFY(again.err.contains("--force"));

    // This process switches to the server build and reloads settings, so it reads the same
    // System.ini the tool used.
    BuildFlag = BuildKind::Server;
    LoadSettings();
    ScriptedPort &port = world.port;
    {
        TData1 data;
        QVERIFY(port.boxes().isEmpty());
        QVERIFY(port.prompts().isEmpty());
        QVERIFY(!data.terminateRequested());
        QCOMPARE(SqlScalar("SELECT COUNT(*) FROM RoomInfo").toInt(), 34);
        QCOMPARE(SqlScalar("SELECT COUNT(*) FROM Dai").toInt(), 12);
    }
    // After the TData1 scope ends no database is open any more.
    QVERIFY(!Db().isOpen());
}

void TestAdmin::cardDecodePrintsTheFieldsAndTheBoxes()
{
    TestWorld world;
    QCOMPARE(admin({"init", "--sample"}).exitCode, 0);
    // A guest card of room 1-101 from another hotel: decoded after the warning.
    const Run guest = admin({"card", "decode", "55150100120000800101012A61A37B1EA38B005A000001"});
    QCOMPARE(guest.exitCode, 0);
    QCOMPARE(guest.err, "N9067: Not a card for this system\nFF0000 \n 12 \n 0000\n");
    for (const char *line : {"kind=6\n", "CardID=61A37B1E\n", "Dai=42\n", "IssueTime=2024-03-15 12:30\n",
                             "EndTime=2024-03-17 12:00\n", "room=1-101\n", "accessBolt=1\n"})
        QVERIFY2(guest.out.contains(line), line);
    // A buffer with characters that are not hex is refused with exit 1 and an E0042 message that
    // repeats the buffer.
    const Run bad = admin({"card", "decode", "551501ZZ"});
    QCOMPARE(bad.exitCode, 1);
    QCOMPARE(bad.err, "E0042: System Error---E0042\n\n7\n551501ZZ\n");
}

// Two commands that need the rooms; with RoomInfo gone each must fail with exit 1, print nothing
// on stdout and start stderr with E0067.
void TestAdmin::failedLoadOfTheRoomsFailsTheCommand_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("rooms") << QStringList{"rooms"};
    QTest::newRow("card decode") << QStringList{"card", "decode", "55150100120000800101012A61A37B1EA38B005A000001"};
}

void TestAdmin::failedLoadOfTheRoomsFailsTheCommand()
{
    QFETCH(QStringList, arguments);
    TestWorld world;
    QCOMPARE(admin({"init", "--sample"}).exitCode, 0);
    QString error;
    QVERIFY(OpenFileDatabase(world.folder.file("Zumerak.MDB"), &error));
    // Dropping the table makes loading the rooms fail while the file itself still opens.
    QVERIFY(SqlExec("DROP TABLE RoomInfo"));
    CloseDatabase();

    const Run run = admin(arguments);
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.out.isEmpty(), qPrintable(run.out));
    QVERIFY2(run.err.startsWith("E0067: System Error---E0067\n"), qPrintable(run.err));
}

void TestAdmin::commandLineIsCheckedAndExplained_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    // For out only the start of stdout is compared and for err a single whole line, so long usage
    // texts need not be spelled out.
    QTest::addColumn<QString>("out"); // the start of stdout
    QTest::addColumn<QString>("err"); // a line stderr holds
    QTest::newRow("no command") << QStringList() << 2 << "" << "usage: zumerak-admin COMMAND [options]";
    QTest::newRow("help") << QStringList{"--help"} << 0 << "usage: zumerak-admin COMMAND [options]\n" << "";
    QTest::newRow("version") << QStringList{"--version"} << 0 << "zumerak-admin 7.27\n" << "";
    QTest::newRow("unknown command") << QStringList{"frobnicate"} << 2 << ""
                                     << "zumerak-admin: unknown command 'frobnicate'";
    // Options before the command are refused as unknown, so --server only counts after a command.
    QTest::newRow("option before the command") << QStringList{"--server", "rooms"} << 2 << ""
                                               << "zumerak-admin: Unknown option 'server'.";
    // Each command gets the same three rows: --help and --version answer with exit 0 on stdout,
    // and an unknown option is exit 2 with a message naming the command.
    for (const char *command : {"init", "settings", "rooms", "reset-password", "card", "group", "reservation", "report",
                                "upload"}) {
        const QString name = command;
        QTest::newRow(qPrintable(name + " --help")) << QStringList{name, "--help"} << 0
                                                    << "usage: zumerak-admin " + name + " [options]" << "";
        QTest::newRow(qPrintable(name + " --version")) << QStringList{name, "--version"} << 0
                                                       << "zumerak-admin 7.27\n" << "";
        QTest::newRow(qPrintable(name + " --bogus")) << QStringList{name, "--bogus"} << 2 << ""
                                                     << "zumerak-admin " + name + ": Unknown option 'bogus'.";
    }
    QTest::newRow("settings takes no argument") << QStringList{"settings", "extra"} << 2 << ""
                                                << "zumerak-admin settings: takes no arguments";
    QTest::newRow("reset-password without a code") << QStringList{"reset-password", "--server"} << 2 << ""
                                                   << "zumerak-admin reset-password: expects CODE after its options";
    QTest::newRow("card decode without a buffer") << QStringList{"card", "decode"} << 2 << ""
                                                  << "zumerak-admin card: expects read | decode HEX | issue KIND | erase after its options";
    // An unknown subcommand of card only points to card --help.
    QTest::newRow("card with another word") << QStringList{"card", "write"} << 2 << ""
                                            << "Try 'zumerak-admin card --help'.";
}

void TestAdmin::commandLineIsCheckedAndExplained()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, err);
    TestWorld world;
    const Run run = admin(arguments);
    QCOMPARE(run.exitCode, exitCode);
    // An empty expected out or err means that stream must be empty, not merely unchecked.
    if (out.isEmpty())
        QVERIFY2(run.out.isEmpty(), qPrintable(run.out));
    else
        QVERIFY2(run.out.startsWith(out), qPrintable(run.out));
    if (err.isEmpty())
        QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
    else
        QVERIFY2(run.err.split('\n').contains(err), qPrintable(run.err));
    // Nothing was done: a wrong or explaining command line leaves the folder empty.
    QVERIFY(!QFile::exists(world.folder.file("Zumerak.MDB")));
}


namespace {

// The fields of the card on the simulated encoder.
QMap<QString, QString> cardOnEncoder(const TestWorld &world)
{
    // Lines of the simulator's show output are split at the first '='; lines with no '=' or
    // starting with one are skipped, and a repeated key keeps its last value, e.g. kind=6 gives
    // key kind with value 6.
    QMap<QString, QString> fields;
    for (const QString &line : world.encoder->sim("show").split('\n')) {
        const qsizetype equals = line.indexOf('=');
        if (equals > 0)
            fields.insert(line.left(equals), line.mid(equals + 1));
    }
    return fields;
}

QByteArray encoderIni()
{
    // The tool is a separate process and does not see settings made in this one, so System.ini
    // names the simulator's library; the [SYSTEM] section stays open, so lines callers append,
    // such as TIP= or TiShi=, land in it.
    return "[SYSTEM]\nEncoderLibrary=" + QFile::encodeName(SimulatedEncoder::library()) + "\n";
}

// A sample database with operator "ann" (role A) and "kid", whose role
// grants nothing.
bool sampleWithOperators(const TestWorld &world)
{
    // The connection is closed after the inserts whatever their outcome, so the tool can be run
    // next; a failed open returns false before anything is added.
    if (admin({"init", "--sample"}).exitCode != 0)
        return false;
    QString error;
    if (!OpenFileDatabase(world.folder.file("Zumerak.MDB"), &error))
        return false;
    const bool added = AddOperatorRow("ann", "A") && AddOperatorRow("kid", "X");
    CloseDatabase();
    return added;
}

} // namespace

void TestAdmin::checkinIssuesAWalkInCard()
{
    TestWorld world({.systemIni = encoderIni(), .encoder = true});
    QVERIFY(sampleWithOperators(world));
    // A blank card on the encoder before each issuing run; the tool writes onto it.
    world.encoder->sim("blank");
    // The first check-in of a vacant room needs no --yes; stdout holds only CardID= and the id the
    // card on the encoder now carries.
    const Run first = admin({"checkin", "1-101", "--operator", "ann", "--name", "Anna", "--out", "2030-01-02 11:00",
                             "--price", "168.50"});
    QVERIFY2(first.exitCode == 0, qPrintable(first.err));
    const QMap<QString, QString> card = cardOnEncoder(world);
    QCOMPARE(first.out, "CardID=" + card["cardId"] + "\n");
    QVERIFY(first.err.startsWith("N9038: "));
    QCOMPARE(card["kind"], QString("6"));
    // Cards end with 2029 at the latest.
    QCOMPARE(card["end"], QString("2029-12-31 23:59"));

    // A further card of the same stay: the room is no longer vacant, which
    // takes an OK.
    world.encoder->sim("blank");
    // The question about the occupied room goes unanswered without --yes: exit 1, N9070, and the
    // card stays blank, with a serial but no kind.
    const Run cancelled = admin({"checkin", "1-101", "--operator", "ann", "--name", "Anna"});
    QCOMPARE(cancelled.exitCode, 1);
    QVERIFY(cancelled.err.startsWith("N9070: "));
    QVERIFY(cardOnEncoder(world).contains("serial"));
    QVERIFY(!cardOnEncoder(world).contains("kind"));
    const Run copy = admin({"checkin", "1-101", "--operator", "ann", "--name", "Anna", "--yes"});
    QVERIFY2(copy.exitCode == 0, qPrintable(copy.err));

    const Run guests = admin({"guests"});
    QCOMPARE(guests.exitCode, 0);
    const QStringList lines = guests.out.trimmed().split('\n');
    QCOMPARE(lines.size(), 2);
    const QStringList walkIn = lines[0].split('\t');
    const QStringList again = lines[1].split('\t');
    // first.out is CardID= then the id, so mid(7, 8) takes the eight characters after the seven of
    // CardID=.
    QCOMPARE(walkIn.mid(0, 4), (QStringList{"1-101", "Anna", "WalkIn", first.out.mid(7, 8)}));
    QCOMPARE(walkIn[5], QString("2030-01-02 11:00"));
    // The second card is recorded as a Copy with its own card id in the fourth field and the same
    // fields from the sixth on.
    QCOMPARE(again.mid(0, 3), (QStringList{"1-101", "Anna", "Copy"}));
    QCOMPARE(again.mid(4), walkIn.mid(4));
    // Columns 2 and 3 of the rooms line are status and card count: the room is Guest with two
    // cards.
    QCOMPARE(admin({"rooms"}).out.split('\n').first().split('\t').mid(2, 2), (QStringList{"Guest", "2"}));
}

void TestAdmin::checkinRefuses_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("err");
    // Exit 1 rows are refused after the database was read; exit 2 rows by the command line alone.
    // err is only a prefix, so a message code such as E0021 is enough.
    QTest::newRow("a role") << QStringList{"checkin", "1-101", "--operator", "proQuanXian_A"} << 1
                            << "zumerak-admin: proQuanXian_A is not an operator\n";
    QTest::newRow("an unknown operator") << QStringList{"checkin", "1-101", "--operator", "nobody"} << 1
                                         << "zumerak-admin: nobody is not an operator\n";
    QTest::newRow("no walk-in right") << QStringList{"checkin", "1-101", "--operator", "kid"} << 1
                                      << "zumerak-admin: the role of kid has no right to check guests in\n";
    QTest::newRow("an unknown room") << QStringList{"checkin", "9-999", "--operator", "ann"} << 1
                                     << "E0021: ";
    // A check-out time already past is refused with N9037 rather than as a malformed option.
    QTest::newRow("check-out in the past") << QStringList{"checkin", "1-101", "--operator", "ann", "--out",
                                                          "2020-01-01 12:00"}
                                           << 1 << "N9037: ";
    QTest::newRow("no operator") << QStringList{"checkin", "1-101"} << 2
                                 << "zumerak-admin checkin: --operator CODE is required\n";
    QTest::newRow("a bad check-out") << QStringList{"checkin", "1-101", "--operator", "ann", "--out", "tomorrow"} << 2
                                     << "zumerak-admin checkin: --out expects \"yyyy-MM-dd HH:mm\"\n";
    // The price must be a plain amount with at most four decimals, so 12a is a command-line error.
    QTest::newRow("a bad price") << QStringList{"checkin", "1-101", "--operator", "ann", "--price", "12a"} << 2
                                 << "zumerak-admin checkin: --price expects an amount with at most four decimals\n";
    QTest::newRow("cover and no cover") << QStringList{"checkin", "1-101", "--operator", "ann", "--cover", "--no-cover"}
                                        << 2 << "zumerak-admin checkin: --cover and --no-cover exclude each other\n";
    QTest::newRow("no room") << QStringList{"checkin", "--operator", "ann"} << 2
                             << "zumerak-admin checkin: expects ROOM after its options\n";
}

void TestAdmin::checkinRefuses()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, err);
    TestWorld world({.systemIni = encoderIni(), .encoder = true});
    // Every row runs on a fresh sample with ann and kid and a blank card, so only the named fault
    // can stop it.
    QVERIFY(sampleWithOperators(world));
    world.encoder->sim("blank");
    const Run run = admin(arguments);
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY2(run.err.startsWith(err), qPrintable(run.err));
    QCOMPARE(run.out, QString());
    // Whatever the refusal nothing is written: no stdout, no kind on the card and no guest rows.
    QVERIFY(!cardOnEncoder(world).contains("kind"));
    QCOMPARE(admin({"guests"}).out, QString());
}

void TestAdmin::checkinGuestsAndCardReadOnTheServer()
{
    if (SkipWithoutServer(Engine::PostgreSQL))
        return;
    TestServer server;
    TestServerAvailable(&server);
    TestWorld world({.systemIni = encoderIni() + QString("TIP=%1\nTUIP=%2\n").arg(server.host, server.user).toUtf8(),
                     .encoder = true});
    // --force replaces any catalogue left by an earlier run on the shared server.
    QCOMPARE(admin({"init", "--server", "--sample", "--force"}).exitCode, 0);
    BuildFlag = BuildKind::Server;
    LoadSettings();
    {
        TData1 data;
        // AddOperatorRow runs within a TData1 scope, as at the server init test, so the operator
        // lands in the catalogue.
        QVERIFY(AddOperatorRow("ann", "A"));
    }
    world.encoder->sim("blank");
    const Run issued = admin({"checkin", "2-205", "--operator", "ann", "--name", "Bert", "--server"});
    QVERIFY2(issued.exitCode == 0, qPrintable(issued.err));
    const QString cardId = issued.out.mid(7, 8);
    // guests --server finds the stay with the id printed at check-in, the walk-in flag and the
    // name.
    QVERIFY(admin({"guests", "--server"}).out.startsWith("2-205\tBert\tWalkIn\t" + cardId + '\t'));
    // Without --server the tool looks for a file database, which this world never made, so it
    // fails with exit 1.
    QCOMPARE(admin({"guests"}).exitCode, 1);
    const Run read = admin({"card", "read", "--server"});
    QVERIFY2(read.exitCode == 0, qPrintable(read.err));
    // card read on the server finds the card's id and, from the catalogue, its holder.
    QVERIFY(read.out.contains("CardID=" + cardId + '\n'));
    QVERIFY(read.out.contains("Holder=Bert\n"));
    QVERIFY(!read.out.contains("register=0\n"));
}

// Two desks, each with its own encoder, check a guest into one room at the
// same moment: both read the room before either has recorded its guest, and
// the room must still count both cards.
void TestAdmin::twoDesksCheckingInOneRoomCountBothCards()
{
    QFETCH(Engine, engine);
    if (SkipWithoutServer(engine))
        return;
    const bool server = engine == Engine::PostgreSQL;
    TestServer host;
    if (server)
        TestServerAvailable(&host);
    // The TIP and TUIP lines follow the library line inside encoderIni's [SYSTEM] section.
    TestWorld world({.systemIni = encoderIni() + (server ? QString("TIP=%1\nTUIP=%2\n").arg(host.host, host.user).toUtf8()
                                                         : QByteArray()),
                     .encoder = true});
    if (server) {
        QCOMPARE(admin({"init", "--server", "--sample", "--force"}).exitCode, 0);
        BuildFlag = BuildKind::Server;
        LoadSettings();
        // This TData1 lives until the end of the if block, so the operator row is written while it
        // exists.
        TData1 data;
        QVERIFY(AddOperatorRow("ann", "A"));
    } else {
        QVERIFY(sampleWithOperators(world));
    }
    const QStringList where = server ? QStringList{"--server"} : QStringList();
    // Each desk gets a folder of its own through the environment, so the two processes work on two
    // separate simulated encoders; the folders are kept in a vector so they outlive the desks.
    std::vector<std::unique_ptr<QTemporaryDir>> encoders;
    std::vector<std::unique_ptr<QProcess>> desks;
    for (const char *name : {"Anna", "Bert"}) {
        encoders.push_back(std::make_unique<QTemporaryDir>());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("ZUMERAK_ENCODER_SIM_DIR", encoders.back()->path());
        QProcess blank;
        blank.setProcessEnvironment(environment);
        // The simulator tool blanks each desk's card and is waited for, whereas each desk is
        // started without waiting so both run at once.
        blank.start(qEnvironmentVariable("ZUMERAK_ENCODER_SIM"), {"blank"});
        QVERIFY(blank.waitForFinished(30000) && blank.exitCode() == 0);
        desks.push_back(std::make_unique<QProcess>());
        desks.back()->setProcessEnvironment(environment);
        desks.back()->start(qEnvironmentVariable("ZUMERAK_ADMIN"),
                            QStringList{"checkin", "1-101", "--operator", "ann", "--name", name, "--yes"} + where);
    }
    // Only when both desks have started are they awaited; a failed desk's stderr becomes the
    // failure message.
    for (auto &desk : desks) {
        QVERIFY(desk->waitForFinished(60000));
        QVERIFY2(desk->exitCode() == 0, desk->readAllStandardError().constData());
    }
    // Two stays and a card count of 2 show that neither desk overwrote the other's count.
    QCOMPARE(admin(QStringList{"guests"} + where).out.count('\n'), 2);
    QCOMPARE(admin(QStringList{"rooms"} + where).out.split('\n').first().split('\t').mid(2, 2),
             (QStringList{"Guest", "2"}));
}

void TestAdmin::checkoutWithoutCard()
{
    TestWorld world({.systemIni = encoderIni(), .encoder = true});
    QVERIFY(sampleWithOperators(world));
    for (const char *name : {"Anna", "Bert"}) {
        world.encoder->sim("blank");
        // Two guests in 1-101; --yes because after Anna the room is no longer vacant.
        QCOMPARE(admin({"checkin", "1-101", "--operator", "ann", "--name", name, "--yes"}).exitCode, 0);
    }
    // Without --yes the question is answered No and nobody leaves.
    const Run asked = admin({"checkout", "1-101", "--operator", "ann", "--name", "Anna"});
    QCOMPARE(asked.exitCode, 1);
    QVERIFY2(asked.err.startsWith("QUERY?: "), qPrintable(asked.err));
    QVERIFY2(asked.err.contains("answered No: add --yes\n"), qPrintable(asked.err));
    // The unanswered question leaves both stays in place.
    QCOMPARE(admin({"guests"}).out.count('\n'), 2);
    // With --yes only Anna leaves: Bert's stay remains and the room's card count falls from 2 to
    // 1.
    const Run left = admin({"checkout", "1-101", "--operator", "ann", "--name", "Anna", "--yes"});
    QVERIFY2(left.exitCode == 0, qPrintable(left.err));
    QVERIFY(left.err.contains("N9039: "));
    QVERIFY(admin({"guests"}).out.startsWith("1-101\tBert\t"));
    QCOMPARE(admin({"rooms"}).out.split('\n').first().split('\t').mid(2, 2), (QStringList{"Guest", "1"}));
}

void TestAdmin::checkoutWithCardAndCardErase()
{
    TestWorld world({.systemIni = encoderIni(), .encoder = true});
    QVERIFY(sampleWithOperators(world));
    world.encoder->sim("blank");
    QCOMPARE(admin({"checkin", "1-101", "--operator", "ann", "--name", "Anna"}).exitCode, 0);
    // checkout --card finds the stay from the card on the encoder, ends it and leaves the card
    // with no id, so the room is vacant again with no cards.
    const Run out = admin({"checkout", "--card", "--operator", "ann"});
    QVERIFY2(out.exitCode == 0, qPrintable(out.err));
    QVERIFY(out.err.contains("N9045: "));
    QVERIFY(cardOnEncoder(world)["cardId"].isEmpty());
    QCOMPARE(admin({"guests"}).out, QString());
    QCOMPARE(admin({"rooms"}).out.split('\n').first().split('\t').mid(2, 2), (QStringList{"Vacant", "0"}));

    // A card is erased only when the command is told to go ahead.
    world.encoder->sim("blank");
    QCOMPARE(admin({"checkin", "1-102", "--operator", "ann", "--name", "Bert"}).exitCode, 0);
    // Without --yes erase is refused with N9068 and the card keeps its kind.
    const Run kept = admin({"card", "erase", "--operator", "ann"});
    QCOMPARE(kept.exitCode, 1);
    QVERIFY(kept.err.startsWith("N9068: "));
    QCOMPARE(cardOnEncoder(world)["kind"], QString("6"));
    const Run erased = admin({"card", "erase", "--operator", "ann", "--yes"});
    QVERIFY2(erased.exitCode == 0, qPrintable(erased.err));
    QVERIFY(erased.err.contains("N9047: "));
    QVERIFY(!cardOnEncoder(world).contains("kind"));
    // The erase leaves the stay to a check-out.
    QVERIFY(admin({"guests"}).out.startsWith("1-102\tBert\t"));
}

void TestAdmin::cardOfAnEndedStayChecksNobodyOut()
{
    TestWorld world({.systemIni = encoderIni(), .encoder = true});
    QVERIFY(sampleWithOperators(world));
    world.encoder->sim("blank");
    QCOMPARE(admin({"checkin", "1-101", "--operator", "ann", "--name", "Anna"}).exitCode, 0);
    QVERIFY(admin({"card", "read"}).out.contains("stay=open\n"));
    // Anna's card is kept by its serial so that it can be laid back on the encoder later.
    const QString annasCard = world.encoder->serialOnEncoder();
    // Anna leaves without her card; the room is let again to Bert.
    QCOMPARE(admin({"checkout", "1-101", "--operator", "ann", "--name", "Anna", "--yes"}).exitCode, 0);
    world.encoder->sim("blank");
    QCOMPARE(admin({"checkin", "1-101", "--operator", "ann", "--name", "Bert"}).exitCode, 0);

    // put lays Anna's saved card on the simulated encoder in place of Bert's.
    world.encoder->sim("put " + annasCard);
    const Run refused = admin({"checkout", "--card", "--operator", "ann"});
    QCOMPARE(refused.exitCode, 1);
    // Her card is refused with N9043, naming the room, and checks nobody out: Bert stays, the room
    // keeps one card, and the card is left as it was.
    QVERIFY2(refused.err.startsWith("N9043: ") && refused.err.contains("\n\nRoom No.:  1-101\nExpiry:  "),
             qPrintable(refused.err));
    QCOMPARE(cardOnEncoder(world)["kind"], QString("6"));
    QVERIFY(admin({"guests"}).out.startsWith("1-101\tBert\t"));
    QCOMPARE(admin({"rooms"}).out.split('\n').first().split('\t').mid(2, 2), (QStringList{"Guest", "1"}));
    // Reading the old card now reports its stay as ended.
    QVERIFY(admin({"card", "read"}).out.contains("stay=ended\n"));
}

namespace {

// The first value of query on the database in the current folder (the
// reason when it does not open).
QVariant storedValue(const QString &query)
{
    QString error;
    // An open failure returns the message as the value, so a comparison then fails showing the
    // reason instead of an empty string.
    if (!OpenFileDatabase(QDir::current().filePath("Zumerak.MDB"), &error))
        return error;
    const QVariant value = SqlScalar(query);
    CloseDatabase();
    return value;
}

// Status, CardCount and BeiZhu of room 1-101 as stored.
QStringList room101()
{
    QStringList row;
    // One open per column; a NULL memo, like a missing room, reads as the empty string.
    for (const char *column : {"Status", "CardCount", "BeiZhu"})
        row << storedValue(QString("SELECT %1 FROM RoomInfo WHERE BldNo=1 AND RoomNo='101'").arg(column)).toString();
    return row;
}

} // namespace

void TestAdmin::roomStatusSetsTheRoom()
{
    TestWorld world;
    QVERIFY(sampleWithOperators(world));
    // VD asks its question even with --yes, and the question is printed on stderr as N9071 before
    // it is answered.
    const Run cleaning = admin({"room-status", "1-101", "VD", "--operator", "ann", "--yes"});
    QVERIFY2(cleaning.exitCode == 0, qPrintable(cleaning.err));
    QCOMPARE(cleaning.out, QString("Status=Cleaning Room\n"));
    QVERIFY(cleaning.err.startsWith("N9071: \nAre you sure to modify the Room Status?\n\nRoom No.:  101\n\n"
                                    "Vacant  -->  Cleaning Room\n"));
    // OO asks nothing, so stderr stays empty without --yes, and the memo is stored with its
    // surrounding blanks trimmed.
    const Run repair = admin({"room-status", "1-101", "OO", "--operator", "ann", "--memo", "  broken lock  "});
    QVERIFY2(repair.exitCode == 0, qPrintable(repair.err));
    QCOMPARE(repair.err, QString());
    QCOMPARE(room101(), (QStringList{"Maintenance", "0", "broken lock"}));
    // Setting the room vacant again clears the memo.
    const Run vacant = admin({"room-status", "1-101", "VC", "--operator", "ann"});
    QVERIFY2(vacant.exitCode == 0, qPrintable(vacant.err));
    QCOMPARE(room101(), (QStringList{"Vacant", "0", ""}));
}

void TestAdmin::checkoutRefuses_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("err");
    // Every row starts from Anna's stay in 1-101 and a fresh blank card; the row about a card that
    // is no guest card uses that blank card.
    QTest::newRow("no guest of that name") << QStringList{"checkout", "1-101", "--operator", "ann", "--name", "Zoe",
                                                          "--yes"}
                                           << 1 << "N9046: ";
    QTest::newRow("a room without guests") << QStringList{"checkout", "1-102", "--operator", "ann", "--name", "Anna",
                                                          "--yes"}
                                           << 1 << "N9046: ";
    QTest::newRow("no right") << QStringList{"checkout", "1-101", "--operator", "kid", "--name", "Anna", "--yes"} << 1
                              << "zumerak-admin: the role of kid has no right to check guests out without card\n";
    QTest::newRow("a card that is no guest card") << QStringList{"checkout", "--card", "--operator", "ann"} << 1
                                                  << "N9042: ";
    QTest::newRow("no name") << QStringList{"checkout", "1-101", "--operator", "ann"} << 2
                             << "zumerak-admin checkout: --name NAME is required\n";
    // A room and --card together are refused, as the command takes one or the other.
    QTest::newRow("a room and a card") << QStringList{"checkout", "1-101", "--card", "--operator", "ann"} << 2
                                       << "zumerak-admin checkout: expects";
    QTest::newRow("erase without operator") << QStringList{"card", "erase"} << 2
                                            << "zumerak-admin card: --operator CODE is required\n";
}

void TestAdmin::checkoutRefuses()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, err);
    TestWorld world({.systemIni = encoderIni(), .encoder = true});
    QVERIFY(sampleWithOperators(world));
    world.encoder->sim("blank");
    QCOMPARE(admin({"checkin", "1-101", "--operator", "ann", "--name", "Anna"}).exitCode, 0);
    world.encoder->sim("blank");
    const Run run = admin(arguments);
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY2(run.err.startsWith(err), qPrintable(run.err));
    // After any refusal Anna's walk-in stay must remain.
    QVERIFY(admin({"guests"}).out.startsWith("1-101\tAnna\tWalkIn\t"));
}

void TestAdmin::roomStatusRefuses_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("err");
    // The list of statuses ends with a comma and space, so each row appends its own rejected
    // value.
    const QString statuses = "zumerak-admin room-status: STATUS is one of VC, OH, TO, VD, OO, OC_WalkIn, OC_Team, ";
    QTest::newRow("a reservation is set by no operation")
        << QStringList{"room-status", "1-101", "OT", "--operator", "ann"} << 2 << statuses + "not 'OT'\n";
    // Status codes are case-sensitive: vd is refused although VD is accepted.
    QTest::newRow("an unknown status") << QStringList{"room-status", "1-101", "vd", "--operator", "ann"} << 2
                                       << statuses + "not 'vd'\n";
    QTest::newRow("a memo for another status")
        << QStringList{"room-status", "1-101", "VD", "--operator", "ann", "--memo", "x"} << 2
        << "zumerak-admin room-status: --memo is only for OO\n";
    QTest::newRow("no operator") << QStringList{"room-status", "1-101", "OO"} << 2
                                 << "zumerak-admin room-status: --operator CODE is required\n";
    QTest::newRow("no status") << QStringList{"room-status", "1-101", "--operator", "ann"} << 2
                               << "zumerak-admin room-status: expects ROOM STATUS after its options\n";
    QTest::newRow("a role") << QStringList{"room-status", "1-101", "OO", "--operator", "proQuanXian_A"} << 1
                            << "zumerak-admin: proQuanXian_A is not an operator\n";
    QTest::newRow("no status-setting right") << QStringList{"room-status", "1-101", "OO", "--operator", "kid"} << 1
                                             << "zumerak-admin: the role of kid has no right to set room statuses\n";
    QTest::newRow("an unknown room") << QStringList{"room-status", "9-999", "OO", "--operator", "ann"} << 1
                                     << "E0021: ";
    // Without --yes the question is answered Cancel, and the N9033 message follows on stderr.
    QTest::newRow("the question answered Cancel")
        << QStringList{"room-status", "1-101", "OH", "--operator", "ann"} << 1
        << "N9071: \nAre you sure to modify the Room Status?\n\nRoom No.:  101\n\nVacant  -->  Hour Used\n"
           "answered Cancel: add --yes\nN9033: Please Select Room(s)\n";
}

void TestAdmin::roomStatusRefuses()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, err);
    TestWorld world;
    QVERIFY(sampleWithOperators(world));
    const Run run = admin(arguments);
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY2(run.err.startsWith(err), qPrintable(run.err));
    QCOMPARE(run.out, QString());
    // Room 1-101 must still be vacant with no cards and no memo.
    QCOMPARE(room101(), (QStringList{"Vacant", "0", ""}));
}

namespace {

using Fields = QMap<QString, QString>;

// The field=value lines of an output.
QMap<QString, QString> fieldsOf(const QString &out)
{
    // Parsed like cardOnEncoder: split at the first '=', lines without one or starting with it
    // skipped, the last of repeated keys kept.
    QMap<QString, QString> fields;
    for (const QString &line : out.split('\n')) {
        const qsizetype equals = line.indexOf('=');
        if (equals > 0)
            fields.insert(line.left(equals), line.mid(equals + 1));
    }
    return fields;
}

QString daysAhead(int days, const char *time)
{
    // Counts from today's date, e.g. 30 and "23:59" give the date thirty days on followed by
    // 23:59, so the expected end times move with the run date.
    return QDate::currentDate().addDays(days).toString("yyyy-MM-dd ") + time;
}

} // namespace

void TestAdmin::cardIssueWritesEachKind_data()
{
    QTest::addColumn<QStringList>("arguments"); // after "card issue"
    QTest::addColumn<Fields>("expected"); // fields card read prints
    // expected lists only the fields a row cares about; the rest of the card read is not checked.
    QTest::newRow("floor") << QStringList{"floor", "--building", "1", "--floor", "2", "--holder", "Maid"}
                           << Fields{{"kind", "13"}, {"building", "1"}, {"floor", "2"}, {"accessBolt", "0"},
                                     {"Holder", "Maid"}, {"EndTime", daysAhead(30, "23:59")}, {"Dai", "0"}};
    QTest::newRow("building") << QStringList{"building", "--building", "2"}
                              << Fields{{"kind", "12"}, {"building", "2"}, {"EndTime", daysAhead(365, "23:59")}};
    // Covering the earlier master cards is allowed here because TiShi is set in System.ini for
    // this test.
    QTest::newRow("master, covering the earlier ones")
        << QStringList{"master", "--cover"}
        << Fields{{"kind", "11"}, {"accessBolt", "1"}, {"Dai", "1"}, {"Status", "Overwrite all the previous Master Cards"}};
    QTest::newRow("emergency") << QStringList{"emergency", "--no-access-bolt", "--until", "2027-01-31", "--start",
                                              "08:00", "--end", "18:00"}
                               << Fields{{"kind", "10"}, {"accessBolt", "0"}, {"EndTime", "2027-01-31 18:00"},
                                         {"StartTime", daysAhead(0, "08:00")}};
    QTest::newRow("group") << QStringList{"group", "--group", "12", "--access-bolt"}
                           << Fields{{"kind", "8"}, {"group", "12"}, {"accessBolt", "1"}};
    QTest::newRow("record") << QStringList{"record", "--memo", "night audit"} << Fields{{"kind", "1"}};
    QTest::newRow("black name") << QStringList{"black-name", "--black-card", "6a1b2c3d"} << Fields{{"kind", "4"}};
    QTest::newRow("check-out") << QStringList{"check-out"} << Fields{{"kind", "7"}};
    QTest::newRow("system") << QStringList{"system", "--memo", "wing A"} << Fields{{"kind", "0"}, {"options", "8098"}};
    QTest::newRow("room number") << QStringList{"room-number", "--room", "1-203"}
                                 << Fields{{"kind", "2"}, {"room", "1-203"}};
    QTest::newRow("clock") << QStringList{"clock"} << Fields{{"kind", "3"}};
    QTest::newRow("group number") << QStringList{"group-number", "--group-op", "set-one", "--group", "9"}
                                  << Fields{{"kind", "5"}, {"group", "9"}, {"groupOp", "1"}};
    QTest::newRow("group number, all groups") << QStringList{"group-number", "--group-op", "clear-all"}
                                              << Fields{{"kind", "5"}, {"groupOp", "2"}};
}

void TestAdmin::cardIssueWritesEachKind()
{
    QFETCH(QStringList, arguments);
    QFETCH(Fields, expected);
    // The lock options without "Ignore Overwrite Function", which hides the cover box.
    TestWorld world({.systemIni = encoderIni() + "TiShi=152\n", .encoder = true});
    QVERIFY(sampleWithOperators(world));
    world.encoder->sim("blank");
    const Run issued = admin(QStringList{"card", "issue"} + arguments + QStringList{"--operator", "ann"});
    QVERIFY2(issued.exitCode == 0, qPrintable(issued.err));
    const QMap<QString, QString> card = cardOnEncoder(world);
    QCOMPARE(issued.out, "CardID=" + card["cardId"] + "\n");
    // The success message's prefix depends on the kind: N9054--- for 1, 4 and 6 upward, N9053---
    // for the rest, followed by the kind, e.g. floor cards (13) expect N9054---13: and clock cards
    // (3) N9053---3:.
    const QString success = (expected["kind"].toInt() >= 6 || expected["kind"] == "1" || expected["kind"] == "4")
                                ? "N9054---"
                                : "N9053---";
    QVERIFY2(issued.err.startsWith(success + expected["kind"] + ": "), qPrintable(issued.err));
    if (arguments.first() == "black-name")
        QCOMPARE(card["lockArea"], QString("6A1B2C3D"));
    // The card is read back through the tool itself, so the fields come from the tool's decoding,
    // not from the simulator.
    const Run back = admin({"card", "read"});
    QVERIFY2(back.exitCode == 0, qPrintable(back.err));
    const QMap<QString, QString> fields = fieldsOf(back.out);
    for (auto field = expected.cbegin(); field != expected.cend(); ++field)
        QCOMPARE(fields[field.key()], field.value());
}

void TestAdmin::cardIssueRefuses_data()
{
    QTest::addColumn<QStringList>("arguments"); // after "card"
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("err"); // the start of stderr
    // Most rows append ann so only the named fault can stop them.
    const QStringList ann{"--operator", "ann"};
    QTest::newRow("memo on a group card") << QStringList{"issue", "group", "--group", "3", "--memo", "x"} + ann << 2
                                          << "zumerak-admin card: --memo does not apply to group cards\n";
    QTest::newRow("memo on a black-name card") << QStringList{"issue", "black-name", "--memo", "6A1B2C3D"} + ann << 2
                                               << "zumerak-admin card: --memo does not apply to black-name cards\n";
    QTest::newRow("floor on a master card") << QStringList{"issue", "master", "--floor", "1"} + ann << 2
                                            << "zumerak-admin card: --floor does not apply to master cards\n";
    QTest::newRow("start between the tens") << QStringList{"issue", "master", "--start", "08:35"} + ann << 2
                                            << "zumerak-admin card: --start expects a time in tens of minutes";
    QTest::newRow("unknown kind") << QStringList{"issue", "guest"} + ann << 2
                                  << "zumerak-admin card: unknown card kind 'guest'\n";
    QTest::newRow("no operator") << QStringList{"issue", "master"} << 2
                                 << "zumerak-admin card: --operator CODE is required\n";
    QTest::newRow("no group operation") << QStringList{"issue", "group-number", "--group", "1"} + ann << 2
                                        << "zumerak-admin card: --group-op expects clear-one, set-one, clear-all or "
                                           "set-all\n";
    QTest::newRow("a bad expiry") << QStringList{"issue", "master", "--until", "2050-01-01"} + ann << 2
                                  << "zumerak-admin card: --until expects a date yyyy-MM-dd from 2009-01-01 to "
                                     "2048-12-31\n";
    QTest::newRow("issue options on card read") << QStringList{"read", "--cover"} << 2
                                                << "zumerak-admin card: only card issue and card erase take these options\n";
    // Exit 1 rows pass the option rules but fail checks made while working, such as a floor card
    // without a floor or a seven-character black card.
    QTest::newRow("floor card without a floor") << QStringList{"issue", "floor", "--building", "1"} + ann << 1
                                                << "N9050: ";
    QTest::newRow("group 256") << QStringList{"issue", "group", "--group", "256"} + ann << 1 << "N9051: ";
    QTest::newRow("black name of 7") << QStringList{"issue", "black-name", "--black-card", "6A1B2C3"} + ann << 1
                                     << "N9052: ";
    QTest::newRow("room number without a room") << QStringList{"issue", "room-number"} + ann << 1 << "N9049: ";
    QTest::newRow("group number 256") << QStringList{"issue", "group-number", "--group-op", "set-one", "--group",
                                                     "256"} + ann
                                      << 1 << "N9023: ";
    QTest::newRow("cover on a record card") << QStringList{"issue", "record", "--cover"} + ann << 1
                                            << "zumerak-admin: record cards cannot cover the earlier ones here: the "
                                               "screen hides that box\n";
    // This world's System.ini has no TiShi, so the locks ignore covering and master --cover is
    // refused, whereas cardIssueWritesEachKind sets TiShi and accepts it.
    QTest::newRow("cover while the locks ignore it") << QStringList{"issue", "master", "--cover"} + ann << 1
                                                     << "zumerak-admin: master cards cannot cover the earlier ones "
                                                        "here: the screen hides that box\n";
    QTest::newRow("unknown building") << QStringList{"issue", "building", "--building", "7"} + ann << 1
                                      << "zumerak-admin: there is no building 7\n";
    QTest::newRow("unknown floor") << QStringList{"issue", "floor", "--building", "2", "--floor", "3"} + ann << 1
                                   << "zumerak-admin: building 2 has no floor 3\n";
    // kid's role grants nothing, so even a floor card with no building is refused for the right
    // first.
    QTest::newRow("no right") << QStringList{"issue", "floor", "--operator", "kid"} << 1
                              << "zumerak-admin: the role of kid has no right to issue floor cards\n";
    QTest::newRow("a role") << QStringList{"issue", "system", "--operator", "proQuanXian_S"} << 1
                            << "zumerak-admin: proQuanXian_S is not an operator\n";
}

void TestAdmin::cardIssueRefuses()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, err);
    TestWorld world({.systemIni = encoderIni(), .encoder = true});
    QVERIFY(sampleWithOperators(world));
    world.encoder->sim("blank");
    const Run run = admin(QStringList{"card"} + arguments);
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY2(run.err.startsWith(err), qPrintable(run.err));
    QCOMPARE(run.out, QString());
    // A refused issue writes no kind to the blank card.
    QVERIFY(!cardOnEncoder(world).contains("kind"));
}

void TestAdmin::reportExportAndUpload()
{
    TestWorld world({.systemIni = encoderIni(), .encoder = true});
    QVERIFY(sampleWithOperators(world));
    // The sample init also puts the report workbooks into Reports in the working folder.
    for (const char *workbook : {"ReportCards.xlsx", "ReportGuests.xlsx", "ReportOpen.xlsx"})
        QVERIFY(QFile::exists(world.folder.file(QStringLiteral("Reports/") + workbook)));
    world.encoder->sim("blank");
    const Run checkin = admin({"checkin", "1-101", "--operator", "ann", "--name", "Anna"});
    QVERIFY2(checkin.exitCode == 0, qPrintable(checkin.err));
    const QString cardId = checkin.out.mid(7, 8);

    const Run cards = admin({"report", "cards"});
    QVERIFY2(cards.exitCode == 0, qPrintable(cards.err));
    // SkipEmptyParts drops the trailing empty line, leaving the header and one card line.
    const QStringList lines = cards.out.split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    // The first column is empty in the header and in every row.
    QCOMPARE(lines[0].split('\t').mid(0, 3), (QStringList{"", "Type", "Room No."}));
    const QStringList card = lines[1].split('\t');
    QCOMPARE(card.size(), 12);
    QCOMPARE(card.mid(0, 3), (QStringList{"", "Guest Card", "1-101"}));
    // Column 10 holds the card id printed at check-in.
    QCOMPARE(card[10], cardId);
    // Each filter that excludes the card leaves only the header line: room 1-2 does not match
    // 1-101, and a check-in start later than this card's excludes it.
    QCOMPARE(admin({"report", "cards", "--room", "1-2"}).out.count('\n'), 1);
    QCOMPARE(admin({"report", "cards", "--checkin-from", "2030-01-01 00:00", "--type", "Guest Card"}).out.count('\n'), 1);
    // Ann matches Anna, so the name filter matches part of the name: the header and one guest
    // line.
    QCOMPARE(admin({"report", "guests", "--name", "Ann"}).out.count('\n'), 2);

    // All refused as command-line errors: opens takes no room filter, guests no operator, cards no
    // name, rooms is not a report, and the check-in bound must be a time.
    const Run refused = admin({"report", "opens", "--room", "1-101"});
    QCOMPARE(refused.exitCode, 2);
    QCOMPARE(admin({"report", "guests", "--operator", "ann"}).exitCode, 2);
    QCOMPARE(admin({"report", "cards", "--name", "Anna"}).exitCode, 2);
    QCOMPARE(admin({"report", "rooms"}).exitCode, 2);
    QCOMPARE(admin({"report", "cards", "--checkin-to", "tomorrow"}).exitCode, 2);

    const Run exported = admin({"report", "cards", "--export"});
    QVERIFY2(exported.exitCode == 0, qPrintable(exported.err));
    QVERIFY(exported.err.startsWith("N9059: "));
    QVERIFY(exported.err.contains("Excel Row:  1 --> 3"));

    QFile records(world.folder.file("records.txt"));
    QVERIFY(records.open(QIODevice::WriteOnly));
    // System record 2 names the lock of room 1-101; the rest are zeros.
    records.write("A1B2C3" + QByteArray(16, '0') + "0001010100000000" + QByteArray(32, '0') + "D4E5");
    // Eight more lines make nine records; each line has the first one's length, 6 + 64 + 4 = 6 +
    // 16 + 16 + 32 + 4 = 74 characters.
    for (int line = 1; line < 9; ++line)
        records.write("A1B2C3" + QByteArray(64, '0') + "D4E5");
    records.close();
    world.encoder->sim("records " + records.fileName());
    world.encoder->sim("model collector");
    // Without --yes the upload question stops at N9060.
    const Run asked = admin({"upload"});
    QCOMPARE(asked.exitCode, 1);
    QVERIFY(asked.err.contains("N9060: "));
    const Run uploaded = admin({"upload", "--yes"});
    QVERIFY2(uploaded.exitCode == 0, qPrintable(uploaded.err));
    const Run report = admin({"report", "opens"});
    // The room of the system record is named on stderr when the opens report is printed.
    QCOMPARE(report.err, QString("Room No.:  1-101\n"));
    const QStringList opens = report.out.split('\n', Qt::SkipEmptyParts);
    QCOMPARE(opens.size(), 37);
    QCOMPARE(opens[1].split('\t').mid(0, 2), (QStringList{"", "00000000"}));
    QCOMPARE(opens.last().split('\t')[4], QString("SYSTEM DATA  32"));

    // An insert refused part-way fails the command and keeps the upload before.
    QString error;
    QVERIFY2(OpenFileDatabase(world.folder.file("Zumerak.MDB"), &error), qPrintable(error));
    // The trigger refuses just one data value, which the refill below puts in the sixth of nine
    // records.
    QVERIFY(SqlExec("CREATE TRIGGER RecordOpenRefused BEFORE INSERT ON RecordOpen WHEN NEW.RecData = 'FEEDFEEDFEEDFEED' "
                    "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    CloseDatabase();
    QVERIFY(records.open(QIODevice::WriteOnly));
    for (int line = 0; line < 9; ++line)
        records.write("A1B2C3" + QByteArray(line == 5 ? "FEEDFEEDFEEDFEED" : "1111111111111111").repeated(4) + "D4E5");
    records.close();
    world.encoder->sim("records " + records.fileName());
    const Run failed = admin({"upload", "--yes"});
    QCOMPARE(failed.exitCode, 1);
    QVERIFY2(failed.err.contains("E0054: "), qPrintable(failed.err));
    // The report is unchanged, so none of the records before the refused one are kept from the
    // failed upload either.
    QCOMPARE(admin({"report", "opens"}).out, report.out);
}

void TestAdmin::groupsAndReservationsActOnTheHolder()
{
    TestWorld world({.systemIni = encoderIni(), .encoder = true});
    QVERIFY(sampleWithOperators(world));
    // The group of Lead holds 1-101 and 1-102, one card each.
    QString error;
    QVERIFY(OpenFileDatabase(world.folder.file("Zumerak.MDB"), &error));
    for (const char *room : {"101", "102"}) {
        QVERIFY(SqlExec(
            QString("UPDATE RoomInfo SET CardCount=1, Status='Guest Group' WHERE BldNo=1 AND RoomNo='%1'").arg(room)));
        // curGuest is reset for each room so no field carries over; both rows share the holder
        // Lead and the flag TeamIn.
        curGuest = TGuestInfo();
        curGuest.BldRoomNo = QString("1-") + room;
        curGuest.Name = "Lead";
        curGuest.CNo = "L1";
        curGuest.ComeTime = QDateTime::currentDateTime();
        curGuest.GoTime = curGuest.ComeTime.addDays(2);
        curGuest.Flag = "TeamIn";
        QVERIFY(InsertGuestInfo());
    }
    CloseDatabase();
    // A name that matches no holder is refused with N9046 and both stays remain.
    const Run misspelt = admin({"group", "checkout", "Leed", "--operator", "ann", "--yes"});
    QCOMPARE(misspelt.exitCode, 1);
    QVERIFY2(misspelt.err.startsWith("N9046: "), qPrintable(misspelt.err));
    QCOMPARE(admin({"guests"}).out.count('\n'), 2);
    QCOMPARE(admin({"rooms"}).out.split('\n').first().split('\t').mid(2, 2), (QStringList{"Guest Group", "1"}));
    // Without --yes the group check-out stops at its question, N9080.
    const Run asked = admin({"group", "checkout", "Lead", "--operator", "ann"});
    QCOMPARE(asked.exitCode, 1);
    QVERIFY(asked.err.startsWith("N9080: "));
    const Run out = admin({"group", "checkout", "Lead", "--operator", "ann", "--yes"});
    QVERIFY2(out.exitCode == 0, qPrintable(out.err));
    QVERIFY(out.err.contains("N9079: "));
    QCOMPARE(admin({"guests"}).out, QString());
    QCOMPARE(admin({"rooms"}).out.split('\n').first().split('\t').mid(2, 2), (QStringList{"Vacant", "0"}));

    // Two nights reserved a week ahead at an agreed price.
    const QDate day = QDate::currentDate().addDays(7);
    // Arrival at 14:00 a week ahead and departure two days later at 12:00, formatted as the tool
    // expects.
    const QString in = QDateTime(day, QTime(14, 0)).toString("yyyy-MM-dd HH:mm");
    const QString leave = QDateTime(day.addDays(2), QTime(12, 0)).toString("yyyy-MM-dd HH:mm");
    const QStringList period{"--in", in, "--out", leave, "--operator", "ann"};
    const Run made = admin(QStringList{"reservation", "make", "Dora", "--rooms", "1-101", "--cno", "D1", "--price",
                                       "500"} + period);
    QVERIFY2(made.exitCode == 0, qPrintable(made.err));
    QVERIFY(made.err.startsWith("N9085: "));
    QVERIFY(made.err.contains("N9083: "));
    // Cleo asks for 1-102 and 1-101; 1-101 is taken by Dora in that period, so the whole
    // reservation is refused and 1-102 stays free for Eve.
    const Run taken = admin(QStringList{"reservation", "make", "Cleo", "--rooms", "1-102,1-101"} + period);
    QCOMPARE(taken.exitCode, 1);
    QVERIFY2(taken.err.contains("zumerak-admin: 1-101 is not free from "), qPrintable(taken.err));
    QVERIFY(admin(QStringList{"reservation", "make", "Eve", "--rooms", "1-102"} + period).exitCode == 0);

    // A misspelt holder cancels nothing: N9046 and exit 1.
    const Run misspeltCancel = admin({"reservation", "cancel", "Evee", "--operator", "ann", "--yes"});
    QCOMPARE(misspeltCancel.exitCode, 1);
    QVERIFY(misspeltCancel.err.startsWith("N9046: "));
    const Run cancelled = admin({"reservation", "cancel", "Eve", "--operator", "ann", "--yes"});
    QVERIFY2(cancelled.exitCode == 0, qPrintable(cancelled.err));
    QVERIFY(cancelled.err.startsWith("N9081: "));
    QVERIFY(cancelled.err.contains("N9082: "));
    // Cancelling keeps the row and marks it with the CancelReservation flag.
    QCOMPARE(storedValue("SELECT Flag FROM GuestInfo WHERE Name='Eve'").toString(), QString("CancelReservation"));

    // Checked in a week early: only when told to go ahead, and at the reserved price and departure.
    world.encoder->sim("blank");
    // A week before the reserved arrival the check-in asks first, N9093, and writes no card
    // without --yes.
    const Run early = admin({"reservation", "checkin", "1-101", "--name", "Dora", "--operator", "ann"});
    QCOMPARE(early.exitCode, 1);
    QVERIFY2(early.err.startsWith("N9093: "), qPrintable(early.err));
    QVERIFY(!cardOnEncoder(world).contains("kind"));
    const Run checkedIn = admin({"reservation", "checkin", "1-101", "--name", "Dora", "--operator", "ann", "--yes"});
    QVERIFY2(checkedIn.exitCode == 0, qPrintable(checkedIn.err));
    QCOMPARE(checkedIn.out, "CardID=" + cardOnEncoder(world)["cardId"] + "\n");
    // trimmed and split on tabs gives the one stay's columns; column 5 is the departure, which
    // must be the reserved one.
    const QStringList stay = admin({"guests"}).out.trimmed().split('\t');
    QCOMPARE(stay.mid(0, 3), (QStringList{"1-101", "Dora", "WalkIn"}));
    QCOMPARE(stay[5], leave);
    // Only the check-in's row has the WalkIn flag, and it carries the reserved price.
    QCOMPARE(storedValue("SELECT Price FROM GuestInfo WHERE Flag='WalkIn'").toDouble(), 500.0);
}

void TestAdmin::journalListsAndVerifies()
{
    QFETCH(Engine, engine);
    if (SkipWithoutServer(engine))
        return;
    const bool server = engine == Engine::PostgreSQL;
    TestServer address;
    // The address is only read for the server row; for SQLite it is fetched but unused.
    TestServerAvailable(&address);
    TestWorld world({.systemIni = server ? QString("[SYSTEM]\nTIP=%1\nTUIP=%2\n").arg(address.host, address.user).toUtf8()
                                         : QByteArray()});
    const QStringList onEngine = server ? QStringList{"--server"} : QStringList{};
    // --force replaces a catalogue left by an earlier server run; for the file build the world's
    // folder holds no database anyway.
    QCOMPARE(admin(QStringList{"init", "--force"} + onEngine).exitCode, 0);
    BuildFlag = server ? BuildKind::Server : BuildKind::File;
    LoadSettings();
    {
        TData1 data;
        // Three rows on one day at 09:10:30, 09:20:30 and 09:30:30, each appended and committed in
        // a transaction of its own.
        const struct {
            const char *Operator, *action, *room;
            int minute;
        } rows[] = {{"ann", "CheckIn", "1-101", 10}, {"bob", "CardErased", "", 20}, {"ann", "CheckOut", "1-101", 30}};
        for (const auto &row : rows) {
            Transaction transaction;
            QString error;
            QVERIFY(transaction.begin(&error));
            // The detail holds a tab; it is printed as a space, as the line checked below shows,
            // so the tab-separated output keeps its columns.
            QVERIFY2(AppendJournal(Db(), {row.Operator, "desk", "console", row.action, row.room, QString(), "a\tb"},
                                   QDateTime(QDate(2026, 5, 1), QTime(9, row.minute, 30)), &error),
                     qPrintable(error));
            QVERIFY(transaction.commit(&error));
        }
    }
    const Run all = admin(QStringList{"journal"} + onEngine);
    QVERIFY2(all.exitCode == 0, qPrintable(all.err));
    const QStringList lines = all.out.split('\n', Qt::SkipEmptyParts);
    // Five lines: the header, init's row and the three appended here.
    QCOMPARE(lines.size(), 5);
    QCOMPARE(lines[0], QString("ID\tOpTime\tOperator\tWorkstation\tProgram\tAction\tRoom\tCardID\tDetail\tHash"));
    // The database's first row: init, by nobody logged on.
    QCOMPARE(lines[1].split('\t').mid(2, 7),
             (QStringList{"", QSysInfo::machineHostName(), "admin", "DatabaseInitialised", "", "", "Empty"}));
    QVERIFY2(lines[2].startsWith("2\t2026-05-01 09:10:30\tann\tdesk\tconsole\tCheckIn\t1-101\t\ta b\t"),
             qPrintable(lines[2]));
    // --room 101 matches 1-101, so the room filter matches part of the room; a window from 09:20
    // to 09:20 still finds the 09:20:30 row, so the upper bound covers its whole minute.
    const struct {
        QStringList filter;
        QStringList ids;
    } filters[] = {
        {{"--operator", "ann"}, {"2", "4"}},
        {{"--room", "101"}, {"2", "4"}},
        {{"--action", "CardErased"}, {"3"}},
        {{"--from", "2026-05-01 09:20", "--to", "2026-05-01 09:20"}, {"3"}},
    };
    for (const auto &f : filters) {
        const Run run = admin(QStringList{"journal"} + f.filter + onEngine);
        QStringList ids;
        // mid(1) drops the header, and the first tab field of each row is its ID.
        for (const QString &line : run.out.split('\n', Qt::SkipEmptyParts).mid(1))
            ids.append(line.section('\t', 0, 0));
        QCOMPARE(ids, f.ids);
    }
    Run verify = admin(QStringList{"journal", "verify"} + onEngine);
    QCOMPARE(verify.exitCode, 0);
    // init's row counts too, so four rows.
    QCOMPARE(verify.out, QString("4 rows, the chain holds\n"));
    {
        TData1 data;
        // Changing the operator of row 4 directly in the table breaks the chain; verify then names
        // the first changed row and exits 1.
        QVERIFY(SqlExec("UPDATE OperatorJournal SET Operator = 'bob' WHERE ID = 4"));
    }
    verify = admin(QStringList{"journal", "verify"} + onEngine);
    QCOMPARE(verify.exitCode, 1);
    QVERIFY2(verify.out.startsWith("row 4 changed"), qPrintable(verify.out));
}

// Each operation through the admin tool, and the journal rows it leaves:
// Action, Operator, Room and CardID ("card" for the card the operation
// printed or read).
void TestAdmin::frontDeskOperationsLeaveTheirRows()
{
    TestWorld world({.systemIni = encoderIni(), .encoder = true});
    QVERIFY(sampleWithOperators(world));
    const struct {
        QStringList arguments;
        bool blankCard;
        QStringList row; // empty: the operation fails and leaves none
    } steps[] = {
        {{"checkin", "1-101", "--operator", "ann", "--name", "Anna"}, true, {"CheckIn", "ann", "1-101", "card"}},
        {{"checkout", "1-101", "--operator", "ann", "--name", "Anna", "--yes"}, false, {"CheckOut", "ann", "1-101", ""}},
        {{"checkin", "1-102", "--operator", "ann", "--name", "Bert"}, true, {"CheckIn", "ann", "1-102", "card"}},
        {{"checkout", "--card", "--operator", "ann"}, false, {"CheckOutWithCard", "ann", "1-102", "card"}},
        {{"checkin", "1-103", "--operator", "kid", "--name", "Carl"}, true, {}},
    };
    QString card;
    // rows counts the journal's lines without the header, starting from init's row.
    int rows = 1; // the row of init
    for (const auto &step : steps) {
        if (step.blankCard)
            world.encoder->sim("blank");
        const Run run = admin(step.arguments);
        QVERIFY2(run.exitCode == (step.row.isEmpty() ? 1 : 0), qPrintable(run.err));
        // card keeps the last id printed, so a step that prints none is compared with the card of
        // the step before.
        if (run.out.startsWith("CardID="))
            card = run.out.mid(7).trimmed();
        const QStringList lines = admin({"journal"}).out.split('\n', Qt::SkipEmptyParts).mid(1);
        if (step.row.isEmpty()) {
            // The failed step, kid without the right to check in, must leave the row count
            // unchanged.
            QCOMPARE(lines.size(), rows);
            continue;
        }
        QCOMPARE(lines.size(), ++rows);
        const QStringList fields = lines.last().split('\t');
        // Each new row takes the next ID; columns 3 and 4 hold the workstation, the machine's host
        // name, and the program, admin.
        QCOMPARE(fields[0], QString::number(rows));
        QCOMPARE(fields[3], QSysInfo::machineHostName());
        QCOMPARE(fields[4], QString("admin"));
        QStringList expected = step.row;
        // replace turns the placeholder card into the id and leaves an empty expected card empty.
        expected[3].replace("card", card);
        // The action, operator, room and card columns, 5, 2, 6 and 7, are gathered in the order of
        // the steps' rows.
        QCOMPARE((QStringList{fields[5], fields[2], fields[6], fields[7]}), expected);
    }
    QCOMPARE(admin({"journal", "verify"}).exitCode, 0);

    // An operation whose row cannot be written is rolled back with it: the
    // stay is not recorded and the card written is withdrawn.
    QString error;
    QVERIFY2(OpenFileDatabase(world.folder.file("Zumerak.MDB"), &error), qPrintable(error));
    // The journal is moved aside and a one-column table put in its place, so writing the journal
    // row fails while the rest of the database works.
    QVERIFY(SqlExec("ALTER TABLE OperatorJournal RENAME TO Elsewhere"));
    QVERIFY(SqlExec("CREATE TABLE OperatorJournal (ID INTEGER)"));
    CloseDatabase();
    world.encoder->sim("blank");
    const Run refused = admin({"checkin", "1-104", "--operator", "ann", "--name", "Dora"});
    QCOMPARE(refused.exitCode, 1);
    // The check-in fails with E0095 and guests prints nothing, as no stay was recorded.
    QVERIFY2(refused.err.contains("E0095: "), qPrintable(refused.err));
    QCOMPARE(admin({"guests"}).out, QString());
}

// QTEST_GUILESS_MAIN gives the tests a main with a QCoreApplication and no GUI.
QTEST_GUILESS_MAIN(TestAdmin)
#include "tst_admin.moc"
