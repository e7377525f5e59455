#pragma once

class QWidget;

// Puts the [FONT] settings on the text controls of a screen: face, size and
// then pixel height when a face is configured, and the character set always.
// The program's font follows the same settings, for the boxes, pop-up menus
// and tooltips the screen opens. Called last when a screen is created.
void ApplyFontSettings(QWidget *screen);
