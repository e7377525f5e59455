// zumerak-keyservice [--server]: the property system's key service, started
// in a working folder like the console.

#include "cards/encoder.h"
#include "cards/encoderlibrary.h"
#include "core/settings.h"
#include "core/sharedtexts.h"
#include "core/state.h"
#include "keyservice/keyserver.h"
#include "keyservice/requestqueue.h"
#include "keyservice/serviceport.h"
#include "keyservice/servicelog.h"
#include "keyservice/servicesettings.h"
#include "keyservice/servicestart.h"
#include "keyservice/stopsignal.h"
#include "operations/common/journalrow.h"
#include "store/database.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <cstdio>
#include <optional>

namespace {

int refuse(const QString &reason)
{
    // Prints the reason to stderr; the caller returns the 1 as the exit status.
    std::fprintf(stderr, "zumerak-keyservice: %s\n", qPrintable(reason));
    return 1;
}

// The links go on being read while a request waits for a card.
void serveLinksFor(int milliseconds)
{
    // A nested event loop keeps sockets and timers running for the given time. It is passed to
    // KeyDesk as idle.
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zumerak-keyservice"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ZUMERAK_VERSION));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Makes guest keys for a property system, in the working folder."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption server(QStringLiteral("server"), QStringLiteral("Use the database server of System.ini."));
    parser.addOption(server);
    parser.process(app);

    ServicePort port;
    SetOperatorPort(&port);
    SetJournalProgram(QStringLiteral("keyservice"));
    BuildFlag = parser.isSet(server) ? BuildKind::Server : BuildKind::File;
    LoadSettings();
    LoadSharedTexts();
    QString settingsNotes;
    const ServiceSettings settings = ReadServiceSettings(&settingsNotes);
    if (!settingsNotes.isEmpty())
        std::fprintf(stderr, "%s", qPrintable(settingsNotes));
    // The optional lets reopenDatabase destroy the TData1 and construct a fresh one in place after
    // a failure.
    std::optional<TData1> data;
    data.emplace();
    QString reason;
    if (!CheckServiceOperator(settings, &reason))
        return refuse(reason);
    // A missing encoder is shown; each request tries it again.
    OpenEncoder();
    // A negative mode means OpenEncoder found no encoder, so IniCard is skipped.
    if (EncoderMode >= 0)
        Encoder::IniCard(EncoderMode, 2, ReaderInfo);

    const auto reopenDatabase = [&data] {
        data.reset();
        data.emplace();
    };
    // The fields are positional: port, code page, encoder timeout, idle, then the database reopen.
    RequestQueue queue(KeyDesk{&port, settings.codePage, settings.encoderTimeout, serveLinksFor, reopenDatabase});
    KeyServer keyServer(settings, &queue);
    if (!keyServer.start(&reason))
        return refuse(reason);
    StopSignal stop;
    // Shutdown runs as a chain: the signal calls queue.stop, its done calls keyServer.stop, and
    // the server's stopped exits the loop with 0.
    QObject::connect(&stop, &StopSignal::received, &queue, [&] {
        LogLine(QStringLiteral("-"), QStringLiteral("stopping"));
        queue.stop();
    });
    QObject::connect(&queue, &RequestQueue::done, &keyServer, &KeyServer::stop);
    QObject::connect(&keyServer, &KeyServer::stopped, &app, [] {
        LogLine(QStringLiteral("-"), QStringLiteral("stopped"));
        QCoreApplication::exit(0);
    });
    return app.exec();
}
