#pragma once

#include <QList>
#include <QString>

// One text of Interface.txt as the program asks for it: where it is, and what
// it shows when the file does not have it.
struct InterfaceTextEntry {
    QString section;
    QString key;
    QString def;
};

// Notes every text the program reads from Interface.txt while it is alive, each
// section and key once (case-insensitive, as the file is read), in the order
// first read. This is how the list of every key, with its English default, is
// known without a second copy of the defaults: run the readers under a
// recording. One recording at a time.
class TextsRecording {
public:
    TextsRecording();
    ~TextsRecording();
    TextsRecording(const TextsRecording &) = delete;
    TextsRecording &operator=(const TextsRecording &) = delete;

    const QList<InterfaceTextEntry> &entries() const { return m_entries; }
    // Keys read twice with different defaults, "SECTION/key" each: the file
    // can give such a key only one text, so one of the defaults is never seen.
    const QStringList &conflicts() const { return m_conflicts; }

    // Called by every read of Interface.txt; does nothing without a recording.
    static void note(const QString &section, const QString &key, const QString &def);

private:
    QList<InterfaceTextEntry> m_entries;
    QStringList m_conflicts;
};
