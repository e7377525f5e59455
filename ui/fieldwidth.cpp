/*
 * Keeps a line edit's minimum width at what a given text needs in the field's font and style.
 * KeepWideEnoughFor parents a WidthKeeper to the field, so it is deleted with it, and installs it
 * as the field's event filter. The keeper sizes once when made, and again on font change, style
 * change or polish.
 */
#include "ui/fieldwidth.h"

#include <QEvent>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {

// What QLineEdit keeps on either side of its text.
constexpr int kTextPadding = 4;

class WidthKeeper : public QObject {
public:
    WidthKeeper(QLineEdit *field, const QString &longestText)
        : QObject(field), m_field(field), m_text(longestText)
    {
        fit();
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange
            || event->type() == QEvent::Polish)
            fit();
        // Returns false so the field still handles these events itself.
        return false;
    }

private:
    void fit()
    {
        QStyleOptionFrame option;
        option.initFrom(m_field);
        // A frameless field adds no frame width.
        option.lineWidth = m_field->hasFrame()
            ? m_field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, m_field)
            : 0;
        const QMargins margins = m_field->textMargins();
        // A text 120 pixels wide with no text margins gives 124 pixels before the style adds its
        // frame.
        const QSize text(m_field->fontMetrics().horizontalAdvance(m_text) + kTextPadding + margins.left()
                             + margins.right(),
                         m_field->fontMetrics().height());
        // Sets only a minimum, so layouts may still make the field wider.
        m_field->setMinimumWidth(
            m_field->style()->sizeFromContents(QStyle::CT_LineEdit, &option, text, m_field).width());
    }

    QLineEdit *m_field;
    QString m_text;
};

} // namespace

void KeepWideEnoughFor(QLineEdit *field, const QString &longestText)
{
    field->installEventFilter(new WidthKeeper(field, longestText));
}
