/*
 * Holds helpers for card-issuing screens: a kind button, a three-panel status bar, filling those
 * panels from curCard, and a key check for a group number. IssuedCardStatusBar appends its labels
 * to panels, and ShowIssuedCard reads indexes 0 to 2 of that list.
 */
#include "ui/cardissuescreen.h"

#include "core/state.h"
#include "ui/statusbarpanel.h"

#include <QLabel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>

namespace {

constexpr int kKindButtonHeight = 40;
constexpr int kGroupDigits = 3;

} // namespace

QPushButton *CardKindButton(QWidget *parent, QStyle::StandardPixmap icon)
{
    auto *button = new QPushButton(parent);
    button->setIcon(parent->style()->standardIcon(icon));
    button->setMinimumHeight(kKindButtonHeight);
    return button;
}

QStatusBar *IssuedCardStatusBar(QWidget *parent, QList<QLabel *> &panels)
{
    auto *bar = new QStatusBar(parent);
    // Labels are appended after anything already in panels, so the list must start empty for
    // ShowIssuedCard's indexes to match. The 50-wide panel alone passes 1.
    for (int width : {150, 60, 50})
        panels << AddStatusBarPanel(bar, width, width == 50 ? 1 : 0);
    bar->setSizeGripEnabled(false);
    return bar;
}

void ShowIssuedCard(const QList<QLabel *> &panels)
{
    panels[0]->setText(curCard.TypeName);
    panels[1]->setText(QStringLiteral("Dai:  %1").arg(curCard.Dai));
    panels[2]->setText(BufCardText());
}

bool GroupNumberKey(const QLineEdit *field, const QKeyEvent *key)
{
    // The platform's shortcuts (select all, copy, paste, undo) and the editing
    // keys type no digit; a pasted number is checked at issue.
    if (key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
        return true;
    const QString typed = key->text();
    if (typed.isEmpty() || (typed.size() == 1 && !typed.front().isPrint()))
        return true;
    // Text of more than one character, or any single character that is not a digit, is refused.
    if (typed.size() != 1 || typed.front() < u'0' || typed.front() > u'9')
        return false;
    // A digit replaces a selection or fits under three characters. With "12" typed, "3" passes;
    // with "123", "4" passes only over a selection.
    return field->hasSelectedText() || field->text().size() < kGroupDigits;
}
