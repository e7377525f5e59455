/*
 * Builds the front desk's card texts. CardInformationText and CardStatusTextsOf turn the decoded
 * curCard into box and panel text. ReadCardInformation fills curCard from the encoder or from a
 * typed ID that PrepareTypedCardID laid into bufCard, so that one must run before
 * ReadCardInformation(true).
 */
#include "operations/frontdesk/cardinformation.h"

#include "cards/carddecode.h"
#include "cards/encoder.h"
#include "cards/encoderlibrary.h"
#include "core/operatorport.h"
#include "core/sharedtexts.h"
#include "core/state.h"
#include "core/texts.h"
#include "operations/frontdesk/guestcard.h"

#include <cstring>

namespace {

// The decoded card text is 46 characters: PrepareTypedCardID fills all of them and ShowRawCard
// splits them into groups.
constexpr int kDecodedLength = 46;
constexpr int kTypedIDLength = 8;

QString dateText(const QDateTime &time)
{
    return time.toString(QStringLiteral("yyyy-MM-dd"));
}

QString timeText(const QDateTime &time)
{
    return time.toString(QStringLiteral("HH:mm"));
}

QString numberLine(const QString &label, int value)
{
    return QStringLiteral("%1:  %2").arg(label).arg(value);
}

QString registerLines(const CardInfoTexts &texts)
{
    // An empty field gets no line, so a card with only a holder shows ID and Holder.
    QString lines = QStringLiteral("\n\nID:    %1").arg(curCard.ID);
    const struct {
        const QString &label;
        const QString &value;
    } fields[] = {
        {texts.Holder, curCard.Holder},
        {texts.BeiZhu, curCard.BeiZhu},
        {texts.GongHao, curCard.GongHao},
        {texts.Status, curCard.Status},
    };
    for (const auto &field : fields) {
        if (!field.value.isEmpty())
            lines += u'\n' + field.label + QStringLiteral(":   ") + field.value;
    }
    return lines;
}

} // namespace

CardInfoTexts ReadCardInfoTexts()
{
    const InterfaceTexts rooms = InterfaceTexts::section("ROOMSDEFINATION");
    const InterfaceTexts staff = InterfaceTexts::section("KEYSFORSTAFF");
    const InterfaceTexts reports = InterfaceTexts::section("REPORTS");
    const InterfaceTexts receiption = InterfaceTexts::section("RECEIPTION");
    CardInfoTexts t;
    t.RoomNo = receiption("RoomNo", "Room No.");
    t.StayEnded = receiption("msgStayEnded", "The stay of this card has ended.");
    t.LimitNo = staff("LimitNo", "Card No.");
    t.GroupNo = staff("GroupNo", "Group No.");
    t.BldNo = rooms("BldNo", "Building No.");
    t.FlrNo = rooms("FlrNo", "Floor No.");
    t.Holder = reports("Holder", "Holder");
    t.BeiZhu = reports("BeiZhu", "Memo");
    t.GongHao = reports("GongHao", "Operator Code");
    t.Status = reports("Status", "Status");
    return t;
}

QString CardInformationText(const CardInfoTexts &texts)
{
    const int kind = curCard.iType;
    QString text = u'\n' + CardTypeName(kind) + QStringLiteral(" [") + curCard.CardID + u']';
    text += QStringLiteral("\n\n") + Common.sIssueTime + QStringLiteral(":  ") + dateText(curCard.IssueTime) + u' '
            + timeText(curCard.IssueTime);
    // Kinds 8 and 10 to 13 show both the expiry and the daily time span; kind 6 shows only the
    // expiry.
    const bool staff = kind == 8 || (kind >= 10 && kind <= 13);
    if (kind == 6 || staff)
        text += QStringLiteral("\n\n") + Common.sExpiredTime + QStringLiteral(":  ") + dateText(curCard.EndTime) + u' '
                + timeText(curCard.EndTime);
    if (staff)
        text += QStringLiteral("\n\n") + Common.sShiDuan + QStringLiteral(":  ") + timeText(curCard.StartTime)
                + QStringLiteral(" --> ") + timeText(curCard.EndTime);
    if (kind == 2 || kind == 6)
        text += QStringLiteral("\n\n") + texts.RoomNo + QStringLiteral(":  ") + curCard.RoomName;
    if (kind == 4) {
        // Characters 14 to 21 are shown under LimitNo, and their first, read as a hex digit, names
        // a card type: "A..." gives type 10.
        const QString barred = BufCardText().mid(14, 8);
        text += QStringLiteral("\n\n") + texts.LimitNo + QStringLiteral(":  ") + barred + QStringLiteral(" [")
                + CardTypeName(barred.left(1).toInt(nullptr, 16)) + u']';
    }
    if (kind == 5) {
        // Type names from 16 on are read by group operation; only operations 0 and 1 add a group
        // number.
        text += QStringLiteral("\n\n") + CardTypeName(16 + curCard.GroupOp);
        if (curCard.GroupOp == 0 || curCard.GroupOp == 1)
            text += QStringLiteral("\n\n") + numberLine(texts.GroupNo, curCard.GroupNo);
    }
    if (kind == 8)
        text += QStringLiteral("\n\n") + numberLine(texts.GroupNo, curCard.GroupNo);
    if (kind == 12 || kind == 13)
        text += QStringLiteral("\n\n") + numberLine(texts.BldNo, curCard.BldNo);
    if (kind == 13)
        text += u'\n' + numberLine(texts.FlrNo, curCard.FlrNo);
    if (curCard.ID > 0)
        text += registerLines(texts);
    return text;
}

CardStatusTexts CardStatusTextsOf()
{
    CardStatusTexts status;
    // The option bytes appear only for a card of type 0.
    if (curCard.iType == 0)
        status.options = QStringLiteral("OPTIONS:  ") + CardOptionBytes();
    status.dai = QStringLiteral("Dai: %1").arg(curCard.Dai);
    if (curCard.AccessBolt > 0)
        status.flags = QStringLiteral("LLock");
    // Public is appended, so without LLock flags begins with the two spaces.
    if (curCard.PublicDoor > 0)
        status.flags += QStringLiteral("  Public[%1]").arg(curCard.PublicDoor);
    return status;
}

bool ReadCardInformation(bool typedCardID)
{
    if (!typedCardID && !ReadCardOnEncoder())
        return false;
    // curCard is cleared first so no field of the card shown before outlives a decode that leaves
    // it unset.
    curCard = TCardInfo();
    return DecodeCard();
}

void ShowCardInformationBox(const CardInfoTexts &texts)
{
    QString text = CardInformationText(texts);
    if (StayOfDecodedCard() == CardStay::Ended)
        text += QStringLiteral("\n\n") + texts.StayEnded;
    // The caption carries the kind, "N9055---2" for a kind 2 card.
    ShowInfo(QStringLiteral("N9055---%1").arg(curCard.iType), text);
}

bool PrepareTypedCardID(const QString &typed)
{
    const QString id = typed.trimmed();
    // The length is checked before bufCard is touched, so it stays as it was on false.
    if (id.size() != kTypedIDLength)
        return false;
    // "1234ABCD" gives 24 zeros, "1234ABCD", "34ABCD" and 8 zeros: 46 characters, copied after the
    // whole buffer is zeroed.
    const QByteArray card = QByteArray(24, '0') + (id + id.right(6)).toLatin1() + QByteArray(8, '0');
    std::memset(bufCard, 0, sizeof bufCard);
    std::memcpy(bufCard, card.constData(), kDecodedLength);
    return true;
}

bool ShowRawCard()
{
    OpenEncoder();
    // EncoderMode is -1 when OpenEncoder found no encoder, and then no read is tried.
    if (EncoderMode == -1 || !ReadCardOnEncoder())
        return false;
    Encoder::Buzzer(EncoderMode, 20);
    const QString card = BufCardText();
    // Groups of 6, 8, 10, 8, 6 (indented) and 8 characters, the 46 in all, then the whole text.
    const QStringList lines = {card.mid(0, 6),  card.mid(6, 8),  card.mid(14, 10), card.mid(24, 8),
                               QStringLiteral("    ") + card.mid(32, 6), card.mid(38, 8), card};
    ShowInfo(QStringLiteral("N9041"), lines.join(u'\n'));
    return true;
}
