#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>

// One record of the property system's key interface: a two-letter record
// type and its fields, each a two-character field ID and a value, in the
// order they came. Values are the bytes on the wire; the names among them
// are in the link's code page.
struct KeyRecord {
    QByteArray type;
    QList<QPair<QByteArray, QByteArray>> fields;

    // The value of the first field id, empty when there is none.
    QByteArray value(const QByteArray &id) const;
    bool has(const QByteArray &id) const;
    // Appends the field, or replaces the value of the first field id.
    KeyRecord &set(const QByteArray &id, const QByteArray &value);

    // STX, the type, "|" + ID + value for each field, a final "|", ETX. A
    // value cannot carry the framing bytes or the separator: those are
    // left out of it.
    QByteArray encode() const;
};

inline constexpr char kStx = 0x02;
inline constexpr char kEtx = 0x03;

// The text between STX and ETX as a record: the type before the first "|",
// then the fields between the separators. A field shorter than its ID is
// dropped; whether the type and fields make sense is the reader's matter.
KeyRecord ParseKeyRecord(const QByteArray &body);
