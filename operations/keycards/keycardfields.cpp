/*
 * Holds the steps that staff-card and lock-card issues share. They are the cover permission read
 * from the lock option byte and a group number checked into curCard. The third keeps a freshly
 * written curCard together with its counter and journal row in one transaction.
 */
#include "operations/keycards/keycardfields.h"

#include "core/operatorport.h"
#include "core/sharedtexts.h"
#include "core/state.h"
#include "operations/common/desktransaction.h"
#include "store/cardregister.h"
#include "store/rooms.h"

namespace {

constexpr int kIgnoreOverwriteBit = 2;

} // namespace

bool CoverAllowed(int tiShi)
{
    return !GetBit(tiShi, kIgnoreOverwriteBit);
}

// Non-numbers such as "12a" or "", and values outside 0..255 such as 256, are refused under the
// caller's code, and curCard.GroupNo is left unchanged.
bool TakeGroupNo(const QString &text, const QString &code)
{
    bool number = false;
    const int groupNo = text.toInt(&number);
    if (!number || groupNo < 0 || groupNo > 255) {
        ShowWarning(code, Common.errGroupNo + u'\n' + text);
        return false;
    }
    curCard.GroupNo = groupNo;
    return true;
}

// The steps short-circuit, so a failed step skips the rest, commit included. Without cover, no
// counter is written.
bool KeepKeyCard(bool cover, const QString &room)
{
    DeskTransaction transaction(
        {QStringLiteral("CardID: ") + curCard.CardID, QStringLiteral("Holder: ") + curCard.Holder});
    return transaction.begin() && CompleteCardInfo() && (!cover || WriteDai(curCard.iType, curCard.Dai))
           && transaction.journal(QStringLiteral("CardIssued"), room, curCard.CardID,
                                  QStringLiteral("Kind: %1 %2; Cover: %3; Holder: %4; Memo: %5")
                                      .arg(curCard.iType)
                                      .arg(curCard.TypeName, cover ? QStringLiteral("yes") : QStringLiteral("no"),
                                           curCard.Holder, curCard.BeiZhu))
           && transaction.commit();
}
