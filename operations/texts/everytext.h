#pragma once

#include "core/textsrecording.h"

#include <QByteArray>
#include <QList>

// Every section and key of Interface.txt that the program reads, with its
// English default, found by running every texts reader under a recording:
// the shared texts first, then the screens' own in the order of the menu.
// A texts reader that is not called here leaves its keys out of the
// translators' template; the layout test runs every screen and finds it.
QList<InterfaceTextEntry> EveryInterfaceText();

// The character-set number that makes the program read a texts file as UTF-8.
inline constexpr int kUtf8CharSet = 1;

// A complete Interface.txt, in UTF-8, giving every entry its def: [FONT]
// CharSet first, naming the file's code page, then each section with its keys
// in the order given. A text with blanks at either end, or in quotes, is put in
// quotes so that it reads back as it is.
QByteArray InterfaceFileText(const QList<InterfaceTextEntry> &entries);
