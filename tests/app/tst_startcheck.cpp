/*
 * Runs the built program with --start-check on a delivered database, on database files damaged in
 * several ways and with an encoder library that cannot be found, and checks that it ends by itself
 * with the expected exit code and first message caption. A second test lets an admin check-in be
 * killed after its card write and follows the pending card through the start check and a
 * check-out. run() starts a process and gathers its exit code and both outputs; admin() runs the
 * tool named by ZUMERAK_ADMIN the same way.
 */
#include "core/sharedtexts.h"
#include "store/connection.h"
#include "support/operatorrows.h"
#include "support/testworld.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

// The installer's check runs the real program with --start-check: it must end
// by itself, whatever it finds, and report a broken start as a failure.
class TestStartCheck : public QObject {
    Q_OBJECT
private slots:
    void failureIsReportedWithoutWaiting_data();
    void failureIsReportedWithoutWaiting();
    void checkInKilledAfterTheWriteIsListedAndCleared();
};

namespace {

// exitCode is -1 when the process did not end normally, e.g. when it crashed or was killed.
struct Run {
    int exitCode;
    QString out;
    QString err;
};

// Waits up to 60 seconds for the process to end before reading its outputs.
Run run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(60000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

Run admin(const QStringList &arguments)
{
    return run(qEnvironmentVariable("ZUMERAK_ADMIN"), arguments);
}

} // namespace

// damage names what is broken before the start; "" leaves the delivered database as it is, and
// such a run must give exit code 0 and no box at all.
void TestStartCheck::failureIsReportedWithoutWaiting_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("firstBox"); // the caption of the first box, "" for none
    QTest::newRow("delivered database") << "" << 0 << "";
    QTest::newRow("empty database file") << "empty" << 1 << "E0001";
    QTest::newRow("truncated database file") << "truncate" << 1 << "E0001";
    QTest::newRow("random bytes for a database") << "random" << 1 << "E0001";
    QTest::newRow("operator table dropped") << "drop" << 1 << "E0027";
    QTest::newRow("no encoder library") << "library" << 1 << "E0029";
}

void TestStartCheck::failureIsReportedWithoutWaiting()
{
    QFETCH(QString, damage);
    QFETCH(int, exitCode);
    QFETCH(QString, firstBox);
    TestWorld world({.encoder = true});
    QVERIFY(world.deliverDatabase(Engine::SQLite));
    // Dropped while the connection is still open; the file damage below needs it closed first.
    if (damage == "drop")
        QVERIFY(SqlExec("DROP TABLE OperatorInfo"));
    CloseDatabase();
    const QString database = world.folder.file("Zumerak.MDB");
    if (damage == "empty" || damage == "truncate" || damage == "random") {
        QFile file(database);
        QVERIFY(file.open(QIODevice::ReadWrite));
        if (damage == "random") {
            // The same 8192 bytes on every run: byte i is (i*7919+13) mod 251, so byte 0 is 13 and
            // byte 1 is 151.
            QByteArray noise(8192, '\0');
            for (int i = 0; i < noise.size(); ++i)
                noise[i] = char((i * 7919 + 13) % 251);
            file.write(noise);
        }
        // "truncate" keeps the first 1024 bytes and "empty" none; "random" keeps the size the file
        // has after the noise has overwritten its start.
        file.resize(damage == "truncate" ? 1024 : damage == "empty" ? 0 : file.size());
    }
    // A path under missing/ that the test never creates, so the library cannot be loaded.
    const QString library = damage == "library" ? world.folder.file("missing/libLumtek.so") : SimulatedEncoder::library();
    world.folder.write("System.ini", "[SYSTEM]\nEncoderLibrary=" + library.toUtf8() + "\n");

    QProcess program;
    program.setWorkingDirectory(world.folder.path());
    program.start(ZUMERAK_BIN, {"--start-check"});
    // Half the wait run() allows: a check that stops for an answer fails here.
    QVERIFY2(program.waitForFinished(30000), "the check waits for an answer");
    const QString err = QString::fromUtf8(program.readAllStandardError());
    QVERIFY2(program.exitStatus() == QProcess::NormalExit, qPrintable(err));
    QVERIFY2(program.exitCode() == exitCode, qPrintable(err));
    // The boxes are "CAPTION: text" lines among whatever else the platform says.
    const QRegularExpression box("^([EN]\\d{4}): ", QRegularExpression::MultilineOption);
    QCOMPARE(box.match(err).captured(1), firstBox);
}

// A desk that dies between writing a guest card and recording its stay leaves
// the card's pending register row: the next start names the card, card
// information says what it is, and check-out with the card erases it without
// closing anybody's stay.
void TestStartCheck::checkInKilledAfterTheWriteIsListedAndCleared()
{
    TestWorld world({.systemIni = "[SYSTEM]\nEncoderLibrary=" + QFile::encodeName(SimulatedEncoder::library()) + "\n",
                     .encoder = true});
    QCOMPARE(admin({"init", "--sample"}).exitCode, 0);
    QString error;
    QVERIFY2(OpenFileDatabase(world.folder.file("Zumerak.MDB"), &error), qPrintable(error));
    QVERIFY(AddOperatorRow("ann", "A"));
    CloseDatabase();
    world.encoder->sim("blank");
    world.encoder->sim("fail kill");

    // The check-in must fail, yet the encoder is left holding a card: that is the state the start
    // check has to name.
    const Run killed = admin({"checkin", "1-101", "--operator", "ann", "--name", "Anna"});
    QVERIFY2(killed.exitCode != 0, qPrintable(killed.out));
    // The text after "cardId=" up to the end of that line of the simulator's report.
    const QString cardId = world.encoder->sim("show").section("cardId=", 1).section('\n', 0, 0);
    QVERIFY2(cardId.startsWith('6'), qPrintable(world.encoder->sim("show")));
    // No stay recorded, yet the card reads as pending.
    QCOMPARE(admin({"guests"}).out, QString());
    QVERIFY(admin({"card", "read"}).out.contains("\nStatus=" + Common.CardStatus_Pending + '\n'));

    const Run listed = run(ZUMERAK_BIN, {"--start-check"});
    QVERIFY2(listed.exitCode == 0, qPrintable(listed.err));
    const QString box = listed.err.section("N9091: ", 1);
    // The card is listed with the lock number of sample room 1-101 (building 1, floor 1, index 1)
    // and the guest's name.
    QVERIFY2(box.contains(cardId + "  001001001  Anna  "), qPrintable(listed.err));

    const Run out = admin({"checkout", "--card", "--operator", "ann"});
    QVERIFY2(out.exitCode == 0, qPrintable(out.err));
    QVERIFY2(out.err.startsWith("N9092: " + Common.msgPendingCardErased), qPrintable(out.err));
    QVERIFY(!world.encoder->sim("show").contains("cardId="));
    QCOMPARE(admin({"guests"}).out, QString());
    // The check-out erased the card without making a stay: no guests, and room 1-101 vacant with 0
    // cards.
    QVERIFY(admin({"rooms"}).out.startsWith("1-101\t001001001\tVacant\t0\t"));
    const Run clean = run(ZUMERAK_BIN, {"--start-check"});
    QVERIFY2(clean.exitCode == 0 && !clean.err.contains("N9091"), qPrintable(clean.err));
}

QTEST_GUILESS_MAIN(TestStartCheck)
#include "tst_startcheck.moc"
