#include "operations/frontdesk/carderase.h"

#include "cards/carddecode.h"
#include "cards/encoder.h"
#include "cards/encoderlibrary.h"
#include "core/clock.h"
#include "core/operatorport.h"
#include "core/settings.h"
#include "core/sharedtexts.h"
#include "core/state.h"
#include "operations/common/desktransaction.h"
#include "operations/frontdesk/guestcard.h"
#include "store/cardregister.h"

namespace {

// The card the erase question names, so that the operator sees which card
// lies on the encoder: its kind, its room where it has one, its holder.
QString cardOnEncoderText()
{
    QStringList parts{CardTypeNames[curCard.iType & 0x0F]};
    if (!curCard.RoomName.isEmpty())
        parts << curCard.RoomName;
    if (!curCard.Holder.isEmpty())
        parts << curCard.Holder;
    return parts.join(QStringLiteral(", "));
}

// The register's mark of the card read before the erase, and the journal's
// row; a card erased unread (the direct erase) is named by neither.
bool recordErasure(bool named)
{
    const QString cardData = fDirectCardErase ? QString() : CardDataOfBufCard();
    DeskTransaction transaction({QStringLiteral("CardData: ") + cardData});
    if (!transaction.begin() || (!fDirectCardErase && !MarkCardErased(cardData)))
        return false;
    QString detail = QStringLiteral("Unread");
    if (!fDirectCardErase)
        detail = named ? QStringLiteral("Kind: ") + cardOnEncoderText() : QStringLiteral("Not decoded");
    return transaction.journal(QStringLiteral("CardErased"), named ? curCard.RoomName : QString(),
                               named ? curCard.CardID : QString(), detail)
           && transaction.commit();
}

} // namespace

bool EraseCardAtDesk(const DeskTexts &texts)
{
    // The card is read before the question, so that it can be named; a blank
    // card has nothing to erase, and a damaged one is erased unnamed.
    bool named = false;
    if (!fDirectCardErase) {
        if (!ReadCardOnEncoder())
            return false;
        named = DecodeCard();
        if (!named && IsBlankCardId(BufCardText().mid(24, 8)))
            return false;
    }
    const QString question = named ? texts.msgCardErase + u'\n' + cardOnEncoderText() : texts.msgCardErase;
    if (Operator().messageBox(BoxIcon::Question, QStringLiteral("N9068"), question, BoxButtons::OkCancel, BoxAnswer::Ok)
        != BoxAnswer::Ok)
        return false;
    const int result = Encoder::CardErase(EncoderMode, settings.dlsCoID, bufWrite);
    Clock().wait(700);
    if (EncoderMode != 0)
        Encoder::Buzzer(EncoderMode, 20);
    else
        Clock().wait(300);
    if (result != 0) {
        ShowWarning(QStringLiteral("E0036"), texts.errCardErase + QStringLiteral("\nCardErase: %1").arg(result));
        return false;
    }
    if (!recordErasure(named))
        return false;
    ShowInfo(QStringLiteral("N9047"), texts.msgCardEraseOK);
    return true;
}
