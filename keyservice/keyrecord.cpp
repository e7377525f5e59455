/*
 * Builds and reads key records: a type plus an ordered list of two-byte field IDs with values.
 * encode frames a record as STX, the type, each field after a '|', a closing '|' and ETX.
 * ParseKeyRecord splits a body on '|' back into type and fields.
 */
#include "keyservice/keyrecord.h"

// Returns the first field with that ID. A missing field gives an empty array; has tells it apart
// from an empty value.
QByteArray KeyRecord::value(const QByteArray &id) const
{
    for (const auto &field : fields) {
        if (field.first == id)
            return field.second;
    }
    return {};
}

bool KeyRecord::has(const QByteArray &id) const
{
    for (const auto &field : fields) {
        if (field.first == id)
            return true;
    }
    return false;
}

// Replaces the first field with that ID in place, keeping the field order, or else appends it. It
// returns the record so that calls can be chained.
KeyRecord &KeyRecord::set(const QByteArray &id, const QByteArray &value)
{
    for (auto &field : fields) {
        if (field.first == id) {
            field.second = value;
            return *this;
        }
    }
    fields.append({id, value});
    return *this;
}

QByteArray KeyRecord::encode() const
{
    // A name or message holding a separator would shift every field after it.
    const auto clean = [](QByteArray bytes) {
        // Separator bytes are dropped, not escaped, so a value that held them comes back shorter.
        bytes.removeIf([](char c) { return c == kStx || c == kEtx || c == '|'; });
        return bytes;
    };
    QByteArray out;
    out += kStx;
    out += clean(type);
    for (const auto &field : fields)
        out += '|' + clean(field.first) + clean(field.second);
    out += '|';
    out += kEtx;
    return out;
}

// The first part is the type, and each later part splits into a two-byte ID and the rest. Parts
// shorter than two bytes are dropped. Example: "KD|RN101|GN" gives type KD, RN=101 and GN with an
// empty value.
KeyRecord ParseKeyRecord(const QByteArray &body)
{
    KeyRecord record;
    const QList<QByteArray> parts = body.split('|');
    record.type = parts.first();
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QByteArray &part = parts[i];
        if (part.size() >= 2)
            record.fields.append({part.left(2), part.mid(2)});
    }
    return record;
}
