/*
 * Decides which controls the staff-card panel shows for each kind, and issues a staff card from
 * the panel's values. IssueStaffCard rebuilds curCard and checks the building and floor, then the
 * group number or the ID of the card to bar. For door kinds it also sets the validity times. It
 * writes through WriteCountedCard with KeepKeyCard as the keep step, and covers only when both the
 * panel and settings.TiShi allow it.
 */
#include "operations/keycards/staffcardissue.h"

#include "operations/keycards/keycardfields.h"

#include "core/clock.h"
#include "core/operatorport.h"
#include "core/settings.h"
#include "core/sharedtexts.h"
#include "core/state.h"
#include "operations/common/backupjournal.h"
#include "store/rooms.h"

#include <QRegularExpression>

namespace {

// A negative building or floor number refuses the issue with N9050.
bool checkPlace(const StaffCardFields &fields)
{
    if (fields.bldNo >= 0 && fields.flrNo >= 0)
        return true;
    ShowWarning(QStringLiteral("N9050"), Common.ErrInput);
    return false;
}

// The ID of the card to bar, as the reports list shows it: 8 hexadecimal digits.
bool takeBlackCardId(const QString &memo)
{
    static const QRegularExpression cardId(QStringLiteral("^[0-9A-Fa-f]{8}$"));
    if (!cardId.match(memo).hasMatch()) {
        ShowWarning(QStringLiteral("N9052"), Common.ErrInput + u'\n' + memo);
        return false;
    }
    curCard.BlackCardID = memo.toUpper();
    return true;
}

} // namespace

// Rights positions run from 41 in kStaffKinds order; a kind not in the list gives 0.
int StaffKindRight(int kind)
{
    for (int i = 0; i < int(std::size(kStaffKinds)); ++i) {
        if (kStaffKinds[i] == kind)
            return 41 + i;
    }
    return 0;
}

StaffPanel StaffPanelOf(int kind, int tiShi)
{
    StaffPanel panel;
    const bool coverAllowed = CoverAllowed(tiShi);
    // Door kinds are kGroupCard and kinds 10 to 13; only they receive start and end times in
    // IssueStaffCard.
    panel.doorKind = kind == kGroupCard || (kind >= 10 && kind <= 13);
    panel.expiryDays = kind == kFloorCard ? 30 : 365;
    // Kinds 1 and kBlackNameCard hide the options, and kind 7 shows them only when cover is
    // allowed. Kinds 10 and 11 tick the bolt box. Kind 13 shows floor and building, and kind 12
    // building only.
    switch (kind) {
    case 1:
    case kBlackNameCard:
        panel.options = false;
        break;
    case 7:
        panel.options = coverAllowed;
        break;
    case 10:
    case 11:
        panel.boltTicked = true;
        break;
    case 13:
        panel.floor = true;
        [[fallthrough]];
    case 12:
        panel.building = true;
        break;
    default:
        break;
    }
    if (kind == kGroupCard)
        panel.memo = StaffMemo::GroupNo;
    else if (kind == kBlackNameCard)
        panel.memo = StaffMemo::CardNo;
    // The cover box needs both the options shown and cover allowed, so a kind with hidden options
    // never shows it.
    panel.cover = panel.options && coverAllowed;
    return panel;
}

IssueOutcome IssueStaffCard(const StaffCardFields &fields)
{
    curCard = TCardInfo();
    curCard.iType = fields.kind;
    curCard.TypeName = fields.typeName;
    curCard.Holder = fields.holder.trimmed().left(kMaxHolder);
    const QString memo = fields.memo.trimmed();
    curCard.BeiZhu = memo.left(kMaxMemo);
    if (!checkPlace(fields))
        return IssueOutcome::BadInput;
    curCard.BldNo = fields.bldNo;
    curCard.FlrNo = fields.flrNo;
    if (fields.kind == kGroupCard && !TakeGroupNo(memo, QStringLiteral("N9051")))
        return IssueOutcome::BadField;
    if (fields.kind == kBlackNameCard && !takeBlackCardId(memo))
        return IssueOutcome::BadField;
    // tiShi 0 is enough here because doorKind does not depend on it. The card starts today at the
    // start time and ends on the expiry date at the end time.
    if (StaffPanelOf(fields.kind, 0).doorKind) {
        curCard.EndTime = QDateTime(fields.expiry, fields.end);
        curCard.StartTime = QDateTime(Clock().now().date(), fields.start);
    }
    curCard.PublicDoor = fields.publicDoor ? 8 : 0;
    curCard.AccessBolt = fields.accessBolt ? 1 : 0;
    GuestCoID = settings.dlsCoID;
    // The lock options may forbid raising the counter whatever the panel says.
    const bool cover = fields.cover && StaffPanelOf(fields.kind, settings.TiShi).cover;
    // For example, a ticked box for kind 7 writes without cover when settings.TiShi forbids cover.
    const bool written =
        WriteCountedCard(cover, fields.coverCaption, [cover] { return KeepKeyCard(cover, QString()); });
    JournalFailedBackup();
    if (!written)
        return IssueOutcome::Failed;
    // The info code carries the kind, e.g. "N9054---7".
    ShowInfo(QStringLiteral("N9054---%1").arg(fields.kind),
             u'\n' + Common.msgIssueCardOK + QStringLiteral("\n\n") + curCard.TypeName);
    return IssueOutcome::Issued;
}
