#pragma once

#include <QString>

// One line on the standard error stream: the time, the peer and what
// happened ("connected", "KR 2-205", "KA 2-205 OK").
void LogLine(const QString &peer, const QString &what);
