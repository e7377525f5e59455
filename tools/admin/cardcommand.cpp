/*
 * Reads or decodes a card from the command line and prints it. Both paths first load the settings,
 * shared texts, database and room list as the front desk does, then decode the card held in the
 * shared card buffer and print curCard as key=value lines. RunCardRead fills the buffer from the
 * encoder, and RunCardDecode fills it from a given text. Each returns 0 on success and 1 when
 * loading, reading or decoding fails.
 */
#include "tools/admin/cardcommand.h"

#include "cards/carddecode.h"
#include "cards/encoder.h"
#include "cards/encoderlibrary.h"
#include "core/settings.h"
#include "core/sharedtexts.h"
#include "core/state.h"
#include "operations/frontdesk/guestcard.h"
#include "store/database.h"
#include "store/rooms.h"

#include <cstdio>
#include <cstring>

namespace {

QString timeText(const QDateTime &time)
{
    return time.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

void printCard()
{
    const TCardInfo &c = curCard;
    const auto line = [](const char *field, const QString &value) {
        std::printf("%s=%s\n", field, qPrintable(value));
    };
    line("kind", QString::number(c.iType));
    line("CardID", c.CardID);
    line("Dai", QString::number(c.Dai));
    line("IssueTime", timeText(c.IssueTime));
    line("StartTime", timeText(c.StartTime));
    line("EndTime", timeText(c.EndTime));
    line("room", c.RoomName);
    line("group", QString::number(c.GroupNo));
    line("groupOp", QString::number(c.GroupOp));
    line("floor", QString::number(c.FlrNo));
    line("building", QString::number(c.BldNo));
    line("accessBolt", QString::number(c.AccessBolt));
    line("publicDoor", QString::number(c.PublicDoor));
    // Option bytes are printed only for kind 0; for any other kind the line is still printed, but
    // empty.
    line("options", c.iType == 0 ? CardOptionBytes() : QString());
    line("CardData", c.CardData);
    line("register", QString::number(c.ID));
    line("Holder", c.Holder);
    line("Status", c.Status);
    // A guest card may outlive its stay; the registers say whether it did.
    if (c.iType == 6) {
        const CardStay stay = StayOfDecodedCard();
        line("stay", stay == CardStay::Open    ? QStringLiteral("open")
                     : stay == CardStay::Ended ? QStringLiteral("ended")
                                               : QStringLiteral("unknown"));
    }
}

// Settings, texts, database and rooms, as the front desk has them.
bool start(bool server)
{
    BuildFlag = server ? BuildKind::Server : BuildKind::File;
    LoadSettings();
    LoadSharedTexts();
    // Static, so it is built on the first call only and lives for the rest of the process.
    static TData1 data;
    // Without the rooms a guest card's room could not be named.
    return Db().isOpen() && LoadAryRoom();
}

int decodeAndPrint()
{
    if (!DecodeCard())
        return 1;
    printCard();
    return 0;
}

} // namespace

int RunCardRead(bool server)
{
    if (!start(server))
        return 1;
    OpenEncoder();
    // The encoder is initialised before reading only when EncoderMode is 0 or more.
    if (EncoderMode >= 0)
        Encoder::IniCard(EncoderMode, 2, ReaderInfo);
    if (!ReadCardOnEncoder())
        return 1;
    return decodeAndPrint();
}

int RunCardDecode(const QString &buffer, bool server)
{
    if (!start(server))
        return 1;
    // At most kCardBufferSize - 1 characters are copied, so an oversized text is cut; the card ID
    // is then taken as characters 24 to 31 of the text, and is shorter or empty when the text ends
    // before them.
    std::strncpy(bufCard, buffer.toLatin1().constData(), kCardBufferSize - 1);
    curCard.CardID = buffer.mid(24, 8);
    return decodeAndPrint();
}
