#include "app/startheap.h"
#include "core/consoleport.h"
#include "core/settings.h"
#include "core/startphases.h"
#include "operations/frontdesk/pendingcards.h"
#include "screens/logon/logon.h"
#include "screens/mainmenu/mainmenu.h"
#include "screens/lockconfig/lockconfiguration.h"
#include "screens/mainmenu/workscreens.h"
#include "screens/maintenance/systemmaintenance.h"
#include "screens/receiption/receiption.h"
#include "screens/reports/reports.h"
#include "screens/rooms/roomsdefination.h"
#include "screens/staffcards/keysforstaff.h"
#include "store/database.h"
#include "ui/qtoperatorport.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

#ifndef ZUMERAK_BUILD_FLAG
#error "ZUMERAK_BUILD_FLAG selects the build: 0 file database, 1 database server"
#endif

namespace {

const char kUsage[] =
#if ZUMERAK_BUILD_FLAG
    "usage: zumerak-sql [--start-check]\n"
    "The Zumerak hotel console, on the database server that System.ini names.\n"
#else
    "usage: zumerak [--start-check]\n"
    "The Zumerak hotel console, on the database Zumerak.MDB of the working folder.\n"
#endif
    "Start it in the working folder: System.ini, Interface.txt, Help.txt and Skins/ are\n"
    "read from the folder the program is started in.\n"
    "  --start-check   start as usual, show the logon window once and end; the exit\n"
    "                  status is 1 when an error box was shown, and the boxes go to\n"
    "                  the standard error stream\n"
    "  --help          print this text\n"
    "  --version       print the version\n";

// --help and --version are answered before any window, so that they work
// without a display.
std::optional<int> answerInformationOption(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("%s %s\n", ZUMERAK_BUILD_FLAG ? "zumerak-sql" : "zumerak", ZUMERAK_VERSION);
            return 0;
        }
    }
    return std::nullopt;
}

// The work screens this program is built with; the menu opens only these.
void registerWorkScreens()
{
    RegisterWorkScreen(WorkArea::Receiption, [](QWidget *parent) { return new TfrmReceiption(parent); });
    RegisterWorkScreen(WorkArea::RoomsDefination, [](QWidget *parent) { return new TfrmRoomsDefination(parent); });
    RegisterWorkScreen(WorkArea::KeysForStaff, [](QWidget *parent) { return new TfrmKeysForStaff(parent); });
    RegisterWorkScreen(WorkArea::LocksConfiguration,
                       [](QWidget *parent) { return new TfrmLockConfiguration(parent); });
    RegisterWorkScreen(WorkArea::SystemMaintenance,
                       [](QWidget *parent) { return new TfrmSystemMaintenance(parent); });
    RegisterWorkScreen(WorkArea::Reports, [](QWidget *parent) { return new TfrmReports(parent); });
}

} // namespace

int main(int argc, char *argv[])
{
    if (const std::optional<int> answered = answerInformationOption(argc, argv))
        return *answered;
    PrepareStartHeap();
    BuildFlag = static_cast<BuildKind>(ZUMERAK_BUILD_FLAG);
    // The application object comes first so that a settings failure can be shown in a box.
    QApplication app(argc, argv);
    MarkStartPhase("application");
    // The program ends when the logon screen closes, and only then: the menu
    // and the work screens come and go while the logon screen is hidden.
    QApplication::setQuitOnLastWindowClosed(false);
    // Installers check that the console starts on a machine with this option:
    // it starts as usual, paints the logon window once and ends, non-zero when
    // an error box was shown. Nobody is there to answer, so the boxes go to
    // the standard error stream and take their preselected answers. With
    // --start-times as well it then prints where the start-up time went.
    const QStringList arguments = QApplication::arguments();
    const bool startCheck = arguments.contains(QStringLiteral("--start-check"));
    const bool startTimes = startCheck && arguments.contains(QStringLiteral("--start-times"));
    QtOperatorPort windowPort;
    ConsolePort consolePort;
    SetOperatorPort(startCheck ? static_cast<OperatorPort *>(&consolePort) : &windowPort);
    const auto checked = [&consolePort](int status) { return consolePort.errorShown() ? 1 : status; };

    LoadSettings();
    QApplication::setApplicationName(QStringLiteral("Zumerak Management"));
    MarkStartPhase("settings");

    registerWorkScreens();
    TfrmLogon logon;
    std::unique_ptr<TfrmMain> mainMenu;
    logon.setMainMenuMaker([&logon, &mainMenu] {
        mainMenu = std::make_unique<TfrmMain>(&logon);
        return mainMenu.get();
    });
    MarkStartPhase("screens made");
    TData1 data;
    MarkStartPhase("database open");
    if (data.terminateRequested())
        return checked(0);
    if (Db().isOpen())
        ShowPendingCards();
    MarkStartPhase("pending cards");
    logon.show();
    MarkStartPhase("logon shown");
    if (startCheck) {
        QTimer::singleShot(0, &app, [&logon, startTimes] {
            logon.repaint();
            MarkStartPhase("logon painted");
            if (startTimes)
                std::fputs(qPrintable(StartPhasesText()), stderr);
            QApplication::exit(0);
        });
    }
    return checked(app.exec());
}
