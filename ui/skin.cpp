/*
 * Sets the skin file's style sheet on the whole application, or an empty sheet when no skin is
 * chosen or its file cannot be read, then tells the pictures whether buttons came out dark.
 */
#include "ui/skin.h"

#include "core/settings.h"
#include "ui/iconrim.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>

namespace {

QString skinSheet()
{
    if (settings.Skin.isEmpty())
        return QString();
    QFile sheet(settings.SkinFile());
    if (!sheet.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(sheet.readAll());
}

// Whether the buttons come out dark, as the skin paints them.
bool buttonsAreDark()
{
    QPushButton probe;
    probe.ensurePolished();
    return probe.palette().color(QPalette::Button).lightnessF() < 0.5;
}

} // namespace

void ApplySkin()
{
    qApp->setStyleSheet(skinSheet());
    // This must follow the style sheet call, so that the probe button is polished with the new
    // skin.
    SetDarkButtons(buttonsAreDark());
}
