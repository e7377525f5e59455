/*
 * Reads the guest card lying on the encoder and judges whether its stay is still open. It uses two
 * registers: the card register, keyed by card data, and the guest register, which gives the stay
 * flag. ReadGuestCard checks the card's kind, then its stay, and only then sets curGuest, curRoom
 * and ptrAryRoom. SameCardOnEncoder re-reads the card before a write or erase. StayOfDecodedCard
 * judges a card that was already decoded into curCard. The open and ended tests are not
 * complements: a card with neither register row nor stay flag is neither open nor ended.
 */
#include "operations/frontdesk/guestcard.h"

#include "cards/encoder.h"
#include "core/operatorport.h"
#include "core/sharedtexts.h"
#include "core/state.h"
#include "store/cardregister.h"
#include "store/dbfailure.h"
#include "store/guests.h"
#include "store/rooms.h"

namespace {

bool erased(const GuestCardRecords &records)
{
    return records.registerID > 0 && records.registerStatus == Common.CardStatus_Erased;
}

// N9043: the card's own room and end tell the operator whose card it was.
void refuseCard(const QString &card, const DeskTexts &texts)
{
    // The six characters from position 32 are decoded as the card's end time. They are shown
    // beside the room taken from characters 14-21.
    const QDateTime end = DecodeCardTime(false, card.mid(32, 6));
    ShowWarning(QStringLiteral("N9043"), texts.msgNoGuestInfo + QStringLiteral("\n\n") + curCard.CardID
                                             + QStringLiteral("\n\n%1:  %2\n%3:  %4")
                                                   .arg(texts.RoomNo, BldRoomNoOfLockAddress(card.mid(14, 8)),
                                                        texts.ExpiredDate,
                                                        end.toString(QStringLiteral("yyyy-MM-dd HH:mm"))));
}

// What a card that is not a guest card is, as the operator calls it.
QString kindOfCard(const QString &card)
{
    // An ID that IsBlankCardId accepts is named as a blank card. Otherwise the first ID character
    // is read as a hex digit and named by its kind. A non-hex character yields an empty name, so
    // the warning names no kind.
    if (IsBlankCardId(card.mid(24, 8)))
        return Common.sBlankCard;
    bool hex = false;
    const int kind = card.mid(24, 1).toInt(&hex, 16);
    return hex ? CardTypeName(kind) : QString();
}

} // namespace

QString CardDataOfBufCard()
{
    return BufCardText().mid(6, 32);
}

bool SameCardOnEncoder(const QString &cardData, const DeskTexts &texts)
{
    if (!ReadCardOnEncoder())
        return false;
    if (CardDataOfBufCard() == cardData)
        return true;
    ShowWarning(QStringLiteral("N9069"), texts.msgOtherCard);
    return false;
}

bool CardStayIsOpen(const GuestCardRecords &records)
{
    return records.registerID > 0 && !erased(records) && IsCurrentStayFlag(records.stayFlag);
}

bool CardStayHasEnded(const GuestCardRecords &records)
{
    // An erased card is over even when its stay flag is still current. A card with no stay flag
    // and no erase is not counted as over.
    return erased(records) || (!records.stayFlag.isEmpty() && !IsCurrentStayFlag(records.stayFlag));
}

CardStay StayOfDecodedCard()
{
    if (curCard.iType != 6)
        return CardStay::Unknown;
    GuestCardRecords records;
    records.registerID = curCard.ID;
    records.registerStatus = curCard.Status;
    QString error;
    if (!ReadStayFlagOfCard(curCard.CardID, &records.stayFlag, &error)) {
        ShowError(QStringLiteral("E0070"), DbFailureText(QStringLiteral("Read GuestInfo Failure\n"), error,
                                                         {QStringLiteral("CardID: ") + curCard.CardID}));
        return CardStay::Unknown;
    }
    // Ended is tested before Open. An erased card whose stay is still current therefore comes out
    // Ended.
    if (CardStayHasEnded(records))
        return CardStay::Ended;
    // What is left is Unknown. For example, an unerased card with no register row (ID 0) whose
    // stay is current is neither open nor ended.
    return CardStayIsOpen(records) ? CardStay::Open : CardStay::Unknown;
}

bool ReadGuestCard(const DeskTexts &texts)
{
    if (!ReadCardOnEncoder())
        return false;
    const QString card = BufCardText();
    if (card.mid(24, 1) != QLatin1String("6")) {
        ShowWarning(QStringLiteral("N9042"), texts.msgNotGuestCard + QStringLiteral("\n\n") + kindOfCard(card));
        return false;
    }
    curCard.CardID = card.mid(24, 8);
    if (!LoadGuestByCardID(curCard.CardID)) {
        refuseCard(card, texts);
        return false;
    }
    GuestCardRecords records;
    // The register row is found by the full card data, not by the card ID, because card IDs
    // repeat.
    records.registerID = LoadCardInfo(CardDataOfBufCard());
    records.registerStatus = curCard.Status;
    // Only the first stay that LoadGuestByCardID put into aryGuest is judged and later used.
    records.stayFlag = aryGuest[0].Flag;
    if (!CardStayIsOpen(records)) {
        refuseCard(card, texts);
        return false;
    }
    curGuest = aryGuest[0];
    ptrAryRoom = GetPointerOfAryRoom(ByBldRoomNo, curGuest.BldRoomNo);
    if (ptrAryRoom < 0 || ptrAryRoom >= aryRoom.size())
        return false;
    // curRoom is a copy of the aryRoom entry. Changes reach aryRoom only when an operation writes
    // them back, as CheckOutGuestInRoom does after its commit.
    curRoom = aryRoom[ptrAryRoom];
    return true;
}
