/*
 * Decides which controls the lock-configuration panel shows for each card kind, and issues such a
 * card from the panel's values. IssueLockCard rebuilds curCard from the fields and checks the room
 * or group number the kind needs. It then writes through WriteCountedCard, handing it KeepKeyCard
 * as the step that records the card and its journal row.
 */
#include "operations/keycards/lockcardissue.h"

#include "operations/keycards/keycardfields.h"

#include "core/operatorport.h"
#include "core/sharedtexts.h"
#include "core/state.h"
#include "operations/common/backupjournal.h"
#include "store/rooms.h"

namespace {

bool allGroups(int groupOp)
{
    return groupOp == ClearAllGroups || groupOp == SetAllGroups;
}

} // namespace

// Uses CardTypeNames[16] to [19]; an operation outside 0..3 gives an empty name.
QString GroupOpName(int groupOp)
{
    return groupOp >= 0 && groupOp < 4 ? CardTypeNames[16 + groupOp] : QString();
}

// Rights positions run from 31 in button order, e.g. kClockCard at index 2 gives 33. A kind not in
// kLockKinds gives 0.
int LockKindRight(int kind)
{
    for (int i = 0; i < int(std::size(kLockKinds)); ++i) {
        if (kLockKinds[i] == kind)
            return 31 + i;
    }
    return 0;
}

// The room-number card gets a read-only field with a room search, and the clock card a read-only
// field. The group-number card shows its operation, with the group field only for one-group
// operations. Other kinds keep the defaults.
LockPanel LockPanelOf(int kind, int groupOp, int tiShi)
{
    LockPanel panel;
    panel.cover = CoverAllowed(tiShi);
    switch (kind) {
    case kRoomNoCard:
        panel.typing = false;
        panel.search = true;
        break;
    case kClockCard:
        panel.typing = false;
        break;
    case kGroupNoCard:
        panel.operation = true;
        panel.field = !allGroups(groupOp);
        break;
    default:
        break;
    }
    return panel;
}

IssueOutcome IssueLockCard(const LockCardFields &fields, const QString &msgSelectRoom)
{
    curCard = TCardInfo();
    curCard.iType = fields.kind;
    curCard.TypeName = fields.typeName;
    curCard.Holder = fields.holder.trimmed().left(kMaxHolder);
    // tiShi 0 is enough here, since only field and operation are read and neither depends on the
    // option byte.
    const LockPanel panel = LockPanelOf(fields.kind, fields.groupOp, 0);
    const QString text = panel.field ? fields.field.trimmed() : QString();
    curCard.BeiZhu = (panel.operation ? GroupOpName(fields.groupOp) + QStringLiteral(", ") : QString())
                     + text.left(kMaxMemo);
    if (fields.kind == kRoomNoCard) {
        // The card carries the lock number of the room the field names, and
        // only a room picked since the kind was chosen fills the field.
        if (text.isEmpty() || fields.room.LockNo.isEmpty() || fields.room.BldRoomNo != text) {
            ShowWarning(QStringLiteral("N9049"), msgSelectRoom);
            return IssueOutcome::BadInput;
        }
        // curRoom is set only for the room-number card, so the journal's room below stays empty
        // for the other kinds.
        curRoom = fields.room;
    }
    if (fields.kind == kGroupNoCard) {
        curCard.GroupOp = fields.groupOp;
        if (panel.field && !TakeGroupNo(text, QStringLiteral("N9023")))
            return IssueOutcome::BadField;
    }
    const QString room = fields.kind == kRoomNoCard ? curRoom.BldRoomNo : QString();
    // KeepKeyCard is the keep step, given the same cover value that was passed to the write.
    const bool written =
        WriteCountedCard(fields.cover, fields.coverCaption, [&] { return KeepKeyCard(fields.cover, room); });
    JournalFailedBackup();
    if (!written)
        return IssueOutcome::Failed;
    // The info code carries the kind, e.g. "N9053---5" for the group-number card.
    ShowInfo(QStringLiteral("N9053---%1").arg(fields.kind),
             u'\n' + Common.msgIssueCardOK + QStringLiteral("\n\n") + curCard.TypeName);
    return IssueOutcome::Issued;
}
