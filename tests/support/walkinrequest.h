#pragma once

#include "operations/frontdesk/walkin.h"

#include <QDateTime>
#include <QString>

// The walk-in panel on the room at index of aryRoom as the desk fills it for
// name: curMenu "WalkIn", curRoom and the room's guests loaded, and name
// selected in the list when it is already a guest of the room (so the issue
// makes a copy), until checkOut.
IssueRequest WalkInRequest(int index, const QString &name, const QDateTime &checkOut, bool cover);
