#pragma once

#include "operations/frontdesk/desktexts.h"
#include "operations/frontdesk/walkin.h"

#include <QDateTime>
#include <QStringList>

// Several rooms under one name, without widgets: a group ("TeamIn" rows of
// one leader) and a reservation ("Reservation" rows of one holder, one per
// room). The cards of a group are issued room by room with IssueGuestCard.

// The vacant rooms of every building, in registry order: the rooms a group
// can be given.
QStringList ListVacantRooms();

// The rooms holding rows of holder (its name and credential number) under
// flag; false after the read's box.
bool ListGroupRooms(const QString &flag, const TGuestInfo &holder, QStringList *rooms);

// The cards the rooms hold together.
int TeamCardTotal(const QStringList &rooms);

// The rooms free for the whole of a reservation from checkIn to checkOut, in
// registry order, whatever their status. A period that starts in the past or
// ends before it starts is refused (N9084); the operator is reminded of the
// holder's name and credential number (N9085) before the search.
bool SearchFreeRooms(const QDateTime &checkIn, const QDateTime &checkOut, const DeskTexts &texts, QStringList *rooms);

// A reservation of the rooms for the holder of the guest fields, from checkIn
// to checkOut (also for a holder selected in the list, whose old arrival does
// not count): one "Reservation" row per room, and the rooms' first
// reservation time where this one comes first or the recorded one has passed.
// All rooms or none. True after the success box (N9083); an empty list is
// refused (N9094).
struct ReservationRequest {
    QStringList rooms;
    GuestFields holder;
    QDateTime checkIn;
    QDateTime checkOut;
};
bool MakeReservation(const ReservationRequest &request, const DeskTexts &texts);

// Group check-out and reservation cancel act on the holder selected in the
// holders' list (aryGuest at ptrAryGuest, as LoadGuestsByFlag and the
// selection leave it), by its stored name and credential number: name, the
// name field, must still name it (N9046 otherwise). Of the rooms listed only
// those holding the holder's rows are acted on; none is refused (N9094). Both
// change nothing when refused or when the operator cancels the question.

// Checks the group out of its rooms after the operator's OK (N9080): room by
// room, each room on its own, stopping at the first that fails. True after
// the success box (N9079).
bool CheckOutGroup(const QStringList &rooms, const QString &name, const DeskTexts &texts);

// Cancels the reservation in its rooms after the operator's OK (N9081): only
// the holder's "Reservation" rows of each room, and the room's first
// reservation time. Stays, card counts, memos and statuses are left alone.
// True after the success box (N9082).
bool CancelReservation(const QStringList &rooms, const QString &name, const DeskTexts &texts);
