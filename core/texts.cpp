#include "core/texts.h"

#include "core/codepage.h"
#include "core/settings.h"
#include "core/textsrecording.h"

InterfaceTexts::InterfaceTexts(const QString &section)
    : m_ini(settings.InterfaceFile, SettingsCodePage())
    , m_section(section)
{
    // A translation names its own code page, so that installing one is only
    // copying it to Interface.txt; a file without it is in System.ini's.
    const QString ownCharSet = m_ini.readString(QStringLiteral("FONT"), QStringLiteral("CharSet"), QString());
    if (!ownCharSet.isEmpty())
        m_ini.setCodePage(CodePageForCharSet(ParseIniInteger(ownCharSet, 1) & 0xFF));
}

InterfaceTexts InterfaceTexts::section(const char *name)
{
    return InterfaceTexts(QString::fromLatin1(name));
}

QString InterfaceTexts::operator()(const char *key, const char *def) const
{
    return text(QString::fromLatin1(key), QString::fromUtf8(def));
}

QString InterfaceTexts::text(const QString &key, const QString &def) const
{
    TextsRecording::note(m_section, key, def);
    return m_ini.readString(m_section, key, def);
}
