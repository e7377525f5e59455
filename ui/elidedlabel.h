#pragma once

#include <QLabel>

// A one-line label for a text of any length, such as a name the operator
// typed: when the label is narrower than its text it shows the text cut with
// "..." and the whole text as its tooltip, so a long name never widens the
// screen. text() stays the whole text.
class ElidedLabel : public QLabel {
    Q_OBJECT
public:
    explicit ElidedLabel(QWidget *parent = nullptr);

    QSize minimumSizeHint() const override;
    // Whether the text is shown cut.
    bool isElided() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;

private:
    QString shownText() const;
};
