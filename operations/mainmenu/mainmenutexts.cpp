/*
 * Reads the main menu's captions and hints from the MAIN section, and assembles the F1 help note
 * from the numbered HELP texts.
 */
#include "operations/mainmenu/mainmenutexts.h"

#include "core/texts.h"

namespace {

// The number of SoundMsg keys read, SoundMsg1 through SoundMsg13.
constexpr int kHelpTextCount = 13;

} // namespace

MainMenuTexts ReadMainMenuTexts()
{
    // Each key is looked up in MAIN with the English text as its fallback.
    const InterfaceTexts main = InterfaceTexts::section("MAIN");
    MainMenuTexts t;
    t.Title = main("Title", "Zumerak Management System");
    t.Version = main("Version", "Version");
    t.Operator = main("Operator", "Operator");
    t.Screen = main("Screen", "The recommended screen resolution is 1024 x 768 pixels.");
    t.Receiption = main("Receiption", "Receiption");
    t.Receiption_Hint = main("Receiption_Hint", "Guest Management");
    t.RoomsDefination = main("RoomsDefination", "Building Management");
    t.RoomsDefination_Hint = main("RoomsDefination_Hint", "Manage building and guestroom information");
    t.LocksConfiguration = main("LocksConfiguration", "Door Lock Configuration");
    t.LocksConfiguration_Hint = main("LocksConfiguration_Hint", "Set up door lock system");
    t.KeysForStaff = main("KeysForStaff", "Card Key for Staffs");
    t.KeysForStaff_Hint = main("KeysForStaff_Hint", "Issue cards for staff");
    t.SystemMaintenance = main("SystemMaintenance", "System Parameter Management");
    t.SystemMaintenance_Hint = main("SystemMaintenance_Hint", "Set default check-out time/Create User Name, and etc.");
    t.Reports = main("Reports", "Report");
    t.Reports_Hint = main("Reports_Hint", "Report & Record");
    t.Exit = main("Exit", "Exit");
    t.Exit_Hint = main("Exit_Hint", "Return to Logon");
    t.About_Hint = main("About_Hint", "About...");
    return t;
}

QString ReadHelpNote()
{
    const InterfaceTexts help = InterfaceTexts::section("HELP");
    QString note;
    // The first text is preceded by one newline and each later one by two, so a blank line sits
    // between texts. A missing key still adds its separator. Example with three texts A, B and C:
    // "\nA\n\nB\n\nC".
    for (int i = 1; i <= kHelpTextCount; ++i) {
        note += i == 1 ? QStringLiteral("\n") : QStringLiteral("\n\n");
        note += help.text(QStringLiteral("SoundMsg%1").arg(i), QString());
    }
    return note;
}
