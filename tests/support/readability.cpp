/*
 * Finds texts on a screen that cannot be read whole or clearly. UnreadableTexts first lets the
 * screen settle, then runs each judge, and each appends fault messages to one list. The judges
 * check labels and buttons for too little room, for parents that cut them off and for contrast
 * below 4.5 : 1, then check header sections, the visible grid cells, read-only fields, chart
 * colours and button pictures. Each tab page not shown is then made current, settled and judged,
 * without charts or pictures, and the shown page is restored. ContrastRatio is shared with the
 * judges, and ButtonsPressedByEnter lists the push buttons that Enter can press.
 */
#include "readability.h"

#include "ui/statuschart.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QColor>
#include <QGradient>
#include <QHeaderView>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QStyleOptionFrame>
#include <QTableView>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabWidget>

#include <cmath>

namespace {

// The least contrast allowed between text and its background.
constexpr double kLeastContrast = 4.5;
// What the styles put between a button's icon and its text.
constexpr int kIconSpacing = 4;

double linear(double channel)
{
    // Turns an sRGB channel from 0 to 1 into linear light: a straight line near black and a power
    // curve above it.
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double luminance(const QColor &colour)
{
    // Relative luminance, with green weighted most and blue least.
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
}

// A gradient yields all its stop colours, so text is judged against each of them. No brush yields
// an empty list.
QList<QColor> coloursOf(const QBrush &brush)
{
    if (brush.style() == Qt::NoBrush)
        return {};
    if (const QGradient *gradient = brush.gradient()) {
        QList<QColor> colours;
        for (const QGradientStop &stop : gradient->stops())
            colours.append(stop.second);
        return colours;
    }
    return {brush.color()};
}

bool opaque(const QList<QColor> &colours)
{
    // An empty list counts as not opaque, so backgroundOf keeps looking at the parents.
    if (colours.isEmpty())
        return false;
    for (const QColor &colour : colours) {
        if (colour.alpha() < 255)
            return false;
    }
    return true;
}

// The colours a control's text is drawn on: its own background when that is
// opaque, otherwise what its parent shows through.
QList<QColor> backgroundOf(const QWidget *control)
{
    // Climbs until it reaches an opaque background or the window, whichever comes first; a
    // window's colours are taken even when they are not opaque.
    for (const QWidget *at = control; at; at = at->parentWidget()) {
        const QList<QColor> colours = coloursOf(at->palette().brush(QPalette::Active, at->backgroundRole()));
        if (opaque(colours) || at->isWindow())
            return colours;
    }
    return {};
}

// Blends a possibly transparent text colour onto the background and gives an opaque result. For
// example black at alpha 0.5 over white gives grey at 0.5 in each channel.
QColor over(const QColor &text, const QColor &background)
{
    const double a = text.alphaF();
    return QColor::fromRgbF(text.redF() * a + background.redF() * (1 - a),
                            text.greenF() * a + background.greenF() * (1 - a),
                            text.blueF() * a + background.blueF() * (1 - a));
}

QString textOf(const QWidget *control)
{
    if (const auto *label = qobject_cast<const QLabel *>(control))
        return label->text();
    if (const auto *button = qobject_cast<const QAbstractButton *>(control))
        return button->text();
    return QString();
}

QString nameOf(const QWidget *control)
{
    // Uses the class name when the control has no object name, so every fault names something.
    const QString name = control->objectName().isEmpty() ? QString::fromLatin1(control->metaObject()->className())
                                                          : control->objectName();
    return QStringLiteral("%1 \"%2\"").arg(name, textOf(control));
}

QString sizeText(const QSize &size)
{
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

QSize textSize(const QAbstractButton *button)
{
    // TextShowMnemonic measures "&x" as the x shown, not the ampersand.
    QSize need = button->fontMetrics().size(Qt::TextShowMnemonic, button->text());
    if (!button->icon().isNull()) {
        // An icon adds its width and the spacing to the need, and the height becomes the larger of
        // text and icon.
        need.rwidth() += button->iconSize().width() + kIconSpacing;
        need.setHeight(qMax(need.height(), button->iconSize().height()));
    }
    return need;
}

QStyleOptionButton buttonOption(const QAbstractButton *button)
{
    // Carries the button's flat and default features, so the style computes the same contents
    // rectangle it paints into.
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    if (const auto *push = qobject_cast<const QPushButton *>(button)) {
        if (push->isFlat())
            option.features |= QStyleOptionButton::Flat;
        if (push->autoDefault())
            option.features |= QStyleOptionButton::AutoDefaultButton;
        if (push->isDefault())
            option.features |= QStyleOptionButton::DefaultButton;
    }
    return option;
}

// The room a control's text needs and the room the control gives it.
struct Room {
    QSize need;
    QSize has;
};

Room roomOf(const QWidget *control)
{
    // A wrapped label is judged only on height, the height it needs at its current width, so its
    // needed width is 0. Other labels need their minimum size hint.
    if (const auto *label = qobject_cast<const QLabel *>(control)) {
        if (label->wordWrap())
            return {QSize(0, label->heightForWidth(label->width())), label->size()};
        return {label->minimumSizeHint(), label->size()};
    }
    // Called only for labels and buttons, so the cast cannot give null here.
    const auto *button = qobject_cast<const QAbstractButton *>(control);
    QStyle::SubElement contents;
    if (qobject_cast<const QPushButton *>(button))
        contents = QStyle::SE_PushButtonContents;
    else if (qobject_cast<const QCheckBox *>(button))
        contents = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<const QRadioButton *>(button))
        contents = QStyle::SE_RadioButtonContents;
    else
        return {button->sizeHint(), button->size()};
    const QStyleOptionButton option = buttonOption(button);
    // Compares the text with icon against the style's contents area, not the whole button.
    return {textSize(button), button->style()->subElementRect(contents, &option, button).size()};
}

// The first control around this one that does not hold it whole.
const QWidget *cuttingParent(const QWidget *control)
{
    for (const QWidget *parent = control->parentWidget(); parent; parent = parent->parentWidget()) {
        // The control's rectangle in the parent's coordinates. The first ancestor that does not
        // contain it whole is the one cutting it.
        const QRect inParent(control->mapTo(parent, QPoint(0, 0)), control->size());
        if (!parent->rect().contains(inParent))
            return parent;
        // Checks the window itself, then stops without looking past it.
        if (parent->isWindow())
            break;
    }
    return nullptr;
}

bool judgedForContrast(const QWidget *control)
{
    if (!control->isEnabled())
        return false; // the guidelines leave inactive controls out
    return qobject_cast<const QLabel *>(control) || qobject_cast<const QAbstractButton *>(control);
}

void judgeVisibleControls(QWidget *screen, QStringList *faults)
{
    for (const QWidget *control : screen->findChildren<QWidget *>()) {
        // Hidden controls and controls without text have nothing to read.
        if (!control->isVisible() || textOf(control).isEmpty())
            continue;
        if (!qobject_cast<const QLabel *>(control) && !qobject_cast<const QAbstractButton *>(control))
            continue;
        const Room room = roomOf(control);
        if (room.has.width() < room.need.width() || room.has.height() < room.need.height()) {
            faults->append(QStringLiteral("%1 needs %2, has %3")
                               .arg(nameOf(control), sizeText(room.need), sizeText(room.has)));
        }
        if (const QWidget *parent = cuttingParent(control))
            faults->append(QStringLiteral("%1 reaches out of %2").arg(nameOf(control), parent->metaObject()->className()));
        if (!judgedForContrast(control))
            continue;
        const QColor text = control->palette().color(QPalette::Active, control->foregroundRole());
        // One fault per control: the loop stops at the first background colour with too little
        // contrast.
        for (const QColor &background : backgroundOf(control)) {
            const QColor drawn = over(text, background);
            const double ratio = ContrastRatio(drawn, background);
            if (ratio < kLeastContrast) {
                faults->append(QStringLiteral("%1 is %2 on %3: %4 : 1")
                                   .arg(nameOf(control), drawn.name(), background.name())
                                   .arg(ratio, 0, 'f', 2));
                break;
            }
        }
    }
}

// The header texts of a grid that need more width than their column has.
void judgeHeaders(QWidget *screen, QStringList *faults)
{
    for (const QHeaderView *header : screen->findChildren<QHeaderView *>()) {
        if (!header->isVisible() || header->orientation() != Qt::Horizontal || !header->model())
            continue;
        for (int section = 0; section < header->count(); ++section) {
            const QString text = header->model()->headerData(section, Qt::Horizontal).toString();
            if (text.isEmpty() || header->isSectionHidden(section))
                continue;
            if (header->sectionSize(section) < header->sectionSizeHint(section)) {
                faults->append(QStringLiteral("grid header \"%1\" needs %2, has %3")
                                   .arg(text)
                                   .arg(header->sectionSizeHint(section))
                                   .arg(header->sectionSize(section)));
            }
        }
    }
}

// The longest cell text a grid column must show whole; a longer one may show
// cut with "...".
constexpr int kWholeCellCharacters = 40;

// What the item views put between a cell's text and its edges.
int cellMargins(const QAbstractItemView *grid)
{
    // Twice the focus frame margin plus one, for the left and right sides.
    return 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1);
}

// The cells of the rows a grid shows whose text needs more width than their
// column has.
void judgeCells(QWidget *screen, QStringList *faults)
{
    for (const QTableView *grid : screen->findChildren<QTableView *>()) {
        if (!grid->isVisible() || !grid->model())
            continue;
        const QAbstractItemModel *model = grid->model();
        // rowAt gives -1 below the last row, so then every row to the end of the model is judged.
        const int lastRow = grid->rowAt(grid->viewport()->height() - 1);
        // An empty grid gives -1 for row 0, and qMax starts it at row 0 instead.
        for (int row = qMax(grid->rowAt(0), 0); row <= (lastRow < 0 ? model->rowCount() - 1 : lastRow); ++row) {
            for (int column = 0; column < model->columnCount(); ++column) {
                const QString text = model->index(row, column).data().toString();
                // Hidden columns are skipped, as are texts longer than 40 characters, which may be
                // cut with "...".
                if (text.isEmpty() || text.size() > kWholeCellCharacters || grid->isColumnHidden(column))
                    continue;
                const int need = grid->fontMetrics().horizontalAdvance(text) + cellMargins(grid);
                if (need > grid->columnWidth(column)) {
                    faults->append(QStringLiteral("grid cell \"%1\" needs %2, has %3")
                                       .arg(text)
                                       .arg(need)
                                       .arg(grid->columnWidth(column)));
                }
            }
        }
    }
}

// The read-only fields, which show what the program put in, whose text needs
// more width than they have.
void judgeFields(QWidget *screen, QStringList *faults)
{
    for (const QLineEdit *field : screen->findChildren<QLineEdit *>()) {
        if (!field->isVisible() || !field->isReadOnly() || field->text().isEmpty())
            continue;
        QStyleOptionFrame option;
        option.initFrom(field);
        // The frame width lets the style compute the same contents rectangle the field draws in,
        // and the text margins come off it.
        option.lineWidth = field->hasFrame() ? field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, field) : 0;
        const QRect room = field->style()->subElementRect(QStyle::SE_LineEditContents, &option, field)
                               .marginsRemoved(field->textMargins());
        // A line edit keeps two pixels either side of its text.
        const int need = field->fontMetrics().horizontalAdvance(field->text()) + 4;
        if (need > room.width()) {
            faults->append(QStringLiteral("%1 \"%2\" needs %3, has %4")
                               .arg(field->objectName().isEmpty() ? QStringLiteral("QLineEdit") : field->objectName(),
                                    field->text())
                               .arg(need)
                               .arg(room.width()));
        }
    }
}

// The share of a picture's visible points that must stand out from the
// button it lies on, by the guidelines' 3 : 1 for the parts of a picture.
constexpr double kLeastPictureContrast = 3.0;
// At least 5 % of a picture's visible points must reach 3 : 1.
constexpr double kLeastOutstandingShare = 0.05;

// The pictures of the buttons that too few of their points stand out from
// the button's background: a dark picture on a dark button.
void judgeIcons(QWidget *screen, QStringList *faults)
{
    for (const QAbstractButton *button : screen->findChildren<QAbstractButton *>()) {
        if (!button->isVisible() || button->icon().isNull())
            continue;
        const QList<QColor> backgrounds = backgroundOf(button);
        if (backgrounds.isEmpty())
            continue;
        // The pixmap in the mode that matches the button's state. ARGB32 gives each point its own
        // alpha.
        const QImage picture = button->icon()
                                   .pixmap(button->iconSize(), button->isEnabled() ? QIcon::Normal : QIcon::Disabled)
                                   .toImage()
                                   .convertToFormat(QImage::Format_ARGB32);
        for (const QColor &background : backgrounds) {
            int visible = 0;
            int outstanding = 0;
            for (int y = 0; y < picture.height(); ++y) {
                for (int x = 0; x < picture.width(); ++x) {
                    const QColor point = picture.pixelColor(x, y);
                    // Points under half opaque are not counted as visible.
                    if (point.alpha() < 128)
                        continue;
                    ++visible;
                    if (ContrastRatio(over(point, background), background) >= kLeastPictureContrast)
                        ++outstanding;
                }
            }
            // A picture without visible points counts as standing out fully, so it gives no fault.
            // For example 15 outstanding points out of 400 visible is 3.75 %, which is a fault.
            const double share = visible == 0 ? 1.0 : double(outstanding) / visible;
            if (share < kLeastOutstandingShare) {
                faults->append(QStringLiteral("the picture of %1 stands out from %2 in %3 % of its points")
                                   .arg(nameOf(button), background.name())
                                   .arg(qRound(share * 100)));
                // One fault per button, for the first background it fails on.
                break;
            }
        }
    }
}

// The charts whose counts stand out from their ground by too little, or
// that cut their names or counts.
void judgeCharts(QWidget *screen, QStringList *faults)
{
    for (const StatusChart *chart : screen->findChildren<StatusChart *>()) {
        if (!chart->isVisible())
            continue;
        // Both colours are static, so every chart gives the same ratio.
        const double ratio = ContrastRatio(StatusChart::textColour(), StatusChart::groundColour());
        if (ratio < kLeastContrast)
            faults->append(QStringLiteral("the chart's texts stand out by %1 : 1").arg(ratio, 0, 'f', 2));
        if (!chart->textsFit())
            faults->append(QStringLiteral("the chart cuts its names or counts"));
    }
}

void settle(QWidget *screen)
{
    // Layouts and a window that grows to its layout's minimum settle through
    // posted events.
    for (int i = 0; i < 3; ++i) {
        // Three rounds, so events posted while handling earlier ones are handled too.
        QApplication::sendPostedEvents();
        QApplication::processEvents();
    }
    screen->ensurePolished();
}

} // namespace

double ContrastRatio(const QColor &a, const QColor &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    // The lighter luminance plus 0.05 over the darker plus 0.05. The order of the arguments does
    // not matter, and the result runs from 1 for equal colours to 21 for white on black.
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

QStringList UnreadableTexts(QWidget *screen)
{
    QStringList faults;
    settle(screen);
    judgeVisibleControls(screen, &faults);
    judgeHeaders(screen, &faults);
    judgeCells(screen, &faults);
    judgeFields(screen, &faults);
    judgeCharts(screen, &faults);
    judgeIcons(screen, &faults);
    // Controls on pages not shown are not visible, so the first pass skips them. Each page is made
    // current and settled to judge it.
    for (QTabWidget *pages : screen->findChildren<QTabWidget *>()) {
        const int shown = pages->currentIndex();
        for (int i = 0; i < pages->count(); ++i) {
            if (i == shown)
                continue;
            pages->setCurrentIndex(i);
            settle(screen);
            judgeVisibleControls(pages->widget(i), &faults);
            judgeHeaders(pages->widget(i), &faults);
            judgeCells(pages->widget(i), &faults);
            judgeFields(pages->widget(i), &faults);
        }
        // Restores the page that was shown, so the screen is left as it came.
        pages->setCurrentIndex(shown);
        settle(screen);
    }
    // A control judged in more than one pass is reported once.
    faults.removeDuplicates();
    return faults;
}

QStringList ButtonsPressedByEnter(QWidget *screen)
{
    QStringList pressed;
    for (const QPushButton *button : screen->findChildren<QPushButton *>()) {
        // A push button counts when it is auto-default or the default button.
        if (button->autoDefault() || button->isDefault())
            pressed.append(nameOf(button));
    }
    return pressed;
}
