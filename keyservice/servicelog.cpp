/*
 * Writes one line per event to standard error, with the clock's time and the peer, and flushes so
 * it shows at once.
 */
#include "keyservice/servicelog.h"

#include "core/clock.h"

#include <cstdio>

void LogLine(const QString &peer, const QString &what)
{
    const QString time = Clock().now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    std::fprintf(stderr, "%s %s %s\n", qPrintable(time), qPrintable(peer), qPrintable(what));
    std::fflush(stderr);
}
