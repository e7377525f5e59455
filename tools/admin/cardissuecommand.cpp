/*
 * Issues staff and lock configuration cards from the command line under the rules of the issuing
 * screens. RunCardIssue first checks the arguments with parse, which maps the kind name to its
 * kind number and refuses options the kind does not take. It then starts a DeskCommand that checks
 * the operator's rights, refuses --cover where the screen hides that box, opens the encoder, and
 * passes the fields to the staff or lock issue, depending on whether the kind has a staff-screen
 * right. The kind's panel from StaffPanelOf or LockPanelOf supplies defaults such as the expiry
 * days and the bolt box.
 */
#include "tools/admin/cardissuecommand.h"

#include "core/clock.h"
#include "core/settings.h"
#include "core/state.h"
#include "operations/keycards/lockcardissue.h"
#include "operations/keycards/lockcardtexts.h"
#include "operations/keycards/staffcardissue.h"
#include "operations/keycards/staffcardtexts.h"
#include "store/rooms.h"
#include "tools/admin/deskcommand.h"

#include <QCommandLineParser>

#include <cstdio>

namespace {

const QCommandLineOption kOperator(QStringLiteral("operator"),
                                   QStringLiteral("The operator who issues the card; the rights of its role apply."),
                                   QStringLiteral("CODE"));
const QCommandLineOption kHolder(QStringLiteral("holder"), QStringLiteral("The card's holder."), QStringLiteral("NAME"));
const QCommandLineOption kMemo(QStringLiteral("memo"),
                               QStringLiteral("The memo (floor, building, master, emergency, record, check-out and "
                                              "system cards)."),
                               QStringLiteral("TEXT"));
const QCommandLineOption kBuilding(QStringLiteral("building"),
                                   QStringLiteral("The building number (building and floor cards)."),
                                   QStringLiteral("N"));
const QCommandLineOption kFloor(QStringLiteral("floor"), QStringLiteral("The floor number (floor cards)."),
                                QStringLiteral("N"));
const QCommandLineOption kGroup(QStringLiteral("group"),
                                QStringLiteral("The group number 0-255 (group cards, and group-number cards that clear "
                                               "or set one group)."),
                                QStringLiteral("N"));
const QCommandLineOption kGroupOp(QStringLiteral("group-op"),
                                  QStringLiteral("What a group-number card does: clear-one, set-one, clear-all or "
                                                 "set-all."),
                                  QStringLiteral("OP"));
const QCommandLineOption kBlackCard(QStringLiteral("black-card"),
                                    QStringLiteral("The ID of the card to bar, 8 hexadecimal digits (black-name cards)."),
                                    QStringLiteral("ID"));
const QCommandLineOption kRoom(QStringLiteral("room"),
                               QStringLiteral("The room whose lock number the card sets, as 1-101 (room-number cards)."),
                               QStringLiteral("BLDROOMNO"));
const QCommandLineOption kUntil(QStringLiteral("until"),
                                QStringLiteral("The expiry date, yyyy-MM-dd (door cards); else today and 30 days for "
                                               "a floor card, 365 for the others."),
                                QStringLiteral("DATE"));
const QCommandLineOption kStart(QStringLiteral("start"),
                                QStringLiteral("The daily start time, HH:mm in tens of minutes (door cards); else "
                                               "00:00."),
                                QStringLiteral("TIME"));
const QCommandLineOption kEnd(QStringLiteral("end"),
                              QStringLiteral("The daily end time and the time of expiry, HH:mm (door cards); else 23:59."),
                              QStringLiteral("TIME"));
const QCommandLineOption kAccessBolt(QStringLiteral("access-bolt"),
                                     QStringLiteral("The card opens a deadbolted door (door cards; the default for "
                                                    "master and emergency cards)."));
const QCommandLineOption kNoAccessBolt(QStringLiteral("no-access-bolt"),
                                       QStringLiteral("The card does not open a deadbolted door."));
const QCommandLineOption kCover(QStringLiteral("cover"),
                                QStringLiteral("The earlier cards of the kind stop working: the kind's issue counter "
                                               "is raised. Refused where the screen hides the box."));
const QCommandLineOption kYes(QStringLiteral("yes"),
                              QStringLiteral("Answer OK to the questions; without it they are answered Cancel."));

// Command-line names of the card kinds and the kind numbers parse maps them to.
const QList<QPair<QString, int>> kKindNames = {
    {QStringLiteral("floor"), 13},      {QStringLiteral("building"), 12},    {QStringLiteral("master"), 11},
    {QStringLiteral("emergency"), 10},  {QStringLiteral("group"), 8},        {QStringLiteral("record"), 1},
    {QStringLiteral("black-name"), 4},  {QStringLiteral("check-out"), 7},    {QStringLiteral("system"), 0},
    {QStringLiteral("room-number"), 2}, {QStringLiteral("clock"), 3},        {QStringLiteral("group-number"), 5},
};

// Ordered so that a name's index is the group operation value that parse stores.
const QStringList kGroupOpNames = {QStringLiteral("clear-one"), QStringLiteral("set-one"),
                                   QStringLiteral("clear-all"), QStringLiteral("set-all")};

// A kind is a staff-screen kind when StaffKindRight gives it a positive right; all other kinds go
// through the lock configuration issue.
bool issuedOnStaffScreen(int kind)
{
    return StaffKindRight(kind) > 0;
}

// The kinds each option is for; the others refuse it.
bool appliesTo(const QCommandLineOption &option, int kind)
{
    const QString name = option.names().first();
    // Options not named below (until, start, end and the two bolt switches) apply only to staff
    // kinds whose panel is a door kind.
    const bool door = issuedOnStaffScreen(kind) && StaffPanelOf(kind, 0).doorKind;
    if (name == kMemo.names().first())
        return QList<int>{13, 12, 11, 10, 1, 7, kSystemCard}.contains(kind);
    if (name == kBuilding.names().first())
        return kind == 12 || kind == 13;
    if (name == kFloor.names().first())
        return kind == 13;
    if (name == kGroup.names().first())
        return kind == kGroupCard || kind == kGroupNoCard;
    if (name == kGroupOp.names().first())
        return kind == kGroupNoCard;
    if (name == kBlackCard.names().first())
        return kind == kBlackNameCard;
    if (name == kRoom.names().first())
        return kind == kRoomNoCard;
    return door;
}

// The checked command-line values; each default is what the issue uses when its option is absent.
struct Parsed {
    int kind = 0;
    std::optional<int> building;
    std::optional<int> floor;
    int groupOp = ClearOneGroup;
    // Left invalid when --until is absent, which makes the staff issue compute the expiry from the
    // panel.
    QDate until;
    QTime start{0, 0};
    QTime end{23, 59};
    // Empty when neither bolt switch is given, so the panel's ticked box decides.
    std::optional<bool> accessBolt;
};

// The command line as the issue takes it; an error message when it does not fit.
QString parse(const QCommandLineParser &parser, const QString &kindName, Parsed *parsed)
{
    int kind = -1;
    for (const auto &[name, value] : kKindNames) {
        if (name == kindName)
            kind = value;
    }
    if (kind < 0)
        return QStringLiteral("unknown card kind '%1'").arg(kindName);
    parsed->kind = kind;
    if (parser.value(kOperator).isEmpty())
        return QStringLiteral("--operator CODE is required");
    // Operator, holder, cover and yes are not in this list, so every kind accepts them.
    for (const QCommandLineOption &option : {kMemo, kBuilding, kFloor, kGroup, kGroupOp, kBlackCard, kRoom, kUntil,
                                             kStart, kEnd, kAccessBolt, kNoAccessBolt}) {
        if (parser.isSet(option) && !appliesTo(option, kind))
            return QStringLiteral("--%1 does not apply to %2 cards").arg(option.names().first(), kindName);
    }
    // Leaves the value empty when the option is absent, and reports false only for text that is
    // not an integer.
    const auto number = [&parser](const QCommandLineOption &option, std::optional<int> *value) {
        if (!parser.isSet(option))
            return true;
        bool ok = false;
        *value = parser.value(option).toInt(&ok);
        return ok;
    };
    if (!number(kBuilding, &parsed->building))
        return QStringLiteral("--building expects a number");
    if (!number(kFloor, &parsed->floor))
        return QStringLiteral("--floor expects a number");
    if (kind == kGroupNoCard) {
        // indexOf gives -1 both for an unknown name and for an absent --group-op, so a
        // group-number card cannot be issued without the operation.
        parsed->groupOp = kGroupOpNames.indexOf(parser.value(kGroupOp));
        if (parsed->groupOp < 0)
            return QStringLiteral("--group-op expects clear-one, set-one, clear-all or set-all");
        // --group passed appliesTo for this kind, but an operation whose panel shows no field
        // refuses it.
        if (parser.isSet(kGroup) && !LockPanelOf(kind, parsed->groupOp, 0).field)
            return QStringLiteral("--group does not apply to %1").arg(parser.value(kGroupOp));
    }
    if (parser.isSet(kUntil)) {
        parsed->until = QDate::fromString(parser.value(kUntil), QStringLiteral("yyyy-MM-dd"));
        // A date that fails to parse is invalid and is refused just like one outside the range.
        if (!parsed->until.isValid() || parsed->until < QDate(2009, 1, 1) || parsed->until > QDate(2048, 12, 31))
            return QStringLiteral("--until expects a date yyyy-MM-dd from 2009-01-01 to 2048-12-31");
    }
    for (const auto &[option, time] : {std::pair{kStart, &parsed->start}, std::pair{kEnd, &parsed->end}}) {
        if (!parser.isSet(option))
            continue;
        *time = QTime::fromString(parser.value(option), QStringLiteral("HH:mm"));
        if (!time->isValid())
            return QStringLiteral("--%1 expects a time HH:mm").arg(option.names().first());
    }
    // The card keeps its daily start in tens of minutes only.
    if (parsed->start.minute() % 10 != 0)
        return QStringLiteral("--start expects a time in tens of minutes (08:30, not 08:35)");
    if (parser.isSet(kAccessBolt) && parser.isSet(kNoAccessBolt))
        return QStringLiteral("--access-bolt and --no-access-bolt exclude each other");
    // Set only when a switch is given: true for --access-bolt, false for --no-access-bolt.
    if (parser.isSet(kAccessBolt) || parser.isSet(kNoAccessBolt))
        parsed->accessBolt = parser.isSet(kAccessBolt);
    return QString();
}

// The building and floor as the lists offer them: -1 when not chosen, as a list left empty.
bool placeOf(const Parsed &parsed, int *bldNo, int *flrNo)
{
    // The panel for the current settings.TiShi value tells whether the screen shows the building
    // and floor lists.
    const StaffPanel panel = StaffPanelOf(parsed.kind, settings.TiShi);
    *bldNo = panel.building ? parsed.building.value_or(-1) : 0;
    *flrNo = panel.floor ? parsed.floor.value_or(-1) : 0;
    // Only a given building is checked. A kind whose panel lacks the list gets 0, and one whose
    // list is shown but not given gets -1. Example: --building 3 --floor 2 on a floor card looks
    // for 3 in aryBldNo after LoadBuildings, then for '2' among building 3's floors.
    if (!panel.building || !parsed.building)
        return true;
    QStringList names;
    LoadBuildings(names);
    if (!aryBldNo.contains(*bldNo))
        return RefuseCommand(QStringLiteral("there is no building %1").arg(*bldNo));
    // A floor is checked only under a building that has been checked.
    if (!panel.floor || !parsed.floor)
        return true;
    QStringList floors;
    LoadFloors(*bldNo, floors);
    if (!floors.contains(QString::number(*flrNo)))
        return RefuseCommand(QStringLiteral("building %1 has no floor %2").arg(*bldNo).arg(*flrNo));
    return true;
}

IssueOutcome issueStaffCard(const QCommandLineParser &parser, const Parsed &parsed)
{
    const StaffPanel panel = StaffPanelOf(parsed.kind, settings.TiShi);
    const KeysForStaffTexts texts = ReadKeysForStaffTexts();
    StaffCardFields fields;
    fields.kind = parsed.kind;
    fields.typeName = StaffKindCaption(texts, parsed.kind);
    fields.holder = parser.value(kHolder);
    // The memo field carries the group number for group cards and the barred card's ID for
    // black-name cards.
    fields.memo = parsed.kind == kGroupCard        ? parser.value(kGroup)
                  : parsed.kind == kBlackNameCard ? parser.value(kBlackCard)
                                                  : parser.value(kMemo);
    // On a refused building or floor the issue stops as bad input before IssueStaffCard is called.
    if (!placeOf(parsed, &fields.bldNo, &fields.flrNo))
        return IssueOutcome::BadInput;
    // Without --until the expiry is today's date by the Clock plus the panel's expiryDays.
    fields.expiry = parsed.until.isValid() ? parsed.until : Clock().now().date().addDays(panel.expiryDays);
    fields.start = parsed.start;
    fields.end = parsed.end;
    fields.publicDoor = panel.boltTicked;
    // The bolt box's ticked state is the default for both publicDoor and accessBolt; only
    // accessBolt follows the switches.
    fields.accessBolt = parsed.accessBolt.value_or(panel.boltTicked);
    fields.cover = parser.isSet(kCover);
    fields.coverCaption = StaffCoverCaption(texts, parsed.kind);
    return IssueStaffCard(fields);
}

IssueOutcome issueLockCard(const QCommandLineParser &parser, const Parsed &parsed)
{
    const LockConfigurationTexts texts = ReadLockConfigurationTexts();
    LockCardFields fields;
    fields.kind = parsed.kind;
    fields.groupOp = parsed.groupOp;
    // A group-number card is named after its operation rather than its kind.
    fields.typeName = parsed.kind == kGroupNoCard ? GroupOpName(parsed.groupOp) : LockKindCaption(texts, parsed.kind);
    fields.holder = parser.value(kHolder);
    switch (parsed.kind) {
    case kRoomNoCard:
        // Without --room the field stays empty; IssueLockCard is given the select-room message in
        // every case.
        if (parser.isSet(kRoom)) {
            const int index = GetPointerOfAryRoom(ByBldRoomNo, parser.value(kRoom));
            // A room not found by its building-room number ends the issue as bad input.
            if (index < 0)
                return IssueOutcome::BadInput;
            fields.room = aryRoom[index];
            fields.field = fields.room.BldRoomNo;
        }
        break;
    case kClockCard:
        // A clock card carries the time of issue by the Clock, down to the second.
        fields.field = Clock().now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        break;
    case kGroupNoCard:
        fields.field = parser.value(kGroup);
        break;
    default:
        fields.field = parser.value(kMemo);
        break;
    }
    fields.cover = parser.isSet(kCover);
    fields.coverCaption = LockCoverCaption(texts, parsed.kind);
    return IssueLockCard(fields, texts.msgSelectRoom);
}

} // namespace

QList<QCommandLineOption> CardIssueOptions()
{
    // Every option the issue command accepts, for registering with the parser and for
    // AnyCardIssueOption.
    return {kOperator, kHolder, kMemo,  kBuilding,   kFloor,        kGroup,  kGroupOp, kBlackCard, kRoom,
            kUntil,    kStart,  kEnd,   kAccessBolt, kNoAccessBolt, kCover,  kYes};
}

bool AnyCardIssueOption(const QCommandLineParser &parser, const QStringList &except)
{
    for (const QCommandLineOption &option : CardIssueOptions()) {
        // Options are compared by their first name, so except holds names such as 'operator'.
        if (parser.isSet(option) && !except.contains(option.names().first()))
            return true;
    }
    return false;
}

int RunCardIssue(const QCommandLineParser &parser, const QString &kindName,
                 const std::function<int(const QString &)> &usageError)
{
    Parsed parsed;
    if (const QString error = parse(parser, kindName, &parsed); !error.isEmpty())
        return usageError(error);
    // --server is looked up by name rather than through an option from CardIssueOptions.
    DeskCommand desk(parser.isSet(kYes), parser.isSet(QStringLiteral("server")));
    const bool staff = issuedOnStaffScreen(parsed.kind);
    // The operator needs both the kind's own right and the general staff or lock issue right.
    if (!desk.start(parser.value(kOperator),
                    {staff ? StaffKindRight(parsed.kind) : LockKindRight(parsed.kind),
                     staff ? kStaffIssueRight : kLockIssueRight},
                    QStringLiteral("issue %1 cards").arg(kindName)))
        return 1;
    const bool coverShown = staff ? StaffPanelOf(parsed.kind, settings.TiShi).cover
                                  : LockPanelOf(parsed.kind, parsed.groupOp, settings.TiShi).cover;
    // Checked before the encoder opens, so a refused cover leaves every card untouched.
    if (parser.isSet(kCover) && !coverShown) {
        RefuseCommand(QStringLiteral("%1 cards cannot cover the earlier ones here: the screen hides that box")
                          .arg(kindName));
        return 1;
    }
    desk.openEncoder();
    const IssueOutcome outcome = staff ? issueStaffCard(parser, parsed) : issueLockCard(parser, parsed);
    if (outcome != IssueOutcome::Issued)
        return 1;
    // On success only the new card's ID is printed, for the caller to read.
    std::printf("CardID=%s\n", qPrintable(curCard.CardID));
    return 0;
}
