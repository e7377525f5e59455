#pragma once

#include <QComboBox>

// A list to choose from, such as the buildings, whose chosen text shows cut
// with "..." when the box is narrower than the text, and whole as the box's
// tooltip.
class ElidedComboBox : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;

private:
    QStyleOptionComboBox shownOption() const;
};
