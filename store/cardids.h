#pragma once

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

// Card IDs. A card's ID is its kind digit, a counter digit (0 to 15) and the
// minute it was issued in, so a minute has 16 IDs of each kind. Desks sharing
// one database take their IDs through the card register: an ID is reserved by
// the card's register row, which goes in as pending before the card is
// written and is completed once the card is written and read back. A pending
// row that was never completed is a card that may exist.

inline constexpr int kCardCounters = 16;

// The card register keeps a card's holder and memo at these lengths.
inline constexpr int kMaxHolder = 50;
inline constexpr int kMaxMemo = 100;

// The packed card time of the minute of time: 6 hexadecimal digits.
QString EncodeCardTime(const QDateTime &time);
// The card ID of a card of kind with counter, issued in the minute of issue.
QString CardIdOf(int kind, int counter, const QDateTime &issue);

// The register key of a pending row. Where a card's first byte goes it holds
// "--", which no card read back carries, so that it is never taken for a
// written card; the rest shows what the register shows of a card: its room's
// lock code (guest and room-number cards), its ID and its end.
QString PendingCardData(const QString &cardId, const QString &lockNo, const QDateTime &end);
// The first two characters of every pending row's card data.
QString PendingCardMark();
bool IsPendingCardData(const QString &cardData);

// A card about to be written, as its pending register row records it.
struct PendingCard {
    int kind = 0;
    QDateTime issue; // the minute the card is written in
    QString lockNo;  // guest and room-number cards: the room's lock number
    QDateTime end;   // cards that carry an end
    QString holder;
    QString gongHao;
    QString memo;
    QString status;  // what the register shows until the row is completed
    int counter = 0; // the counter used last; the reserved ID's counter once reserved
    // Once reserved:
    int registerId = 0;
    QString cardId;
    QString cardData;
};

enum class Reservation {
    Reserved,
    MinuteFull, // all 16 IDs of the kind and minute are registered
    Failed,
};

// Reserves the first ID of card's kind and minute that no register row holds,
// trying the counters after card->counter in turn: inserts the pending row and
// commits it, on db, in a transaction of its own that keeps every other desk's
// reservation out until it is committed. Failed with the database's message in
// error.
Reservation ReserveCardId(QSqlDatabase db, PendingCard *card, QString *error);
