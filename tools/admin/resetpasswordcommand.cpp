/*
 * Clears one operator's password from the command line after choosing the server or file database
 * and loading settings. A code that names a role row is refused before ResetOperatorPassword is
 * called. Success prints a confirmation and exits 0; each failure exits 1.
 */
#include "tools/admin/resetpasswordcommand.h"

#include "core/settings.h"
#include "operations/maintenance/operatorcommands.h"
#include "store/database.h"
#include "store/operators.h"

#include <cstdio>

int RunResetPassword(const QString &code, bool server)
{
    BuildFlag = server ? BuildKind::Server : BuildKind::File;
    LoadSettings();
    TData1 data;
    if (!Db().isOpen())
        return 1;
    if (IsRoleRowCode(code)) {
        std::fprintf(stderr, "zumerak-admin: %s is a role, not an operator\n", qPrintable(code));
        return 1;
    }
    QString error;
    if (!ResetOperatorPassword(code, &error)) {
        // A failed reset prints its error text only when it supplied one.
        if (!error.isEmpty())
            std::fprintf(stderr, "zumerak-admin: %s\n", qPrintable(error));
        return 1;
    }
    std::printf("The password of %s is empty: it is set at the next logon.\n", qPrintable(code));
    return 0;
}
