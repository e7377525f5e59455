/*
 * Reads the [KEYSERVICE] section into ServiceSettings, appending a line to error for each value it
 * drops, and parses host:port text. error must not be null.
 */
#include "keyservice/servicesettings.h"

#include "core/ini.h"
#include "core/settings.h"

#include <QStringDecoder>

namespace {

const QString kSection = QStringLiteral("KEYSERVICE");

} // namespace

ServiceSettings ReadServiceSettings(QString *error)
{
    const IniFile ini(settings.IniFile, SettingsCodePage());
    ServiceSettings s;
    s.listen = ini.readString(kSection, QStringLiteral("Listen"), s.listen);
    s.connect = ini.readString(kSection, QStringLiteral("Connect"), QString());
    // Without AllowedHosts only the IPv4 and IPv6 loopback addresses are allowed.
    const QString hosts = ini.readString(kSection, QStringLiteral("AllowedHosts"), QStringLiteral("127.0.0.1,::1"));
    for (const QString &entry : hosts.split(u',', Qt::SkipEmptyParts)) {
        const QHostAddress address(entry.trimmed());
        if (address.isNull())
            error->append(QStringLiteral("AllowedHosts: %1 is no address\n").arg(entry.trimmed()));
        else
            s.allowedHosts.append(address);
    }
    s.certificate = ini.readString(kSection, QStringLiteral("Certificate"), QString());
    s.privateKey = ini.readString(kSection, QStringLiteral("PrivateKey"), QString());
    s.clientCA = ini.readString(kSection, QStringLiteral("ClientCA"), QString());
    s.operatorCode = ini.readString(kSection, QStringLiteral("Operator"), QString());
    // A negative timeout is taken as zero.
    s.encoderTimeout = qMax(0, ini.readInteger(kSection, QStringLiteral("EncoderTimeout"), s.encoderTimeout));
    const QByteArray codePage = ini.readString(kSection, QStringLiteral("CodePage"), QStringLiteral("UTF-8")).toLatin1();
    // An unknown code page leaves the default UTF-8 in place.
    if (QStringDecoder(codePage.constData()).isValid())
        s.codePage = codePage;
    else
        error->append(QStringLiteral("CodePage: %1 is not known here, UTF-8 is used\n").arg(QString::fromLatin1(codePage)));
    return s;
}

bool SplitHostPort(const QString &text, QHostAddress *address, quint16 *port)
{
    // The last colon divides, so the colons of a bare IPv6 address stay in the host; no colon (-1)
    // or a leading one (0) gives no host and fails.
    const qsizetype colon = text.lastIndexOf(u':');
    if (colon <= 0)
        return false;
    QString host = text.left(colon).trimmed();
    // "[::1]:5010" gives host "[::1]", stripped here to "::1", and port 5010.
    if (host.startsWith(u'[') && host.endsWith(u']'))
        host = host.mid(1, host.size() - 2);
    bool ok = false;
    const uint number = text.mid(colon + 1).trimmed().toUInt(&ok);
    // Port 0, ports above 65535 and a host that is no address are refused.
    if (!ok || number == 0 || number > 65535 || !address->setAddress(host))
        return false;
    *port = static_cast<quint16>(number);
    return true;
}
