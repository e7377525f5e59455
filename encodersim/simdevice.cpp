/*
 * Keeps the simulated encoder's state as files in one folder, so separate calls and processes
 * share it. device.txt holds the switches and one-shot faults, each card is a file named by its
 * serial, and records.txt holds the collector's records. load and save read and rewrite device.txt
 * whole, while card, store and newBlank work on the card files. A change made in memory lasts only
 * once save or store writes it.
 */
#include "simdevice.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace {

const char kDeviceFile[] = "device.txt";
const char kRecordsFile[] = "records.txt";

// A missing or unreadable file reads as empty text, which load takes as all defaults.
QString readText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
}

bool writeText(const QString &path, const QString &text)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves the old file whole.
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text.toLatin1()) >= 0 && file.commit();
}

QString cardFile(const QString &folder, const QString &serial)
{
    return folder + QLatin1Char('/') + serial + QStringLiteral(".card");
}

} // namespace

QString SimDevice::stateFolder()
{
    // ZUMERAK_ENCODER_SIM_DIR, when set and not empty, replaces EncoderSim under the current
    // directory.
    const QString fromEnvironment = qEnvironmentVariable("ZUMERAK_ENCODER_SIM_DIR");
    return fromEnvironment.isEmpty() ? QDir::currentPath() + QStringLiteral("/EncoderSim") : fromEnvironment;
}

SimDevice SimDevice::load()
{
    SimDevice device;
    device.folder = stateFolder();
    const QStringList lines = readText(device.folder + QLatin1Char('/') + QLatin1String(kDeviceFile)).split(u'\n');
    for (const QString &line : lines) {
        // The value is everything after the first '='. Unknown keys and lines without '=' are
        // ignored, and a number that does not parse reads as 0.
        const QString key = line.section(u'=', 0, 0).trimmed();
        const QString value = line.section(u'=', 1).trimmed();
        if (key == QLatin1String("plugged"))
            device.plugged = value != QLatin1String("0");
        else if (key == QLatin1String("mode"))
            device.dusb = value == QLatin1String("dusb");
        else if (key == QLatin1String("model"))
            device.collector = value == QLatin1String("collector");
        else if (key == QLatin1String("card"))
            device.onEncoder = value;
        else if (key == QLatin1String("failRead"))
            device.failRead = value.toInt();
        else if (key == QLatin1String("failWrite"))
            device.failWrite = value.toInt();
        else if (key == QLatin1String("failErase"))
            device.failErase = value.toInt();
        else if (key == QLatin1String("failReadback"))
            device.failReadback = value.toInt();
        else if (key == QLatin1String("failWritten"))
            device.failWritten = value.toInt();
        else if (key == QLatin1String("failKind"))
            device.failKind = value == QLatin1String("1");
        else if (key == QLatin1String("failReadAfterWrite"))
            device.failReadAfterWrite = value.toInt();
        else if (key == QLatin1String("killAfterWrite"))
            device.killAfterWrite = value == QLatin1String("1");
    }
    return device;
}

bool SimDevice::save() const
{
    if (!QDir().mkpath(folder))
        return false;
    // Every field is written, so the saved file lists each key even when load found it missing.
    const QString text = QStringLiteral("plugged=%1\nmode=%2\nmodel=%3\ncard=%4\nfailRead=%5\nfailWrite=%6\n"
                                        "failErase=%7\nfailReadback=%8\nfailWritten=%9\nfailKind=%10\n"
                                        "failReadAfterWrite=%11\nkillAfterWrite=%12\n")
                             .arg(plugged ? 1 : 0)
                             .arg(dusb ? QStringLiteral("dusb") : QStringLiteral("kestul"))
                             .arg(collector ? QStringLiteral("collector") : QStringLiteral("encoder"))
                             .arg(onEncoder)
                             .arg(failRead)
                             .arg(failWrite)
                             .arg(failErase)
                             .arg(failReadback)
                             .arg(failWritten)
                             .arg(failKind ? 1 : 0)
                             .arg(failReadAfterWrite)
                             .arg(killAfterWrite ? 1 : 0);
    return writeText(folder + QLatin1Char('/') + QLatin1String(kDeviceFile), text);
}

std::optional<SimCard> SimDevice::card() const
{
    // No card on the encoder gives nullopt without touching the disk.
    if (onEncoder.isEmpty())
        return std::nullopt;
    return SimCard::fromText(readText(cardFile(folder, onEncoder)));
}

bool SimDevice::store(const SimCard &card) const
{
    return QDir().mkpath(folder)
        && writeText(cardFile(folder, QString::asprintf("%.8X", card.serial)), card.text() + QLatin1Char('\n'));
}

QStringList SimDevice::keptCards() const
{
    // Serials are written as eight uppercase hex digits, so name order is numeric order and the
    // last name is the highest.
    QStringList serials = QDir(folder).entryList({QStringLiteral("*.card")}, QDir::Files, QDir::Name);
    for (QString &serial : serials)
        serial.chop(5);
    return serials;
}

std::optional<SimCard> SimDevice::newBlank()
{
    const QStringList kept = keptCards();
    // The first blank gets 5A000001 and each later one the highest kept serial plus one, so after
    // 5A000003 comes 5A000004.
    const std::uint32_t serial = kept.isEmpty() ? 0x5A000001u : kept.last().toUInt(nullptr, 16) + 1;
    const SimCard card = SimCard::blank(serial);
    if (!store(card))
        return std::nullopt;
    // Only the in-memory onEncoder changes here; device.txt names the old card until save is
    // called.
    onEncoder = QString::asprintf("%.8X", serial);
    return card;
}

QString SimDevice::records() const
{
    return readText(folder + QLatin1Char('/') + QLatin1String(kRecordsFile));
}

bool SimDevice::setRecords(const QString &text) const
{
    return QDir().mkpath(folder) && writeText(folder + QLatin1Char('/') + QLatin1String(kRecordsFile), text);
}
