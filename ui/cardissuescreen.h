#pragma once

#include <QList>
#include <QString>
#include <QStyle>

class QLabel;
class QKeyEvent;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QWidget;

// What the staff-card and lock-configuration screens share.

// A button that chooses a card kind, with its picture.
QPushButton *CardKindButton(QWidget *parent, QStyle::StandardPixmap icon);

// The status bar of a card-issuing screen: three panels, the kind, the issue
// counter and the card as the encoder read it back, put into panels.
QStatusBar *IssuedCardStatusBar(QWidget *parent, QList<QLabel *> &panels);
// Shows curCard, just written, in the panels of IssuedCardStatusBar.
void ShowIssuedCard(const QList<QLabel *> &panels);

// Whether the key typed into field may go on into a group number of up to
// three digits: digits, editing keys and the platform's shortcuts pass.
bool GroupNumberKey(const QLineEdit *field, const QKeyEvent *key);
