#include "store/database.h"

#include "core/operatorport.h"
#include "core/settings.h"
#include "core/sharedtexts.h"

namespace {

const QString kDatabaseCaption = QStringLiteral("DATABASE");

// Asks for the server login until the operator says it is right, saving each
// round to System.ini. Cancel in a box keeps that value.
void askServerLogin()
{
    do {
        settings.TIP = InputBox(kDatabaseCaption, Common.sServerIP, settings.TIP);
        settings.TUIP = InputBox(kDatabaseCaption, Common.sServerUser, settings.TUIP);
        settings.TUPW = InputBox(kDatabaseCaption, Common.sServerPassword, settings.TUPW);
        SaveServerLogin();
    } while (AskYesNo(QStringLiteral("QUERY?"), Common.msgServerLoginAgain));
}

} // namespace

TData1::TData1()
{
    if (BuildFlag == BuildKind::Server)
        openServerDatabase();
    else
        openFileDatabase();
}

TData1::~TData1()
{
    CloseDatabase();
}

void TData1::openFileDatabase()
{
    QString reason;
    if (!OpenFileDatabase(settings.DBFile, &reason))
        ShowError(QStringLiteral("E0001"), QStringLiteral("Open DataBase Error\n") + settings.DBFile);
}

void TData1::openServerDatabase()
{
    LoadServerLogin();
    if (settings.TIP.isEmpty() || settings.TUIP.isEmpty())
        askServerLogin();
    for (;;) {
        QString reason;
        if (OpenServerDatabase(settings.TIP, settings.TUIP, settings.TUPW, QLatin1String(kServerCatalogue), &reason))
            return;
        // The server's own message tells a wrong login from a refused session
        // (a time zone the server does not know).
        // The password is not shown: whoever passes the desk would read it.
        const QString password = settings.TUPW.isEmpty() ? QString() : QStringLiteral("********");
        ShowError(QStringLiteral("E0001"), QStringLiteral("数据库连接失败\n") + settings.TIP + u'\n'
                                              + settings.TUIP + u'\n' + password + QStringLiteral("\n\n") + reason);
        if (!AskYesNo(QStringLiteral("QUERY2?"), Common.msgServerFailedAgain)) {
            m_terminate = true;
            return;
        }
        askServerLogin();
    }
}
