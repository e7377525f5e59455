/*
 * Accepts or makes the TCP links to the property system and hands each, once ready, to a KeyLink
 * that feeds the shared RequestQueue. start either listens, where Listener::incomingConnection
 * leads to accept, its refusal checks, then secure or up, or it connects out through connectOut.
 * m_opening counts sockets whose link is not up yet; together with m_links it caps the links and
 * keeps connectOut to one outgoing link. When connecting out, a closed link, a failed handshake or
 * a failed connect restarts the single-shot reconnect timer. stop sets m_stopping, which refuses
 * new sockets and reconnects, and stopped follows once the last link closes or after the
 * last-words delay.
 */
#include "keyservice/keyserver.h"

#include "keyservice/keylink.h"
#include "keyservice/requestqueue.h"
#include "keyservice/servicelog.h"

#include <QFile>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>

#include <memory>

namespace {

// The timer is single-shot, so an outgoing link that is down is tried once per 10 s, each try
// started by a close or a failure.
constexpr int kReconnectMilliseconds = 10000;
// After this long without encryption, giveUp aborts the socket.
constexpr int kHandshakeMilliseconds = 10000;
// How long stop lets the links send LE and close before stopped is emitted anyway.
constexpr int kLastWordsMilliseconds = 3000;

QString peerName(const QHostAddress &address, quint16 port)
{
    QHostAddress shown = address;
    bool v4 = false;
    const quint32 ip4 = address.toIPv4Address(&v4);
    if (v4)
        shown = QHostAddress(ip4);
    return shown.protocol() == QAbstractSocket::IPv6Protocol ? QStringLiteral("[%1]:%2").arg(shown.toString()).arg(port)
                                                             : QStringLiteral("%1:%2").arg(shown.toString()).arg(port);
}

bool readKey(const QString &path, QSslKey *key)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray pem = file.readAll();
    // QSslKey needs the algorithm up front, so each one is tried in turn and the first key that
    // parses is kept; false when the file does not open or none parses.
    for (const QSsl::KeyAlgorithm algorithm : {QSsl::Rsa, QSsl::Ec, QSsl::Dsa}) {
        *key = QSslKey(pem, algorithm);
        if (!key->isNull())
            return true;
    }
    return false;
}

} // namespace

KeyServer::KeyServer(const ServiceSettings &settings, RequestQueue *queue, QObject *parent)
    : QObject(parent), m_settings(settings), m_queue(queue), m_listener(this)
{
    m_reconnect.setInterval(kReconnectMilliseconds);
    m_reconnect.setSingleShot(true);
    connect(&m_reconnect, &QTimer::timeout, this, &KeyServer::connectOut);
}

bool KeyServer::loadTls(QString *error)
{
    if (!QSslSocket::supportsSsl()) {
        *error = QStringLiteral("TLS is set, but this machine has no TLS library");
        return false;
    }
    const QList<QSslCertificate> own = QSslCertificate::fromPath(m_settings.certificate);
    const QList<QSslCertificate> authority = QSslCertificate::fromPath(m_settings.clientCA);
    QSslKey key;
    if (own.isEmpty()) {
        *error = QStringLiteral("Certificate %1 does not read").arg(m_settings.certificate);
        return false;
    }
    if (!readKey(m_settings.privateKey, &key)) {
        *error = QStringLiteral("PrivateKey %1 does not read").arg(m_settings.privateKey);
        return false;
    }
    if (authority.isEmpty()) {
        *error = QStringLiteral("ClientCA %1 does not read").arg(m_settings.clientCA);
        return false;
    }
    m_tls = QSslConfiguration::defaultConfiguration();
    m_tls.setProtocol(QSsl::TlsV1_2OrLater);
    m_tls.setLocalCertificateChain(own);
    m_tls.setPrivateKey(key);
    // Only the hotel's own authority vouches for a peer.
    m_tls.setCaCertificates(authority);
    // In server mode this demands a client certificate; in client mode it checks the server's
    // chain. Either way the chain is checked against the ClientCA list only.
    m_tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    return true;
}

bool KeyServer::start(QString *error)
{
    // The TLS files are read first, so a bad file fails start before anything listens or connects.
    if (m_settings.tls() && !loadTls(error))
        return false;
    QHostAddress address;
    quint16 port = 0;
    // Connect takes precedence over Listen: no listener is opened. The address is parsed here only
    // to check it, and connectOut parses it again.
    if (!m_settings.connect.isEmpty()) {
        if (!SplitHostPort(m_settings.connect, &address, &port)) {
            *error = QStringLiteral("Connect %1 is not address:port").arg(m_settings.connect);
            return false;
        }
        LogLine(m_settings.connect, QStringLiteral("connecting out"));
        connectOut();
        return true;
    }
    if (!SplitHostPort(m_settings.listen, &address, &port)) {
        *error = QStringLiteral("Listen %1 is not address:port").arg(m_settings.listen);
        return false;
    }
    if (!m_listener.listen(address, port)) {
        *error = QStringLiteral("cannot listen on %1: %2").arg(m_settings.listen, m_listener.errorString());
        return false;
    }
    // The bound address and port are logged, so a Listen port of 0 shows the port actually chosen.
    LogLine(peerName(m_listener.serverAddress(), m_listener.serverPort()),
            m_settings.tls() ? QStringLiteral("listening, TLS") : QStringLiteral("listening"));
    return true;
}

bool KeyServer::allowed(const QHostAddress &address) const
{
    for (const QHostAddress &host : m_settings.allowedHosts) {
        // TolerantConversion lets an IPv4 entry match the same peer reported as an IPv4-mapped
        // IPv6 address.
        if (host.isEqual(address, QHostAddress::TolerantConversion))
            return true;
    }
    return false;
}

void KeyServer::accept(qintptr descriptor)
{
    QTcpSocket *socket = m_settings.tls() ? new QSslSocket(this) : new QTcpSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        return;
    }
    const QString peer = peerName(socket->peerAddress(), socket->peerPort());
    QString refusal;
    // Checked in order: stopping, host, then capacity. Handshakes in progress hold a slot, so 14
    // links and 2 handshakes already refuse the next peer.
    if (m_stopping)
        refusal = QStringLiteral("refused: stopping");
    else if (!allowed(socket->peerAddress()))
        refusal = QStringLiteral("refused: not an allowed host");
    else if (m_links.size() + m_opening >= kMaxLinks)
        refusal = QStringLiteral("refused: %1 links open").arg(kMaxLinks);
    if (!refusal.isEmpty()) {
        LogLine(peer, refusal);
        socket->abort();
        socket->deleteLater();
        return;
    }
    LogLine(peer, QStringLiteral("connected"));
    if (m_settings.tls())
        secure(socket, peer);
    else
        up(socket, peer);
}

void KeyServer::secure(QTcpSocket *plain, const QString &peer)
{
    // secure is only called with tls() set, and both accept and connectOut then create a
    // QSslSocket.
    auto *socket = static_cast<QSslSocket *>(plain);
    ++m_opening;
    // Holds what watches the handshake; it goes once the link is up.
    auto *handshake = new QObject(socket);
    // Shared by the lambdas so that only the first of timeout, error or encrypted acts; the later
    // ones return at once.
    const auto done = std::make_shared<bool>(false);
    const auto finish = [socket, handshake, done] {
        *done = true;
        QObject::disconnect(socket, nullptr, handshake, nullptr);
        handshake->deleteLater();
    };
    const auto giveUp = [this, socket, peer, done, finish](const QString &reason) {
        if (*done)
            return;
        finish();
        --m_opening;
        LogLine(peer, QStringLiteral("refused: ") + reason);
        socket->abort();
        socket->deleteLater();
        // A failed outgoing handshake schedules the next try, as a failed plain connect does.
        if (!m_settings.connect.isEmpty() && !m_stopping)
            m_reconnect.start();
    };
    QTimer::singleShot(kHandshakeMilliseconds, handshake, [giveUp] { giveUp(QStringLiteral("no TLS handshake")); });
    connect(socket, &QSslSocket::sslErrors, handshake, [socket, giveUp](const QList<QSslError> &errors) {
        // Connected out to an address, the name in its certificate is not what is checked.
        for (const QSslError &e : errors) {
            // The first error that is not tolerated returns before ignoreSslErrors, so the
            // handshake fails and giveUp has already aborted.
            if (e.error() != QSslError::HostNameMismatch || socket->mode() != QSslSocket::SslClientMode)
                return giveUp(e.errorString());
        }
        socket->ignoreSslErrors(errors);
    });
    connect(socket, &QAbstractSocket::errorOccurred, handshake, [socket, giveUp] { giveUp(socket->errorString()); });
    connect(socket, &QSslSocket::encrypted, handshake, [this, socket, peer, done, finish] {
        if (*done)
            return;
        finish();
        --m_opening;
        up(socket, peer);
    });
    socket->setSslConfiguration(m_tls);
    // The configuration must be set before the handshake starts. Outgoing, connectToHostEncrypted
    // in connectOut starts it right after this returns.
    if (m_settings.connect.isEmpty())
        socket->startServerEncryption();
}

void KeyServer::up(QTcpSocket *socket, const QString &peer)
{
    // The link is given the socket and the shared queue; greet opens the exchange on it.
    auto *link = new KeyLink(socket, peer, m_queue, this);
    m_links.append(link);
    connect(link, &KeyLink::closed, this, &KeyServer::linkClosed);
    LogLine(peer, QStringLiteral("link up"));
    link->greet();
}

void KeyServer::linkClosed(KeyLink *link)
{
    m_links.removeOne(link);
    // deleteLater, because this runs from the link's own closed signal.
    link->deleteLater();
    if (m_stopping && m_links.isEmpty())
        emit stopped();
    else if (!m_settings.connect.isEmpty() && !m_stopping)
        m_reconnect.start();
}

void KeyServer::connectOut()
{
    // At most one outgoing link or attempt exists, so a timer firing while one is up or opening
    // does nothing.
    if (m_stopping || !m_links.isEmpty() || m_opening > 0)
        return;
    QHostAddress address;
    quint16 port = 0;
    // The result is not checked because start has already validated Connect.
    SplitHostPort(m_settings.connect, &address, &port);
    const QString peer = peerName(address, port);
    if (m_settings.tls()) {
        auto *socket = new QSslSocket(this);
        secure(socket, peer);
        // The address is passed as text for the host name, so a certificate naming the host
        // mismatches; the sslErrors handler tolerates exactly that in client mode.
        socket->connectToHostEncrypted(address.toString(), port);
        return;
    }
    auto *socket = new QTcpSocket(this);
    // The plain path counts m_opening itself, since secure is not involved.
    ++m_opening;
    connect(socket, &QTcpSocket::connected, this, [this, socket, peer] {
        --m_opening;
        // Dropping both lambdas keeps the error handler from later running --m_opening or deleting
        // a socket that now serves a link.
        socket->disconnect(this);
        LogLine(peer, QStringLiteral("connected"));
        up(socket, peer);
    });
    connect(socket, &QAbstractSocket::errorOccurred, this, [this, socket, peer] {
        socket->disconnect(this);
        --m_opening;
        LogLine(peer, QStringLiteral("cannot connect: ") + socket->errorString());
        socket->deleteLater();
        if (!m_stopping)
            m_reconnect.start();
    });
    socket->connectToHost(address, port);
}

void KeyServer::stop()
{
    m_stopping = true;
    m_reconnect.stop();
    m_listener.close();
    if (m_links.isEmpty()) {
        emit stopped();
        return;
    }
    // A copy is walked, because end may close a link, and linkClosed removes it from m_links
    // during the loop.
    const QList<KeyLink *> links = m_links;
    for (KeyLink *link : links)
        link->end();
    // A peer that takes no more bytes does not hold the service up.
    QTimer::singleShot(kLastWordsMilliseconds, this, &KeyServer::stopped);
}
