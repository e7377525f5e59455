/*
 * Cuts records out of a byte stream across feed calls, keeping the open record's body between
 * them.
 */
#include "keyservice/recordreader.h"

QList<RecordReader::Item> RecordReader::feed(QByteArrayView bytes)
{
    QList<Item> items;
    for (const char c : bytes) {
        if (c == kStx) {
            m_body.clear();
            m_inRecord = true;
        } else if (!m_inRecord) {
            continue;
        } else if (c == kEtx) {
            items.append(Item{false, ParseKeyRecord(m_body)});
            m_body.clear();
            m_inRecord = false;
        } else if (m_body.size() + 2 >= kMaxRecordBytes) {
            items.append(Item{true, {}});
            m_body.clear();
            m_inRecord = false;
        } else {
            m_body += c;
        }
    }
    return items;
}
