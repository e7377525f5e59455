/*
 * Holds the front desk's rules for a stay's end and price and for the panel's default ticks.
 * StayOf computes an end and an amount from a count of days or hours. StayBase and ProposedStay
 * choose the starting point from the operation mode. The check-out times come from settings, with
 * noon and 14:00 as fallbacks.
 */
#include "operations/frontdesk/stayrules.h"

#include "core/settings.h"
#include "store/rooms.h"

#include <algorithm>

namespace {

// Reads hours and minutes such as "9:30"; text that does not parse gives the fallback.
QTime timeOr(const QString &text, const QTime &fallback)
{
    const QTime time = QTime::fromString(text.trimmed(), QStringLiteral("H:mm"));
    return time.isValid() ? time : fallback;
}

} // namespace

QString EnteredRoomKey(const QString &text, int bldNo)
{
    const QString key = text.trimmed();
    if (key.isEmpty())
        return key;
    // A dash after the first character and before the last means the building is already given:
    // "A-101" is kept, while "101" or "-101" is combined with bldNo.
    const qsizetype dash = key.indexOf(u'-', 1);
    if (dash > 0 && dash < key.size() - 1)
        return key;
    return BldRoomNoOf(bldNo, key);
}

QTime CheckOutTimeOf(bool vip)
{
    return vip ? timeOr(settings.VIPCheckOutTime, QTime(14, 0)) : timeOr(settings.CheckOutTime, QTime(12, 0));
}

StayEnd StayOf(int n, bool hourRate, bool vip, const QDateTime &base, const TRoomInfo &room)
{
    // For example, 3 hours at a start-up of 20 and an hour price of 10 cost 10*2+20 = 40 and end
    // three hours after base.
    if (hourRate)
        return {base.addSecs(qint64(n) * 3600), room.HourRatePrice * (n - 1) + room.HourRateStartup};
    // For example, 2 days end on base's date plus two at the check-out time and cost twice the day
    // price.
    return {QDateTime(base.date().addDays(n), CheckOutTimeOf(vip)), room.Price * n};
}

int StayDays(const QDateTime &comeTime, const QDateTime &goTime)
{
    // Counts the calendar dates crossed, ignoring the times of day.
    return static_cast<int>(comeTime.date().daysTo(goTime.date()));
}

QDateTime StayBase(const QString &mode, const QDateTime &start, const TGuestInfo &stay)
{
    // A room change keeps the stay's arrival; Postpone extends from the later of its departure and
    // start.
    if (mode == QLatin1String("Change"))
        return stay.ComeTime;
    if (mode == QLatin1String("Postpone"))
        return std::max(stay.GoTime, start);
    return start;
}

StayEnd ProposedStay(const QString &mode, int n, bool hourRate, bool vip, const QDateTime &start,
                     const TGuestInfo &stay, const TRoomInfo &room)
{
    StayEnd end = StayOf(n, hourRate, vip, StayBase(mode, start, stay), room);
    // A room change that keeps the stay's day count also keeps its exact departure time.
    if (mode == QLatin1String("Change") && n == StayDays(stay.ComeTime, stay.GoTime))
        end.checkOut = stay.GoTime;
    return end;
}

Currency OfferedPrice(const TRoomInfo &room, bool hourRate)
{
    // For hour rate, the amount offered is the start-up plus one hour price.
    return hourRate ? room.HourRateStartup + room.HourRatePrice : room.Price;
}

bool CoverTickedFor(const TRoomInfo &room)
{
    // Matched by status text: only vacant or reserved rooms give true.
    return room.Status == RoomStatusText(RoomStatus::VC) || room.Status == RoomStatusText(RoomStatus::OT);
}

bool HourRateTickedFor(const TRoomInfo &room)
{
    return room.Status == RoomStatusText(RoomStatus::OH);
}
