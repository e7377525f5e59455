// The key service under a property system's load: 1,000 requests (a new key
// and its check-out, in turn) over 8 loopback links at once, on the large
// property, on SQLite and (when ZUMERAK_TEST_PGHOST names a server) on
// PostgreSQL. The fixed waits after the card calls are recorded, not slept,
// and the time spent laying blank cards on the simulated encoder is not the
// service's: the figures are the service's own time per request, which
// should stay under 20 ms. Every link must get every answer, in order.

#include "bench/largeproperty.h"
#include "cards/encoder.h"
#include "cards/encoderlibrary.h"
#include "core/settings.h"
#include "core/state.h"
#include "keyservice/keyrecord.h"
#include "keyservice/keyserver.h"
#include "keyservice/recordreader.h"
#include "keyservice/requestqueue.h"
#include "keyservice/serviceport.h"
#include "keyservice/servicestart.h"
#include "support/operatorrows.h"
#include "store/rooms.h"
#include "support/testworld.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <cstdio>

namespace {

constexpr int kLinks = 8;
constexpr int kRequests = 1000;

// One property system: a key for each of its rooms in turn, then its
// check-out; counts the answers that came back OK and in order.
class Client : public QThread {
public:
    Client(quint16 port, QStringList rooms) : m_port(port), m_rooms(std::move(rooms)) {}
    std::atomic<int> ok{0};
    std::atomic<int> lost{0};

protected:
    void run() override
    {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, m_port);
        if (!socket.waitForConnected(10000)) {
            lost = kRequests / kLinks;
            return;
        }
        RecordReader reader;
        QList<KeyRecord> answers;
        for (int i = 0; i < kRequests / kLinks; ++i) {
            const QByteArray room = m_rooms[(i / 2) % m_rooms.size()].toUtf8();
            const QByteArray ws = QByteArray::number(i);
            KeyRecord request{i % 2 == 0 ? "KR" : "KD", {{"RN", room}, {"WS", ws}}};
            if (i % 2 == 0)
                request.set("GN", "Guest " + room).set("G#", ws);
            socket.write(request.encode());
            KeyRecord answer;
            while (answer.type != "KA") {
                if (answers.isEmpty()) {
                    if (!socket.waitForReadyRead(60000))
                        break;
                    for (const RecordReader::Item &item : reader.feed(socket.readAll()))
                        answers.append(item.record);
                    continue;
                }
                answer = answers.takeFirst();
            }
            if (answer.value("AS") == "OK" && answer.value("WS") == ws)
                ++ok;
            else
                ++lost;
        }
    }

private:
    quint16 m_port;
    QStringList m_rooms;
};

quint16 freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

void measure(Engine engine)
{
    TestWorld world({.encoder = true, .clock = true});
    if (!world.deliverDatabase(engine))
        return;
    settings.DBBakPath = world.folder.file(QStringLiteral("bak"));
    if (!generate() || !AddOperatorRow(QStringLiteral("ann"), QStringLiteral("A")))
        return;
    ServiceSettings serviceSettings;
    serviceSettings.operatorCode = QStringLiteral("ann");
    serviceSettings.allowedHosts = {QHostAddress::LocalHost};
    const quint16 listenPort = freePort();
    serviceSettings.listen = QStringLiteral("127.0.0.1:%1").arg(listenPort);
    // A room checked out is ready for the next key at once.
    settings.FlagCheckOut = 0;
    QString reason;
    ServicePort port;
    SetOperatorPort(&port);
    if (!CheckServiceOperator(serviceSettings, &reason)) {
        std::printf("%s\n", qPrintable(reason));
        return;
    }
    world.encoder->sim(QStringLiteral("blank"));
    OpenEncoder();
    Encoder::IniCard(EncoderMode, 2, ReaderInfo);
    // Whoever stands at the encoder lays a blank card as soon as one is
    // waited for; that time is not the service's.
    qint64 layingNs = 0;
    const auto layBlank = [&](int) {
        QElapsedTimer laying;
        laying.start();
        world.encoder->sim(QStringLiteral("blank"));
        QEventLoop loop;
        loop.processEvents();
        layingNs += laying.nsecsElapsed();
    };
    RequestQueue queue(KeyDesk{&port, serviceSettings.codePage, 30, layBlank, {}});
    std::vector<double> samples;
    int refused = 0;
    QObject::connect(&queue, &RequestQueue::served, [&](const KeyRecord &, const KeyRecord &answer, qint64 ns) {
        samples.push_back(double(ns - layingNs) / 1e6);
        layingNs = 0;
        if (answer.value("AS") != "OK")
            ++refused;
    });
    KeyServer server(serviceSettings, &queue);
    if (!server.start(&reason)) {
        std::printf("%s\n", qPrintable(reason));
        return;
    }
    // Vacant rooms spread over the property, four for each link.
    QStringList vacant;
    for (int i = 0; i < aryRoom.size() && vacant.size() < kLinks * 4; i += 97) {
        if (aryRoom[i].Status == RoomStatusText(RoomStatus::VC) && aryRoom[i].CardCount == 0)
            vacant << aryRoom[i].BldRoomNo;
    }
    if (vacant.size() < kLinks * 4) {
        std::printf("too few vacant rooms\n");
        return;
    }
    std::vector<std::unique_ptr<Client>> clients;
    for (int link = 0; link < kLinks; ++link)
        clients.push_back(std::make_unique<Client>(listenPort, vacant.mid(link * 4, 4)));
    QElapsedTimer wall;
    wall.start();
    for (auto &client : clients)
        client->start();
    const auto running = [&] {
        for (auto &client : clients) {
            if (!client->isFinished())
                return true;
        }
        return false;
    };
    while (running())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    int ok = 0;
    int lost = 0;
    for (auto &client : clients) {
        ok += client->ok;
        lost += client->lost;
    }
    const char *engineName = engine == Engine::SQLite ? "SQLite" : "PostgreSQL";
    if (samples.empty()) {
        std::printf("%s: no request served\n", engineName);
        return;
    }
    const Spread s = spread(samples);
    std::printf("%s: key service's own time per request median %.2f ms, 95%% %.2f ms, max %.2f ms "
                "(%zu requests, %d not OK); %d links: %d answers OK, %d lost or wrong; %.1f s in all\n",
                engineName, s.median, s.p95, s.max, samples.size(), refused, kLinks, ok, lost,
                double(wall.elapsed()) / 1000);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    UseBuiltEncoder(ZUMERAK_ENCODER_LIBRARY, ZUMERAK_ENCODER_SIM);
    MeasureOnEachEngine(measure);
    return 0;
}
