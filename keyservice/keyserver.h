#pragma once

#include "keyservice/servicesettings.h"

#include <QList>
#include <QObject>
#include <QSslConfiguration>
#include <QTcpServer>
#include <QTimer>

class KeyLink;
class QTcpSocket;
class RequestQueue;

// Where the links come from: property systems connecting to Listen, or one
// link connected out to Connect and made again every 10 s while it is down.
// A peer that is not among AllowedHosts is closed before a byte of it is
// read; with TLS a peer must present a certificate issued by ClientCA.
class KeyServer : public QObject {
    Q_OBJECT
public:
    static constexpr int kMaxLinks = 16;

    KeyServer(const ServiceSettings &settings, RequestQueue *queue, QObject *parent = nullptr);

    // False with the reason when the address, the port or the TLS files do not serve.
    bool start(QString *error);
    // LE on every link; stopped() once they are closed.
    void stop();

signals:
    void stopped();

private:
    class Listener : public QTcpServer {
    public:
        explicit Listener(KeyServer *server) : QTcpServer(server), m_server(server) {}

    protected:
        void incomingConnection(qintptr descriptor) override { m_server->accept(descriptor); }

    private:
        KeyServer *m_server;
    };

    bool loadTls(QString *error);
    void accept(qintptr descriptor);
    void connectOut();
    void secure(QTcpSocket *socket, const QString &peer);
    void up(QTcpSocket *socket, const QString &peer);
    void linkClosed(KeyLink *link);
    bool allowed(const QHostAddress &address) const;

    ServiceSettings m_settings;
    RequestQueue *m_queue;
    Listener m_listener;
    QSslConfiguration m_tls;
    QList<KeyLink *> m_links;
    int m_opening = 0; // sockets accepted, their TLS handshake not yet done
    QTimer m_reconnect;
    bool m_stopping = false;
};
