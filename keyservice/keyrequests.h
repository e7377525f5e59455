#pragma once

#include "keyservice/keyrecord.h"
#include "keyservice/serviceport.h"

#include <QByteArray>
#include <QString>

#include <functional>

// The key requests of a property system, done with the front desk's own
// operations: KR (a new key, a duplicate, copies), KD (check-out without
// card), KM (a guest card rewritten with a new end) and KZ (the card on the
// encoder read). Each gives its KA answer.
struct KeyDesk {
    ServicePort *port = nullptr;
    QByteArray codePage = "UTF-8"; // of the names on the wire
    int encoderTimeout = 30;       // seconds
    std::function<void(int)> idle; // while waiting for a card
    // After a failure: the database connection made again, so that a server
    // that went away and came back serves the next request.
    std::function<void()> reopenDatabase;
};

// The request types served.
bool IsKeyRequestType(const QByteArray &type);

// The answer to a KR, KD, KM or KZ record; a request of another type is not
// understood (UR).
KeyRecord ServeKeyRequest(const KeyRecord &request, const KeyDesk &desk);

// The answer to a record that cannot be served: status (UR, BY) and its text.
KeyRecord RefusedAnswer(const KeyRecord &request, const QByteArray &status, const QString &text);
