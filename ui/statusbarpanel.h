#pragma once

class QLabel;
class QStatusBar;

// A panel of a screen's status bar, at least minimumWidth wide, taking a
// share stretch of the room left: framed, so that the texts of neighbouring
// panels do not run into each other, and cut with "..." where the bar is too
// narrow for them.
QLabel *AddStatusBarPanel(QStatusBar *bar, int minimumWidth, int stretch = 0);
