#pragma once

#include "keyservice/keyrecord.h"
#include "keyservice/keyrequests.h"

#include <QList>
#include <QObject>
#include <QPointer>

class KeyLink;

// The key requests of every link, served one at a time in the order they
// arrived, since there is one encoder. While a request waits for a card the
// links go on being read (idle runs the event loop), and nothing else is
// served until it is done.
class RequestQueue : public QObject {
    Q_OBJECT
public:
    explicit RequestQueue(const KeyDesk &desk, QObject *parent = nullptr);

    void add(KeyLink *link, quint64 slot, const KeyRecord &request);
    bool busy() const { return m_busy; }
    // No request is started after this; done() is emitted when the one in
    // hand, if any, is finished.
    void stop();

signals:
    void done();
    // A request was answered, after elapsed nanoseconds.
    void served(const KeyRecord &request, const KeyRecord &answer, qint64 elapsed);

private:
    struct Entry {
        QPointer<KeyLink> link;
        quint64 slot;
        KeyRecord request;
    };

    void serveNext();

    KeyDesk m_desk;
    QList<Entry> m_entries;
    bool m_busy = false;
    bool m_stopping = false;
};
