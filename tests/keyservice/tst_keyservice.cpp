/*
 * Runs the key service as a separate process against a freshly initialised property folder and
 * checks it through its record protocol over TCP. Each test builds a Property, which runs the
 * admin tool's init with the sample data and adds the operators "ann" and "kid". It then starts a
 * KeyServiceProcess with an ini section, connects KeyClient peers and sends records. Answers are
 * compared with what the admin tool reports afterwards about guests, rooms and the card on the
 * simulated encoder. The encoder is driven by sim commands such as "blank", which lay a card for
 * the next write. Only keysOrderedByThePropertySystem runs once per engine row; the other tests
 * use SQLite.
 */
#include "keyserviceprocess.h"

#include "core/settings.h"
#include "core/state.h"
#include "store/database.h"
#include "support/operatorrows.h"
#include "support/testworld.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTest>

#include <csignal>

class TestKeyService : public QObject {
    Q_OBJECT
private slots:
    // The engine column and rows make keysOrderedByThePropertySystem run once for each engine that
    // AddEngineRows adds.
    void keysOrderedByThePropertySystem_data() { AddEngineColumn(); AddEngineRows(); }
    void keysOrderedByThePropertySystem();
    void refusalsWriteNothing();
    void noCardLaidInTime();
    void twoClientsAtOnce();
    void stopFinishesTheRequestInHand();
    void connectsOutAndAgainWhenTheLinkDrops();
    void badPeersDoNotStopTheService();
    void startRefusedWithoutAnOperatorWhoMayWriteKeys_data();
    void startRefusedWithoutAnOperatorWhoMayWriteKeys();
    void onlyAllowedHostsAreServed();
    void tlsServesOnlyHoldersOfTheHotelsCertificate();
};

namespace {

// Result of one finished program run: its exit code and its standard output and error decoded as
// UTF-8.
struct Run {
    int exitCode;
    QString out;
    QString err;
};

// The executable's path is read from the environment variable named by variable, so the tests find
// the built tools without fixed paths; the run is waited on for up to 60 seconds.
Run program(const QString &variable, const QStringList &arguments)
{
    QProcess process;
    process.start(qEnvironmentVariable(variable.toLatin1().constData()), arguments);
    process.waitForFinished(60000);
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// Runs the admin tool whose path is in ZUMERAK_ADMIN.
Run admin(const QStringList &arguments)
{
    return program(QStringLiteral("ZUMERAK_ADMIN"), arguments);
}

// SYSTEM section text that points EncoderLibrary at the simulated encoder's library, in the file
// system's encoding.
QByteArray encoderIni()
{
    return "[SYSTEM]\nEncoderLibrary=" + QFile::encodeName(SimulatedEncoder::library()) + "\n";
}

// A working folder as the property's installer leaves it: the sample
// database on the engine with operator "ann" (role A, every right) and
// "kid" (a role with none), the simulated encoder in System.ini.
struct Property {
    // server is true only for PostgreSQL; then TestServerAvailable fills host, and TIP and TUIP
    // lines with its host and user are appended to System.ini so every process reaches the same
    // server.
    explicit Property(Engine engine)
        : server(engine == Engine::PostgreSQL)
    {
        TestServer host;
        if (server)
            TestServerAvailable(&host);
        world.emplace(WorldOptions{.systemIni = encoderIni()
                                                + (server ? QStringLiteral("TIP=%1\nTUIP=%2\n")
                                                                .arg(host.host, host.user)
                                                                .toUtf8()
                                                          : QByteArray()),
                                   .encoder = true});
    }

    // The admin init must run before LoadSettings here: only then do this test process's BuildFlag
    // and settings open the database init created, which AddOperatorRow writes "ann" with role A
    // and "kid" with role X into; false if init fails or either row is not added.
    bool prepare()
    {
        QStringList init{"init", "--sample"};
        if (server)
            init << "--server" << "--force";
        if (admin(init).exitCode != 0)
            return false;
        BuildFlag = server ? BuildKind::Server : BuildKind::File;
        LoadSettings();
        TData1 data;
        return AddOperatorRow("ann", "A") && AddOperatorRow("kid", "X");
    }

    // Appends --server on the server engine so admin commands read the database the service uses.
    QStringList withEngine(QStringList arguments) const
    {
        if (server)
            arguments << "--server";
        return arguments;
    }

    // The current guests, one "room name flag card" line each.
    QStringList guests() const
    {
        QStringList lines;
        // Each tab-separated guest line is cut to its first four fields; value() turns missing
        // fields into empty text, so "2-205\tBo\tWalkIn\tC1" gives "2-205 Bo WalkIn C1".
        for (const QString &line : admin(withEngine({"guests"})).out.split(u'\n', Qt::SkipEmptyParts)) {
            const QStringList f = line.split(u'\t');
            lines << QStringList{f.value(0), f.value(1), f.value(2), f.value(3)}.join(u' ');
        }
        return lines;
    }

    // "status cards" of the room as the registry holds it.
    QString room(const QString &bldRoomNo) const
    {
        // Fields 2 and 3 of the first line whose field 0 is the room number; empty text when no
        // line matches.
        for (const QString &line : admin(withEngine({"rooms"})).out.split(u'\n')) {
            const QStringList f = line.split(u'\t');
            if (f.value(0) == bldRoomNo)
                return f.value(2) + u' ' + f.value(3);
        }
        return {};
    }

    // The fields of the card on the encoder, decoded by the admin tool.
    QMap<QString, QString> card() const
    {
        QMap<QString, QString> fields;
        // Each "name=value" line is split at its first '=', so section(1) keeps any later '='
        // inside the value.
        for (const QString &line : admin(withEngine({"card", "read"})).out.split(u'\n', Qt::SkipEmptyParts))
            fields.insert(line.section(u'=', 0, 0), line.section(u'=', 1));
        return fields;
    }

    bool server;
    std::optional<TestWorld> world;
};

// A date offset from today in the yyMMdd form the GD field takes; day(0) is today and day(-1)
// yesterday.
QByteArray day(int fromToday)
{
    return QDate::currentDate().addDays(fromToday).toString(QStringLiteral("yyMMdd")).toLatin1();
}

// The same day in the decoded card's EndTime form, "yyyy-MM-dd " followed by the given time.
QString endText(int fromToday, const QString &time)
{
    return QDate::currentDate().addDays(fromToday).toString(QStringLiteral("yyyy-MM-dd ")) + time;
}

// "AS K# $2-present CT-code" of an answer, the parts a test compares.
QString summary(const KeyRecord &answer)
{
    // AS always leads; K# is added only when present and CT only when it starts with N or E, cut
    // to five characters, so AS "NA", K# "0" and CT "N9070…" give "NA K#0 N9070".
    QStringList parts{QString::fromLatin1(answer.value("AS"))};
    if (answer.has("K#"))
        parts << QStringLiteral("K#") + QString::fromLatin1(answer.value("K#"));
    const QString ct = QString::fromUtf8(answer.value("CT"));
    if (ct.startsWith(u'N') || ct.startsWith(u'E'))
        parts << ct.left(5);
    return parts.join(u' ');
}

} // namespace

void TestKeyService::keysOrderedByThePropertySystem()
{
    QFETCH(Engine, engine);
    if (SkipWithoutServer(engine))
        return;
    Property hotel(engine);
    QVERIFY(hotel.prepare());
    SimulatedEncoder &encoder = *hotel.world->encoder;
    KeyServiceProcess service;
    // The ini section names the operator and the encoder wait in seconds; the second argument
    // selects the server engine.
    QVERIFY2(service.start("Operator=ann\nEncoderTimeout=20\n", hotel.server), qPrintable(service.log()));
    KeyClient pms;
    QVERIFY(pms.connectTo(service.port()));
    // until collects records up to and including the service's LA, the end of its greeting.
    const QList<KeyRecord> greeting = pms.until("LA");
    QStringList types;
    for (const KeyRecord &record : greeting)
        types << QString::fromLatin1(record.type);
    // The greeting is LS, LD, five LR records and LA, and its LD carries IF "KS".
    QCOMPARE(types, (QStringList{"LS", "LD", "LR", "LR", "LR", "LR", "LR", "LA"}));
    QCOMPARE(greeting[1].value("IF"), QByteArray("KS"));
    // The peer's LA that answers ours is not answered; its LS is.
    pms.send(Request("LA", {}) + Request("LS", {"DA261212"}) + Request("KD", {"RN9-999"}));
    types.clear();
    for (const KeyRecord &record : pms.until("KA"))
        types << QString::fromLatin1(record.type);
    QCOMPARE(types, (QStringList{"LA", "KA"}));

    // A new key for a vacant room: the stay, the room and the card agree.
    encoder.sim("blank");
    // WS, G#, DA and TI are sent so the test can check that WS, G# and TI come back unchanged in
    // the answer.
    pms.send(Request("KR", {"K#1", "KTN", "RN2-205", "GNAda Lovelace", "GD" + day(2), "DT11:00", "WS1", "G#16400",
                            "DA261212", "TI131253"}));
    KeyRecord answer = pms.next("KA");
    QCOMPARE(summary(answer), QString("OK K#1"));
    const QString adaCard = QString::fromLatin1(answer.value("$2"));
    // $2 is the written card's ID, eight characters, which the card on the encoder and the guest
    // row must both show.
    QCOMPARE(adaCard.size(), 8);
    QCOMPARE(answer.value("G#"), QByteArray("16400"));
    QCOMPARE(answer.value("WS"), QByteArray("1"));
    QCOMPARE(answer.value("TI"), QByteArray("131253"));
    QMap<QString, QString> card = hotel.card();
    QCOMPARE(card["CardID"], adaCard);
    QCOMPARE(card["room"], QString("2-205"));
    QCOMPARE(card["EndTime"], endText(2, "11:00"));
    QCOMPARE(card["stay"], QString("open"));
    QCOMPARE(hotel.guests(), QStringList{"2-205 Ada Lovelace WalkIn " + adaCard});
    // The room's card count, the last field room() returns, is now 1.
    QVERIFY(hotel.room("2-205").endsWith(" 1"));

    // A duplicate for the guest: a copy that leaves the first key working.
    encoder.sim("blank");
    // No K# is sent, yet the answer reports one key written.
    pms.send(Request("KR", {"KTD", "RN2-205", "GNAda Lovelace", "GD" + day(2), "DT11:00"}));
    answer = pms.next("KA");
    QCOMPARE(summary(answer), QString("OK K#1"));
    const QString copyCard = QString::fromLatin1(answer.value("$2"));
    QCOMPARE(hotel.guests(),
             (QStringList{"2-205 Ada Lovelace WalkIn " + adaCard, "2-205 Ada Lovelace Copy " + copyCard}));

    // Two keys of a new stay: the second on a blank card laid once the first is written.
    encoder.sim("blank");
    pms.send(Request("KR", {"K#2", "RN1-206", "GNBo", "GD" + day(1)}));
    // Counts the "waiting for a blank card" lines before the request, and then waits up to 400 ×
    // 50 ms for a new one: the first card is written and the service is waiting for the second,
    // and only then is the second blank laid.
    const qsizetype waitsBefore = service.log().count("waiting for a blank card");
    for (int i = 0; i < 400 && service.log().count("waiting for a blank card") == waitsBefore; ++i)
        QTest::qWait(50);
    encoder.sim("blank");
    answer = pms.next("KA");
    QCOMPARE(summary(answer), QString("OK K#2"));
    // The card now on the encoder is the second one written, whose ID the answer carries.
    QCOMPARE(hotel.card()["CardID"], QString::fromLatin1(answer.value("$2")));
    QCOMPARE(hotel.room("1-206").section(u' ', -1), QString("2"));

    // The key on the encoder read, and then given a later end.
    pms.send(Request("KZ", {"WS2"}));
    answer = pms.next("KA");
    QCOMPARE(summary(answer), QString("OK"));
    QCOMPARE(answer.value("RN"), QByteArray("1-206"));
    QCOMPARE(answer.value("GN"), QByteArray("Bo"));
    QCOMPARE(answer.value("GD"), day(1));
    // KM gives the room's key a later end, and the card on the encoder is rewritten with it.
    pms.send(Request("KM", {"RN1-206", "GD" + day(3), "DT10:00"}));
    answer = pms.next("KA");
    QCOMPARE(summary(answer), QString("OK K#1"));
    QCOMPARE(hotel.card()["EndTime"], endText(3, "10:00"));

    // A new key for an occupied room checks its guest out in the same step.
    encoder.sim("blank");
    // No KT is sent; the answer's CT names the guest who was checked out, and only Cy is left in
    // 2-205.
    pms.send(Request("KR", {"RN2-205", "GNCy"}));
    answer = pms.next("KA");
    QCOMPARE(summary(answer), QString("OK K#1"));
    QVERIFY(answer.value("CT").contains("Ada Lovelace"));
    QCOMPARE(hotel.guests().filter("2-205"), QStringList{"2-205 Cy WalkIn " + QString::fromLatin1(answer.value("$2"))});

    // Check-out of every guest of the room.
    pms.send(Request("KD", {"RN2-205", "GN"}));
    QCOMPARE(summary(pms.next("KA")), QString("OK"));
    QVERIFY(hotel.guests().filter("2-205").isEmpty());
    // The room's card count drops to 0 once nobody is checked in.
    QVERIFY(hotel.room("2-205").endsWith(" 0"));

    // LE ends the session; the service closes the link and must then stop with exit code 0.
    pms.send(Request("LE", {}));
    QVERIFY(pms.closedByPeer());
    QCOMPARE(service.stop(), 0);
    const QString log = service.log();
    QVERIFY2(log.contains("KA KR 2-205 OK"), qPrintable(log));
    // On the file engine the test opens the MDB itself and counts the journal rows the service
    // wrote as program "keyservice" for "ann".
    if (!hotel.server) {
        QString error;
        QVERIFY(OpenFileDatabase(hotel.world->folder.file("Zumerak.MDB"), &error));
        QCOMPARE(SqlScalar("SELECT COUNT(*) FROM OperatorJournal WHERE Program = 'keyservice' AND Operator = 'ann'")
                     .toInt(),
                 9);
        CloseDatabase();
    }
}

void TestKeyService::refusalsWriteNothing()
{
    Property hotel(Engine::SQLite);
    QVERIFY(hotel.prepare());
    SimulatedEncoder &encoder = *hotel.world->encoder;
    // 1-207 is set to VD through the admin tool so that a key for it can be refused, and its
    // registry line is kept for the comparison at the end.
    QCOMPARE(admin({"room-status", "1-207", "VD", "--operator", "ann", "--yes"}).exitCode, 0);
    const QString dirtyRoom = hotel.room("1-207");
    KeyServiceProcess service;
    QVERIFY2(service.start("Operator=ann\nEncoderTimeout=5\n", false), qPrintable(service.log()));
    KeyClient pms;
    QVERIFY(pms.connectTo(service.port()));
    // One blank is laid before all the refusals; blankOnEncoder afterwards shows that none of them
    // wrote it.
    encoder.sim("blank");
    // Each refusal is its fields, its record type and the summary expected: NA with a CT code for
    // the VD room and for an end already past, NF for an unknown room or guest, UR for a bad KT, a
    // K# of 10, a GD that is not a valid yyMMdd date, a missing RN, a KM without a new end, and
    // the unknown type XX.
    const struct {
        QList<QByteArray> fields;
        const char *type;
        QString answer;
    } refusals[] = {
        {{"RN1-207", "GNDi"}, "KR", "NA K#0 N9070"},
        {{"RN2-205", "GD" + day(-1), "DT10:00"}, "KR", "NA K#0 N9037"},
        {{"RN9-999"}, "KR", "NF K#0"},
        {{"RN2-205", "KTD", "GNNobody"}, "KR", "NF K#0"},
        {{"RN2-205", "KTX"}, "KR", "UR K#0"},
        {{"RN2-205", "K#10"}, "KR", "UR K#0"},
        {{"RN2-205", "GD261399"}, "KR", "UR K#0"},
        {{"GNAda"}, "KR", "UR K#0"},
        {{"RN2-205", "GNNobody"}, "KD", "NF"},
        {{"RN2-205"}, "KM", "UR"},
        {{"RN2-205"}, "XX", "UR"},
    };
    for (const auto &refusal : refusals) {
        pms.send(Request(refusal.type, refusal.fields));
        QCOMPARE(summary(pms.next("KA")), refusal.answer);
    }
    QVERIFY(encoder.blankOnEncoder());
    QVERIFY(hotel.guests().isEmpty());
    QCOMPARE(hotel.room("1-207"), dirtyRoom);
    // A blank card is no guest's key.
    pms.send(Request("KZ", {}));
    KeyRecord answer = pms.next("KA");
    QCOMPARE(summary(answer), QString("NC"));
    QCOMPARE(service.stop(), 0);
}

void TestKeyService::noCardLaidInTime()
{
    Property hotel(Engine::SQLite);
    QVERIFY(hotel.prepare());
    SimulatedEncoder &encoder = *hotel.world->encoder;
    KeyServiceProcess service;
    // EncoderTimeout=1 keeps each wait for a card to about a second.
    QVERIFY2(service.start("Operator=ann\nEncoderTimeout=1\n", false), qPrintable(service.log()));
    KeyClient pms;
    QVERIFY(pms.connectTo(service.port()));
    // A blank laid and taken away again leaves the encoder empty, so the KR times out with no key
    // written.
    encoder.sim("blank");
    encoder.sim("take");
    pms.send(Request("KR", {"RN2-205", "GNEd"}));
    QCOMPARE(summary(pms.next("KA", 10000)), QString("NC K#0"));
    // Of three keys only the first card came: that key exists and is recorded.
    encoder.sim("blank");
    pms.send(Request("KR", {"RN2-205", "GNEd", "K#3"}));
    const KeyRecord answer = pms.next("KA", 20000);
    QCOMPARE(summary(answer), QString("NC K#1"));
    QCOMPARE(hotel.guests(), QStringList{"2-205 Ed WalkIn " + QString::fromLatin1(answer.value("$2"))});
    // The encoder unplugged: a failure at once, not a wait.
    encoder.sim("unplug");
    pms.send(Request("KR", {"RN1-206"}));
    // Only the first six characters, AS and K#, are compared.
    QCOMPARE(summary(pms.next("KA", 10000)).left(6), QString("ER K#0"));
    QCOMPARE(service.stop(), 0);
}

void TestKeyService::twoClientsAtOnce()
{
    Property hotel(Engine::SQLite);
    QVERIFY(hotel.prepare());
    SimulatedEncoder &encoder = *hotel.world->encoder;
    KeyServiceProcess service;
    QVERIFY2(service.start("Operator=ann\n", false), qPrintable(service.log()));
    // The first blank is used by the admin check-in of Flo into 1-206, and the second is left for
    // the service's key for Gus.
    encoder.sim("blank");
    QVERIFY(admin({"checkin", "1-206", "--operator", "ann", "--name", "Flo"}).exitCode == 0);
    encoder.sim("blank");
    KeyClient first;
    KeyClient second;
    QVERIFY(first.connectTo(service.port()));
    QVERIFY(second.connectTo(service.port()));
    // Both requests are sent before either answer is read; the distinct WS values, echoed back,
    // show that each answer went to its own client.
    first.send(Request("KR", {"RN2-205", "GNGus", "WS1"}));
    second.send(Request("KD", {"RN1-206", "GNFlo", "WS2"}));
    const KeyRecord one = first.next("KA");
    const KeyRecord two = second.next("KA");
    QCOMPARE(summary(one) + u' ' + QString::fromLatin1(one.value("WS")), QString("OK K#1 1"));
    QCOMPARE(summary(two) + u' ' + QString::fromLatin1(two.value("WS")), QString("OK 2"));
    // Flo is checked out by the KD, so Gus is the only guest left.
    QCOMPARE(hotel.guests(), QStringList{"2-205 Gus WalkIn " + QString::fromLatin1(one.value("$2"))});
    QCOMPARE(service.stop(), 0);
}

void TestKeyService::stopFinishesTheRequestInHand()
{
    Property hotel(Engine::SQLite);
    QVERIFY(hotel.prepare());
    SimulatedEncoder &encoder = *hotel.world->encoder;
    KeyServiceProcess service;
    QVERIFY2(service.start("Operator=ann\n", false), qPrintable(service.log()));
    KeyClient pms;
    QVERIFY(pms.connectTo(service.port()));
    // Two requests in one write: the KD waits behind the KR.
    pms.send(Request("KR", {"RN2-205", "GNHal"}) + Request("KD", {"RN2-205"}));
    // Waits up to 10 seconds until the KR is waiting for a card, so SIGTERM arrives while a
    // request is in hand.
    for (int i = 0; i < 200 && !service.log().contains("waiting for a blank card"); ++i)
        QTest::qWait(50);
    const qint64 pid = service.pid();
    QVERIFY(pid > 0);
    ::kill(static_cast<pid_t>(pid), SIGTERM);
    // The blank is laid 300 ms after the signal, so the card comes after the stop was asked for.
    QTest::qWait(300);
    encoder.sim("blank");
    // The key in hand is made and answered, the request behind it is not started.
    QStringList types;
    QString status;
    for (const KeyRecord &record : pms.until("LE")) {
        types << QString::fromLatin1(record.type);
        if (record.type == "KA")
            status = summary(record);
    }
    // After the KA only LE follows: the KD was never answered.
    QCOMPARE(types.mid(types.indexOf("KA")), (QStringList{"KA", "LE"}));
    QCOMPARE(status, QString("OK K#1"));
    QVERIFY(pms.closedByPeer());
    QCOMPARE(service.stop(), 0);
    QCOMPARE(hotel.guests().size(), 1);
}

void TestKeyService::connectsOutAndAgainWhenTheLinkDrops()
{
    Property hotel(Engine::SQLite);
    QVERIFY(hotel.prepare());
    // The property system's interface, which the service connects to.
    class Interface : public QTcpServer {
    public:
        QList<qintptr> links;

    protected:
        void incomingConnection(qintptr descriptor) override { links.append(descriptor); }
    } pmsInterface;
    QVERIFY(pmsInterface.listen(QHostAddress::LocalHost, 0));
    KeyServiceProcess service;
    // Connect= makes the service dial out to the test's listener instead of waiting for a peer.
    QVERIFY2(service.start("Operator=ann\nConnect=127.0.0.1:" + QByteArray::number(pmsInterface.serverPort()) + '\n',
                           false),
             qPrintable(service.log()));
    // Round 1 needs a second incoming link: after round 0 aborts its socket, the service must
    // connect again.
    for (int round = 0; round < 2; ++round) {
        QVERIFY(QTest::qWaitFor([&] { return pmsInterface.links.size() > round; }, 20000));
        KeyClient pms;
        QVERIFY(pms.socket.setSocketDescriptor(pmsInterface.links[round]));
        // Eight records, the same greeting as on a link the peer opens.
        QCOMPARE(pms.until("LA").size(), 8);
        pms.send(Request("KD", {"RN9-999", "WS" + QByteArray::number(round)}));
        QCOMPARE(pms.next("KA").value("WS"), QByteArray::number(round));
        pms.socket.abort();
    }
    QCOMPARE(service.stop(), 0);
}

void TestKeyService::badPeersDoNotStopTheService()
{
    Property hotel(Engine::SQLite);
    QVERIFY(hotel.prepare());
    KeyServiceProcess service;
    QVERIFY2(service.start("Operator=ann\n", false), qPrintable(service.log()));
    {
        // The client is destroyed at the end of this block, leaving the service with bytes before
        // STX and an unfinished record.
        KeyClient halfThenGone;
        QVERIFY(halfThenGone.connectTo(service.port()));
        halfThenGone.send("garbage\x02KR|RN2-2");
    }
    KeyClient flood;
    QVERIFY(flood.connectTo(service.port()));
    // 2 MiB after STX with no ETX must be answered UR once while the link stays usable.
    flood.send('\x02' + QByteArray(2 * 1024 * 1024, 'z'));
    QCOMPARE(summary(flood.next("KA")), QString("UR"));
    // Thousands of requests at once, their answers never read.
    KeyClient noReader;
    QVERIFY(noReader.connectTo(service.port()));
    QByteArray many;
    for (int i = 0; i < 5000; ++i)
        many += Request("KD", {"RN9-999"});
    noReader.send(many);
    KeyClient polite;
    QVERIFY(polite.connectTo(service.port()));
    // A fourth peer is still served after the three bad ones; WS9 shows that the answer is its
    // own.
    polite.send(Request("KD", {"RN9-998", "WS9"}));
    const KeyRecord answer = polite.next("KA");
    QCOMPARE(summary(answer), QString("NF"));
    QCOMPARE(answer.value("WS"), QByteArray("9"));
    QCOMPARE(service.stop(), 0);
    // The flood was answered busy beyond 8 waiting, then cut off.
    QVERIFY(service.log().contains(" KD 9-999 BY"));
    QVERIFY(service.log().contains("cut off: too many records at once"));
}

void TestKeyService::startRefusedWithoutAnOperatorWhoMayWriteKeys_data()
{
    // section is the ini text the service starts with and reason the text its log must then
    // contain.
    QTest::addColumn<QByteArray>("section");
    QTest::addColumn<QString>("reason");
    QTest::newRow("no operator") << QByteArray() << "Operator is not set";
    QTest::newRow("unknown operator") << QByteArray("Operator=zed\n") << "zed is not an operator";
    QTest::newRow("operator without the rights") << QByteArray("Operator=kid\n") << "has no right of walk-in";
}

void TestKeyService::startRefusedWithoutAnOperatorWhoMayWriteKeys()
{
    QFETCH(QByteArray, section);
    QFETCH(QString, reason);
    Property hotel(Engine::SQLite);
    QVERIFY(hotel.prepare());
    KeyServiceProcess service;
    // start reports failure and the process exits with code 1.
    QVERIFY(!service.start(section, false));
    QCOMPARE(service.stop(), 1);
    QVERIFY2(service.log().contains(reason), qPrintable(service.log()));
}

void TestKeyService::onlyAllowedHostsAreServed()
{
    Property hotel(Engine::SQLite);
    QVERIFY(hotel.prepare());
    SimulatedEncoder &encoder = *hotel.world->encoder;
    KeyServiceProcess service;
    QVERIFY2(service.start("Operator=ann\nAllowedHosts=127.0.0.2\n", false), qPrintable(service.log()));
    encoder.sim("blank");
    KeyClient stranger;
    QVERIFY(stranger.connectTo(service.port()));
    stranger.send(Request("KR", {"RN2-205"}));
    // The stranger is closed without a greeting, and neither the encoder's blank nor the guests
    // are touched.
    QVERIFY(stranger.closedByPeer());
    QVERIFY(stranger.until("LA").isEmpty());
    QVERIFY(encoder.blankOnEncoder());
    QVERIFY(hotel.guests().isEmpty());
    QCOMPARE(service.stop(), 0);
    // The log names the refused peer's address and port.
    QVERIFY(service.log().contains("127.0.0.1:"));
    QVERIFY(service.log().contains("refused: not an allowed host"));
}

void TestKeyService::tlsServesOnlyHoldersOfTheHotelsCertificate()
{
    if (!QSslSocket::supportsSsl())
        QSKIP("no TLS library");
    Property hotel(Engine::SQLite);
    QVERIFY(hotel.prepare());
    // true only when openssl exits with code 0 within 60 seconds.
    const auto openssl = [](const QStringList &arguments) {
        QProcess process;
        process.start(QStringLiteral("openssl"), arguments);
        return process.waitForFinished(60000) && process.exitCode() == 0;
    };
    // Two authorities, the service's certificate, and a client of each.
    for (const QString &ca : {QStringLiteral("ca"), QStringLiteral("other")})
        QVERIFY(openssl({"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj", "/CN=" + ca,
                         "-keyout", ca + ".key", "-out", ca + ".pem"}));
    // Writes the extension file, then makes a key and signing request and signs it with the given
    // authority.
    const auto issue = [&](const QString &name, const QString &ca, const QString &extension) {
        QFile extensions(name + ".ext");
        extensions.open(QIODevice::WriteOnly);
        extensions.write(extension.toUtf8());
        extensions.close();
        return openssl({"req", "-newkey", "rsa:2048", "-nodes", "-subj", "/CN=" + name, "-keyout", name + ".key",
                        "-out", name + ".csr"})
               && openssl({"x509", "-req", "-in", name + ".csr", "-CA", ca + ".pem", "-CAkey", ca + ".key",
                           "-CAcreateserial", "-days", "2", "-extfile", name + ".ext", "-out", name + ".pem"});
    };
    QVERIFY(issue("service", "ca", "subjectAltName=IP:127.0.0.1\n"));
    QVERIFY(issue("pms", "ca", "extendedKeyUsage=clientAuth\n"));
    QVERIFY(issue("intruder", "other", "extendedKeyUsage=clientAuth\n"));
    KeyServiceProcess service;
    QVERIFY2(service.start("Operator=ann\nCertificate=service.pem\nPrivateKey=service.key\nClientCA=ca.pem\n", false),
             qPrintable(service.log()));

    KeyClient pms;
    QVERIFY2(pms.connectSecure(service.port(), "ca.pem", "pms.pem", "pms.key"), qPrintable(pms.socket.errorString()));
    QCOMPARE(pms.until("LA").size(), 8);
    pms.send(Request("KD", {"RN9-999"}));
    QCOMPARE(summary(pms.next("KA")), QString("NF"));

    // One client with no certificate and one with a certificate from "other": the test expects no
    // KA within 3 seconds and the link closed by the service.
    for (const auto &[cert, key] : {std::pair<QString, QString>{"", ""}, {"intruder.pem", "intruder.key"}}) {
        KeyClient refused;
        refused.connectSecure(service.port(), "ca.pem", cert, key);
        refused.send(Request("KD", {"RN9-999"}));
        QVERIFY(refused.next("KA", 3000).type.isEmpty());
        QVERIFY(refused.closedByPeer());
    }
    // A plain TCP client on the TLS port is expected to be closed within 15 seconds.
    KeyClient plain;
    QVERIFY(plain.connectTo(service.port()));
    plain.send(Request("KD", {"RN9-999"}));
    QVERIFY(plain.closedByPeer(15000));
    QCOMPARE(service.stop(), 0);
}

QTEST_GUILESS_MAIN(TestKeyService)
#include "tst_keyservice.moc"
