/*
 * Runs the group check-out and the three reservation commands on the front desk's shared state.
 * Each starts a DeskCommand with the rights of its action and sets curMenu to the panel it stands
 * in for. The commands on an existing holder call selectHolder, which loads the guests of a flag
 * and selects one by name; holderRooms then lists that holder's rooms from curGuest. Every command
 * returns 0 when its operation succeeds and 1 otherwise.
 */
#include "tools/admin/groupcommand.h"

#include "core/clock.h"
#include "core/operatorport.h"
#include "core/state.h"
#include "operations/frontdesk/deskrights.h"
#include "operations/frontdesk/groups.h"
#include "operations/frontdesk/stayrules.h"
#include "operations/frontdesk/walkin.h"
#include "store/guests.h"
#include "store/rooms.h"
#include "tools/admin/deskcommand.h"

#include <cstdio>

namespace {

// The holders of flag listed as the panel lists them, the one named name
// selected; with none of that name nothing is selected and the operations
// refuse the name.
void selectHolder(const QString &flag, const QString &name)
{
    LoadGuestsByFlag(flag);
    // Reset first so that a selection left by an earlier call cannot stand for an unknown name;
    // holderRooms and RunReservationCheckIn both test this value.
    ptrAryGuest = -1;
    for (int i = 0; i < lenAryGuest; ++i) {
        // An exact match in list order: with two holders of one name, the first is chosen.
        if (aryGuest[i].Name == name) {
            ptrAryGuest = i;
            curGuest = aryGuest[i];
            return;
        }
    }
}

// The rooms the panel lists for the holder selected.
QStringList holderRooms(const QString &flag)
{
    QStringList rooms;
    if (ptrAryGuest >= 0)
        ListGroupRooms(flag, curGuest, &rooms);
    return rooms;
}

} // namespace

int RunGroupCheckOut(const GroupOptions &options)
{
    DeskCommand desk(options.yes, options.server);
    if (!desk.start(options.operatorCode, {kTeamInRight, kCheckOutNoCardRight}, QStringLiteral("check groups out")))
        return 1;
    curMenu = QStringLiteral("TeamView");
    selectHolder(QLatin1String(kFlagTeamIn), options.name);
    return CheckOutGroup(holderRooms(QLatin1String(kFlagTeamIn)), options.name, ReadDeskTexts()) ? 0 : 1;
}

int RunReservationMake(const GroupOptions &options)
{
    DeskCommand desk(options.yes, options.server);
    if (!desk.start(options.operatorCode, {kIssueCardRight}, QStringLiteral("make reservations")))
        return 1;
    curMenu = QStringLiteral("Reservation");
    const DeskTexts texts = ReadDeskTexts();
    QStringList free;
    // in and out are dereferenced without a check: runReservation refuses make unless both are
    // set.
    if (!SearchFreeRooms(*options.in, *options.out, texts, &free))
        return 1;
    // Every requested room must be among the free ones; the first that is not ends the command
    // with 1 before anything is reserved.
    for (const QString &room : options.rooms) {
        if (!free.contains(room)) {
            RefuseCommand(QStringLiteral("%1 is not free from %2 to %3")
                              .arg(room, DateTimeText(*options.in), DateTimeText(*options.out)));
            return 1;
        }
    }
    ReservationRequest request{options.rooms, GuestFields(), *options.in, *options.out};
    request.holder.name = options.name;
    request.holder.cNo = options.cNo;
    Currency price;
    if (options.price) {
        price = *options.price;
    } else if (const int first = GetPointerOfAryRoom(ByBldRoomNo, options.rooms.value(0)); first >= 0) {
        curRoom = aryRoom[first];
        price = StayOf(StayDays(*options.in, *options.out), false, false, *options.in, curRoom).price;
    }
    request.holder.price = price.toString();
    return MakeReservation(request, texts) ? 0 : 1;
}

int RunReservationCancel(const GroupOptions &options)
{
    DeskCommand desk(options.yes, options.server);
    if (!desk.start(options.operatorCode, {kCheckOutNoCardRight}, QStringLiteral("cancel reservations")))
        return 1;
    curMenu = QStringLiteral("Reservation");
    selectHolder(QLatin1String(kFlagReservation), options.name);
    // Rooms given with --rooms are passed on as given; the holder's listed rooms are used only
    // when none are given.
    const QStringList rooms = options.rooms.isEmpty() ? holderRooms(QLatin1String(kFlagReservation)) : options.rooms;
    return CancelReservation(rooms, options.name, ReadDeskTexts()) ? 0 : 1;
}

int RunReservationCheckIn(const GroupOptions &options)
{
    DeskCommand desk(options.yes, options.server);
    if (!desk.start(options.operatorCode, {kIssueCardRight}, QStringLiteral("check reservations in")))
        return 1;
    desk.openEncoder();
    curMenu = QStringLiteral("ReservationCheckIn");
    const DeskTexts texts = ReadDeskTexts();
    selectHolder(QLatin1String(kFlagReservation), options.name);
    const QStringList rooms = holderRooms(QLatin1String(kFlagReservation));
    // This is checked after holderRooms, which returns an empty list when nothing is selected, so
    // an unknown name gets N9046 rather than N9094.
    if (ptrAryGuest < 0) {
        ShowWarning(QStringLiteral("N9046"), texts.msgSelectGuest);
        return 1;
    }
    if (!rooms.contains(options.room)) {
        ShowWarning(QStringLiteral("N9094"), texts.msgNoRoomListed);
        return 1;
    }
    ptrAryRoom = GetPointerOfAryRoom(ByBldRoomNo, options.room);
    if (ptrAryRoom < 0)
        return 1;
    curRoom = aryRoom[ptrAryRoom];
    // As the panel shows the holder: arriving now, leaving as reserved, at
    // the reserved price.
    const TGuestInfo holder = aryGuest[ptrAryGuest];
    IssueRequest request;
    request.roomNoText = curRoom.BldRoomNo;
    request.guest = ListedGuestFields(holder);
    request.guest.price = options.price.value_or(holder.Price).toString();
    request.guest.checkIn = DateTimeText(Clock().now());
    request.checkOut = holder.GoTime;
    request.cover = CoverTickedFor(curRoom);
    // chosenRooms counts all of the holder's listed rooms, not only the one being checked in.
    request.chosenRooms = static_cast<int>(rooms.size());
    if (!IssueGuestCard(request, texts))
        return 1;
    std::printf("CardID=%s\n", qPrintable(curCard.CardID));
    return 0;
}
