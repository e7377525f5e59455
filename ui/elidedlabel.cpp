/*
 * Makes a single-line plain-text label that paints its text cut to the contents width. When cut,
 * it offers the whole text as the tooltip. shownText does the cutting, and isElided compares the
 * result with text(). Painting and the tooltip both depend on that comparison, and an uncut text
 * paints as a plain QLabel. minimumSizeHint lets layouts shrink the label down to one letter and
 * an ellipsis.
 */
#include "ui/elidedlabel.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

namespace {

// Room for the first letter and the ellipsis at least.
constexpr int kLeastLetters = 1;

} // namespace

ElidedLabel::ElidedLabel(QWidget *parent)
    : QLabel(parent)
{
    // Cutting measures text() as one line of plain characters, so rich text and wrapping are
    // turned off.
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
}

QSize ElidedLabel::minimumSizeHint() const
{
    const int margins = contentsMargins().left() + contentsMargins().right() + 2 * margin();
    // The least width is "W" kLeastLetters times plus U+2026. It is capped by the full text's
    // width, so a short text such as "A" asks for no more than itself.
    const int least = fontMetrics().horizontalAdvance(QStringLiteral("W").repeated(kLeastLetters) + QChar(0x2026));
    return {qMin(least, QLabel::sizeHint().width()) + margins, QLabel::minimumSizeHint().height()};
}

bool ElidedLabel::isElided() const
{
    return shownText() != text();
}

QString ElidedLabel::shownText() const
{
    // The room leaves out the margin on both sides and the indent when it is positive.
    const int room = contentsRect().width() - 2 * margin() - qMax(indent(), 0);
    return fontMetrics().elidedText(text(), Qt::ElideRight, room);
}

void ElidedLabel::paintEvent(QPaintEvent *event)
{
    if (!isElided()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    // Draws inside the margins with the alignment mirrored for right-to-left layouts, like QLabel.
    const QRect room = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    style()->drawItemText(&painter, room, QStyle::visualAlignment(layoutDirection(), alignment()), palette(),
                          isEnabled(), shownText(), foregroundRole());
}

bool ElidedLabel::event(QEvent *event)
{
    // A label's own hint wins; otherwise a cut text shows whole as the hint.
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty() && isElided()) {
        QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), text(), this);
        return true;
    }
    return QLabel::event(event);
}
