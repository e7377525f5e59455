#pragma once

#include "operations/frontdesk/desktexts.h"

#include <QString>

// The guest card lying on the encoder, for the operations that start from it
// (check-out with card, room change, extension).

// Characters 7-38 of the card read last (bufCard): its card data, the card
// register's key. Card IDs repeat; the card data does not.
QString CardDataOfBufCard();

// Reads the card on the encoder again: true when it is still the card whose
// card data is cardData, else N9069. The operator may have laid another card
// there since the operation began; writing or erasing it would leave the
// guest's own card opening the door.
bool SameCardOnEncoder(const QString &cardData, const DeskTexts &texts);

// What the two registers hold of a guest card.
struct GuestCardRecords {
    int registerID = 0;     // its card register row, 0 when it has none
    QString registerStatus; // that row's status
    QString stayFlag;       // the flag of its stay, empty when no stay holds it
};

// The card still works for its stay: registered, not erased, and its stay is
// current. A card of a stay that ended may lie on the encoder long after its
// room was let again; acting on it would act on the new guest's room.
bool CardStayIsOpen(const GuestCardRecords &records);
// The registers say the card's stay is over: the card was erased or its stay
// checked out or cancelled. A card they do not know is not said to be over.
bool CardStayHasEnded(const GuestCardRecords &records);

// What the registers say of the stay of the card decoded into curCard (its
// kind, ID, register ID and status): Unknown for a card of another kind or
// one they do not know, or when the guest register cannot be read (E0070).
enum class CardStay { Unknown, Open, Ended };
CardStay StayOfDecodedCard();

// Reads the card, which must be a guest card (N9042) whose stay is open
// (N9043, naming the room and the end the card carries); curCard.CardID,
// curGuest (its stay), curRoom and ptrAryRoom (its room) are set. False after
// the failing step's box.
bool ReadGuestCard(const DeskTexts &texts);
