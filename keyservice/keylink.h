#pragma once

#include "keyservice/keyrecord.h"
#include "keyservice/recordreader.h"

#include <QList>
#include <QObject>
#include <QString>

#include <optional>

class QTcpSocket;
class RequestQueue;

// One property system's link. Its records are read as they come; link
// records are answered at once, key requests queued for the one encoder.
// The answers go out one per request in the order of the requests, each as
// soon as it and those before it are ready. A peer that floods the link or
// does not read its answers is cut off, so that it holds no more than its
// share of memory.
class KeyLink : public QObject {
    Q_OBJECT
public:
    static constexpr int kMaxWaiting = 8;         // requests queued; more are answered BY
    static constexpr int kMaxAnswersHeld = 64;    // answers kept behind a request in hand
    static constexpr qint64 kMaxUnsent = 256 * 1024; // bytes the peer has not taken

    // Takes the socket, connected (and encrypted where TLS is on).
    KeyLink(QTcpSocket *socket, const QString &peer, RequestQueue *queue, QObject *parent = nullptr);

    QString peer() const { return m_peer; }
    // The link records that start a link: LS, LD, the LR of each record used, LA.
    void greet();
    // The answer of the request slot; sent once those before it are.
    void answer(quint64 slot, const KeyRecord &record);
    // A request of the link was taken from the queue to be served.
    void started() { --m_waiting; }
    // LE, and the link closed once it is written.
    void end();

signals:
    void closed(KeyLink *link);

private:
    struct Slot {
        quint64 id;
        std::optional<QByteArray> bytes;
    };

    void readBytes();
    void take(const KeyRecord &record);
    quint64 hold(std::optional<QByteArray> bytes);
    void flush();
    void send(const KeyRecord &record);
    void cut(const QString &reason);
    void finish();

    QTcpSocket *m_socket;
    QString m_peer;
    RequestQueue *m_queue;
    RecordReader m_reader;
    QList<Slot> m_slots;
    quint64 m_nextSlot = 1;
    int m_waiting = 0;
    bool m_closing = false;
    bool m_finished = false;
    bool m_laSent = false; // our LA is the last link record, nothing came since

};
