#pragma once

#include "keyservice/recordreader.h"

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QSslSocket>
#include <QStringList>

// zumerak-keyservice run in the current working folder, on a free loopback
// port, until the fixture goes (SIGTERM, then a check of its clean exit).
class KeyServiceProcess {
public:
    KeyServiceProcess() = default;
    ~KeyServiceProcess();
    KeyServiceProcess(const KeyServiceProcess &) = delete;
    KeyServiceProcess &operator=(const KeyServiceProcess &) = delete;

    // Appends [KEYSERVICE] with Listen and the "Key=value" lines of section
    // to System.ini and starts the service (--server for the server); false
    // when it does not say it is listening (or connecting out).
    bool start(const QByteArray &section, bool server);
    // SIGTERM; the exit status, -1 when it did not end.
    int stop();
    quint16 port() const { return m_port; }
    qint64 pid() const { return m_process.processId(); }
    QString log();

private:
    QProcess m_process;
    quint16 m_port = 0;
    QString m_log;
};

// A property system's link to the service.
class KeyClient {
public:
    // Plain TCP, or TLS with the CA that signed the service's certificate
    // and this client's certificate (none when empty).
    bool connectTo(quint16 port);
    bool connectSecure(quint16 port, const QString &caFile, const QString &certFile, const QString &keyFile);

    void send(const QByteArray &bytes);
    // The next record of type (others skipped), within milliseconds; empty
    // type when none came.
    KeyRecord next(const QByteArray &type, int milliseconds = 20000);
    // The records that came, up to and with the first of type (the
    // greeting: up to "LA"), or all that came within milliseconds.
    QList<KeyRecord> until(const QByteArray &type, int milliseconds = 10000);
    bool closedByPeer(int milliseconds = 5000);

    QSslSocket socket;

private:
    RecordReader m_reader;
    QList<KeyRecord> m_records;
    bool read(int milliseconds);
};

// A request record: STX, type, "|" + field, ..., "|", ETX.
QByteArray Request(const QByteArray &type, const QList<QByteArray> &fields);
