#pragma once

#include <QList>

class QTableView;

// Sizes every column of a grid to its header text and to the cells it shows,
// in the grid's own font, so a larger [FONT] or a longer translated header
// widens the columns with it; a column never gets narrower than its designed
// width (designWidths, one per column from the first), nor wider than a share of the screen: a longer cell shows cut with
// "..." and shows whole as its tooltip. The header texts are drawn in the
// header's font under every skin. Called once the screen's texts and fonts
// are on the grid and again after each fill.
void FitColumnsToContents(QTableView *grid, const QList<int> &designWidths);
