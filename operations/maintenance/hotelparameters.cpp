/*
 * Converts between the Options page's THotelParameters and the global settings. Reading splits the
 * lock option bytes BaoJing and TiShi into flags and parses the stored check-out times. Saving
 * packs the flags back into bytes and formats the times as HH:mm. A save journals each changed
 * value inside a DeskTransaction, writes System.ini's SYSTEM section, and only after a full write
 * commits and updates the settings in memory.
 */
#include "operations/maintenance/hotelparameters.h"

#include "core/ini.h"
#include "core/operatorport.h"
#include "core/settings.h"
#include "core/sharedtexts.h"
#include "operations/common/desktransaction.h"
#include "store/rooms.h"

#include <QLocale>

namespace {

constexpr int kAlwaysSet = 128; // bit 7 of both option bytes
// Alarm and Remind share bit 6 but live in different bytes, BaoJing and TiShi.
constexpr int kAlarmBit = 6;
constexpr int kRemindBit = 6;
constexpr int kNoDisturbBit = 5;
constexpr int kKnobBit = 4;
constexpr int kMusicBit = 3;
constexpr int kCoverBit = 2;
constexpr quint8 kDefaultBaoJing = 128;
constexpr quint8 kDefaultTiShi = 156;

QString timeText(const QTime &time)
{
    // Zero-padded 24-hour form. Example: 9:05 becomes "09:05", which CheckOutTimeOf reads back
    // with its H:mm format.
    return time.toString(QStringLiteral("HH:mm"));
}

} // namespace

THotelParameters CurrentHotelParameters()
{
    THotelParameters p;
    p.HotelName = settings.HotelName;
    p.DBBakPath = settings.DBBakPath;
    p.CheckOutTime = CheckOutTimeOf(settings.CheckOutTime, QTime(12, 0));
    p.VIPCheckOutTime = CheckOutTimeOf(settings.VIPCheckOutTime, QTime(14, 0));
    p.FlagCheckOut = settings.FlagCheckOut;
    p.GuestLLock = settings.GuestLLock != 0;
    p.Alarm = GetBit(settings.BaoJing, kAlarmBit);
    p.Remind = GetBit(settings.TiShi, kRemindBit);
    p.NoDisturb = GetBit(settings.TiShi, kNoDisturbBit);
    p.Knob = GetBit(settings.TiShi, kKnobBit);
    p.Music = GetBit(settings.TiShi, kMusicBit);
    p.Cover = GetBit(settings.TiShi, kCoverBit);
    return p;
}

QTime CheckOutTimeOf(const QString &text, const QTime &fallback)
{
    const QString trimmed = text.trimmed();
    // Fixed formats are tried first: "12:00" matches H:mm, while "12:00:00" fails it and matches
    // H:mm:ss. Only then are the system locale's long and short time formats tried, and an empty
    // or unreadable text gives fallback.
    for (const QString &format : {QStringLiteral("H:mm"), QStringLiteral("H:mm:ss")}) {
        const QTime time = QTime::fromString(trimmed, format);
        if (time.isValid())
            return time;
    }
    const QLocale system = QLocale::system();
    for (QLocale::FormatType format : {QLocale::LongFormat, QLocale::ShortFormat}) {
        const QTime time = system.toTime(trimmed, format);
        if (time.isValid())
            return time;
    }
    return fallback;
}

quint8 BaoJingOf(const THotelParameters &parameters)
{
    return static_cast<quint8>(SetBit(kAlwaysSet, kAlarmBit, parameters.Alarm));
}

quint8 TiShiOf(const THotelParameters &parameters)
{
    // Bit 7 starts set and each flag sets or clears its own bit. Example: Remind and Cover on, the
    // rest off, gives 128 + 64 + 4 = 196.
    int tiShi = kAlwaysSet;
    tiShi = SetBit(tiShi, kRemindBit, parameters.Remind);
    tiShi = SetBit(tiShi, kNoDisturbBit, parameters.NoDisturb);
    tiShi = SetBit(tiShi, kKnobBit, parameters.Knob);
    tiShi = SetBit(tiShi, kMusicBit, parameters.Music);
    tiShi = SetBit(tiShi, kCoverBit, parameters.Cover);
    return static_cast<quint8>(tiShi);
}

void ReturnLockOptionsToDefault()
{
    // Only the settings in memory change; nothing is written to System.ini or journaled here.
    settings.BaoJing = kDefaultBaoJing;
    settings.TiShi = kDefaultTiShi;
}

bool SaveHotelParameters(const THotelParameters &parameters, bool withLockOptions)
{
    // All values are computed before the transaction so that the journal rows and the file hold
    // exactly the same text. Example: "  Grand  " becomes "Grand", and a name over 60 characters
    // keeps its first 60.
    const QString hotelName = parameters.HotelName.trimmed().left(kHotelNameLength);
    const QString bakPath = parameters.DBBakPath.trimmed();
    const QString checkOut = timeText(parameters.CheckOutTime);
    const QString vipCheckOut = timeText(parameters.VIPCheckOutTime);
    const int guestLLock = parameters.GuestLLock ? 1 : 0;
    const quint8 baoJing = BaoJingOf(parameters);
    const quint8 tiShi = TiShiOf(parameters);

    // The journal's rows go first and are committed once the file holds the
    // values: a file that cannot be written leaves none.
    DeskTransaction transaction({settings.IniFile});
    if (!transaction.begin())
        return false;
    const struct {
        const char *key;
        QString before;
        QString after;
    } changes[] = {
        {"HotelName", settings.HotelName, hotelName},
        {"DBBakPath", settings.DBBakPath, bakPath},
        {"CheckOutTime", settings.CheckOutTime, checkOut},
        {"VIPCheckOutTime", settings.VIPCheckOutTime, vipCheckOut},
        {"FlagCheckOut", QString::number(settings.FlagCheckOut), QString::number(parameters.FlagCheckOut)},
        {"GuestLLock", QString::number(settings.GuestLLock), QString::number(guestLLock)},
        {"BaoJing", QString::number(settings.BaoJing), QString::number(withLockOptions ? baoJing : settings.BaoJing)},
        {"TiShi", QString::number(settings.TiShi), QString::number(withLockOptions ? tiShi : settings.TiShi)},
    };
    // Only values whose text changes get a SettingChanged row, such as "CheckOutTime: 12:00 ->
    // 13:00". Without withLockOptions the byte rows compare equal and are skipped. A failed row
    // ends the save before the file is touched, with no commit.
    for (const auto &change : changes) {
        if (change.before != change.after
            && !transaction.journal(QStringLiteral("SettingChanged"), QString(), QString(),
                                    QStringLiteral("%1: %2 -> %3")
                                        .arg(QLatin1String(change.key), change.before, change.after)))
            return false;
    }

    IniFile ini(settings.IniFile, SettingsCodePage());
    const QString section = QStringLiteral("SYSTEM");
    // The && chain stops at the first failed write, so later keys keep their old file values.
    bool written = ini.writeString(section, QStringLiteral("HotelName"), hotelName)
        && ini.writeString(section, QStringLiteral("DBBakPath"), bakPath)
        && ini.writeString(section, QStringLiteral("CheckOutTime"), checkOut)
        && ini.writeString(section, QStringLiteral("VIPCheckOutTime"), vipCheckOut)
        && ini.writeInteger(section, QStringLiteral("FlagCheckOut"), parameters.FlagCheckOut)
        && ini.writeInteger(section, QStringLiteral("GuestLLock"), guestLLock);
    if (written && withLockOptions) {
        written = ini.writeInteger(section, QStringLiteral("BaoJing"), baoJing)
            && ini.writeInteger(section, QStringLiteral("TiShi"), tiShi);
    }
    if (!written) {
        ShowError(QStringLiteral("E0018"), Common.errIniWrite + u'\n' + settings.IniFile);
        return false;
    }
    transaction.commit();
    settings.HotelName = hotelName;
    settings.DBBakPath = bakPath;
    settings.CheckOutTime = checkOut;
    settings.VIPCheckOutTime = vipCheckOut;
    settings.FlagCheckOut = parameters.FlagCheckOut;
    settings.GuestLLock = static_cast<quint8>(guestLLock);
    if (withLockOptions) {
        settings.BaoJing = baoJing;
        settings.TiShi = tiShi;
    }
    return true;
}
