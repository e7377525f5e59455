/*
 * Checks a guest out with or without the guest card. With --card, RunCheckOut needs the card
 * check-out right and opens the encoder. CheckOutPendingCard settles a card left pending, and only
 * when none is pending is the card read and checked out from its read buffer under the
 * CheckOutWithCard menu. Without card it needs the walk-in and no-card rights: chooseGuest sets
 * curRoom and curGuest from the room's guest list, and CheckOutWithoutCard closes that stay. Exit
 * code 0 when done, else 1.
 */
#include "tools/admin/checkoutcommand.h"

#include "core/operatorport.h"
#include "core/state.h"
#include "operations/frontdesk/checkout.h"
#include "operations/frontdesk/deskrights.h"
#include "operations/frontdesk/guestcard.h"
#include "operations/frontdesk/pendingcards.h"
#include "store/guests.h"
#include "store/rooms.h"
#include "tools/admin/deskcommand.h"

namespace {

// The walk-in panel on the room with the guest chosen in its list; N9046
// when the room has no such guest.
bool chooseGuest(const CheckOutOptions &options, const DeskTexts &texts)
{
    ptrAryRoom = GetPointerOfAryRoom(ByBldRoomNo, options.room);
    if (ptrAryRoom < 0)
        return false;
    curMenu = QStringLiteral("WalkIn");
    curRoom = aryRoom[ptrAryRoom];
    LoadRoomGuests(curRoom.BldRoomNo);
    // The name is matched as given; runCheckOut has already trimmed it and refused it when empty.
    const int listed = RoomGuestIndex(options.name);
    if (listed >= 0) {
        ptrAryGuest = listed;
        curGuest = aryGuest[listed];
        return true;
    }
    ShowWarning(QStringLiteral("N9046"), texts.msgSelectGuest);
    return false;
}

} // namespace

int RunCheckOut(const CheckOutOptions &options)
{
    DeskCommand desk(options.yes, options.server);
    const DeskTexts texts = ReadDeskTexts();
    if (options.withCard) {
        if (!desk.start(options.operatorCode, {kCheckOutByCardRight}, QStringLiteral("check guests out with card")))
            return 1;
        desk.openEncoder();
        switch (CheckOutPendingCard()) {
        case PendingCheckOut::Cleared: return 0;
        case PendingCheckOut::Failed: return 1;
        case PendingCheckOut::NotPending: break;
        }
        if (!ReadGuestCard(texts))
            return 1;
        curMenu = QStringLiteral("CheckOutWithCard");
        return CheckOutWithCard(CardDataOfBufCard(), texts) ? 0 : 1;
    }
    if (!desk.start(options.operatorCode, {kWalkInRight, kCheckOutNoCardRight},
                    QStringLiteral("check guests out without card"))
        || !chooseGuest(options, texts))
        return 1;
    return CheckOutWithoutCard(curRoom.BldRoomNo, options.name, texts) ? 0 : 1;
}
