/*
 * Queues key requests from links and serves them one per event-loop turn: add defers serveNext,
 * which answers the oldest entry, logs it, emits served and schedules the next. m_busy keeps a
 * second serveNext out while one request is in hand. stop clears the queue and emits done once
 * nothing is in hand.
 */
#include "keyservice/requestqueue.h"

#include "keyservice/keylink.h"
#include "keyservice/servicelog.h"

#include <QElapsedTimer>
#include <QTimer>

namespace {

QString roomOf(const KeyRecord &record)
{
    return QString::fromUtf8(record.value("RN"));
}

} // namespace

RequestQueue::RequestQueue(const KeyDesk &desk, QObject *parent) : QObject(parent), m_desk(desk)
{
}

void RequestQueue::add(KeyLink *link, quint64 slot, const KeyRecord &request)
{
    m_entries.append({link, slot, request});
    if (!m_busy)
        QTimer::singleShot(0, this, &RequestQueue::serveNext);
}

void RequestQueue::stop()
{
    m_stopping = true;
    m_entries.clear();
    if (!m_busy)
        emit done();
}

void RequestQueue::serveNext()
{
    if (m_busy || m_stopping || m_entries.isEmpty())
        return;
    m_busy = true;
    const Entry entry = m_entries.takeFirst();
    // The link may have gone while the entry waited; the request is still served, its answer is
    // dropped and the log names the peer as a dash.
    const QString peer = entry.link ? entry.link->peer() : QStringLiteral("-");
    if (entry.link)
        entry.link->started();
    QElapsedTimer timer;
    timer.start();
    const KeyRecord answer = ServeKeyRequest(entry.request, m_desk);
    const qint64 elapsed = timer.nsecsElapsed();
    LogLine(peer, QStringLiteral("KA %1 %2 %3 %4 ms")
                      .arg(QString::fromLatin1(entry.request.type), roomOf(entry.request),
                           QString::fromLatin1(answer.value("AS")))
                      .arg(elapsed / 1000000));
    emit served(entry.request, answer, elapsed);
    // An ER answer reopens the database before the next request, when the desk supplies a way to.
    if (answer.value("AS") == "ER" && m_desk.reopenDatabase)
        m_desk.reopenDatabase();
    if (entry.link)
        entry.link->answer(entry.slot, answer);
    m_busy = false;
    if (m_stopping)
        emit done();
    else if (!m_entries.isEmpty())
        QTimer::singleShot(0, this, &RequestQueue::serveNext);
}
