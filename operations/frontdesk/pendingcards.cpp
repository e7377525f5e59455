/*
 * Finds and clears guest cards whose register row was left pending. ShowPendingCards reads every
 * pending row and lists them in one warning. CheckOutPendingCard reads the card on the encoder,
 * looks its ID up in the card register and, when that row is pending, erases the card and journals
 * the erase in a desk transaction. Both describe a card by the same line, built from fixed
 * positions in its card data: the lock code, the card ID and the end time.
 */
#include "operations/frontdesk/pendingcards.h"

#include "cards/cardwrite.h"
#include "cards/encoder.h"
#include "core/operatorport.h"
#include "core/settings.h"
#include "core/sharedtexts.h"
#include "core/state.h"
#include "operations/common/desktransaction.h"
#include "operations/frontdesk/guestcard.h"
#include "store/cardids.h"
#include "store/cardregister.h"
#include "store/dbfailure.h"
#include "store/rooms.h"

#include <optional>

namespace {

// The type digit of a guest card: a card ID starts with its type, so only IDs beginning with this
// digit are looked up.
constexpr int kGuestCard = 6;

// The room of a lock code: its name when the rooms are loaded, else its lock
// number (at program start nobody has logged on yet).
QString roomOf(const QString &lockCode)
{
    // Reads the two hex characters at position index*2 as one number; for example, index 3 reads
    // characters 6 and 7.
    const auto byte = [&lockCode](int index) { return lockCode.mid(index * 2, 2).toInt(nullptr, 16); };
    if (lockCode == QString(8, u'0'))
        return QString();
    // The lock number is built from bytes 3, 2 and 1 in that order; byte 0 does not enter it.
    const QString lockNo = LockNoOf(byte(3), byte(2), byte(1));
    // A linear search; when no loaded room has this lock number, the number itself is shown.
    for (const TRoomInfo &room : std::as_const(aryRoom)) {
        if (room.LockNo == lockNo)
            return room.BldRoomNo;
    }
    return lockNo;
}

QString pendingLine(const CardRegisterRow &row)
{
    // Card data positions used here: characters 8 to 15 are the lock code, 18 to 25 the card ID
    // and 26 to 31 the end time.
    const QString room = roomOf(row.CardData.mid(8, 8));
    const QDateTime end = DecodeCardTime(false, row.CardData.mid(26, 6));
    return QStringLiteral("%1  %2  %3  %4  (%5)")
        .arg(row.CardData.mid(18, 8), room, row.Holder,
             end > NoCardTime() ? DateTimeText(end) : QString(), row.GongHao);
}

} // namespace

void ShowPendingCards()
{
    QList<CardRegisterRow> rows;
    QString error;
    // A read failure shows E0071 and lists nothing; when there are no rows, nothing is shown at
    // all.
    if (!ReadPendingCards(&rows, &error)) {
        ShowError(QStringLiteral("E0071"), DbFailureText(QStringLiteral("Read CardInfo Failure\n"), error, {}));
        return;
    }
    if (rows.isEmpty())
        return;
    QStringList lines;
    for (const CardRegisterRow &row : rows)
        lines.append(pendingLine(row));
    ShowWarning(QStringLiteral("N9091"), Common.msgPendingCards + QStringLiteral("\n\n") + lines.join(u'\n'));
}

PendingCheckOut CheckOutPendingCard()
{
    if (!ReadCardOnEncoder())
        return PendingCheckOut::Failed;
    const QString cardData = CardDataOfBufCard();
    const QString cardId = cardData.mid(18, 8);
    // A card whose ID does not start with the guest type digit is NotPending without any database
    // read.
    if (cardId.left(1) != QString::number(kGuestCard))
        return PendingCheckOut::NotPending;
    std::optional<CardRegisterRow> row;
    QString error;
    if (!FindCardById(cardId, &row, &error)) {
        ShowError(QStringLiteral("E0071"), DbFailureText(QStringLiteral("Read CardInfo Failure\n"), error,
                                                         {QStringLiteral("CardID: ") + cardId}));
        return PendingCheckOut::Failed;
    }
    // A card with no register row, or whose row is no longer pending, is NotPending as well.
    if (!row || !IsPendingCardData(row->CardData))
        return PendingCheckOut::NotPending;
    // The globals curCard and GuestCoID are reset and filled with this card's type, row ID and
    // card ID and the configured company ID just before the erase.
    curCard = TCardInfo();
    curCard.iType = kGuestCard;
    curCard.ID = row->ID;
    curCard.CardID = cardId;
    GuestCoID = settings.dlsCoID;
    // When the erase fails, nothing is journaled and Failed is returned.
    if (!EraseWrittenCard(Common.reasonNeverRecorded))
        return PendingCheckOut::Failed;
    // The journal row does not decide the result: if begin, journal or commit fails, the card
    // stays erased and Cleared is still returned.
    DeskTransaction transaction({QStringLiteral("CardID: ") + cardId});
    if (transaction.begin()
        && transaction.journal(QStringLiteral("CardErased"), QString(), cardId, QStringLiteral("Pending")))
        transaction.commit();
    ShowInfo(QStringLiteral("N9092"), Common.msgPendingCardErased + QStringLiteral("\n\n") + pendingLine(*row));
    return PendingCheckOut::Cleared;
}
