#include "ui/gridcolumns.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QStyle>
#include <QTableView>
#include <QToolTip>

#include <algorithm>

namespace {

// The widest a column grows for its cells, in average characters: a name of
// a hundred characters would push the other columns out of sight.
constexpr int kWidestColumnCharacters = 40;
const char *const kShowsCutCells = "showsCutCells";

// Shows a cell whose text the column cuts whole as its tooltip, unless the
// cell has a tooltip of its own.
class CutCellTips : public QObject {
public:
    explicit CutCellTips(QTableView *grid) : QObject(grid), m_grid(grid) {}

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::ToolTip)
            return false;
        const auto *help = static_cast<QHelpEvent *>(event);
        const QModelIndex cell = m_grid->indexAt(help->pos());
        if (!cell.isValid() || !cell.data(Qt::ToolTipRole).toString().isEmpty())
            return false;
        const QString text = cell.data(Qt::DisplayRole).toString();
        const int room = m_grid->visualRect(cell).width() - 2 * textMargin();
        if (m_grid->fontMetrics().horizontalAdvance(text) <= room)
            return false;
        QToolTip::showText(help->globalPos(), text, m_grid->viewport());
        return true;
    }

private:
    int textMargin() const { return m_grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_grid) + 1; }

    QTableView *m_grid;
};

} // namespace

void FitColumnsToContents(QTableView *grid, const QList<int> &designWidths)
{
    if (!grid->property(kShowsCutCells).toBool()) {
        grid->viewport()->installEventFilter(new CutCellTips(grid));
        grid->setTextElideMode(Qt::ElideRight);
        grid->setProperty(kShowsCutCells, true);
    }
    QHeaderView *header = grid->horizontalHeader();
    header->ensurePolished();
    grid->ensurePolished();
    const int widest = grid->fontMetrics().averageCharWidth() * kWidestColumnCharacters;
    for (int column = 0; column < header->count(); ++column) {
        // Under a style sheet the header paints with its viewport's font, not
        // its own, unless the header text carries the font itself.
        if (grid->model())
            grid->model()->setHeaderData(column, Qt::Horizontal, header->font(), Qt::FontRole);
        // The cell widths are public only on the item view.
        const int cells = std::min(static_cast<const QAbstractItemView *>(grid)->sizeHintForColumn(column), widest);
        grid->setColumnWidth(column, std::max({designWidths.value(column), header->sectionSizeHint(column), cells}));
    }
}
