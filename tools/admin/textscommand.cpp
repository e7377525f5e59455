/*
 * Writes the interface template through QSaveFile, so Interface.en.txt is replaced only at commit;
 * a failed open, write or commit prints the error and exits 1.
 */
#include "tools/admin/textscommand.h"

#include "operations/texts/everytext.h"

#include <QSaveFile>

#include <cstdio>

int RunTexts()
{
    const QString path = QStringLiteral("Interface.en.txt");
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(InterfaceFileText(EveryInterfaceText())) < 0 || !file.commit()) {
        std::fprintf(stderr, "zumerak-admin texts: %s cannot be written: %s\n", qPrintable(path),
                     qPrintable(file.errorString()));
        return 1;
    }
    return 0;
}
