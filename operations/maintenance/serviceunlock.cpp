/*
 * Runs the service unlock of the direct card erase. A random challenge is shown as the default of
 * an input box, and the typed answer is compared with a number worked out from the reversed
 * challenge and the service constant. Only a matching whole number sets fDirectCardErase, writes a
 * journal row for the current operator and shows the confirmation.
 */
#include "operations/maintenance/serviceunlock.h"

#include "core/numbers.h"
#include "core/operatorport.h"
#include "core/state.h"
#include "operations/common/desktransaction.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Known to the service staff only; it must not appear on any screen or page.
constexpr int kServiceConstant = 617;

} // namespace

int DrawChallenge(const std::function<int()> &next)
{
    int challenge = 0;
    // Draws giving 0 to 1000 after the modulo are thrown away and drawn again, so next must at
    // some point yield a value in range or the loop never ends.
    do
        challenge = next() % (kHighestChallenge + 1);
    while (challenge < kLowestChallenge);
    return challenge;
}

int ReversedChallenge(int challenge)
{
    // Challenges start at 1001, so the padding only matters for values given from outside; 1234
    // gives "4321".
    QString digits = QStringLiteral("%1").arg(challenge, 4, 10, QLatin1Char('0'));
    std::reverse(digits.begin(), digits.end());
    return digits.toInt();
}

int DirectEraseResponse(int challenge)
{
    const double root = std::sqrt(static_cast<double>(ReversedChallenge(challenge) + kServiceConstant));
    // Only the fractional part of the square root is kept, scaled by 10000 and truncated, so the
    // response lies in 0..9999.
    return static_cast<int>((root - std::floor(root)) * 10000.0);
}

void UnlockDirectCardErase()
{
    const int challenge = DrawChallenge([] { return std::rand(); });
    const std::optional<QString> answer = Operator().inputBox(
        QStringLiteral("N9056"), QStringLiteral("Please Input password"), QString::number(challenge));
    if (!answer)
        return;
    const std::optional<int> response = ParseWholeNumber(answer->trimmed());
    if (!response || *response != DirectEraseResponse(challenge))
        return;
    // The flag is set before the journal row, and it stays on whatever journalAlone returns.
    fDirectCardErase = true;
    DeskTransaction::journalAlone(curOperator.GongHao, QStringLiteral("DirectEraseUnlocked"));
    ShowInfo(QStringLiteral("DirectCardErase"), QStringLiteral("OK"));
}
