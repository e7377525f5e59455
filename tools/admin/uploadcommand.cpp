/*
 * Uploads lock records from the command line after choosing the database kind and loading settings
 * and texts. Device messages go to standard error, and the exit code is 0 only when
 * UploadLockRecords succeeds.
 */
#include "tools/admin/uploadcommand.h"

#include "core/consoleport.h"
#include "core/settings.h"
#include "core/sharedtexts.h"
#include "operations/reports/recordupload.h"
#include "operations/reports/reportstexts.h"
#include "store/database.h"

#include <cstdio>

int RunUpload(bool yes, bool server)
{
    // Static, so the port whose address SetOperatorPort receives outlives this call. yes picks
    // confirming answers over preselected ones.
    static ConsolePort port(yes ? ConsolePort::Answers::Confirm : ConsolePort::Answers::Preselected);
    SetOperatorPort(&port);
    BuildFlag = server ? BuildKind::Server : BuildKind::File;
    LoadSettings();
    LoadSharedTexts();
    static TData1 data;
    if (!Db().isOpen())
        return 1;
    UploadDisplay display;
    display.deviceText = [](const QString &text) { std::fprintf(stderr, "device: %s\n", qPrintable(text)); };
    return UploadLockRecords(ReadReportsTexts(), display) ? 0 : 1;
}
