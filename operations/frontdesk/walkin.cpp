/*
 * Issues a guest card for the guest panel and records the stay, in the mode held in curMenu.
 * IssueGuestCard runs its checks first: the room (skipped for an extension), the time, the card on
 * the encoder in a room change, and, once curGuest is filled by CollectGuestFields, the
 * reservation day. It then writes the card, and only after that records the stay, the old stay and
 * the rooms in one transaction through recordStay. The helpers share the working records curRoom,
 * curGuest, curCard, oldGuest and aryRoom, and the in-memory rooms change only after the
 * transaction commits. A card whose stay could not be recorded is erased again.
 */
#include "operations/frontdesk/walkin.h"

#include "cards/cardwrite.h"
#include "core/clock.h"
#include "core/operatorport.h"
#include "core/settings.h"
#include "core/sharedtexts.h"
#include "core/state.h"
#include "operations/common/backupjournal.h"
#include "operations/common/desktransaction.h"
#include "operations/frontdesk/checkout.h"
#include "operations/frontdesk/guestcard.h"
#include "store/cardregister.h"
#include "store/guests.h"
#include "store/rooms.h"

namespace {

// The values of curMenu; every mode test in this file compares curMenu with one of these.
const QLatin1String kWalkIn("WalkIn");
const QLatin1String kTeamIn("TeamIn");
const QLatin1String kReservationCheckIn("ReservationCheckIn");
const QLatin1String kChange("Change");
const QLatin1String kPostpone("Postpone");

// The longest reservation flag kept; the flag built in recordStay is cut to this length with
// left().
constexpr int kMaxFlag = 50;
// The card kind (iType) that prepareCard sets on each guest card.
constexpr int kGuestCard = 6;

// Guards each write into aryRoom, because the indexes used may be -1 (ptrOldRoom defaults to it)
// or point past the list.
bool validRoomIndex(int index)
{
    return index >= 0 && index < aryRoom.size();
}

// A field that does not parse as an amount, such as "abc", gives a default Currency instead of
// refusing the issue.
Currency amountOf(const QString &text)
{
    return Currency::parse(text).value_or(Currency());
}

// Refuses a room that no longer matches the panel, or one whose card count has reached MaxCards
// (N9035, e.g. 2 of 2). A room in status VC passes at once; any other room needs the operator's
// OK.
bool roomChecks(const IssueRequest &request, const DeskTexts &texts)
{
    if (!VerifyCurrentRoom(request.roomNoText, texts))
        return false;
    if (curRoom.CardCount >= curRoom.MaxCards) {
        ShowWarning(QStringLiteral("N9035"),
                    u'\n' + texts.msgOverCards + QStringLiteral("\n\n")
                        + QStringLiteral("%1:  %2\n").arg(texts.CardCount + QStringLiteral(": ")).arg(curRoom.CardCount)
                        + QStringLiteral("%1:  %2").arg(texts.CardNum).arg(curRoom.MaxCards));
        return false;
    }
    if (curRoom.Status == RoomStatusText(RoomStatus::VC))
        return true;
    // A guest's room asks for a further card, any other for the state it is in.
    const bool occupied = curRoom.CardCount > 0;
    return AskOkCancel(QStringLiteral("N9070"), (occupied ? texts.msgFurtherCard : texts.msgNotVC) + u'\n'
                                                    + curRoom.BldRoomNo + QStringLiteral(": ") + curRoom.Status);
}

// A check-out at or before now is refused outright (N9037). A check-out after the start of the
// room's next reservation only asks; ReservCkIn must lie after DateTimeZero to count as a
// reservation. A reservation check-in skips that question.
bool timeChecks(const IssueRequest &request, const DeskTexts &texts, const QDateTime &now)
{
    if (now >= request.checkOut) {
        ShowWarning(QStringLiteral("N9037"), u'\n' + texts.errExpiredTime + QStringLiteral("\n\nNow:       ")
                                                 + DateTimeText(now) + u'\n' + texts.ExpiredDate
                                                 + QStringLiteral(": ") + DateTimeText(request.checkOut));
        return false;
    }
    // The planned stay runs into the room's next reservation.
    if (curMenu != kReservationCheckIn && curRoom.ReservCkIn > DateTimeZero() && curRoom.ReservCkIn < request.checkOut)
        return AskOkCancel(QStringLiteral("N9072"), texts.msgExceedYuDing);
    return true;
}

// A reservation is checked in on its day; before it, only when the operator
// confirms (a guest may come early, a mistaken holder should not).
bool reservedDayChecks(const DeskTexts &texts, const QDateTime &now)
{
    if (curMenu != kReservationCheckIn)
        return true;
    const QDateTime reserved = ReservedArrival(curRoom.BldRoomNo, curGuest.Name, curGuest.CNo);
    // An arrival not after DateTimeZero means none was found. Dates are compared without times, so
    // an arrival at 23:00 checked in at 08:00 on the same day passes.
    if (reserved <= DateTimeZero() || reserved.date() <= now.date())
        return true;
    return AskOkCancel(QStringLiteral("N9093"), texts.msgReservationNotYet + QStringLiteral("\n\n") + texts.tReservCkIn
                                                    + QStringLiteral(":  ") + DateTimeText(reserved));
}

// A further card for the guest selected in the room's list is a copy.
QString provisionalFlag()
{
    // The selected index must lie inside the filled part of aryGuest. The match is by name only,
    // so any guest typed under the selected guest's name also becomes a copy.
    const bool selected = lenAryGuest > 0 && ptrAryGuest >= 0 && ptrAryGuest < lenAryGuest;
    return selected && curGuest.Name == aryGuest[ptrAryGuest].Name ? QString(kFlagCopy) : QString(kWalkIn);
}

// The note joins the mode's word (texts.Change or texts.Postponed) and, with cover, the
// new-check-in caption with ", ", e.g. texts.Change + ", " + caption. A plain walk-in without
// cover gives an empty note.
QString cardNote(const IssueRequest &request, const DeskTexts &texts)
{
    QString note;
    if (curMenu == kChange)
        note = texts.Change;
    else if (curMenu == kPostpone)
        note = texts.Postponed;
    if (request.cover) {
        const QString cover = ShownCaption(texts.NewCheckIn);
        note = note.isEmpty() ? cover : note + QStringLiteral(", ") + cover;
    }
    return note;
}

// Starts curCard from an empty record so nothing of the previous card carries over. It copies
// curGuest, so it must run after CollectGuestFields and after the room-change memo prefix.
void prepareCard(const QString &note)
{
    curCard = TCardInfo();
    curCard.iType = kGuestCard;
    curCard.Holder = curGuest.Name;
    curCard.BeiZhu = curGuest.BeiZhu;
    curCard.Status = note;
    curCard.EndTime = curGuest.GoTime;
    GuestCoID = settings.dlsCoID;
}

// Decided only after the card is written. A team case needs TeamIn, WalkIn or ReservationCheckIn,
// so a room change never turns team here and always takes oldGuest.Flag.
QString finalFlag(const IssueRequest &request)
{
    // The first card of a room is never a copy.
    const QString flag = curRoom.CardCount == 0 ? QString(kWalkIn) : curGuest.Flag;
    const bool team = curMenu == kTeamIn
                      || (curMenu == kWalkIn && curRoom.Status == RoomStatusText(RoomStatus::OC_Team))
                      || (curMenu == kReservationCheckIn && request.chosenRooms > 1);
    if (team)
        return kTeamIn;
    // A moving guest keeps the kind of stay.
    return curMenu == kChange ? oldGuest.Flag : flag;
}

// The hour rate wins over everything. Otherwise the room goes to team use when the mode, the
// guest's final flag, the room's current status or, in a room change, the old room is team; else
// it goes to walk-in use. It reads curGuest.Flag, so finalFlag must have set it first.
QString newStatus(const IssueRequest &request)
{
    if (request.hourRate)
        return RoomStatusText(RoomStatus::OH);
    const QString team = RoomStatusText(RoomStatus::OC_Team);
    if (curMenu == kTeamIn || curGuest.Flag == kTeamIn || curRoom.Status == team
        || (curMenu == kChange && request.change.oldRoom.Status == team))
        return team;
    return RoomStatusText(RoomStatus::OC_WalkIn);
}

// The journal's action of the panel's issue.
QString journalAction()
{
    if (curMenu == kTeamIn)
        return QStringLiteral("GroupCheckIn");
    if (curMenu == kChange)
        return QStringLiteral("RoomChange");
    if (curMenu == kPostpone)
        return QStringLiteral("Extension");
    if (curMenu == kReservationCheckIn)
        return QStringLiteral("ReservationCheckIn");
    if (curGuest.Flag == QLatin1String(kFlagCopy))
        return QStringLiteral("CardCopied");
    return QStringLiteral("CheckIn");
}

// A change to the same room closes no old stay, adds no "from" detail and leaves the old room's
// entry in aryRoom alone.
bool movesRoom(const IssueRequest &request)
{
    return curMenu == kChange && curRoom.BldRoomNo != request.change.oldRoom.BldRoomNo;
}

// Closed before the new stay is inserted: a replaced guest of the same name
// and credential number would otherwise close the new stay too.
bool closeReplacedStays(const IssueRequest &request, TRoomInfo *room)
{
    // Stops at the first stay that cannot be closed. recordStay then returns without committing.
    for (const TGuestInfo &stay : request.replacedStays) {
        if (!CheckOutStay(QString(), room->BldRoomNo, room, QLatin1String(kFlagCheckOut), stay.CNo, stay.Name))
            return false;
    }
    return true;
}

// The stay's rows, all or none: the card's register row completed, the guest
// row, in a room change the old card's register mark, the old stay and the old
// room, the re-flagged reservation of a reservation check-in, and the room.
// aryRoom and curRoom take the rooms only once they are committed.
bool recordStay(const IssueRequest &request, const DeskTexts &texts, const QDateTime &now)
{
    // Labels the transaction with the stay's room, name and card ID.
    DeskTransaction transaction({QStringLiteral("BldRoomNo: ") + curGuest.BldRoomNo,
                                 QStringLiteral("Name: ") + curGuest.Name, QStringLiteral("CardID: ") + curGuest.CardID});
    if (!transaction.begin())
        return false;
    // Works on a copy, so that curRoom and aryRoom keep their state when any later step fails.
    TRoomInfo room = curRoom;
    // CompleteCardInfo completes the register row of the card just written. The replaced stays are
    // closed before the new guest row is inserted, as explained above.
    if (!CompleteCardInfo() || !closeReplacedStays(request, &room) || !InsertGuestInfo())
        return false;
    TRoomInfo oldRoom = request.change.oldRoom;
    if (movesRoom(request)
        && !CheckOutStay(request.change.oldCardData, oldGuest.BldRoomNo, &oldRoom, QLatin1String(kFlagCheckOut),
                         oldGuest.CNo, oldGuest.Name))
        return false;
    // The count first: it locks the room's row, so that what follows reads
    // the room as the other desks left it.
    if (curMenu != kPostpone && !ChangeRoomCardCount(&room, 1))
        return false;
    // The flag marks the reservation as checked in now: "[" + caption + "]" + time text, cut to
    // kMaxFlag characters. After the flag changes, the room's next reservation time is read again.
    if (curMenu == kReservationCheckIn) {
        const QString flag = (u'[' + texts.ReservationCheckIn + u']' + DateTimeText(now)).left(kMaxFlag);
        if (!ChangeReservationFlag(room.BldRoomNo, curGuest.Name, curGuest.CNo, flag))
            return false;
        room.ReservCkIn = FirstReservationTime(room.BldRoomNo);
    }
    // Read after the new guest row is in, so the earliest departure includes this stay's GoTime.
    room.FirstCkOut = EarliestGoTime(room.BldRoomNo);
    room.Status = newStatus(request);
    if (!SaveRoomState(room, -1))
        return false;
    // The journal detail, e.g. "Name: …; GoTime: …; from 2-101; Cover: no; replaces …", with one
    // "replaces" entry for each replaced stay.
    QString detail = QStringLiteral("Name: %1; GoTime: %2").arg(curGuest.Name, DateTimeText(curGuest.GoTime));
    if (movesRoom(request))
        detail += QStringLiteral("; from ") + oldGuest.BldRoomNo;
    detail += request.cover ? QStringLiteral("; Cover: yes") : QStringLiteral("; Cover: no");
    for (const TGuestInfo &stay : request.replacedStays)
        detail += QStringLiteral("; replaces ") + stay.Name;
    if (!transaction.journal(journalAction(), curGuest.BldRoomNo, curGuest.CardID, detail) || !transaction.commit())
        return false;
    // Only after commit do the in-memory rooms take the new state. An invalid index leaves aryRoom
    // unchanged while curRoom is still updated.
    if (movesRoom(request) && validRoomIndex(request.change.ptrOldRoom))
        aryRoom[request.change.ptrOldRoom] = oldRoom;
    curRoom = room;
    if (validRoomIndex(ptrAryRoom))
        aryRoom[ptrAryRoom] = room;
    // The board shows the room's new state once the panel closes.
    isNeedRefreshRooms = true;
    return true;
}

void showIssued(const DeskTexts &texts)
{
    ShowInfo(QStringLiteral("N9038"),
             u'\n' + texts.msgIssueCardOK + QStringLiteral("\n\n")
                 + QStringLiteral("%1:  %2").arg(texts.RoomNo, curGuest.BldRoomNo) + QStringLiteral("\n\n")
                 + QStringLiteral("%1:  %2").arg(texts.ExpiredDate,
                                                 curGuest.GoTime.toString(QStringLiteral("yyyy-MM-dd HH:mm"))));
}

} // namespace

// Amounts are turned into text so that CollectGuestFields parses them back. listedGuest lets
// CollectGuestFields keep this stay's check-in time when the text parses.
GuestFields ListedGuestFields(const TGuestInfo &guest)
{
    GuestFields fields;
    fields.name = guest.Name;
    fields.sex = guest.Sex;
    fields.cType = guest.CType;
    fields.cNo = guest.CNo;
    fields.price = guest.Price.toString();
    fields.deposit = guest.YaJin.toString();
    fields.memo = guest.BeiZhu;
    fields.checkIn = DateTimeText(guest.ComeTime);
    fields.listedGuest = true;
    return fields;
}

// Only a lock number of exactly 9 characters whose first three give the current building counts,
// e.g. "002……" for building 2. If no room has that lock number, or the test fails, the building's
// first room is used.
int WalkInRoomIndex()
{
    const QString &lockNo = curRoom.LockNo;
    if (lockNo.size() == 9 && lockNo.left(3).toInt() == curBld.BldNo) {
        const int index = GetPointerOfAryRoom(ByLockNo, lockNo);
        if (validRoomIndex(index))
            return index;
    }
    return ptrCurBldOfAryRoom;
}

// Both conditions must hold before the lock numbers are compared: a valid ptrAryRoom and a
// non-blank room field. If either is missing, the operator is asked for a room number.
bool VerifyCurrentRoom(const QString &roomNoText, const DeskTexts &texts)
{
    if (validRoomIndex(ptrAryRoom) && !roomNoText.trimmed().isEmpty()) {
        if (curRoom.LockNo == aryRoom[ptrAryRoom].LockNo)
            return true;
        ShowError(QStringLiteral("E0024"), QStringLiteral("System Error---E0024\n\ncurRoom.LockNo = ") + curRoom.LockNo
                                               + QStringLiteral("\naryRoom[ptrAryRoom].LockNo = ")
                                               + aryRoom[ptrAryRoom].LockNo);
        return false;
    }
    ShowWarning(QStringLiteral("N9036"), u'\n' + texts.InputRoomNo + QStringLiteral("\n\n") + roomNoText.trimmed());
    return false;
}

// An empty name becomes "[" + mode + "]" + room, e.g. "[WalkIn]2-305". An empty credential number
// gets CType "Auto" and "No" followed by a 14-digit timestamp of now. Name and memo are cut to
// kMaxGuestName and kMaxGuestMemo.
void CollectGuestFields(const GuestFields &fields, const QDateTime &checkOut, const QDateTime &checkInTime)
{
    TGuestInfo guest;
    guest.BldRoomNo = curRoom.BldRoomNo;
    QString name = fields.name.trimmed();
    if (name.isEmpty())
        name = u'[' + curMenu + u']' + guest.BldRoomNo;
    guest.Name = name.left(kMaxGuestName);
    guest.Sex = fields.sex;
    guest.CType = fields.cType;
    guest.CNo = fields.cNo.trimmed();
    if (guest.CNo.isEmpty()) {
        guest.CType = QStringLiteral("Auto");
        guest.CNo = QStringLiteral("No") + Clock().now().toString(QStringLiteral("yyyyMMddHHmmss"));
    }
    guest.BeiZhu = fields.memo.left(kMaxGuestMemo);
    guest.Price = amountOf(fields.price);
    guest.YaJin = amountOf(fields.deposit);
    guest.ComeTime = checkInTime;
    // A selected listed guest keeps the stay's own check-in time; a text that does not parse in
    // the shown format falls back to checkInTime.
    if (!fields.checkIn.trimmed().isEmpty() && fields.listedGuest) {
        const QDateTime continued = QDateTime::fromString(fields.checkIn.trimmed(), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        if (continued.isValid())
            guest.ComeTime = continued;
    }
    // Seconds are set to 59 so the whole check-out minute counts, e.g. 12:00 becomes 12:00:59.
    guest.GoTime = QDateTime(checkOut.date(), QTime(checkOut.time().hour(), checkOut.time().minute(), 59));
    curGuest = guest;
}

// The order matters: every refusal comes before the card write. Only the recording failure after a
// successful write needs the card erased.
bool IssueGuestCard(const IssueRequest &request, const DeskTexts &texts)
{
    if (curMenu != kPostpone && !roomChecks(request, texts))
        return false;
    const QDateTime now = Clock().now();
    if (!timeChecks(request, texts, now))
        return false;
    // A room change writes the new room over the guest's own card, and only
    // that card's register row may then be marked erased.
    if (curMenu == kChange && !SameCardOnEncoder(request.change.oldCardData, texts))
        return false;
    CollectGuestFields(request.guest, request.checkOut, now);
    if (!reservedDayChecks(texts, now))
        return false;
    curGuest.Flag = provisionalFlag();
    const QString note = cardNote(request, texts);
    // The room's counter is raised before the write, so the card carries it. It wraps at 256: 255
    // becomes 0.
    if (request.cover)
        curRoom.Dai = (curRoom.Dai + 1) % 256;
    // The memo is prefixed with the move, e.g. "2-101 -> 2-305, " + the earlier memo.
    if (curMenu == kChange)
        curGuest.BeiZhu = request.change.oldRoom.BldRoomNo + QStringLiteral(" -> ") + curRoom.BldRoomNo
                          + QStringLiteral(", ") + curGuest.BeiZhu;
    prepareCard(note);
    // JournalFailedBackup runs after every write attempt, whether the write succeeded or not.
    const bool written = WritePendingCard();
    JournalFailedBackup();
    if (!written)
        return false;
    // The guest row takes the ID of the card just written, so the register row and the stay refer
    // to the same card.
    curGuest.CardID = curCard.CardID;
    curGuest.Flag = finalFlag(request);
    if (!recordStay(request, texts, now)) {
        // The card must not open the room the register shows as vacant.
        EraseWrittenCard(Common.reasonStayNotRecorded);
        return false;
    }
    showIssued(texts);
    return true;
}
