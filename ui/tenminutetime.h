#pragma once

#include <QTimeEdit>

// A time of day that a card keeps only to tens of minutes (the staff cards'
// daily start). The minutes step by ten, and typed minutes are taken down to
// their ten when the field is left or Enter is pressed, so that what the
// operator sees is what the card does.
class TenMinuteTimeEdit : public QTimeEdit {
public:
    explicit TenMinuteTimeEdit(QWidget *parent = nullptr);

    void stepBy(int steps) override;
    QValidator::State validate(QString &input, int &pos) const override;
    void fixup(QString &input) const override;

protected:
    StepEnabled stepEnabled() const override;
};
