/*
 * Issues a walk-in guest card from the command line through the front desk's shared state.
 * RunCheckIn starts a DeskCommand for the operator with the walk-in and card-issue rights, then
 * opens the encoder. openRoom sets ptrAryRoom, curMenu and curRoom, loads the room's guests and
 * fills an IssueRequest as the walk-in panel would, and IssueGuestCard writes the card. Any
 * failing step ends with exit code 1; on success the CardID of curCard is printed.
 */
#include "tools/admin/checkincommand.h"

#include "core/clock.h"
#include "core/state.h"
#include "operations/frontdesk/checkout.h"
#include "operations/frontdesk/deskrights.h"
#include "operations/frontdesk/stayrules.h"
#include "operations/frontdesk/walkin.h"
#include "store/guests.h"
#include "store/rooms.h"
#include "tools/admin/deskcommand.h"

#include <cstdio>

namespace {

// The walk-in panel on the room, as the operator would fill it.
bool openRoom(const CheckInOptions &options, IssueRequest *request)
{
    ptrAryRoom = GetPointerOfAryRoom(ByBldRoomNo, options.room);
    // A room that BldRoomNo does not find ends the command with 1, with no message from here.
    if (ptrAryRoom < 0)
        return false;
    curMenu = QStringLiteral("WalkIn");
    curRoom = aryRoom[ptrAryRoom];
    LoadRoomGuests(curRoom.BldRoomNo);
    request->roomNoText = curRoom.BldRoomNo;
    request->cover = options.cover.value_or(CoverTickedFor(curRoom));
    Currency price;
    const int listed = options.name.isEmpty() ? -1 : RoomGuestIndex(options.name);
    GuestFields &fields = request->guest;
    if (listed >= 0) {
        // A further card for a guest of the room goes on with that stay.
        ptrAryGuest = listed;
        const TGuestInfo &guest = aryGuest[listed];
        fields = ListedGuestFields(guest);
        request->checkOut = guest.GoTime;
        price = guest.Price;
    } else {
        fields.name = options.name;
        const StayEnd stay = StayOf(1, false, false, Clock().now(), curRoom);
        request->checkOut = stay.checkOut;
        price = stay.price;
    }
    // Precedence: --out, else the listed guest's GoTime or the new stay's check-out; --price, else
    // that guest's price or the stay's.
    if (options.out)
        request->checkOut = *options.out;
    fields.price = options.price.value_or(price).toString();
    return true;
}

} // namespace

int RunCheckIn(const CheckInOptions &options)
{
    DeskCommand desk(options.yes, options.server);
    if (!desk.start(options.operatorCode, {kWalkInRight, kIssueCardRight}, QStringLiteral("check guests in")))
        return 1;
    desk.openEncoder();
    IssueRequest request;
    if (!openRoom(options, &request))
        return 1;
    if (!IssueGuestCard(request, ReadDeskTexts()))
        return 1;
    std::printf("CardID=%s\n", qPrintable(curCard.CardID));
    return 0;
}
