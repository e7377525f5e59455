/*
 * Makes the delivered database and the files around it. RunInit loads the shared texts, then
 * builds either a database file at settings.DBFile (initFile) or the tables in the server
 * catalogue that System.ini names (initServer). It then writes the journal's first row and creates
 * any missing report workbooks. It stops at the first failing step, which failure reports as one
 * zumerak-admin line on stderr, with exit code 1.
 */
#include "tools/admin/initcommand.h"

#include "core/settings.h"
#include "core/sharedtexts.h"
#include "operations/common/desktransaction.h"
#include "operations/reports/reportexport.h"
#include "store/connection.h"
#include "store/database.h"
#include "store/delivery.h"

#include <QDir>
#include <QFile>

#include <cstdio>

namespace {

// initServer opens, fills and closes the build connection under this one name, so all three calls
// must keep using it.
const QString kBuildConnection = QStringLiteral("zumerak-admin-init");

int failure(const QString &message)
{
    std::fprintf(stderr, "zumerak-admin: %s\n", qPrintable(message));
    return 1;
}

int initFile(const InitOptions &options)
{
    const QString target = settings.DBFile;
    // Without --force, an existing file ends the command here, before anything is built.
    if (QFile::exists(target) && !options.force)
        return failure(QStringLiteral("%1 already exists; --force replaces it.").arg(QDir::toNativeSeparators(target)));

    // Built beside the target and moved over it at the end, so an existing
    // database is only replaced by a complete one.
    const QString building = target + QStringLiteral(".new");
    QString error;
    if (!BuildDeliveredFile(building, options.sample, Common.RoomStatus_VC, &error))
        return failure(QStringLiteral("cannot make the database: %1").arg(error));
    if (!ReplaceDatabaseFile(building, target, &error))
        return failure(QStringLiteral("cannot move the new database to %1").arg(QDir::toNativeSeparators(target)));
    std::printf("%s made\n", qPrintable(QDir::toNativeSeparators(target)));
    return 0;
}

int initServer(const InitOptions &options)
{
    LoadServerLogin();
    // Only TIP and TUIP are required; TUPW is passed on without a check.
    if (settings.TIP.isEmpty() || settings.TUIP.isEmpty())
        return failure(QStringLiteral("System.ini names no database server ([SYSTEM] TIP and TUIP)."));
    const QString catalogue = QLatin1String(kServerCatalogue);
    QString error;
    if (!EnsureServerCatalogue(settings.TIP, settings.TUIP, settings.TUPW, catalogue, &error))
        return failure(QStringLiteral("cannot reach the server %1: %2").arg(settings.TIP, error));
    if (!OpenServerDatabase(settings.TIP, settings.TUIP, settings.TUPW, catalogue, &error, kBuildConnection))
        return failure(QStringLiteral("cannot open the catalogue %1: %2").arg(catalogue, error));
    int result = 0;
    // An existing schema without --force sets exit code 1 but still falls through to
    // CloseDatabase, as the other outcomes do.
    if (CatalogueHasSchema(kBuildConnection) && !options.force)
        result = failure(QStringLiteral("the catalogue %1 already holds the tables; --force replaces them.").arg(catalogue));
    else if (!FillDeliveredCatalogue(kBuildConnection, options.sample, Common.RoomStatus_VC, &error))
        result = failure(QStringLiteral("cannot make the database: %1").arg(error));
    else
        std::printf("catalogue %s on %s made\n", kServerCatalogue, qPrintable(settings.TIP));
    CloseDatabase(kBuildConnection);
    return result;
}

// The new database's first journal row: who made it cannot be told, where
// and with what can.
bool journalInit(const InitOptions &options)
{
    TData1 data;
    // journalAlone is called only when Db() is open; its detail records whether --sample was
    // given.
    return Db().isOpen()
           && DeskTransaction::journalAlone(QString(), QStringLiteral("DatabaseInitialised"),
                                            options.sample ? QStringLiteral("Sample") : QStringLiteral("Empty"));
}

} // namespace

int RunInit(const InitOptions &options)
{
    LoadSharedTexts();
    const int result = options.server ? initServer(options) : initFile(options);
    // A failed build returns its 1 at once, so no journal row or workbook is made after it.
    if (result != 0)
        return result;
    if (!journalInit(options))
        return failure(QStringLiteral("cannot write the journal's first row"));
    // The workbooks that the report exports append to.
    QString error;
    if (!CreateMissingReportWorkbooks(&error))
        return failure(QStringLiteral("cannot make the report workbooks: %1").arg(error));
    return 0;
}
