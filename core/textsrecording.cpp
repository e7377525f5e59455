/*
 * One mutex guards the pointer to the open recording: construction sets it, destruction clears it,
 * and note appends to whatever recording it points at.
 */
#include "core/textsrecording.h"

#include <QMutex>
#include <QMutexLocker>

namespace {

QMutex recordingLock;
TextsRecording *openRecording = nullptr;

} // namespace

TextsRecording::TextsRecording()
{
    const QMutexLocker locker(&recordingLock);
    Q_ASSERT(!openRecording);
    openRecording = this;
}

TextsRecording::~TextsRecording()
{
    const QMutexLocker locker(&recordingLock);
    openRecording = nullptr;
}

void TextsRecording::note(const QString &section, const QString &key, const QString &def)
{
    const QMutexLocker locker(&recordingLock);
    if (!openRecording)
        return;
    // A linear scan. Reading SETUP/Title and then setup/title with another default keeps the first
    // entry and adds the conflict setup/title, spelled as in the later call.
    for (const InterfaceTextEntry &entry : std::as_const(openRecording->m_entries)) {
        if (entry.section.compare(section, Qt::CaseInsensitive) != 0
            || entry.key.compare(key, Qt::CaseInsensitive) != 0)
            continue;
        if (entry.def != def)
            openRecording->m_conflicts.append(section + u'/' + key);
        return;
    }
    openRecording->m_entries.append({section, key, def});
}
