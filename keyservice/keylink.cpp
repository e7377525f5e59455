/*
 * Serves one TCP link that carries framed records. The socket's bytes go through a RecordReader.
 * Link records (LS, LA, LE, LD, LR) are handled at once, while key requests are queued on the
 * RequestQueue with an answer slot held for each. The slots keep request order, and flush writes
 * from the front only the answers that are ready. So a refusal made at once still waits behind an
 * earlier request in hand. m_closing stops the reading once the link ends or is cut, and finish
 * emits closed only once.
 */
#include "keyservice/keylink.h"

#include "core/clock.h"
#include "keyservice/requestqueue.h"
#include "keyservice/servicelog.h"

#include <QTcpSocket>

namespace {

// The records the service speaks, with their field IDs, for the LR records.
const QList<QPair<QByteArray, QByteArray>> kRecordsUsed = {
    {"KR", "RNKTK#GNGDDTG#WSKCDATI"},
    {"KD", "RNGNG#WSKCDATI"},
    {"KM", "RNGDDTG#WSKCDATI"},
    {"KZ", "WSKCDATI"},
    {"KA", "ASCTK#$2RNGNGDDTG#WSKCDATI"},
};

// Builds a record of the given type carrying the current time from Clock: DA as yyMMdd and TI as
// HHmmss.
KeyRecord stamped(const QByteArray &type)
{
    const QDateTime now = Clock().now();
    KeyRecord record;
    record.type = type;
    record.set("DA", now.toString(QStringLiteral("yyMMdd")).toLatin1());
    record.set("TI", now.toString(QStringLiteral("HHmmss")).toLatin1());
    return record;
}

} // namespace

KeyLink::KeyLink(QTcpSocket *socket, const QString &peer, RequestQueue *queue, QObject *parent)
    : QObject(parent), m_socket(socket), m_peer(peer), m_queue(queue)
{
    // Parenting makes the socket deleted together with the link.
    m_socket->setParent(this);
    // What the peer sends beyond this waits in the system's buffers.
    m_socket->setReadBufferSize(64 * 1024);
    connect(m_socket, &QTcpSocket::readyRead, this, &KeyLink::readBytes);
    // When the link is closing, the disconnect waits until every written byte has been taken by
    // the socket.
    connect(m_socket, &QTcpSocket::bytesWritten, this, [this] {
        if (m_closing && m_socket->bytesToWrite() == 0)
            m_socket->disconnectFromHost();
    });
    connect(m_socket, &QTcpSocket::disconnected, this, &KeyLink::finish);
}

// Sends the opening records in order and marks our LA as sent, so that the peer's answering LA
// counts as an echo. It then reads any bytes that came in before the greeting.
void KeyLink::greet()
{
    send(stamped("LS"));
    KeyRecord description = stamped("LD");
    description.set("V#", QByteArrayLiteral(ZUMERAK_VERSION)).set("IF", "KS");
    send(description);
    for (const auto &used : kRecordsUsed)
        send(KeyRecord{"LR", {{"RI", used.first}, {"FL", used.second}}});
    send(stamped("LA"));
    m_laSent = true;
    readBytes();
}

void KeyLink::readBytes()
{
    // Reads in 16 KiB pieces; a record split across pieces is completed by a later feed. Reading
    // stops once the link is closing, even with bytes left.
    while (!m_closing && m_socket->bytesAvailable() > 0) {
        const QByteArray bytes = m_socket->read(16 * 1024);
        for (const RecordReader::Item &item : m_reader.feed(bytes)) {
            if (m_closing)
                return;
            // An oversized record is refused with UR in its own slot, so its answer keeps its
            // place among the answers to requests.
            if (item.tooLong) {
                LogLine(m_peer, QStringLiteral("record too long"));
                hold(RefusedAnswer({}, "UR", QStringLiteral("record too long")).encode());
            } else {
                take(item.record);
            }
        }
    }
}

void KeyLink::take(const KeyRecord &record)
{
    const QString type = QString::fromLatin1(record.type.left(8));
    // An LA that answers ours is not answered again: two ends that answer
    // every LA would otherwise send LA to each other for ever.
    const bool echo = record.type == "LA" && m_laSent;
    // Any record other than an echo ends the wait for an answer to our LA. For example, we send LA
    // and the peer answers LA: that is an echo and is dropped. If the peer then sends LA again,
    // m_laSent is now false, so it is answered.
    m_laSent = false;
    if (record.type == "LS" || (record.type == "LA" && !echo)) {
        send(stamped("LA"));
        m_laSent = true;
        return;
    }
    if (echo)
        return;
    if (record.type == "LE") {
        LogLine(m_peer, QStringLiteral("LE"));
        m_closing = true;
        m_socket->disconnectFromHost();
        return;
    }
    // The peer's descriptions are taken without an answer.
    if (record.type == "LD" || record.type == "LR")
        return;
    // The room, cut to 20 characters, is used only in the log lines.
    const QString room = QString::fromUtf8(record.value("RN")).left(20);
    if (!IsKeyRequestType(record.type)) {
        LogLine(m_peer, QStringLiteral("%1 %2 UR").arg(type, room));
        hold(RefusedAnswer(record, "UR", QStringLiteral("unknown record type")).encode());
        return;
    }
    if (m_waiting >= kMaxWaiting) {
        LogLine(m_peer, QStringLiteral("%1 %2 BY").arg(type, room));
        hold(RefusedAnswer(record, "BY", QStringLiteral("more than %1 requests waiting").arg(kMaxWaiting)).encode());
        return;
    }
    LogLine(m_peer, QStringLiteral("%1 %2").arg(type, room));
    // hold cuts the link when too many slots are held; it then returns 0 and sets m_closing, so
    // the request is not queued.
    const quint64 slot = hold(std::nullopt);
    if (m_closing)
        return;
    ++m_waiting;
    m_queue->add(this, slot, record);
}

// Appends a slot in request order: bytes mean a ready answer, and nullopt one that waits for
// answer(). Ids count from 1, so 0 names no real slot.
quint64 KeyLink::hold(std::optional<QByteArray> bytes)
{
    if (m_slots.size() >= kMaxAnswersHeld) {
        cut(QStringLiteral("too many records at once"));
        return 0;
    }
    const quint64 id = m_nextSlot++;
    m_slots.append({id, std::move(bytes)});
    flush();
    return id;
}

// A slot id that is no longer held, for example after cut cleared the slots, matches nothing.
void KeyLink::answer(quint64 slot, const KeyRecord &record)
{
    for (Slot &held : m_slots) {
        if (held.id == slot)
            held.bytes = record.encode();
    }
    flush();
}

// Writes ready answers from the front only. For example, with slot 3 waiting and slot 4 holding a
// UR, nothing goes out until slot 3 is answered, and then both go.
void KeyLink::flush()
{
    while (!m_slots.isEmpty() && m_slots.first().bytes) {
        m_socket->write(*m_slots.first().bytes);
        m_slots.removeFirst();
    }
    // Unsent bytes pile up in the socket; once more than kMaxUnsent is left, the peer is cut off.
    if (m_socket->bytesToWrite() > kMaxUnsent)
        cut(QStringLiteral("the peer does not read its answers"));
}

void KeyLink::send(const KeyRecord &record)
{
    m_socket->write(record.encode());
    if (m_socket->bytesToWrite() > kMaxUnsent)
        cut(QStringLiteral("the peer does not read its answers"));
}

// abort drops unsent bytes at once. finish is then called directly, and its m_finished guard keeps
// a later disconnected signal from emitting closed a second time.
void KeyLink::cut(const QString &reason)
{
    if (m_closing)
        return;
    LogLine(m_peer, QStringLiteral("cut off: ") + reason);
    m_closing = true;
    m_slots.clear();
    m_socket->abort();
    finish();
}

void KeyLink::finish()
{
    if (m_finished)
        return;
    m_finished = true;
    LogLine(m_peer, QStringLiteral("closed"));
    emit closed(this);
}

// Writes LE and flushes it before asking to disconnect. m_closing set first makes a second call,
// and any further reading, stop.
void KeyLink::end()
{
    if (m_closing)
        return;
    m_closing = true;
    m_socket->write(stamped("LE").encode());
    m_socket->flush();
    m_socket->disconnectFromHost();
}
