#pragma once

#include "core/currency.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

// Groups and reservations from the command line, through the front desk's
// operations: the leader or holder is chosen by name as in the panel's list,
// and the operations' rules apply as at the desk.
struct GroupOptions {
    QString name;                  // the leader or holder, as the list shows it
    QStringList rooms;             // make: the rooms; cancel: some of the holder's rooms, else all
    QString room;                  // checkin: the reserved room
    QString cNo;                   // make: the holder's credential number
    std::optional<QDateTime> in;   // make: the reserved check-in
    std::optional<QDateTime> out;  // make: the reserved check-out
    std::optional<Currency> price; // make: else the nights at the first room's price; checkin: else the reserved
    QString operatorCode;
    bool yes = false;              // questions are answered OK, not Cancel
    bool server = false;
};

// Checks the group of leader name out of all its rooms. 0 when done; 1
// otherwise, with the boxes on stderr.
int RunGroupCheckOut(const GroupOptions &options);
// Reserves the rooms for the period when all of them are free in it.
int RunReservationMake(const GroupOptions &options);
// Cancels the holder's reservation of the rooms (all of them when none given).
int RunReservationCancel(const GroupOptions &options);
// Checks the holder's reservation of the room in, issuing the guest card on
// the card lying on the encoder; prints "CardID=<id>".
int RunReservationCheckIn(const GroupOptions &options);
