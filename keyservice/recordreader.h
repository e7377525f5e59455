#pragma once

#include "keyservice/keyrecord.h"

#include <QByteArrayView>
#include <QList>

// Cuts the byte stream of one link into records. Bytes outside STX ... ETX
// are skipped; an STX inside a record starts it again (the peer gave up on
// the half before). A record that grows past kMaxRecordBytes is given up at
// once and reported as too long; what follows is skipped as garbage up to
// the next STX. Whatever a peer sends, the reader never holds more than one
// record's bytes.
class RecordReader {
public:
    static constexpr qsizetype kMaxRecordBytes = 4096; // STX and ETX included

    struct Item {
        bool tooLong = false;
        KeyRecord record; // when not tooLong
    };

    // The items completed by bytes, in order.
    QList<Item> feed(QByteArrayView bytes);

private:
    QByteArray m_body;
    bool m_inRecord = false;
};
