#pragma once

#include <QString>

// The main menu's captions and hints, read when the menu is created.
struct MainMenuTexts {
    QString Title;
    QString Version;
    QString Operator;
    QString Screen;
    QString Receiption;
    QString Receiption_Hint;
    QString RoomsDefination;
    QString RoomsDefination_Hint;
    QString LocksConfiguration;
    QString LocksConfiguration_Hint;
    QString KeysForStaff;
    QString KeysForStaff_Hint;
    QString SystemMaintenance;
    QString SystemMaintenance_Hint;
    QString Reports;
    QString Reports_Hint;
    QString Exit;
    QString Exit_Hint;
    QString About_Hint;
};
MainMenuTexts ReadMainMenuTexts();

// The note F1 shows in the main menu: the HELP texts SoundMsg1 to SoundMsg13,
// read afresh each time so that a hotel can change them while the console
// runs; a missing key is an empty text.
QString ReadHelpNote();
