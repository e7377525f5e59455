/*
 * Times the console's start-up. One clock starts during static initialisation, before main, and
 * records each marked phase as the nanoseconds since the previous mark. The list is then printed
 * as milliseconds.
 */
#include "core/startphases.h"

#include <QElapsedTimer>
#include <QList>

#include <utility>

namespace {

// Started while the program's statics are made, before main.
struct StartClock {
    StartClock() { timer.start(); }
    QElapsedTimer timer;
    qint64 lastMark = 0;
    QList<std::pair<const char *, qint64>> phases;
};

StartClock &startClock()
{
    static StartClock clock;
    return clock;
}

[[maybe_unused]] const StartClock &kStartedEarly = startClock();

} // namespace

void MarkStartPhase(const char *phase)
{
    StartClock &clock = startClock();
    const qint64 now = clock.timer.nsecsElapsed();
    clock.phases.append({phase, now - clock.lastMark});
    clock.lastMark = now;
}

QString StartPhasesText()
{
    QString text;
    for (const auto &[phase, nanoseconds] : startClock().phases)
        text += QString::fromLatin1(phase) + u'\t' + QString::number(nanoseconds / 1e6, 'f', 2) + u'\n';
    return text;
}
