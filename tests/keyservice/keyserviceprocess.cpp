/*
 * Test fixtures for a key service run as a child process: KeyServiceProcess appends a [KEYSERVICE]
 * section with a free loopback port to System.ini, starts the program named by ZUMERAK_KEYSERVICE
 * and waits for its log to report readiness, and stop ends it with SIGTERM. KeyClient connects
 * over TCP or TLS, feeds received bytes through a RecordReader and queues the records for next and
 * until to pick from. Request builds the framed records a client sends.
 */
#include "keyserviceprocess.h"

#include "keyservice/recordreader.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QSslKey>
#include <QTcpServer>
#include <QTest>

#include <csignal>

namespace {

quint16 freePort()
{
    // Listening on port 0 lets the system pick a free port; the probe closes when it goes out of
    // scope, freeing the port for the service.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

} // namespace

KeyServiceProcess::~KeyServiceProcess()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

bool KeyServiceProcess::start(const QByteArray &section, bool server)
{
    m_port = freePort();
    QFile ini(QStringLiteral("System.ini"));
    if (!ini.open(QIODevice::Append))
        return false;
    ini.write("\n[KEYSERVICE]\nListen=127.0.0.1:" + QByteArray::number(m_port) + '\n' + section);
    ini.close();
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    m_process.start(qEnvironmentVariable("ZUMERAK_KEYSERVICE"),
                    server ? QStringList{QStringLiteral("--server")} : QStringList{});
    // Polls standard error for up to 20 seconds, returning false as soon as the process has
    // exited.
    QDeadlineTimer deadline(20000);
    while (!deadline.hasExpired()) {
        if (log().contains(QLatin1String(" listening")) || log().contains(QLatin1String(" connecting out")))
            return true;
        if (m_process.state() == QProcess::NotRunning)
            return false;
        m_process.waitForReadyRead(100);
    }
    return false;
}

QString KeyServiceProcess::log()
{
    // Standard error is accumulated in m_log, so each call returns everything logged so far.
    m_log += QString::fromUtf8(m_process.readAllStandardError());
    return m_log;
}

int KeyServiceProcess::stop()
{
    if (m_process.state() != QProcess::NotRunning) {
        const qint64 pid = m_process.processId();
        // A pid of 0 means no process, so no signal is sent; a wait over 15 seconds or an abnormal
        // exit gives -1.
        if (pid > 0)
            ::kill(static_cast<pid_t>(pid), SIGTERM);
        if (!m_process.waitForFinished(15000))
            return -1;
    }
    log();
    return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
}

bool KeyClient::connectTo(quint16 port)
{
    socket.connectToHost(QHostAddress::LocalHost, port);
    return socket.waitForConnected(5000);
}

bool KeyClient::connectSecure(quint16 port, const QString &caFile, const QString &certFile, const QString &keyFile)
{
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    config.setCaCertificates(QSslCertificate::fromPath(caFile));
    if (!certFile.isEmpty()) {
        config.setLocalCertificateChain(QSslCertificate::fromPath(certFile));
        QFile key(keyFile);
        if (!key.open(QIODevice::ReadOnly))
            return false;
        config.setPrivateKey(QSslKey(key.readAll(), QSsl::Rsa));
    }
    socket.setSslConfiguration(config);
    socket.setPeerVerifyName(QStringLiteral("127.0.0.1"));
    socket.connectToHostEncrypted(QStringLiteral("127.0.0.1"), port);
    return socket.waitForEncrypted(10000);
}

void KeyClient::send(const QByteArray &bytes)
{
    socket.write(bytes);
    socket.flush();
}

bool KeyClient::read(int milliseconds)
{
    if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(milliseconds))
        return false;
    // Each item feed returns adds its record to the queue, in order.
    for (const RecordReader::Item &item : m_reader.feed(socket.readAll()))
        m_records.append(item.record);
    return true;
}

KeyRecord KeyClient::next(const QByteArray &type, int milliseconds)
{
    QDeadlineTimer deadline(milliseconds);
    for (;;) {
        while (!m_records.isEmpty()) {
            const KeyRecord record = m_records.takeFirst();
            if (record.type == type)
                return record;
        }
        if (deadline.hasExpired()
            || (socket.state() != QAbstractSocket::ConnectedState && socket.bytesAvailable() == 0))
            return {};
        // Waits in slices of 1 to 200 ms so the deadline is checked often; records of other types
        // taken from the queue are dropped.
        read(int(qMax<qint64>(1, qMin<qint64>(deadline.remainingTime(), 200))));
    }
}

QList<KeyRecord> KeyClient::until(const QByteArray &type, int milliseconds)
{
    QList<KeyRecord> records;
    QDeadlineTimer deadline(milliseconds);
    while (!deadline.hasExpired()) {
        while (!m_records.isEmpty()) {
            records.append(m_records.takeFirst());
            if (records.last().type == type)
                return records;
        }
        // Unlike next, until keeps every record, and returns what it has once the peer has gone
        // and no bytes are left.
        if (socket.state() != QAbstractSocket::ConnectedState && socket.bytesAvailable() == 0)
            return records;
        read(200);
    }
    return records;
}

bool KeyClient::closedByPeer(int milliseconds)
{
    QDeadlineTimer deadline(milliseconds);
    while (socket.state() == QAbstractSocket::ConnectedState && !deadline.hasExpired())
        socket.waitForDisconnected(100);
    return socket.state() != QAbstractSocket::ConnectedState;
}

QByteArray Request(const QByteArray &type, const QList<QByteArray> &fields)
{
    // For example Request("LA", {"x", "y"}) gives STX LA|x|y| ETX, and with no fields STX LA| ETX.
    QByteArray bytes = '\x02' + type;
    for (const QByteArray &field : fields)
        bytes += '|' + field;
    return bytes + "|\x03";
}
