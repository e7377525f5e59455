/*
 * Waits for the wanted card by polling the encoder. Each round opens the encoder if it is closed,
 * then reads the card. The wait returns once the card fits, on a read error, or when the deadline
 * has passed. Between rounds the caller's idle function runs for 100 ms. A read error sets
 * EncoderMode to -1, so the next wait opens the encoder again.
 */
#include "keyservice/cardwait.h"

#include "cards/encoder.h"
#include "cards/encoderlibrary.h"
#include "core/operatorport.h"
#include "core/sharedtexts.h"
#include "core/state.h"
#include "keyservice/servicelog.h"

#include <QDeadlineTimer>

namespace {

constexpr int kPollMilliseconds = 100;

// A negative EncoderMode means the encoder is closed. The card layer is set up only when opening
// found a mode.
bool encoderReady()
{
    if (EncoderMode < 0) {
        OpenEncoder();
        if (EncoderMode >= 0)
            Encoder::IniCard(EncoderMode, 2, ReaderInfo);
    }
    return CheckEncoder();
}

} // namespace

CardWait WaitForCard(WantedCard wanted, int seconds, const std::function<void(int)> &idle)
{
    const QDeadlineTimer deadline(qint64(seconds) * 1000);
    bool told = false;
    for (;;) {
        if (!encoderReady())
            return CardWait::EncoderFailed;
        const int result = Encoder::ReadCard(EncoderMode, bufCard);
        if (result != 0) {
            ShowError(QStringLiteral("E0031"), Common.ErrReadCard + QLatin1Char('\n') + QString::number(result));
            EncoderMode = -1;
            return CardWait::EncoderFailed;
        }
        const QString card = BufCardText();
        // Only data with this prefix counts as a card of this system; anything else is waited
        // past. Whether the card is blank is judged from the 8 characters starting at position 24.
        if (card.startsWith(QLatin1String("551501"))) {
            const bool blank = IsBlankCardId(card.mid(24, 8));
            if (blank == (wanted == WantedCard::Blank))
                return CardWait::Laid;
        }
        // The deadline is checked after the read, so a wait of 0 seconds still reads the card
        // once.
        if (deadline.hasExpired())
            return CardWait::NoCard;
        if (!told) {
            LogLine(QStringLiteral("-"), wanted == WantedCard::Blank ? QStringLiteral("waiting for a blank card")
                                                                      : QStringLiteral("waiting for a key card"));
            told = true;
        }
        idle(kPollMilliseconds);
    }
}
