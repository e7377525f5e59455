/*
 * Sets up the globals the walk-in panel reads: the menu, the room pointer and current room, and
 * the room's guests loaded from the database. It then builds the request. The card number is P
 * followed by the name, e.g. Anna gives PAnna. When several guests of the room share the name, the
 * loop keeps the last one.
 */
#include "walkinrequest.h"

#include "core/records.h"
#include "core/state.h"
#include "store/guests.h"

IssueRequest WalkInRequest(int index, const QString &name, const QDateTime &checkOut, bool cover)
{
    curMenu = QStringLiteral("WalkIn");
    ptrAryRoom = index;
    curRoom = aryRoom[index];
    LoadRoomGuests(curRoom.BldRoomNo);
    IssueRequest request;
    request.roomNoText = curRoom.BldRoomNo;
    request.guest.name = name;
    request.guest.cNo = QStringLiteral("P") + name;
    // -1 marks no guest selected; it changes only when the name matches a listed guest.
    ptrAryGuest = -1;
    for (int i = 0; i < lenAryGuest; ++i) {
        if (aryGuest[i].Name == name) {
            ptrAryGuest = i;
            curGuest = aryGuest[i];
            request.guest.listedGuest = true;
            request.guest.checkIn = DateTimeText(aryGuest[i].ComeTime);
        }
    }
    request.checkOut = checkOut;
    request.cover = cover;
    return request;
}
