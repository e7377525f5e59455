/*
 * Paints a non-editable combo box with its current text cut to fit the edit field. The box shows
 * the whole text as a tooltip only when it is cut. shownOption does the cutting for both painting
 * and the tooltip check.
 */
#include "ui/elidedcombobox.h"

#include <QHelpEvent>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QToolTip>

QStyleOptionComboBox ElidedComboBox::shownOption() const
{
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    // The text room leaves out the icon and a 4-pixel gap. A 120-pixel field with a 16-pixel icon
    // leaves 100 pixels.
    const int room = field.width() - (option.currentIcon.isNull() ? 0 : iconSize().width() + 4);
    option.currentText = fontMetrics().elidedText(option.currentText, Qt::ElideRight, room);
    return option;
}

void ElidedComboBox::paintEvent(QPaintEvent *event)
{
    // An editable box draws its text in its own line edit, so default painting is kept.
    if (isEditable()) {
        QComboBox::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    const QStyleOptionComboBox option = shownOption();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

bool ElidedComboBox::event(QEvent *event)
{
    // A box's own hint wins; otherwise a cut text shows whole as the hint.
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty() && shownOption().currentText != currentText()) {
        QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), currentText(), this);
        return true;
    }
    return QComboBox::event(event);
}
