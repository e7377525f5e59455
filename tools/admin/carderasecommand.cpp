/*
 * Erases a card from the command line once the operator holds the card-erase right, answering the
 * desk's questions as yes says.
 */
#include "tools/admin/carderasecommand.h"

#include "operations/frontdesk/carderase.h"
#include "operations/frontdesk/deskrights.h"
#include "tools/admin/deskcommand.h"

int RunCardErase(const QString &operatorCode, bool yes, bool server)
{
    DeskCommand desk(yes, server);
    if (!desk.start(operatorCode, {kCardEraseRight}, QStringLiteral("erase cards")))
        return 1;
    desk.openEncoder();
    return EraseCardAtDesk(ReadDeskTexts()) ? 0 : 1;
}
