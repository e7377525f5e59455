#include "ui/tenminutetime.h"

#include <algorithm>

namespace {

constexpr int kStep = 10;
constexpr int kLastStep = 50;

QTime downToTen(const QTime &time)
{
    return QTime(time.hour(), time.minute() / kStep * kStep);
}

} // namespace

TenMinuteTimeEdit::TenMinuteTimeEdit(QWidget *parent) : QTimeEdit(parent)
{
    // Minutes between the tens are taken down to the ten, not thrown away.
    setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
}

void TenMinuteTimeEdit::stepBy(int steps)
{
    if (currentSection() != MinuteSection) {
        QTimeEdit::stepBy(steps);
        return;
    }
    const QTime shown = downToTen(time());
    const int minute = std::clamp(shown.minute() + steps * kStep, 0, kLastStep);
    setTime(QTime(shown.hour(), minute));
    setSelectedSection(MinuteSection);
}

QAbstractSpinBox::StepEnabled TenMinuteTimeEdit::stepEnabled() const
{
    if (currentSection() != MinuteSection)
        return QTimeEdit::stepEnabled();
    const int minute = downToTen(time()).minute();
    StepEnabled enabled = StepNone;
    if (minute < kLastStep)
        enabled |= StepUpEnabled;
    if (minute > 0)
        enabled |= StepDownEnabled;
    return enabled;
}

// A time between the tens stays in the field while it is typed, but is no
// value until it is taken down to its ten.
QValidator::State TenMinuteTimeEdit::validate(QString &input, int &pos) const
{
    const QValidator::State state = QTimeEdit::validate(input, pos);
    if (state != QValidator::Acceptable)
        return state;
    const QTime typed = QTime::fromString(input, displayFormat());
    return typed.isValid() && typed.minute() % kStep != 0 ? QValidator::Intermediate : state;
}

void TenMinuteTimeEdit::fixup(QString &input) const
{
    QTimeEdit::fixup(input);
    const QTime typed = QTime::fromString(input, displayFormat());
    if (typed.isValid())
        input = downToTen(typed).toString(displayFormat());
}
