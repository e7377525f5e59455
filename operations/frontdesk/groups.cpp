#include "operations/frontdesk/groups.h"

#include "core/clock.h"
#include "core/operatorport.h"
#include "core/records.h"
#include "core/state.h"
#include "operations/common/desktransaction.h"
#include "operations/frontdesk/checkout.h"
#include "store/guests.h"
#include "store/rooms.h"

#include <QSet>

#include <optional>

namespace {

// curRoom and ptrAryRoom for the room key, as a click on it in the list sets them.
bool serveRoom(const QString &bldRoomNo)
{
    ptrAryRoom = GetPointerOfAryRoom(ByBldRoomNo, bldRoomNo);
    if (ptrAryRoom < 0 || ptrAryRoom >= aryRoom.size())
        return false;
    curRoom = aryRoom[ptrAryRoom];
    return true;
}

// A reservation that starts before the room's recorded one, or replaces one
// that has passed, marks the room from now on.
bool marksTheRoom(const TRoomInfo &room, const QDateTime &comeTime, const QDateTime &now)
{
    return room.ReservCkIn <= DateTimeZero() || now > room.ReservCkIn || room.ReservCkIn > comeTime;
}

// The holder of the name field: the one selected in the holders' list
// (aryGuest at ptrAryGuest, as LoadGuestsByFlag and the selection left it)
// when the field still names it. A name typed differently (a trailing blank
// aside) names no rows, and acting on it would close nothing while the rooms
// were still lowered or vacated.
std::optional<TGuestInfo> selectedHolder(const QString &name, const DeskTexts &texts)
{
    const QString typed = name.trimmed();
    if (!typed.isEmpty() && ptrAryGuest >= 0 && ptrAryGuest < lenAryGuest && ptrAryGuest < aryGuest.size()
        && aryGuest[ptrAryGuest].Name == typed)
        return aryGuest[ptrAryGuest];
    ShowWarning(QStringLiteral("N9046"), texts.msgSelectGuest);
    return std::nullopt;
}

// The listed rooms that hold rows of the holder under flag, in the list's
// order; false after a box when there are none to act on.
bool holderRooms(const QStringList &listed, const QString &flag, const TGuestInfo &holder, const DeskTexts &texts,
                 QStringList *rooms)
{
    QStringList held;
    if (!listed.isEmpty() && !ReadGroupRooms(flag, holder.Name, holder.CNo, &held))
        return false;
    rooms->clear();
    for (const QString &room : listed) {
        if (held.contains(room))
            rooms->append(room);
    }
    if (rooms->isEmpty()) {
        ShowWarning(QStringLiteral("N9094"), texts.msgNoRoomListed);
        return false;
    }
    return true;
}

} // namespace

QStringList ListVacantRooms()
{
    const QString vacant = RoomStatusText(RoomStatus::VC);
    QStringList rooms;
    for (const TRoomInfo &room : std::as_const(aryRoom)) {
        if (room.Status == vacant)
            rooms.append(room.BldRoomNo);
    }
    return rooms;
}

bool ListGroupRooms(const QString &flag, const TGuestInfo &holder, QStringList *rooms)
{
    return ReadGroupRooms(flag, holder.Name, holder.CNo, rooms);
}

int TeamCardTotal(const QStringList &rooms)
{
    int total = 0;
    for (const QString &room : rooms)
        total += GetPointerOfAryRoom(CardCountOf, room);
    return total;
}

bool SearchFreeRooms(const QDateTime &checkIn, const QDateTime &checkOut, const DeskTexts &texts, QStringList *rooms)
{
    const QDateTime now = Clock().now();
    if (now > checkIn || checkOut <= checkIn) {
        ShowWarning(QStringLiteral("N9084"),
                    QStringLiteral("Please input the time of Check-In and Check-Out of reservation correctlly.\n\n"
                                   "Now:        ")
                        + DateTimeText(now) + QStringLiteral("\nCheck-In:   ") + DateTimeText(checkIn)
                        + QStringLiteral("\nCheck-Out:  ") + DateTimeText(checkOut));
        return false;
    }
    ShowWarning(QStringLiteral("N9085"),
                texts.msgInputNameAndCNo + QStringLiteral("\n\n") + texts.GuestName + u'\n' + texts.CNo);
    QStringList busyRooms;
    if (!ReadBusyRooms(checkIn, checkOut, &busyRooms))
        return false;
    const QSet<QString> busy(busyRooms.cbegin(), busyRooms.cend());
    rooms->clear();
    for (const TRoomInfo &room : std::as_const(aryRoom)) {
        if (!busy.contains(room.BldRoomNo))
            rooms->append(room.BldRoomNo);
    }
    return true;
}

bool MakeReservation(const ReservationRequest &request, const DeskTexts &texts)
{
    if (request.rooms.isEmpty()) {
        ShowWarning(QStringLiteral("N9094"), texts.msgNoRoomListed);
        return false;
    }
    isNeedRefreshRooms = true;
    curRoom.BldRoomNo = request.rooms.first();
    // The period is the one the free-room search checked, also for a holder
    // of the list who reserves again: not the arrival of the old reservation.
    GuestFields holder = request.holder;
    holder.listedGuest = false;
    CollectGuestFields(holder, request.checkOut, request.checkIn);
    curGuest.Flag = QLatin1String(kFlagReservation);
    const QDateTime now = Clock().now();
    DeskTransaction transaction({QStringLiteral("Name: ") + curGuest.Name,
                                 QStringLiteral("Rooms: ") + request.rooms.join(u' ')});
    if (!transaction.begin())
        return false;
    QList<QPair<int, TRoomInfo>> marked;
    for (const QString &bldRoomNo : request.rooms) {
        if (!serveRoom(bldRoomNo))
            return false;
        curGuest.BldRoomNo = curRoom.BldRoomNo;
        if (!InsertGuestInfo())
            return false;
        if (marksTheRoom(curRoom, curGuest.ComeTime, now)) {
            TRoomInfo room = curRoom;
            room.ReservCkIn = curGuest.ComeTime;
            if (!SaveRoomReservation(room, -1))
                return false;
            marked.append({ptrAryRoom, room});
        }
        const QString detail = QStringLiteral("Name: %1; ComeTime: %2; GoTime: %3")
                                   .arg(curGuest.Name, DateTimeText(curGuest.ComeTime), DateTimeText(curGuest.GoTime));
        if (!transaction.journal(QStringLiteral("ReservationMade"), curGuest.BldRoomNo, QString(), detail))
            return false;
    }
    if (!transaction.commit())
        return false;
    for (const auto &[index, room] : std::as_const(marked))
        aryRoom[index] = room;
    ShowInfo(QStringLiteral("N9083"), texts.msgReservationOK);
    return true;
}

bool CheckOutGroup(const QStringList &rooms, const QString &name, const DeskTexts &texts)
{
    const std::optional<TGuestInfo> holder = selectedHolder(name, texts);
    QStringList held;
    if (!holder || !holderRooms(rooms, QLatin1String(kFlagTeamIn), *holder, texts, &held)
        || !AskOkCancel(QStringLiteral("N9080"), texts.msgTeamCheckOut))
        return false;
    curGuest = *holder;
    for (const QString &bldRoomNo : std::as_const(held)) {
        if (!serveRoom(bldRoomNo)
            || !CheckOutGuestInRoom(QString(), curRoom.BldRoomNo, curRoom, QLatin1String(kFlagCheckOut), holder->CNo,
                                    holder->Name, QStringLiteral("GroupCheckOut")))
            return false;
    }
    isNeedRefreshRooms = true;
    ShowInfo(QStringLiteral("N9079"), texts.msgTeamCheckOutOK);
    return true;
}

bool CancelReservation(const QStringList &rooms, const QString &name, const DeskTexts &texts)
{
    const std::optional<TGuestInfo> holder = selectedHolder(name, texts);
    QStringList held;
    if (!holder || !holderRooms(rooms, QLatin1String(kFlagReservation), *holder, texts, &held)
        || !AskOkCancel(QStringLiteral("N9081"), texts.msgCancelReservation + u'\n' + texts.msgCancelReservation1))
        return false;
    curGuest = *holder;
    const QDateTime now = Clock().now();
    for (const QString &bldRoomNo : std::as_const(held)) {
        if (!serveRoom(bldRoomNo))
            return false;
        // A room's reservation rows and its first reservation time go together.
        DeskTransaction transaction(
            {QStringLiteral("BldRoomNo: ") + bldRoomNo, QStringLiteral("Name: ") + holder->Name});
        if (!transaction.begin() || !CancelReservationRows(bldRoomNo, holder->Name, holder->CNo, now))
            return false;
        TRoomInfo room = curRoom;
        room.ReservCkIn = FirstReservationTime(bldRoomNo);
        const bool moved = room.ReservCkIn != curRoom.ReservCkIn;
        if ((moved && !SaveRoomReservation(room, -1))
            || !transaction.journal(QStringLiteral("ReservationCancelled"), bldRoomNo, QString(),
                                    QStringLiteral("Name: ") + holder->Name)
            || !transaction.commit())
            return false;
        aryRoom[ptrAryRoom] = room;
        curRoom = room;
    }
    isNeedRefreshRooms = true;
    ShowInfo(QStringLiteral("N9082"), texts.msgCancelReservationOK);
    return true;
}
