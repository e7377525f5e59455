/*
 * Lists every Interface.txt key the program reads, and writes those keys out as a UTF-8 texts
 * file. EveryInterfaceText calls each texts reader while a TextsRecording lives and returns what
 * it recorded. InterfaceFileText groups the entries by section, matched without regard to case,
 * with sections in the order they first appear. It quotes any value the INI reader would otherwise
 * change on reading it back.
 */
#include "operations/texts/everytext.h"

#include "core/sharedtexts.h"
#include "operations/frontdesk/cardinformation.h"
#include "operations/frontdesk/desktexts.h"
#include "operations/frontdesk/guestpaneltexts.h"
#include "operations/frontdesk/receiptiontexts.h"
#include "operations/frontdesk/roomstatustexts.h"
#include "operations/keycards/lockcardtexts.h"
#include "operations/keycards/staffcardtexts.h"
#include "operations/logon/logonsteps.h"
#include "operations/mainmenu/mainmenutexts.h"
#include "operations/maintenance/maintenancetexts.h"
#include "operations/property/roomstexts.h"
#include "operations/reports/reportstexts.h"
#include "operations/reports/workbookreasons.h"

#include <QStringList>

namespace {

// Whether the INI reader would change the text: it drops blanks at both ends
// and one pair of matching quotes.
bool needsQuotes(const QString &text)
{
    // A text with blanks at an end, such as " Room ", would lose them on reading back, so it is
    // quoted as "\" Room \"".
    if (text != text.trimmed())
        return true;
    // Empty and one-character texts cannot hold a matching pair of quotes.
    if (text.size() < 2)
        return false;
    const QChar first = text.front();
    // 'abc' would read back as abc, so it is written as "'abc'", which reads back as 'abc'. A text
    // like "abc' does not match and is left as it is.
    return (first == u'"' || first == u'\'') && text.back() == first;
}

} // namespace

QList<InterfaceTextEntry> EveryInterfaceText()
{
    // The recording is created before the first reader runs and lives until entries() is taken at
    // the return. The readers' results are dropped; only what they record counts.
    const TextsRecording recording;
    LoadSharedTexts();
    ReadLogonTexts();
    ReadMainMenuTexts();
    ReadHelpNote();
    ReadReceiptionTexts();
    ReadDeskTexts();
    ReadGuestPanelTexts();
    ReadRoomStatusTexts();
    ReadCardInfoTexts();
    ReadRoomsDefinationTexts();
    ReadLockConfigurationTexts();
    ReadKeysForStaffTexts();
    ReadReportsTexts();
    ReadWorkbookReasons();
    ReadMaintenanceTexts();
    return recording.entries();
}

QByteArray InterfaceFileText(const QList<InterfaceTextEntry> &entries)
{
    QStringList sections;
    for (const InterfaceTextEntry &entry : entries) {
        // "Desk" and "DESK" fold into the spelling seen first, so the file gets one section for
        // both.
        if (!sections.contains(entry.section, Qt::CaseInsensitive))
            sections.append(entry.section);
    }
    // CharSet comes first and names UTF-8, which matches the toUtf8 at the end.
    QString text = QStringLiteral("[FONT]\nCharSet=%1\n").arg(kUtf8CharSet);
    for (const QString &section : std::as_const(sections)) {
        text += QStringLiteral("\n[") + section + QStringLiteral("]\n");
        for (const InterfaceTextEntry &entry : entries) {
            // The keys of a section may lie anywhere in the list and still land together, in their
            // given order.
            if (entry.section.compare(section, Qt::CaseInsensitive) != 0)
                continue;
            const QString value = needsQuotes(entry.def) ? u'"' + entry.def + u'"' : entry.def;
            text += entry.key + u'=' + value + u'\n';
        }
    }
    return text.toUtf8();
}
