/*
 * Implements setting room statuses by hand on the status grid. FillStatusGrid builds the grid rows
 * from the current building's aryRoom entries and carries marks over by lock number.
 * ApplyRoomStatus then takes each marked row, asks where StatusChangeAsks says so, and writes the
 * status and a journal row in one desk transaction. Only after that does it patch the aryRoom
 * entry. The globals prevMenu, ptrAryRoom and isNeedRefreshRooms are read or set on the way.
 */
#include "operations/frontdesk/roomstatus.h"

#include "core/operatorport.h"
#include "core/state.h"
#include "operations/common/desktransaction.h"
#include "store/dbfailure.h"

#include <QHash>

namespace {

// The stored memo limit in characters, applied by MaintenanceMemo.
constexpr int kMemoLength = 100;

QString statusQuestion(const RoomStatusTexts &texts, const TRoomInfo &room, const QString &oldStatus,
                       const QString &newStatus)
{
    // A blank line, the message, the room number line, then old and new status joined by an arrow.
    return u'\n' + texts.msgModiRoomStatus + QStringLiteral("\n\n") + texts.RoomNo + QStringLiteral(":  ")
           + room.RoomNo + QStringLiteral("\n\n") + oldStatus + QStringLiteral("  -->  ") + newStatus;
}

// The room's entry as it is written: the registry follows the database only
// once the row holds the new state.
void patchEntry(TRoomInfo *room, const QString &status, bool vacate, const QString &memo)
{
    room->Status = status;
    // Making a room vacant empties its card count, memo and planned check-out.
    if (vacate) {
        room->CardCount = 0;
        room->BeiZhu.clear();
        room->FirstCkOut = DateTimeZero();
    }
    // Runs after the clearing, so a vacated room given a memo keeps the new memo.
    if (!memo.isEmpty())
        room->BeiZhu = memo;
}

// The room's new status and its journal row, together.
bool writeStatus(const TRoomInfo &room, const QString &oldStatus, const QString &newStatus, bool vacate,
                 const QString &memo)
{
    DeskTransaction transaction({room.BldRoomNo, oldStatus, newStatus, memo});
    // If the transaction cannot begin, nothing is written and the room counts as not written.
    if (!transaction.begin())
        return false;
    QString error;
    if (!UpdateRoomStatus(RoomKeyOf(room), newStatus, vacate, memo, &error)) {
        ShowError(QStringLiteral("E0019"), DbFailureText(QStringLiteral("Update Room Status Failure!\n\n"), error,
                                                         {oldStatus, newStatus, memo}));
        return false;
    }
    // The update counts only if both the journal row and the commit succeed; on any failure the
    // caller leaves the row's mark and the aryRoom entry as they were.
    return transaction.journal(QStringLiteral("RoomStatusSet"), room.BldRoomNo, QString(),
                               QStringLiteral("%1 -> %2; Memo: %3").arg(oldStatus, newStatus, memo))
           && transaction.commit();
}

} // namespace

QList<StatusRow> FillStatusGrid(const QList<StatusRow> &rows, bool clearMarks, int *current)
{
    // Marks are keyed by lock number, so they follow their rooms even if the registry order
    // changes between fills.
    QHash<QString, QString> marks;
    if (!clearMarks) {
        for (const StatusRow &row : rows)
            marks.insert(row.room.LockNo, row.mark);
    }
    const bool fromWalkIn = prevMenu == QLatin1String("WalkIn");
    QList<StatusRow> filled;
    *current = -1;
    // The same building walk as the room board: from ptrCurBldOfAryRoom onward, while the entries
    // share curBld's number.
    for (int i = ptrCurBldOfAryRoom; i >= 0 && i < aryRoom.size() && aryRoom[i].BldNo == curBld.BldNo; ++i) {
        StatusRow row{marks.value(aryRoom[i].LockNo), aryRoom[i]};
        // The walk-in room is marked even with clearMarks, and *current is its position in the new
        // list.
        if (fromWalkIn && row.room.LockNo == curRoom.LockNo) {
            row.mark = kRowMarked;
            *current = filled.size();
        }
        filled << row;
    }
    // Done on every fill, so a later fill counts as coming from WalkIn only if curMenu was WalkIn.
    prevMenu = curMenu;
    return filled;
}

// Examples: VC to OC_WalkIn asks, VC to OO does not, OH to VC asks, VD to VC does not, and OH to
// OO does not because neither side is vacant.
bool StatusChangeAsks(const QString &oldStatus, const QString &newStatus)
{
    const QString vacant = RoomStatusText(RoomStatus::VC);
    const QString reserved = RoomStatusText(RoomStatus::OT);
    const QString outOfOrder = RoomStatusText(RoomStatus::OO);
    const QString cleaning = RoomStatusText(RoomStatus::VD);
    if (oldStatus == vacant)
        return newStatus != reserved && newStatus != outOfOrder;
    if (newStatus == vacant)
        return oldStatus != reserved && oldStatus != outOfOrder && oldStatus != cleaning;
    return false;
}

QString MaintenanceMemo(const QString &typed)
{
    // Trimming comes first, so surrounding blanks do not use up the 100 characters.
    return typed.trimmed().left(kMemoLength);
}

StatusApplied ApplyRoomStatus(RoomStatus status, const QString &memo, QList<StatusRow> *rows,
                              const RoomStatusTexts &texts)
{
    const QString newStatus = RoomStatusText(status);
    // Trimmed only; the length limit is MaintenanceMemo's.
    const QString memoText = memo.trimmed();
    const bool vacate = status == RoomStatus::VC;
    StatusApplied applied;
    // Counts marked rows that are found in the registry and not declined, whether or not their
    // write succeeds; a count of zero shows N9033.
    int chosen = 0;
    for (StatusRow &row : *rows) {
        if (row.mark != kRowMarked)
            continue;
        // The registry may have been reloaded since the grid was filled: the
        // room is found again by its lock number.
        const int index = GetPointerOfAryRoom(ByLockNo, row.room.LockNo);
        if (index < 0)
            continue;
        // The old status comes from the registry, not from the grid row, which may be stale.
        const QString oldStatus = aryRoom[index].Status;
        if (StatusChangeAsks(oldStatus, newStatus)
            && !AskOkCancel(QStringLiteral("N9071"), statusQuestion(texts, aryRoom[index], oldStatus, newStatus)))
            continue;
        ++chosen;
        if (!writeStatus(aryRoom[index], oldStatus, newStatus, vacate, memoText))
            continue;
        ++applied.written;
        // Only a written row loses its "?" mark, so applying again with the same marks retries
        // just the failed or declined rooms.
        row.mark = kRowDone;
        ptrAryRoom = index;
        // Patched after the write, so the registry entry takes the new state only once the
        // database holds it.
        patchEntry(&aryRoom[index], newStatus, vacate, memoText);
    }
    // For example, "VC: 3   broken lock": the status text, the count written and the memo.
    applied.summary = QStringLiteral("%1: %2   %3").arg(newStatus).arg(applied.written).arg(memoText);
    if (applied.written > 0)
        isNeedRefreshRooms = true;
    if (chosen == 0)
        ShowWarning(QStringLiteral("N9033"), texts.msgSelectRoom);
    return applied;
}
