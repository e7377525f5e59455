/*
 * Dispatches the admin tool's subcommands. main parses only the command word and leaves everything
 * after it as positional arguments, then finds the matching Command in the static table from
 * commands(). runCommand builds a fresh QCommandLineParser from that entry's options and argument
 * help, handles --help and --version, and calls the entry's run function. Each run function checks
 * the positional arguments and option combinations, fills an options struct and calls the Run
 * function of the command's own file. usageError returns 2, while the Run functions of the
 * check-in, check-out, group and journal files return 1 when an operation fails.
 */
#include "core/consoleport.h"
#include "core/settings.h"
#include "operations/common/journalrow.h"
#include "tools/admin/cardcommand.h"
#include "tools/admin/carderasecommand.h"
#include "tools/admin/cardissuecommand.h"
#include "tools/admin/checkincommand.h"
#include "tools/admin/checkoutcommand.h"
#include "tools/admin/groupcommand.h"
#include "tools/admin/guestscommand.h"
#include "tools/admin/initcommand.h"
#include "tools/admin/journalcommand.h"
#include "tools/admin/resetpasswordcommand.h"
#include "tools/admin/reportcommand.h"
#include "tools/admin/roomscommand.h"
#include "tools/admin/roomstatuscommand.h"
#include "tools/admin/textscommand.h"
#include "tools/admin/uploadcommand.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>

#include <cstdio>
#include <functional>

namespace {

// main prints this text for --help on stdout and, when no command is given, on stderr. It is kept
// apart from the descriptions in commands(), so adding or changing a command means editing both.
const char kUsage[] =
    "usage: zumerak-admin COMMAND [options]\n"
    "  init [--sample] [--force] [--server]   make the delivered database in the current folder\n"
    "                                         (--server: in the catalogue that System.ini names)\n"
    "  rooms [--server]                       print the rooms as the program loads them:\n"
    "                                         BldRoomNo, LockNo, Status, CardCount, Dai\n"
    "  reset-password CODE [--server]         empty the password of operator CODE; the operator\n"
    "                                         sets a new one at the next logon\n"
    "  settings                               print every setting as the program loads it\n"
    "  checkin ROOM --operator CODE [--name NAME] [--out \"yyyy-MM-dd HH:mm\"] [--price AMOUNT]\n"
    "          [--cover|--no-cover] [--yes] [--server]\n"
    "                                         issue a walk-in guest card for ROOM (1-101) on the\n"
    "                                         card on the encoder, as operator CODE; prints CardID=\n"
    "  room-status ROOM STATUS --operator CODE [--memo TEXT] [--yes] [--server]\n"
    "                                         set the status of ROOM (1-101) as operator CODE: VC, OH,\n"
    "                                         TO, VD, OO, OC_WalkIn or OC_Team; --memo only with OO\n"
    "  guests [--server]                      print the current guests: BldRoomNo, Name, Flag,\n"
    "                                         CardID, ComeTime, GoTime\n"
    "  checkout ROOM --operator CODE --name NAME [--yes] [--server]\n"
    "                                         check the guest NAME out of ROOM without card\n"
    "  checkout --card --operator CODE [--server]\n"
    "                                         check out the guest of the card on the encoder and\n"
    "                                         erase the card\n"
    "  group checkout NAME --operator CODE [--yes] [--server]\n"
    "                                         check the group of leader NAME out of all its rooms\n"
    "  reservation make NAME --rooms ROOMS --in T --out T --operator CODE [--cno TEXT]\n"
    "          [--price AMOUNT] [--server]\n"
    "                                         reserve the rooms (1-101,1-102) for holder NAME from\n"
    "                                         check-in to check-out (T is \"yyyy-MM-dd HH:mm\")\n"
    "  reservation cancel NAME --operator CODE [--rooms ROOMS] [--yes] [--server]\n"
    "                                         cancel the reservation of holder NAME (of all its rooms\n"
    "                                         unless --rooms)\n"
    "  reservation checkin ROOM --name NAME --operator CODE [--price AMOUNT] [--yes] [--server]\n"
    "                                         check the reservation of holder NAME in at ROOM and issue\n"
    "                                         the guest card on the encoder; prints CardID=\n"
    "  card read [--server]                   read and decode the card on the encoder\n"
    "  card decode HEX [--server]             decode a read buffer without a device\n"
    "  card erase --operator CODE [--yes] [--server]\n"
    "                                         erase the card on the encoder (only with --yes)\n"
    "  card issue KIND --operator CODE [--holder NAME] [--memo TEXT] [--building N] [--floor N]\n"
    "          [--group N] [--group-op clear-one|set-one|clear-all|set-all] [--black-card ID]\n"
    "          [--room BLDROOMNO] [--until yyyy-MM-dd] [--start HH:mm] [--end HH:mm]\n"
    "          [--access-bolt|--no-access-bolt] [--cover] [--yes] [--server]\n"
    "                                         issue a staff or lock configuration card on the card\n"
    "                                         on the encoder, as operator CODE; prints CardID=\n"
    "                                         KIND: floor, building, master, emergency, group, record,\n"
    "                                         black-name, check-out, system, room-number, clock,\n"
    "                                         group-number\n"
    "  report cards|guests|opens [--checkin-from T] [--checkin-to T] [--checkout-from T]\n"
    "         [--checkout-to T] [--room TEXT] [--type TEXT] [--operator CODE] [--name TEXT]\n"
    "         [--order TEXT] [--export] [--server]\n"
    "                                         print a report as the reports screen shows it (T is\n"
    "                                         \"yyyy-MM-dd HH:mm\"), or with --export append it to\n"
    "                                         its workbook in Reports/\n"
    "  journal [--from T] [--to T] [--operator CODE] [--room TEXT] [--action A] [--server]\n"
    "                                         print the operator journal, tab-separated, header first\n"
    "  journal verify [--server]              check that no journal row was changed, inserted or\n"
    "                                         removed; exit 1 naming the first that was\n"
    "  upload [--yes] [--server]              replace the door openings with the records of the\n"
    "                                         record collector\n"
    "  texts                                  write Interface.en.txt: every text of the screens and\n"
    "                                         messages with its English default\n"
    "Every command takes --help and --version.\n";

// These options are built once, at static initialisation, and shared by the command entries. Each
// command gets its own parser, so one option object such as kServer may appear in many commands'
// option lists.
const QCommandLineOption kServer(QStringLiteral("server"),
                                 QStringLiteral("Work on the catalogue of the server that System.ini names."));
const QCommandLineOption kSample(QStringLiteral("sample"), QStringLiteral("Add two buildings with a few floors of rooms."));
const QCommandLineOption kForce(QStringLiteral("force"), QStringLiteral("Replace an existing database."));
const QCommandLineOption kOperator(QStringLiteral("operator"),
                                   QStringLiteral("The operator who issues the card; the rights of its role apply."),
                                   QStringLiteral("CODE"));
// The option named name is defined four times, as kName, kLeavingName, kHolderName and
// kReportName, each with the help text of its own command. This works only because no command's
// option list holds two of them.
const QCommandLineOption kName(QStringLiteral("name"),
                               QStringLiteral("The guest; a current guest of the room gets a further card of the "
                                              "same stay. Without it, a new guest under the room's automatic name."),
                               QStringLiteral("NAME"));
const QCommandLineOption kOut(QStringLiteral("out"),
                              QStringLiteral("The check-out, \"yyyy-MM-dd HH:mm\"; else the guest's, else one day "
                                             "to the check-out time of the settings."),
                              QStringLiteral("TIME"));
const QCommandLineOption kPrice(QStringLiteral("price"), QStringLiteral("The price; else the guest's, else a day's."),
                                QStringLiteral("AMOUNT"));
// Both --cover and --no-cover can be parsed together; runCheckIn refuses that pair and leaves the
// cover unset when neither is given.
const QCommandLineOption kCover(QStringLiteral("cover"),
                                QStringLiteral("Earlier cards of the room stop opening it (the default for a vacant "
                                               "or reserved room)."));
const QCommandLineOption kNoCover(QStringLiteral("no-cover"), QStringLiteral("Earlier cards of the room keep working."));
const QCommandLineOption kLeavingName(QStringLiteral("name"), QStringLiteral("The current guest of ROOM who leaves."),
                                      QStringLiteral("NAME"));
const QCommandLineOption kCard(QStringLiteral("card"),
                               QStringLiteral("Check out the guest of the card lying on the encoder, and erase it."));
// This shares the name operator with kOperator but carries room-status help; only room-status
// lists it.
const QCommandLineOption kStatusOperator(QStringLiteral("operator"),
                                         QStringLiteral("The operator who sets the status; the rights of its role "
                                                        "apply."),
                                         QStringLiteral("CODE"));
const QCommandLineOption kMemo(QStringLiteral("memo"),
                               QStringLiteral("With OO: what is being repaired, the room's memo (at most 100 "
                                              "characters)."),
                               QStringLiteral("TEXT"));
const QCommandLineOption kYes(QStringLiteral("yes"),
                              QStringLiteral("Answer OK to the questions; without it they are answered Cancel."));

// One command: its name, the arguments that follow its options (as its usage
// line shows them, then each with what it is), what it does, its options, and
// the work, given the parsed command line. run returns the exit code, or
// nullopt when the arguments do not fit.
struct Command {
    QString name;
    // This text is appended to the command's usage line in showCommandHelp and quoted in the
    // "expects … after its options" error; empty means the command takes no arguments.
    QString arguments;
    // Each pair becomes a positional argument of the parser only for the help listing; the parser
    // does not check them, and the run functions do.
    QList<QPair<QString, QString>> argumentsHelp;
    QString description;
    // These are the only options the command's parser knows; any other makes parse fail, and
    // runCommand reports the parser's error with exit code 2.
    QList<QCommandLineOption> options;
    // A nullopt from run makes runCommand print the generic "takes no arguments" or "expects …
    // after its options" error.
    std::function<std::optional<int>(const QCommandLineParser &)> run;
};

std::optional<int> runInit(const QCommandLineParser &parser)
{
    if (!parser.positionalArguments().isEmpty())
        return std::nullopt;
    InitOptions options;
    options.sample = parser.isSet(kSample);
    options.force = parser.isSet(kForce);
    options.server = parser.isSet(kServer);
    // BuildFlag is set before LoadSettings, the same order RunJournal keeps, so that the settings
    // load with the chosen kind in place.
    BuildFlag = options.server ? BuildKind::Server : BuildKind::File;
    LoadSettings();
    return RunInit(options);
}

std::optional<int> runSettings(const QCommandLineParser &parser)
{
    if (!parser.positionalArguments().isEmpty())
        return std::nullopt;
    // The lines are printed even when LoadSettings reports failure; only the exit code, 1, tells
    // of it. LoadServerLogin runs in either case.
    const bool loaded = LoadSettings();
    LoadServerLogin();
    for (const QString &line : SettingsLines())
        std::printf("%s\n", qPrintable(line));
    return loaded ? 0 : 1;
}

std::optional<int> runTexts(const QCommandLineParser &parser)
{
    if (!parser.positionalArguments().isEmpty())
        return std::nullopt;
    return RunTexts();
}

std::optional<int> runRooms(const QCommandLineParser &parser)
{
    if (!parser.positionalArguments().isEmpty())
        return std::nullopt;
    return RunRooms(parser.isSet(kServer));
}

std::optional<int> runResetPassword(const QCommandLineParser &parser)
{
    // Exactly one positional argument is required: the operator code whose password is emptied.
    if (parser.positionalArguments().size() != 1)
        return std::nullopt;
    return RunResetPassword(parser.positionalArguments().first(), parser.isSet(kServer));
}

// This is declared ahead of its definition because readTime, readPrice and the run functions call
// it. The default argument must stay on this declaration only.
int usageError(const QString &message, const QString &command = QString());

// The time an option gives, "yyyy-MM-dd HH:mm", into *time when it is set;
// the usage error's exit status when it does not read as one.
std::optional<int> readTime(const QCommandLineParser &parser, const QCommandLineOption &option, const QString &command,
                            std::optional<QDateTime> *time)
{
    // Returns nullopt both when the option is not set and when its value reads; only a malformed
    // value returns usageError's 2, which callers pass straight on. An unset option leaves *time
    // as it was. The format needs date and minutes exactly: "10:30" alone, or a value with seconds
    // added, fails with, for example, "--out expects …".
    if (!parser.isSet(option))
        return std::nullopt;
    const QDateTime value = QDateTime::fromString(parser.value(option), QStringLiteral("yyyy-MM-dd HH:mm"));
    if (!value.isValid())
        return usageError(QStringLiteral("--%1 expects \"yyyy-MM-dd HH:mm\"").arg(option.names().first()), command);
    *time = value;
    return std::nullopt;
}

// The amount an option gives into *price when it is set; the usage error's
// exit status when it is no amount of at most four decimals, or negative.
std::optional<int> readPrice(const QCommandLineParser &parser, const QCommandLineOption &option, const QString &command,
                             std::optional<Currency> *price)
{
    if (!parser.isSet(option))
        return std::nullopt;
    *price = Currency::parse(parser.value(option));
    if (!*price || **price < Currency())
        return usageError(QStringLiteral("--price expects an amount with at most four decimals"), command);
    return std::nullopt;
}

std::optional<int> runCard(const QCommandLineParser &parser)
{
    const QStringList args = parser.positionalArguments();
    const QString card = QStringLiteral("card");
    // The order matters. card issue is dispatched first with the whole parser, so only it takes
    // the card issue options; its usage errors carry the card prefix through the lambda. erase
    // then admits only --operator and --yes among them, and read or decode with any of them exits
    // 2.
    if (args.size() == 2 && args.first() == QLatin1String("issue"))
        return RunCardIssue(parser, args.last(), [&card](const QString &message) { return usageError(message, card); });
    if (args == QStringList{QStringLiteral("erase")}) {
        // The option is looked up by the name "operator" rather than by a constant of this file,
        // because card's option list is kServer plus CardIssueOptions().
        const QString code = parser.value(QStringLiteral("operator"));
        if (code.isEmpty())
            return usageError(QStringLiteral("--operator CODE is required"), card);
        const bool yes = parser.isSet(QStringLiteral("yes"));
        // The list names the two options that erase accepts; any other card issue option given
        // with erase is refused.
        if (AnyCardIssueOption(parser, {QStringLiteral("operator"), QStringLiteral("yes")}))
            return usageError(QStringLiteral("card erase takes only --operator, --yes and --server"), card);
        return RunCardErase(code, yes, parser.isSet(kServer));
    }
    if (AnyCardIssueOption(parser))
        return usageError(QStringLiteral("only card issue and card erase take these options"), card);
    if (args == QStringList{QStringLiteral("read")})
        return RunCardRead(parser.isSet(kServer));
    // decode needs exactly "decode HEX"; the HEX text is not checked here but passed on to
    // RunCardDecode.
    if (args.size() == 2 && args.first() == QLatin1String("decode"))
        return RunCardDecode(args.last(), parser.isSet(kServer));
    return std::nullopt;
}

std::optional<int> runCheckIn(const QCommandLineParser &parser)
{
    if (parser.positionalArguments().size() != 1)
        return std::nullopt;
    const QString checkin = QStringLiteral("checkin");
    CheckInOptions options;
    options.room = parser.positionalArguments().first();
    options.operatorCode = parser.value(kOperator);
    // The operator is checked before the time and the price, so a missing operator is the error
    // reported first.
    if (options.operatorCode.isEmpty())
        return usageError(QStringLiteral("--operator CODE is required"), checkin);
    // The name is trimmed, so a blank --name counts as no name and openRoom takes the new-guest
    // path.
    options.name = parser.value(kName).trimmed();
    if (const std::optional<int> bad = readTime(parser, kOut, checkin, &options.out))
        return bad;
    if (const std::optional<int> bad = readPrice(parser, kPrice, checkin, &options.price))
        return bad;
    // Cover is three-way. Both options exit 2; --cover alone gives true and --no-cover alone
    // false; with neither, cover stays empty and openRoom uses the room's default.
    if (parser.isSet(kCover) && parser.isSet(kNoCover))
        return usageError(QStringLiteral("--cover and --no-cover exclude each other"), checkin);
    if (parser.isSet(kCover) || parser.isSet(kNoCover))
        options.cover = parser.isSet(kCover);
    options.yes = parser.isSet(kYes);
    options.server = parser.isSet(kServer);
    return RunCheckIn(options);
}

std::optional<int> runCheckOut(const QCommandLineParser &parser)
{
    const QString checkout = QStringLiteral("checkout");
    CheckOutOptions options;
    options.withCard = parser.isSet(kCard);
    // With --card no positional argument is allowed, otherwise exactly one (ROOM). For example,
    // "checkout --card 1-101" returns nullopt and gets "expects ROOM | --card after its options".
    if (parser.positionalArguments().size() != (options.withCard ? 0 : 1))
        return std::nullopt;
    options.operatorCode = parser.value(kOperator);
    if (options.operatorCode.isEmpty())
        return usageError(QStringLiteral("--operator CODE is required"), checkout);
    // Since --yes is refused with --card, options.yes, set below from kYes, is always false on the
    // card path.
    if (options.withCard && (parser.isSet(kLeavingName) || parser.isSet(kYes)))
        return usageError(QStringLiteral("--card takes neither --name nor --yes"), checkout);
    if (!options.withCard) {
        options.room = parser.positionalArguments().first();
        options.name = parser.value(kLeavingName).trimmed();
        // Unlike checkin, a blank name is refused here, because the leaving guest must be chosen
        // from the room's list.
        if (options.name.isEmpty())
            return usageError(QStringLiteral("--name NAME is required"), checkout);
    }
    options.yes = parser.isSet(kYes);
    options.server = parser.isSet(kServer);
    return RunCheckOut(options);
}

// The help speaks only of checkin because runReservation refuses --name for make and cancel, which
// take the holder as their argument.
const QCommandLineOption kHolderName(QStringLiteral("name"), QStringLiteral("checkin: the holder of the reservation."),
                                     QStringLiteral("NAME"));
const QCommandLineOption kRooms(QStringLiteral("rooms"), QStringLiteral("Rooms separated by commas, as 1-101,1-102."),
                                QStringLiteral("ROOMS"));
const QCommandLineOption kIn(QStringLiteral("in"), QStringLiteral("make: the reserved check-in, \"yyyy-MM-dd HH:mm\"."),
                             QStringLiteral("T"));
const QCommandLineOption kReservedOut(QStringLiteral("out"),
                                      QStringLiteral("make: the reserved check-out, \"yyyy-MM-dd HH:mm\"."),
                                      QStringLiteral("T"));
const QCommandLineOption kCNo(QStringLiteral("cno"), QStringLiteral("make: the holder's credential number."),
                              QStringLiteral("TEXT"));
const QCommandLineOption kReservedPrice(QStringLiteral("price"),
                                        QStringLiteral("make: else the nights at the first room's price; checkin: "
                                                       "else the reserved price."),
                                        QStringLiteral("AMOUNT"));

std::optional<int> runGroup(const QCommandLineParser &parser)
{
    const QStringList args = parser.positionalArguments();
    // Only "group checkout NAME" fits; the leader's name is taken verbatim, without trimming.
    if (args.size() != 2 || args.first() != QLatin1String("checkout"))
        return std::nullopt;
    const QString group = QStringLiteral("group");
    GroupOptions options;
    options.name = args.last();
    options.operatorCode = parser.value(kOperator);
    if (options.operatorCode.isEmpty())
        return usageError(QStringLiteral("--operator CODE is required"), group);
    options.yes = parser.isSet(kYes);
    options.server = parser.isSet(kServer);
    return RunGroupCheckOut(options);
}

std::optional<int> runReservation(const QCommandLineParser &parser)
{
    const QStringList args = parser.positionalArguments();
    const QString action = args.value(0);
    // args.value(0) is empty when there are no arguments, so this test is well defined for any
    // count.
    if (args.size() != 2 || !QStringList{"make", "cancel", "checkin"}.contains(action))
        return std::nullopt;
    const QString reservation = QStringLiteral("reservation");
    GroupOptions options;
    options.operatorCode = parser.value(kOperator);
    if (options.operatorCode.isEmpty())
        return usageError(QStringLiteral("--operator CODE is required"), reservation);
    const bool make = action == QLatin1String("make");
    const bool checkin = action == QLatin1String("checkin");
    // These checks run in order, each exiting 2: only make takes --in, --out and --cno; checkin
    // refuses --rooms; --name is required for checkin and refused otherwise; cancel refuses
    // --price.
    if (!make && (parser.isSet(kIn) || parser.isSet(kReservedOut) || parser.isSet(kCNo)))
        return usageError(QStringLiteral("only make takes --in, --out and --cno"), reservation);
    if (checkin && parser.isSet(kRooms))
        return usageError(QStringLiteral("checkin takes no --rooms"), reservation);
    // The inequality is true both for checkin without --name and for --name with make or cancel;
    // the message is chosen by which of the two it is.
    if (checkin != parser.isSet(kHolderName))
        return usageError(checkin ? QStringLiteral("--name NAME is required") : QStringLiteral("only checkin takes --name"),
                          reservation);
    if (parser.isSet(kReservedPrice) && action == QLatin1String("cancel"))
        return usageError(QStringLiteral("cancel takes no --price"), reservation);
    // For checkin the argument is the room and the holder comes from --name; for make and cancel
    // the argument is the holder.
    if (checkin) {
        options.room = args.last();
        options.name = parser.value(kHolderName);
    } else {
        options.name = args.last();
    }
    // Empty parts are skipped and each room is trimmed: "1-101, 1-102," gives 1-101 and 1-102.
    // Without --rooms the list is empty, which cancel takes to mean all of the holder's rooms.
    options.rooms = parser.value(kRooms).split(u',', Qt::SkipEmptyParts);
    for (QString &room : options.rooms)
        room = room.trimmed();
    if (make) {
        if (options.rooms.isEmpty())
            return usageError(QStringLiteral("--rooms ROOMS is required"), reservation);
        if (const std::optional<int> bad = readTime(parser, kIn, reservation, &options.in))
            return bad;
        if (const std::optional<int> bad = readTime(parser, kReservedOut, reservation, &options.out))
            return bad;
        // Each time is format-checked as it is read, so a malformed --in or --out reports its
        // format first; this test then needs both present.
        if (!options.in || !options.out)
            return usageError(QStringLiteral("--in T and --out T are required"), reservation);
        options.cNo = parser.value(kCNo);
    }
    // Price is read for make and checkin only, since cancel with --price was refused above.
    if (const std::optional<int> bad = readPrice(parser, kReservedPrice, reservation, &options.price))
        return bad;
    options.yes = parser.isSet(kYes);
    options.server = parser.isSet(kServer);
    if (make)
        return RunReservationMake(options);
    return checkin ? RunReservationCheckIn(options) : RunReservationCancel(options);
}

std::optional<int> runRoomStatus(const QCommandLineParser &parser)
{
    const QStringList args = parser.positionalArguments();
    if (args.size() != 2)
        return std::nullopt;
    const QString command = QStringLiteral("room-status");
    RoomStatusOptions options;
    options.room = args[0];
    // SettableStatus maps the text to a status; an unknown text is refused, with the text echoed
    // in the message.
    const std::optional<RoomStatus> status = SettableStatus(args[1]);
    if (!status)
        return usageError(QStringLiteral("STATUS is one of VC, OH, TO, VD, OO, OC_WalkIn, OC_Team, not '%1'")
                              .arg(args[1]),
                          command);
    options.status = *status;
    options.operatorCode = parser.value(kStatusOperator);
    if (options.operatorCode.isEmpty())
        return usageError(QStringLiteral("--operator CODE is required"), command);
    // --memo with any status but OO exits 2; an unset memo leaves an empty string in options.memo.
    if (parser.isSet(kMemo) && options.status != RoomStatus::OO)
        return usageError(QStringLiteral("--memo is only for OO"), command);
    options.memo = parser.value(kMemo);
    options.yes = parser.isSet(kYes);
    options.server = parser.isSet(kServer);
    return RunRoomStatus(options);
}

std::optional<int> runGuests(const QCommandLineParser &parser)
{
    if (!parser.positionalArguments().isEmpty())
        return std::nullopt;
    return RunGuests(parser.isSet(kServer));
}

const QCommandLineOption kCheckInFrom(QStringLiteral("checkin-from"),
                                     QStringLiteral("Issued (cards) or came (guests) at or after T."), QStringLiteral("T"));
const QCommandLineOption kCheckInTo(QStringLiteral("checkin-to"),
                                   QStringLiteral("Issued (cards) or came (guests) at or before T."), QStringLiteral("T"));
const QCommandLineOption kCheckOutFrom(QStringLiteral("checkout-from"),
                                      QStringLiteral("Ending (cards) or leaving (guests) at or after T."),
                                      QStringLiteral("T"));
const QCommandLineOption kCheckOutTo(QStringLiteral("checkout-to"),
                                    QStringLiteral("Ending (cards) or leaving (guests) at or before T."),
                                    QStringLiteral("T"));
const QCommandLineOption kReportRoom(QStringLiteral("room"), QStringLiteral("Rooms whose name contains TEXT."),
                                     QStringLiteral("TEXT"));
const QCommandLineOption kReportType(QStringLiteral("type"),
                                     QStringLiteral("A card kind (cards) or stay flag (guests) as the list shows it."),
                                     QStringLiteral("TEXT"));
const QCommandLineOption kReportOperator(QStringLiteral("operator"), QStringLiteral("Cards issued by CODE."),
                                         QStringLiteral("CODE"));
const QCommandLineOption kReportName(QStringLiteral("name"), QStringLiteral("Guests whose name contains TEXT."),
                                     QStringLiteral("TEXT"));
const QCommandLineOption kReportOrder(QStringLiteral("order"),
                                      QStringLiteral("An entry of the order list (guests: room, check-in or check-out)."),
                                      QStringLiteral("TEXT"));
const QCommandLineOption kExport(QStringLiteral("export"), QStringLiteral("Append the report to its workbook."));

std::optional<int> runReport(const QCommandLineParser &parser)
{
    if (parser.positionalArguments().size() != 1)
        return std::nullopt;
    const QString report = QStringLiteral("report");
    ReportCommandOptions options;
    // The kind is passed on as given; this function does not check it against cards, guests or
    // opens.
    options.kind = parser.positionalArguments().first();
    // This table binds each time option to its field by reference so that one loop reads all four;
    // the first malformed value stops with its error.
    const struct {
        const QCommandLineOption &option;
        std::optional<QDateTime> &value;
    } times[] = {{kCheckInFrom, options.checkInFrom},
                 {kCheckInTo, options.checkInTo},
                 {kCheckOutFrom, options.checkOutFrom},
                 {kCheckOutTo, options.checkOutTo}};
    for (const auto &time : times) {
        if (const std::optional<int> bad = readTime(parser, time.option, report, &time.value))
            return bad;
    }
    const struct {
        const QCommandLineOption &option;
        std::optional<QString> &value;
    } texts[] = {{kReportRoom, options.room},
                 {kReportType, options.type},
                 {kReportOperator, options.gongHao},
                 {kReportName, options.name},
                 {kReportOrder, options.order}};
    // A text filter is set only when its option is given, so an absent option stays nullopt,
    // distinct from an empty TEXT. --operator fills options.gongHao.
    for (const auto &text : texts) {
        if (parser.isSet(text.option))
            text.value = parser.value(text.option);
    }
    options.exportReport = parser.isSet(kExport);
    options.server = parser.isSet(kServer);
    return RunReport(options);
}

const QCommandLineOption kJournalFrom(QStringLiteral("from"), QStringLiteral("Rows at or after T."), QStringLiteral("T"));
const QCommandLineOption kJournalTo(QStringLiteral("to"), QStringLiteral("Rows at or before T."), QStringLiteral("T"));
const QCommandLineOption kJournalOperator(QStringLiteral("operator"), QStringLiteral("Rows of operator CODE."),
                                          QStringLiteral("CODE"));
const QCommandLineOption kJournalAction(QStringLiteral("action"), QStringLiteral("Rows of action A, as CheckIn."),
                                        QStringLiteral("A"));

std::optional<int> runJournal(const QCommandLineParser &parser)
{
    const QStringList args = parser.positionalArguments();
    const QString journal = QStringLiteral("journal");
    // verify refuses every filter option and accepts only --server; "journal verify" with any
    // further argument falls through to the nullopt below.
    if (args == QStringList{QStringLiteral("verify")}) {
        for (const QCommandLineOption &option : {kJournalFrom, kJournalTo, kJournalOperator, kReportRoom, kJournalAction}) {
            if (parser.isSet(option))
                return usageError(QStringLiteral("journal verify takes only --server"), journal);
        }
        return RunJournalVerify(parser.isSet(kServer));
    }
    if (!args.isEmpty())
        return std::nullopt;
    JournalFilter filter;
    if (const std::optional<int> bad = readTime(parser, kJournalFrom, journal, &filter.from))
        return bad;
    // --to 10:30 reads as 10:30:00, and the step below makes it 10:30:59, so rows written within
    // that minute are kept; --from stays at the first second of its minute.
    if (const std::optional<int> bad = readTime(parser, kJournalTo, journal, &filter.to))
        return bad;
    // Rows keep their seconds: --to names a whole minute.
    if (filter.to)
        filter.to = filter.to->addSecs(59);
    const struct {
        const QCommandLineOption &option;
        std::optional<QString> &value;
    } texts[] = {{kJournalOperator, filter.Operator}, {kReportRoom, filter.room}, {kJournalAction, filter.action}};
    // As in runReport, the operator, room and action filters are set only when given.
    for (const auto &text : texts) {
        if (parser.isSet(text.option))
            text.value = parser.value(text.option);
    }
    return RunJournal(filter, parser.isSet(kServer));
}

std::optional<int> runUpload(const QCommandLineParser &parser)
{
    if (!parser.positionalArguments().isEmpty())
        return std::nullopt;
    // The --yes and --server flags are passed straight on to RunUpload.
    return RunUpload(parser.isSet(kYes), parser.isSet(kServer));
}

const QList<Command> &commands()
{
    // The static table is built once, on the first call; findCommand returns pointers into it,
    // which stay valid for the rest of the program. card's options are kServer followed by
    // CardIssueOptions().
    static const QList<Command> all = {
        {QStringLiteral("init"), QString(), {},
         QStringLiteral("Make the delivered database: Zumerak.MDB in the current folder, or with --server the "
                        "catalogue Zumerak. An existing database is kept unless --force."),
         {kSample, kForce, kServer}, runInit},
        {QStringLiteral("settings"), QString(), {},
         QStringLiteral("Print every setting as the program loads it, one SECTION.Key=value line each."), {},
         runSettings},
        {QStringLiteral("rooms"), QString(), {},
         QStringLiteral("Print the rooms as the program loads them: BldRoomNo, LockNo, Status, CardCount and Dai, "
                        "separated by tabs."),
         {kServer}, runRooms},
        {QStringLiteral("reset-password"), QStringLiteral("CODE"), {{QStringLiteral("CODE"), QStringLiteral("The operator's code.")}},
         QStringLiteral("Empty the password of operator CODE; the operator sets a new one at the next logon."),
         {kServer}, runResetPassword},
        {QStringLiteral("card"), QStringLiteral("read | decode HEX | issue KIND | erase"),
         {{QStringLiteral("read"), QStringLiteral("Read the card on the encoder.")},
          {QStringLiteral("decode HEX"), QStringLiteral("Decode the read buffer HEX.")},
          {QStringLiteral("issue KIND"),
           QStringLiteral("Issue a card of KIND: floor, building, master, emergency, group, record, black-name, "
                          "check-out, system, room-number, clock or group-number.")},
          {QStringLiteral("erase"), QStringLiteral("Erase the card on the encoder as operator --operator; only with "
                                                   "--yes, which answers the question OK.")}},
         QStringLiteral("Read the card on the encoder, or decode a read buffer without a device, and print its "
                        "fields as field=value lines; issue a staff or lock configuration card on the card "
                        "lying on the encoder with the screens' defaults, printing CardID=<id> (boxes on stderr); "
                        "or erase the card on the encoder."),
         QList<QCommandLineOption>{kServer} + CardIssueOptions(), runCard},
        {QStringLiteral("checkin"), QStringLiteral("ROOM"), {{QStringLiteral("ROOM"), QStringLiteral("The room, as 1-101.")}},
         QStringLiteral("Check a guest in at ROOM and issue the guest card on the card lying on the encoder, with the "
                        "front desk's defaults. Prints CardID=<id>; the boxes go to stderr."),
         {kOperator, kName, kOut, kPrice, kCover, kNoCover, kYes, kServer}, runCheckIn},
        {QStringLiteral("checkout"), QStringLiteral("ROOM | --card"),
         {{QStringLiteral("ROOM"), QStringLiteral("The room, as 1-101, that the guest --name leaves without card.")}},
         QStringLiteral("Check a guest out: without card the current guest NAME of ROOM (asked, answered Yes only "
                        "with --yes), or with --card the guest of the card lying on the encoder, whose card is "
                        "read again and erased; a card whose register row was never completed is erased without "
                        "closing any stay. The boxes go to stderr."),
         {kOperator, kLeavingName, kCard, kYes, kServer}, runCheckOut},
        {QStringLiteral("group"), QStringLiteral("checkout NAME"),
         {{QStringLiteral("checkout NAME"), QStringLiteral("Check the group of leader NAME out.")}},
         QStringLiteral("Check a group out of all its rooms, as the group view's Group Check-Out does (asked, "
                        "answered OK only with --yes). NAME must be a current leader. The boxes go to stderr."),
         {kOperator, kYes, kServer}, runGroup},
        {QStringLiteral("reservation"), QStringLiteral("make NAME | cancel NAME | checkin ROOM"),
         {{QStringLiteral("make NAME"), QStringLiteral("Reserve --rooms for holder NAME from --in to --out.")},
          {QStringLiteral("cancel NAME"), QStringLiteral("Cancel the reservation of holder NAME.")},
          {QStringLiteral("checkin ROOM"), QStringLiteral("Check the reservation of holder --name in at ROOM.")}},
         QStringLiteral("Make, cancel or check in a reservation as the front desk does: a reservation only of rooms "
                        "free for the whole period; a cancel of the holder's rooms, asked and answered OK only with "
                        "--yes; a check-in that issues the guest card on the card lying on the encoder at the "
                        "reserved price and departure, asking first when the reservation begins on a later day. "
                        "checkin prints CardID=<id>; the boxes go to stderr."),
         {kOperator, kHolderName, kRooms, kIn, kReservedOut, kCNo, kReservedPrice, kYes, kServer}, runReservation},
        {QStringLiteral("room-status"), QStringLiteral("ROOM STATUS"),
         {{QStringLiteral("ROOM"), QStringLiteral("The room, as 1-101.")},
          {QStringLiteral("STATUS"), QStringLiteral("VC, OH, TO, VD, OO, OC_WalkIn or OC_Team.")}},
         QStringLiteral("Set the status of ROOM as the front desk's status setting does. VC also empties the room's "
                        "cards, memo and planned check-out; its guests stay. Prints Status=<text>; the boxes go to "
                        "stderr."),
         {kStatusOperator, kMemo, kYes, kServer}, runRoomStatus},
        {QStringLiteral("guests"), QString(), {},
         QStringLiteral("Print the current guests of every room: BldRoomNo, Name, Flag, CardID, ComeTime and GoTime, "
                        "separated by tabs, ordered by room and stay."),
         {kServer}, runGuests},
        {QStringLiteral("report"), QStringLiteral("cards|guests|opens"),
         {{QStringLiteral("cards|guests|opens"), QStringLiteral("The report of cards issued, guest stays or door openings.")}},
         QStringLiteral("Print a report as the reports screen builds it, with the screen's default filters unless "
                        "options give others: the header row first, one line per row, cells separated by tabs, the "
                        "mark column first. With --export append it to its workbook in Reports/ instead."),
         {kCheckInFrom, kCheckInTo, kCheckOutFrom, kCheckOutTo, kReportRoom, kReportType, kReportOperator, kReportName,
          kReportOrder, kExport, kServer},
         runReport},
        {QStringLiteral("upload"), QString(), {},
         QStringLiteral("Replace the door openings with the records of the record collector on the encoder port; the "
                        "two questions are answered OK only with --yes."),
         {kYes, kServer}, runUpload},
        {QStringLiteral("journal"), QStringLiteral("[verify]"),
         {{QStringLiteral("verify"), QStringLiteral("Check the chain instead of printing the rows.")}},
         QStringLiteral("Print the operator journal's rows the options take: ID, OpTime, Operator, Workstation, "
                        "Program, Action, Room, CardID, Detail and Hash, separated by tabs, a header line first. "
                        "With verify, recompute the chain of hashes: print the row count and exit 0 when every row "
                        "holds, else name the first row changed, inserted or removed and exit 1."),
         {kJournalFrom, kJournalTo, kJournalOperator, kReportRoom, kJournalAction, kServer}, runJournal},
        {QStringLiteral("texts"), QString(), {},
         QStringLiteral("Write Interface.en.txt in the current folder: every section and key of Interface.txt that "
                        "the program reads, each with its English default, in UTF-8 with [FONT] CharSet=1. A "
                        "translation starts from it; copied to Interface.txt it gives the English texts."),
         {}, runTexts},
    };
    return all;
}

const Command *findCommand(const QString &name)
{
    // A linear search with an exact, case-sensitive comparison: "Checkin" is an unknown command,
    // and with duplicate names the first entry wins.
    for (const Command &command : commands()) {
        if (command.name == name)
            return &command;
    }
    return nullptr;
}

// A command line that does not fit: what is wrong and where to look, exit 2.
int usageError(const QString &message, const QString &command)
{
    // With command "checkin" this prints "zumerak-admin checkin: --operator CODE is required" and
    // then "Try 'zumerak-admin checkin --help'."; without a command the prefix is only
    // zumerak-admin.
    const QString prefix = QStringLiteral("zumerak-admin") + (command.isEmpty() ? QString() : u' ' + command);
    std::fprintf(stderr, "%s: %s\n", qPrintable(prefix), qPrintable(message));
    std::fprintf(stderr, "Try '%s --help'.\n", qPrintable(prefix));
    // Exit code 2 keeps usage errors apart from the 1 that failed operations return.
    return 2;
}

// -h and --help; Qt's own adds --help-all, which would show Qt's options that
// this tool does not take.
QCommandLineOption addHelpOption(QCommandLineParser &parser)
{
    // Both -h and --help are accepted; the returned option lets callers test isSet on it.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Show this help."));
    parser.addOption(help);
    return help;
}

int showVersion()
{
    // The version is the one main sets from ZUMERAK_VERSION.
    std::printf("zumerak-admin %s\n", qPrintable(QCoreApplication::applicationVersion()));
    return 0;
}

// Qt's help text with our own usage line in place of its first line.
int showCommandHelp(const Command &command, const QCommandLineParser &parser)
{
    QString help = parser.helpText();
    // Qt's first line is its own usage line. Removing up to but not including the first newline
    // keeps that newline, which then ends our usage line, printed without one.
    help.remove(0, help.indexOf(u'\n'));
    // For checkin this gives "usage: zumerak-admin checkin [options] ROOM".
    QString usage = QStringLiteral("usage: zumerak-admin ") + command.name + QStringLiteral(" [options]");
    if (!command.arguments.isEmpty())
        usage += u' ' + command.arguments;
    std::printf("%s%s", qPrintable(usage), qPrintable(help));
    return 0;
}

int runCommand(const Command &command, const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(command.description);
    const QCommandLineOption help = addHelpOption(parser);
    const QCommandLineOption version = parser.addVersionOption();
    parser.addOptions(command.options);
    for (const auto &[argument, help] : command.argumentsHelp)
        parser.addPositionalArgument(argument, help);
    // parse takes the first element as the program name, so applicationName is put in front of the
    // arguments that followed the command word.
    if (!parser.parse(QStringList{QCoreApplication::applicationName()} + arguments))
        return usageError(parser.errorText(), command.name);
    // Help is tested before version and before run, so "checkin --help" shows help even though
    // ROOM and --operator are missing.
    if (parser.isSet(help))
        return showCommandHelp(command, parser);
    if (parser.isSet(version))
        return showVersion();
    if (const std::optional<int> status = command.run(parser))
        return *status;
    // The run function found the arguments unfitting, for example "zumerak-admin rooms: takes no
    // arguments" or "zumerak-admin checkin: expects ROOM after its options".
    return usageError(command.arguments.isEmpty()
                          ? QStringLiteral("takes no arguments")
                          : QStringLiteral("expects %1 after its options").arg(command.arguments),
                      command.name);
}

} // namespace

int main(int argc, char *argv[])
{
    // The application object must exist before arguments() and the name and version are read.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zumerak-admin"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ZUMERAK_VERSION));
    // port is a local of main, so the address given to SetOperatorPort stays valid for the whole
    // command run.
    ConsolePort port(ConsolePort::Answers::FromTerminal);
    SetOperatorPort(&port);
    // The name "admin" is the program given to the journal.
    SetJournalProgram(QStringLiteral("admin"));

    // The command comes first; everything after it is the command's own.
    QCommandLineParser parser;
    const QCommandLineOption help = addHelpOption(parser);
    const QCommandLineOption version = parser.addVersionOption();
    // Everything from the command word on is kept positional. "checkin 1-101 --operator 7 --yes"
    // yields checkin, 1-101, --operator, 7, --yes, so this parser, which knows only help and
    // version, never rejects a command's options. An option before the command word, as in
    // "--server checkin", is parsed here and fails as unknown.
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    parser.addPositionalArgument(QStringLiteral("command"), QString());
    if (!parser.parse(QCoreApplication::arguments()))
        return usageError(parser.errorText());
    // Version is tested before help, so "--help --version" prints the version.
    if (parser.isSet(version))
        return showVersion();
    if (parser.isSet(help)) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    QStringList arguments = parser.positionalArguments();
    // No command prints the usage to stderr with exit 2, unlike --help, which prints it to stdout
    // with exit 0.
    if (arguments.isEmpty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    // takeFirst removes the command word, so runCommand receives only the command's own arguments.
    const QString name = arguments.takeFirst();
    const Command *command = findCommand(name);
    if (!command)
        return usageError(QStringLiteral("unknown command '%1'").arg(name));
    return runCommand(*command, arguments);
}
