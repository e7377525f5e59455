#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QString>

// The key service's section [KEYSERVICE] of System.ini.
struct ServiceSettings {
    QString listen = QStringLiteral("127.0.0.1:5010"); // address:port property systems connect to
    QString connect;            // address:port to connect out to instead of listening
    QList<QHostAddress> allowedHosts;
    QString certificate;        // with privateKey and clientCA: mutual TLS only
    QString privateKey;
    QString clientCA;
    QString operatorCode;       // the writer of every card and journal row
    int encoderTimeout = 30;    // seconds to wait for a card to be laid on the encoder
    QByteArray codePage = "UTF-8"; // of the names on the wire

    bool tls() const { return !certificate.isEmpty() || !privateKey.isEmpty() || !clientCA.isEmpty(); }
};

// Reads the section from settings.IniFile (LoadSettings has run). An
// AllowedHosts entry that is no address is left out, and said so in error.
ServiceSettings ReadServiceSettings(QString *error);

// "address:port", "[v6 address]:port" or "v6address:port" (the last colon
// divides); false when either part does not read.
bool SplitHostPort(const QString &text, QHostAddress *address, quint16 *port);
