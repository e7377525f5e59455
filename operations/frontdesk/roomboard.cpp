/*
 * Works out the front desk room board for the current building without any widgets. The building's
 * rooms are the run of aryRoom entries from ptrCurBldOfAryRoom onward that share curBld's building
 * number. CountBoardRooms and LayOutBoardPage walk that run with the same RowWalker, so the row
 * count and the page layout agree. RoomIconOf and RoomHint describe a single room, ChartTitleLines
 * splits a building name for the chart, and CheckOutRepaintDue decides when the minute timer
 * repaints.
 */
#include "operations/frontdesk/roomboard.h"

#include "core/clock.h"
#include "core/state.h"
#include "store/rooms.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

// Walks stop at the first index that is out of range or belongs to another building, so a
// building's rooms must lie together in aryRoom.
bool inCurrentBuilding(int index)
{
    return index >= 0 && index < aryRoom.size() && aryRoom[index].BldNo == curBld.BldNo;
}

// A zero time means no moment is set, so it never counts as passed; a moment equal to now has
// passed.
bool hasPassed(const QDateTime &moment, const QDateTime &now)
{
    return moment > DateTimeZero() && moment <= now;
}

// The row rule as the rooms of a building come one after another.
class RowWalker {
public:
    // Whether the room at index starts a new board row.
    bool startsRow(int index)
    {
        // A row starts at the first room, at a change of floor, or after ten rooms of one floor:
        // with 23 rooms on floor 1 and 4 on floor 2, the rows hold 10, 10, 3 and 4 rooms.
        const int floor = aryRoom[index].FlrNo;
        const bool starts = m_inRow == 0 || floor != m_floor || m_inRow == kBoardColumns;
        if (starts)
            m_inRow = 0;
        m_floor = floor;
        ++m_inRow;
        return starts;
    }

private:
    // Floor and count of the rooms seen in the current row; a count of zero means no room has been
    // seen yet.
    int m_floor = 0;
    int m_inRow = 0;
};

// The position of the status text in kRoomStatuses; a text that matches none counts as a walk-in
// guest.
int statusIndex(const QString &status)
{
    for (int i = 0; i < int(std::size(kRoomStatuses)); ++i) {
        if (status == RoomStatusText(kRoomStatuses[i]))
            return i;
    }
    return int(RoomStatus::OC_WalkIn);
}

} // namespace

int CountBoardRooms(BoardCounters *counters)
{
    *counters = BoardCounters();
    // A negative start index means no building is current: the counters stay zero and there are no
    // rows.
    if (ptrCurBldOfAryRoom < 0)
        return 0;
    const QDateTime now = Clock().now();
    RowWalker walker;
    int rows = 0;
    for (int i = ptrCurBldOfAryRoom; inCurrentBuilding(i); ++i) {
        const TRoomInfo &room = aryRoom[i];
        ++counters->total;
        ++counters->byStatus[statusIndex(room.Status)];
        // Counted on top of the room's own status, so a room whose status is OT and which also has
        // a reservation time adds two to OT.
        if (room.ReservCkIn > DateTimeZero())
            ++counters->byStatus[int(RoomStatus::OT)];
        // Unlike RoomIconOf, this count does not yet include a first check-out that falls exactly
        // at now.
        if (room.FirstCkOut > DateTimeZero() && room.FirstCkOut < now)
            ++counters->byStatus[int(RoomStatus::TO)];
        if (walker.startsRow(i))
            ++rows;
    }
    return rows;
}

BoardPage LayOutBoardPage(int firstRow)
{
    BoardPage page;
    // Every slot starts at -1. Each room fills the first free slot of its row, and RowWalker never
    // puts more than ten rooms in a row, so a free slot is always found.
    for (BoardRow &row : page.rows)
        row.rooms.fill(-1);
    if (ptrCurBldOfAryRoom < 0)
        return page;
    RowWalker walker;
    // The board row of the current room, counted from the building's first row.
    int row = -1;
    // The first row shown names its floor even when it continues one.
    int lastFloor = -1;
    for (int i = ptrCurBldOfAryRoom; inCurrentBuilding(i); ++i) {
        if (walker.startsRow(i))
            ++row;
        // Rooms in rows above the page are only counted.
        if (row < firstRow) {
            ++page.passedOver;
            continue;
        }
        // Stops at the first room of the row after the page's tenth row.
        if (row - firstRow == kBoardRows)
            break;
        BoardRow &boardRow = page.rows[row - firstRow];
        const auto slot = std::find(boardRow.rooms.begin(), boardRow.rooms.end(), -1);
        // The first room placed in a row sets its floor. For example, with firstRow 1 and 23 rooms
        // on floor 1, the page's first row names floor 1, and its second row, still on floor 1,
        // does not.
        if (slot == boardRow.rooms.begin()) {
            boardRow.flrNo = aryRoom[i].FlrNo;
            boardRow.showFloor = boardRow.flrNo != lastFloor;
            lastFloor = boardRow.flrNo;
        }
        *slot = i;
    }
    return page;
}

RoomIcon RoomIconOf(const TRoomInfo &room, const QDateTime &now)
{
    RoomIcon icon;
    // The telephone variant comes from a set reservation time, independent of the status.
    icon.reservation = room.ReservCkIn > DateTimeZero();
    switch (kRoomStatuses[statusIndex(room.Status)]) {
    case RoomStatus::VC: icon.icon = BoardIcon::VC; break;
    case RoomStatus::OH: icon.icon = BoardIcon::OH; break;
    case RoomStatus::TO: icon.icon = BoardIcon::TO; break;
    case RoomStatus::VD: icon.icon = BoardIcon::VD; break;
    case RoomStatus::OO: icon.icon = BoardIcon::OO; break;
    case RoomStatus::OC_Team: icon.icon = BoardIcon::Team; break;
    case RoomStatus::OT:
    case RoomStatus::OC_WalkIn: icon.icon = BoardIcon::Guest; break;
    }
    // Checked after the status switch, so a passed first check-out replaces any status icon.
    if (hasPassed(room.FirstCkOut, now))
        icon.icon = BoardIcon::TO;
    return icon;
}

// The lock number comes first so that LockNoOfHint can read it back from the hint.
QString RoomHint(const TRoomInfo &room, const QString &bldName, const RoomHintLabels &labels)
{
    QStringList lines = {
        room.LockNo,
        bldName,
        room.sType,
        room.Status,
        labels.price + QStringLiteral(": ") + room.Price.toString(),
        labels.hourRateStartup + QStringLiteral(": ") + room.HourRateStartup.toString(),
        labels.hourRatePrice + QStringLiteral(": ") + room.HourRatePrice.toString(),
    };
    if (!room.BeiZhu.isEmpty())
        lines << room.BeiZhu;
    return lines.join(u'\n');
}

QString LockNoOfHint(const QString &hint)
{
    // Assumes a lock number of exactly nine characters, the first line that RoomHint writes.
    return hint.left(9);
}

QStringList ChartTitleLines(const QString &bldName)
{
    static const QRegularExpression separators(QStringLiteral("[,\\s]+"));
    QStringList lines = bldName.split(separators, Qt::SkipEmptyParts);
    // For example, "North Wing, Block A East" splits into five words; the third line becomes
    // "Block A East", giving North, Wing, Block A East.
    if (lines.size() > kChartTitleLines) {
        const QString rest = lines.mid(kChartTitleLines - 1).join(u' ');
        lines.resize(kChartTitleLines);
        lines.last() = rest;
    }
    for (QString &line : lines) {
        // A line over 32 characters keeps its first 31 and gains an ellipsis, so it ends up
        // exactly 32 long.
        if (line.size() > kChartTitleLineLength)
            line = line.left(kChartTitleLineLength - 1) + QChar(0x2026);
    }
    return lines;
}

bool CheckOutRepaintDue(const QString &checkOutTime, const QDateTime &previousTick, const QDateTime &now)
{
    // An empty or malformed time falls back to noon; "9:30" reads as 09:30.
    QTime time = QTime::fromString(checkOutTime.trimmed(), QStringLiteral("H:mm"));
    if (!time.isValid())
        time = QTime(12, 0);
    // The moment of today, or of yesterday when a minute after it is past midnight.
    for (const QDate &day : {now.date(), now.date().addDays(-1)}) {
        // With check-out at 12:00, the moment is 12:01. A previous tick at 12:00:30 and now at
        // 12:01:30 is due; the next tick, whose previous tick is 12:01:30, is not. With 23:59, the
        // moment of yesterday is today's 00:00, caught just after midnight.
        const QDateTime moment = QDateTime(day, time).addSecs(60);
        if (previousTick < moment && moment <= now)
            return true;
    }
    return false;
}
