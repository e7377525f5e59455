#pragma once

#include <QString>

// Where the console's start-up time goes. Each phase is marked when it ends,
// timed from the previous mark (the first from the program's start); the
// start-up benchmark asks the program for them with --start-times.
void MarkStartPhase(const char *phase);

// One line per marked phase, in order: its name, a tab and its milliseconds.
QString StartPhasesText();
