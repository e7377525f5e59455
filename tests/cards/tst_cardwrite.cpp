/*
 * Issues each card kind through WriteCardOnEncoder on the simulated encoder, reads it back with
 * DecodeCard, and covers every way an issue can fail. init builds a fresh TestWorld with the clock
 * fixed at kNow and backups under its folder. Each test calls open() first, which delivers the
 * database, puts a blank card on the encoder, opens and initialises it and installs one room.
 * prepare() then fills curCard for a kind. Tests steer the simulator with sim commands and check
 * box captions, CardCounter, the CardInfo register and what stays on the card. The backup tests
 * check the daily copy's name, the retry after an hour, and that a partial copy never replaces a
 * complete one.
 */
#include "cards/carddecode.h"
#include "cards/cardwrite.h"
#include "cards/dailybackup.h"
#include "cards/encoder.h"
#include "cards/encoderlibrary.h"
#include "core/settings.h"
#include "core/sharedtexts.h"
#include "core/state.h"
#include "support/roomrows.h"
#include "support/testworld.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QTest>

#include <csignal>
#include <memory>

#include <sys/resource.h>

// Issuing every kind of card on the simulated encoder, and every way an issue fails.
class TestCardWrite : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void roundTrip_data();
    void roundTrip();
    void failures_data();
    void failures();
    void checkBlank_data();
    void checkBlank();
    void cardIdsOfOneMinute_data() { AddEngineColumn(); AddEngineRows(); }
    void cardIdsOfOneMinute();
    void backupOncePerDay();
    void backupFolderCannotBeCreated();
    void failedBackupIsTriedAgainAfterAnHour();
    void backupKeepsTheDaysCopyUntilANewOneIsComplete();
    void cardAfterAFailedWrite_data();
    void cardAfterAFailedWrite();
    void expiryCap_data();
    void expiryCap();

private:
    // Returns false when the database cannot be delivered for the engine, otherwise CheckEncoder's
    // verdict. The encoder starts in the given simulator mode with a blank card, so the first
    // write never meets the blank check.
    bool open(Engine engine, const QString &mode = QStringLiteral("kestul"));
    void prepare(int kind);
    // Counts rows in CardInfo, where every issued or pending card is registered.
    int registered() const { return SqlScalar(QStringLiteral("SELECT COUNT(*) FROM CardInfo")).toInt(); }
    // The simulator's description of the card on the encoder. Tests search it for "\nblank\n",
    // "\nkind=11\n" or "\nconstant=…".
    QString cardOnEncoder() { return m_world->encoder->sim(QStringLiteral("show")); }
    // The day's backup. Its name carries kNow's date as 261210, and a day later it becomes 261211.
    QString backupFile() const { return m_world->folder.file(QStringLiteral("bak/Zumerak261210.MDB")); }

    // Optional so that init and cleanup can build and destroy a whole world for each test function
    // and data row.
    std::optional<TestWorld> m_world;
};

namespace {

// Ten o'clock sharp, so the seconds are 0. cardIdsOfOneMinute seeds CardCounter from that.
const QDateTime kNow(QDate(2026, 12, 10), QTime(10, 0));

} // namespace

void TestCardWrite::init()
{
    // A fresh world per test: cleanup resets it, so no clock, folder or port state carries into
    // the next row.
    m_world.emplace(WorldOptions{.encoder = true, .clock = true});
    m_world->clock->set(kNow);
    settings.DBBakPath = m_world->folder.file(QStringLiteral("bak"));
    // roundTrip overrides GuestLLock per row. BaoJing 0x5A and TiShi 0x3C come back as "5A3C" in a
    // kind 0 card's option bytes.
    settings.GuestLLock = 1;
    settings.BaoJing = 0x5A;
    settings.TiShi = 0x3C;
    GuestCoID = settings.dlsCoID;
}

void TestCardWrite::cleanup()
{
    m_world.reset();
}

bool TestCardWrite::open(Engine engine, const QString &mode)
{
    if (!m_world->deliverDatabase(engine))
        return false;
    m_world->encoder->sim(QStringLiteral("mode ") + mode);
    m_world->encoder->sim(QStringLiteral("blank"));
    // OpenEncoder sets EncoderMode, which IniCard then uses together with ReaderInfo.
    OpenEncoder();
    Encoder::IniCard(EncoderMode, 2, ReaderInfo);
    TRoomInfo room = SampleRoom(1, 2, 3, QStringLiteral("101"));
    // Dai 9 differs from the card's 5, so a decoded Dai shows whether it came from the room or
    // from curCard.
    room.Dai = 9;
    // A single room, installed both as the room list and as the current room.
    aryRoom = {room};
    lenAryRoom = 1;
    curRoom = room;
    return CheckEncoder();
}

void TestCardWrite::prepare(int kind)
{
    curCard = TCardInfo();
    curCard.iType = kind;
    curCard.Dai = 5;
    curCard.Holder = QStringLiteral("Front desk");
    curCard.GroupNo = 7;
    curCard.GroupOp = 2;
    curCard.BldNo = 1;
    curCard.FlrNo = 2;
    curCard.AccessBolt = 1;
    // Checked only for kind 4, at characters 14 to 21 of the card text.
    curCard.BlackCardID = QStringLiteral("6A1B2C3D");
    // The start is before kNow and the end two days later at noon. Staff kinds must keep both
    // exactly.
    curCard.StartTime = QDateTime(kNow.date(), QTime(7, 50));
    curCard.EndTime = QDateTime(kNow.date().addDays(2), QTime(12, 0));
}

void TestCardWrite::roundTrip_data()
{
    QTest::addColumn<Engine>("engine");
    QTest::addColumn<int>("kind");
    // GuestLLock is set the other way, so that a guest card written with the
    // staff card's flag, or the other way round, shows.
    QTest::addColumn<int>("accessBolt");
    // Every row runs on both engines. PostgreSQL rows are skipped when no server is available.
    for (const auto &[engine, name] : {std::pair{Engine::SQLite, "SQLite"}, std::pair{Engine::PostgreSQL, "PostgreSQL"}}) {
        // Kind 9 is left out: failures uses it as a kind with no writer.
        for (int kind : {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13})
            QTest::addRow("%s kind %d", name, kind) << engine << kind << 1;
        // Kinds 6 and 11 run again with AccessBolt 0, so GuestLLock becomes 1.
        for (int kind : {6, 11})
            QTest::addRow("%s kind %d, deadbolt for guests only", name, kind) << engine << kind << 0;
    }
}

void TestCardWrite::roundTrip()
{
    QFETCH(Engine, engine);
    QFETCH(int, kind);
    QFETCH(int, accessBolt);
    if (SkipWithoutServer(engine))
        return;
    QVERIFY(open(engine));
    prepare(kind);
    curCard.AccessBolt = accessBolt;
    // GuestLLock is always the opposite of the card's AccessBolt.
    settings.GuestLLock = 1 - accessBolt;
    // Kept before the write, which fills in curCard's CardID.
    const TCardInfo prepared = curCard;
    QVERIFY(WriteCardOnEncoder());
    QCOMPARE(m_world->port.captions(), QStringList());
    // The simulated clock records every wait. One write makes exactly these three, in this order.
    QCOMPARE(m_world->clock->waits(), (QList<int>{200, 800, 200}));
    const QString cardId = curCard.CardID;
    // The ID's first two characters are the kind and CardCounter as one hex digit each, for
    // example "B3" for kind 11 with counter 3. The rest is taken from the ID itself.
    QCOMPARE(cardId, QString::asprintf("%X%X", kind, CardCounter) + cardId.mid(2));

    // Cleared so that every field compared below comes from the card and the register, not from
    // the write.
    curCard = TCardInfo();
    QVERIFY(DecodeCard());
    QCOMPARE(m_world->port.captions(), QStringList());
    QCOMPARE(curCard.CardID, cardId);
    QCOMPARE(curCard.iType, kind);
    // Only the guest card, kind 6, takes the room's Dai of 9. Every other kind keeps the 5 from
    // prepare.
    QCOMPARE(curCard.Dai, kind == 6 ? 9 : 5);
    QCOMPARE(curCard.IssueTime, kNow);
    // A positive ID shows that the card was found in the register.
    QVERIFY(curCard.ID > 0);
    QCOMPARE(curCard.Holder, prepared.Holder);
    // Staff kinds are 8 and 10 to 13.
    const bool staff = kind == 8 || kind >= 10;
    if (staff || kind == 6)
        QCOMPARE(curCard.EndTime, prepared.EndTime);
    if (staff) {
        QCOMPARE(curCard.StartTime, prepared.StartTime);
        QCOMPARE(curCard.AccessBolt, accessBolt);
    }
    if (kind == 2 || kind == 6)
        QCOMPARE(curCard.RoomName, QStringLiteral("1-101"));
    if (kind == 6)
        QCOMPARE(curCard.AccessBolt, settings.GuestLLock);
    if (kind == 5 || kind == 8)
        QCOMPARE(curCard.GroupNo, 7);
    if (kind == 5)
        QCOMPARE(curCard.GroupOp, 2);
    if (kind == 12 || kind == 13)
        QCOMPARE(curCard.BldNo, 1);
    if (kind == 13)
        QCOMPARE(curCard.FlrNo, 2);
    if (kind == 0)
        QCOMPARE(CardOptionBytes(), QStringLiteral("5A3C"));
    if (kind == 4)
        QCOMPARE(BufCardText().mid(14, 8), prepared.BlackCardID);
    // The constant each writer is given: records to collect, the clock card's
    // and every day of the week for staff cards.
    const QMap<int, QString> constants{{1, "2"}, {3, "0"}, {8, "127"}, {10, "127"}, {11, "127"}, {12, "127"}, {13, "127"}};
    // Kinds missing from the map must show no constant line at all.
    const QString shown = cardOnEncoder();
    if (constants.contains(kind))
        QVERIFY2(shown.contains(QStringLiteral("\nconstant=") + constants[kind] + u'\n'), qPrintable(shown));
    else
        QVERIFY(!shown.contains(QStringLiteral("constant=")));
}

void TestCardWrite::failures_data()
{
    QTest::addColumn<QString>("device");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("dropRegister");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<int>("counter");
    QTest::addColumn<bool>("blankAfter");
    // counter is CardCounter after the failure, starting from 15. It stays 15 when the issue stops
    // before an ID is taken (no card, unreadable card, register insert). It is 0 once an ID has
    // been used. blankAfter is true in every row.
    QTest::newRow("no card") << "take" << 11 << false << QStringList{"N9040"} << 15 << true;
    QTest::newRow("unreadable card") << "fail read 7" << 11 << false << QStringList{"E0031"} << 15 << true;
    QTest::newRow("no such kind") << "plug" << 9 << false << QStringList{"E0041"} << 0 << true;
    QTest::newRow("library refuses") << "fail write 9" << 11 << false << QStringList{"E0034"} << 0 << true;
    QTest::newRow("read-back differs") << "fail readback" << 11 << false << QStringList{"E0035"} << 0 << true;
    QTest::newRow("read-back fails") << "fail readback 7" << 11 << false << QStringList{"E0031"} << 0 << true;
    QTest::newRow("wrong kind on the card") << "fail kind" << 11 << false << QStringList{"E0038"} << 0 << true;
    QTest::newRow("library fails after writing") << "fail written 9" << 11 << false << QStringList{"E0034"} << 0
                                                 << true;
    // The register row goes in first: without it nothing is written.
    QTest::newRow("register insert fails") << "plug" << 11 << true << QStringList{"E0044"} << 15 << true;
}

void TestCardWrite::failures()
{
    QFETCH(QString, device);
    QFETCH(int, kind);
    QFETCH(bool, dropRegister);
    QFETCH(QStringList, captions);
    QFETCH(int, counter);
    QFETCH(bool, blankAfter);
    QVERIFY(open(Engine::SQLite));
    // Applied after open, which has already put a blank card on the encoder.
    m_world->encoder->sim(device);
    if (dropRegister)
        QVERIFY(SqlExec(QStringLiteral("DROP TABLE CardInfo")));
    prepare(kind);
    // Starting at 15 shows whether the failed issue consumed a counter value.
    CardCounter = 15;
    QVERIFY(!WriteCardOnEncoder());
    QCOMPARE(m_world->port.captions(), captions);
    QCOMPARE(CardCounter, counter);
    // A card is placed on the encoder before the check. In the "no card" row the card had been
    // taken away.
    m_world->encoder->sim(QStringLiteral("put 5A000001"));
    QCOMPARE(cardOnEncoder().contains(QStringLiteral("\nblank\n")), blankAfter);
    // With the table dropped there is nothing to count. In every other row a failed issue leaves
    // no register row.
    if (!dropRegister)
        QCOMPARE(registered(), 0);
    // The box for a differing read-back shows the written text after "W: " and what was read after
    // "R: ".
    if (device == QLatin1String("fail readback"))
        QVERIFY(m_world->port.boxes()[0].text.contains(QStringLiteral("\n\nW: ") + BufWriteText() + QStringLiteral("\nR: ")));
}

void TestCardWrite::checkBlank_data()
{
    QTest::addColumn<int>("checkBlank");
    QTest::addColumn<bool>("blank");
    QTest::addColumn<BoxAnswer>("answer");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<bool>("written");
    QTest::newRow("asks, cancelled") << 1 << false << BoxAnswer::Cancel << QStringList{"N9078"} << false;
    QTest::newRow("asks, confirmed") << 1 << false << BoxAnswer::Ok << QStringList{"N9078"} << true;
    QTest::newRow("blank card never asks") << 1 << true << BoxAnswer::Cancel << QStringList() << true;
    QTest::newRow("check off") << 0 << false << BoxAnswer::Cancel << QStringList() << true;
}

void TestCardWrite::checkBlank()
{
    QFETCH(int, checkBlank);
    QFETCH(bool, blank);
    QFETCH(BoxAnswer, answer);
    QFETCH(QStringList, captions);
    QFETCH(bool, written);
    QVERIFY(open(Engine::SQLite));
    // A non-blank card is made by issuing kind 7 first. That issue adds one register row.
    if (!blank) {
        prepare(7);
        QVERIFY(WriteCardOnEncoder());
    }
    // Set after the first write, so only the second issue is checked.
    settings.CheckBlank = checkBlank;
    // The answer the port gives to the N9078 question.
    m_world->port.answer(answer);
    prepare(11);
    QCOMPARE(WriteCardOnEncoder(), written);
    QCOMPARE(m_world->port.captions(), captions);
    QCOMPARE(registered(), (blank ? 0 : 1) + (written ? 1 : 0));
}

// A program start seeds the counter from the clock's seconds, so two starts
// in the same second begin at the same counter, and a minute holds only 16
// IDs of a kind. Every issue here starts afresh at the same counter: the
// register still keeps every ID apart, and the seventeenth card of the minute
// is written in the next.
void TestCardWrite::cardIdsOfOneMinute()
{
    QFETCH(Engine, engine);
    if (SkipWithoutServer(engine))
        return;
    QVERIFY(open(engine));
    QSet<QString> ids;
    for (int start = 1; start <= 17; ++start) {
        // Each pass behaves like a fresh program start.
        ResetState();
        CardCounter = kNow.time().second() & 15; // as every start at that second seeds it
        EncoderMode = 1;
        // The encoder is initialised again after the reset, as a start would do.
        Encoder::IniCard(EncoderMode, 2, ReaderInfo);
        m_world->encoder->sim(QStringLiteral("blank"));
        prepare(11);
        QVERIFY(WriteCardOnEncoder());
        ids.insert(curCard.CardID);
        // Sixteen issues fit in minute 0. The seventeenth gets an issue time in minute 1, although
        // the clock is only at kNow plus 16 seconds.
        QCOMPARE(curCard.IssueTime.time().minute(), start <= 16 ? 0 : 1);
        // One second per pass, so all seventeen issues happen within the same minute by the clock.
        m_world->clock->set(kNow.addSecs(start));
    }
    QCOMPARE(ids.size(), 17);
    // The eight characters from position 19 of the stored card data are distinct for all 17 rows.
    QCOMPARE(SqlScalar(QStringLiteral("SELECT COUNT(DISTINCT Mid(CardData,19,8)) FROM CardInfo")).toInt(), 17);
    // No stored card data starts with "--".
    QCOMPARE(SqlScalar(QStringLiteral("SELECT COUNT(*) FROM CardInfo WHERE Mid(CardData,1,2)='--'")).toInt(), 0);
    QVERIFY(m_world->port.boxes().isEmpty());
}

void TestCardWrite::backupOncePerDay()
{
    QVERIFY(open(Engine::SQLite));
    prepare(11);
    m_world->encoder->sim(QStringLiteral("fail write 9"));
    // The day's backup is made even though this write fails, so the backup comes before the write.
    QVERIFY(!WriteCardOnEncoder());
    QVERIFY(QFile::exists(backupFile()));
    // Removed, so the next write shows whether another backup is made.
    QVERIFY(QFile::remove(backupFile()));

    // A restart the same day: the date of the last backup is kept.
    ResetState();
    EncoderMode = 1;
    Encoder::IniCard(EncoderMode, 2, ReaderInfo);
    // No backup after the restart, because the day already has one.
    QVERIFY(WriteCardOnEncoder());
    QVERIFY(!QFile::exists(backupFile()));

    // The next day makes a new copy under that day's name.
    m_world->clock->set(kNow.addDays(1));
    m_world->encoder->sim(QStringLiteral("blank"));
    QVERIFY(WriteCardOnEncoder());
    QVERIFY(QFile::exists(m_world->folder.file(QStringLiteral("bak/Zumerak261211.MDB"))));
}

void TestCardWrite::backupFolderCannotBeCreated()
{
    QVERIFY(open(Engine::SQLite));
    // A file named "file" stops the folder "file/bak" from being created.
    m_world->folder.write(QStringLiteral("file"), "not a folder");
    settings.DBBakPath = m_world->folder.file(QStringLiteral("file/bak"));
    prepare(11);
    CardCounter = 4;
    // The issue is refused with E0060, showing errBackupFolder with the path.
    QVERIFY(!WriteCardOnEncoder());
    QCOMPARE(m_world->port.captions(), QStringList{"E0060"});
    QCOMPARE(m_world->port.boxes()[0].text, "System Error---E0060\n\n" + Common.errBackupFolder.arg(settings.DBBakPath));
    // The refused issue takes no counter value and leaves the card blank.
    QCOMPARE(CardCounter, 4);
    QVERIFY(cardOnEncoder().contains(QStringLiteral("\nblank\n")));
    // A second issue on the same card succeeds and adds no further box.
    QVERIFY(WriteCardOnEncoder());
    QCOMPARE(m_world->port.captions(), QStringList{"E0060"});
}

void TestCardWrite::failedBackupIsTriedAgainAfterAnHour()
{
    QVERIFY(open(Engine::SQLite));
    // Something in the way of the day's copy: the copy cannot take its name.
    QVERIFY(QDir().mkpath(backupFile() + QStringLiteral("/in the way")));
    const auto issue = [this](const QDateTime &now) {
        m_world->clock->set(now);
        m_world->encoder->sim(QStringLiteral("blank"));
        prepare(11);
        return WriteCardOnEncoder();
    };
    // The issue still succeeds. Only the warning N9090 is shown, the card is registered and the
    // backup folder holds no file.
    QVERIFY(issue(kNow));
    QCOMPARE(m_world->port.captions(), QStringList{"N9090"});
    QCOMPARE(m_world->port.boxes()[0].icon, BoxIcon::Warning);
    QVERIFY(m_world->port.boxes()[0].text.startsWith("Database Backup Failure\n" + backupFile() + u'\n'));
    QCOMPARE(registered(), 1);
    QCOMPARE(QDir(m_world->folder.file(QStringLiteral("bak"))).entryList(QDir::Files), QStringList());

    // At 59 minutes no new attempt is made, so no second box appears.
    QVERIFY(issue(kNow.addSecs(59 * 60)));
    QCOMPARE(m_world->port.captions(), QStringList{"N9090"});

    QVERIFY(QDir(backupFile()).removeRecursively());
    // At exactly one hour the backup is tried again. With the folder removed it now succeeds
    // silently.
    QVERIFY(issue(kNow.addSecs(60 * 60)));
    QCOMPARE(m_world->port.captions(), QStringList{"N9090"});
    QVERIFY(QFileInfo(backupFile()).isFile());

    // The day has its copy now.
    QVERIFY(QFile::remove(backupFile()));
    // Once the day has its copy, none is made even three hours later.
    QVERIFY(issue(kNow.addSecs(3 * 60 * 60)));
    QVERIFY(!QFile::exists(backupFile()));
}

void TestCardWrite::backupKeepsTheDaysCopyUntilANewOneIsComplete()
{
    QVERIFY(open(Engine::SQLite));
    // A complete copy from earlier in the day and a ".part" left behind by an interrupted copy.
    m_world->folder.write(QStringLiteral("bak/Zumerak261210.MDB"), "copy of this morning");
    m_world->folder.write(QStringLiteral("bak/Zumerak261210.MDB.part"), "copy cut short by a crash");
    // A backup drive that fills up after a few pages.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &limit), 0);
    constexpr qint64 kFull = 16384;
    const rlimit full{kFull, limit.rlim_max};
    // Files this process writes are limited to 16384 bytes. The old limit is restored right after
    // the backup, so nothing else is affected.
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &full), 0);
    const auto failure = MakeDailyBackup();
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &limit), 0);
    // The result is checked false, yet the warning N9090 shows. The day's copy still holds its old
    // content, so the cut-short copy did not replace it.
    QVERIFY(!failure);
    QCOMPARE(m_world->port.captions(), QStringList{"N9090"});
    QFile kept(backupFile());
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("copy of this morning"));
    kept.close();

    // An hour later, without the limit, the retry completes.
    m_world->clock->set(kNow.addSecs(60 * 60));
    QVERIFY(!MakeDailyBackup());
    QCOMPARE(m_world->port.captions(), QStringList{"N9090"});
    // No ".part" file is left. The day's copy is now a SQLite database larger than the limit.
    QVERIFY(!QFile::exists(backupFile() + QStringLiteral(".part")));
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QVERIFY(kept.readAll().startsWith(QByteArray("SQLite format 3", 16)));
    QVERIFY(kept.size() > kFull);
}

void TestCardWrite::cardAfterAFailedWrite_data()
{
    QTest::addColumn<bool>("blank");
    QTest::addColumn<QStringList>("device");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QString>("after"); // "before": as before the write; "blank"; "written"
    // A refused write leaves the card exactly as it was, blank or issued.
    QTest::newRow("refused on a blank card") << true << QStringList{"fail write 9"} << QStringList{"E0034"}
                                             << "before";
    QTest::newRow("refused on an issued card") << false << QStringList{"fail write 9"} << QStringList{"E0034"}
                                               << "before";
    // When the library fails after writing, the card is erased to blank.
    QTest::newRow("failed after writing an issued card")
        << false << QStringList{"fail written 9"} << QStringList{"E0034"} << "blank";
    // If the erase is refused too, E0046 follows and the card keeps the new kind 11.
    QTest::newRow("failed after writing, erase refused")
        << true << QStringList{"fail written 9", "fail erase 5"} << QStringList{"E0034", "E0046"} << "written";
    QTest::newRow("read-back differs, erase refused")
        << true << QStringList{"fail readback", "fail erase 5"} << QStringList{"E0035", "E0046"} << "written";
}

void TestCardWrite::cardAfterAFailedWrite()
{
    QFETCH(bool, blank);
    QFETCH(QStringList, device);
    QFETCH(QStringList, captions);
    QFETCH(QString, after);
    QVERIFY(open(Engine::SQLite));
    // A non-blank card is made by issuing kind 7 first. That adds one register row.
    if (!blank) {
        prepare(7);
        QVERIFY(WriteCardOnEncoder());
    }
    const QString before = cardOnEncoder();
    // Simulator commands are applied in order, so the erase failure is armed together with the
    // write failure.
    for (const QString &command : device)
        m_world->encoder->sim(command);
    prepare(11);
    QVERIFY(!WriteCardOnEncoder());
    QCOMPARE(m_world->port.captions(), captions);
    // A card that could not be erased stays registered, as pending: it may open its doors.
    const bool written = after == QLatin1String("written");
    QCOMPARE(registered(), (blank ? 0 : 1) + (written ? 1 : 0));
    // Only the card that could not be erased has Status CardStatus_Pending.
    QCOMPARE(SqlScalar(QStringLiteral("SELECT COUNT(*) FROM CardInfo WHERE Status='%1'").arg(Common.CardStatus_Pending))
                 .toInt(),
             written ? 1 : 0);
    const QString now = cardOnEncoder();
    if (after == QLatin1String("before"))
        QCOMPARE(now, before);
    else if (after == QLatin1String("blank"))
        QVERIFY(now.contains(QStringLiteral("\nblank\n")));
    else
        QVERIFY2(now.contains(QStringLiteral("\nkind=11\n")), qPrintable(now));
    // The erase box ends with the code 5 given to "fail erase 5".
    if (captions.contains(QStringLiteral("E0046")))
        QVERIFY(m_world->port.boxes().last().text.endsWith(QStringLiteral("\n5")));
}

void TestCardWrite::expiryCap_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QDateTime>("written");
    const QDateTime end(QDate(2031, 6, 1), QTime(12, 0));
    // At the first row's time the end is expected to be cut to the last minute of the year before.
    // At the second row's time the requested end is kept.
    QTest::newRow("1 January 2030") << QDateTime(QDate(2030, 1, 1), QTime(9, 0))
                                    << QDateTime(QDate(2029, 12, 31), QTime(23, 59));
    QTest::newRow("2 March 2030") << QDateTime(QDate(2030, 3, 2), QTime(9, 0)) << end;
}

void TestCardWrite::expiryCap()
{
    QFETCH(QDateTime, now);
    QFETCH(QDateTime, written);
    QVERIFY(open(Engine::SQLite));
    m_world->clock->set(now);
    prepare(11);
    curCard.EndTime = QDateTime(QDate(2031, 6, 1), QTime(12, 0));
    // The simulated cards hold no time after 2029, so the write itself is refused.
    QVERIFY(!WriteCardOnEncoder());
    // The EndTime that curCard holds after the refused write.
    QCOMPARE(curCard.EndTime, written);
}

QTEST_GUILESS_MAIN(TestCardWrite)
#include "tst_cardwrite.moc"
