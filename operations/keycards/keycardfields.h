#pragma once

#include "store/cardids.h"

#include <QString>

// What staff cards and lock configuration cards take from their panels alike,
// the holder and memo as long as the card register keeps them (kMaxHolder,
// kMaxMemo).

// Whether the hotel's lock options let a new card cover the earlier cards of
// its kind: the locks compare issue counters only while "Ignore Overwrite
// Function" is clear.
bool CoverAllowed(int tiShi);

// The group number typed for a group or group-number card, 0 to 255, into
// curCard.GroupNo; otherwise the warning of the screen's code and false.
bool TakeGroupNo(const QString &text, const QString &code);

// Keeps curCard, just written: its register row completed, with cover the
// kind's raised counter stored, and its journal row (room: the room a
// room-number card is for), all or none.
bool KeepKeyCard(bool cover, const QString &room);
