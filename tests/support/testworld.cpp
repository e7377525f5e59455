/*
 * Builds the test world in the order the header lays out and tears it down again. The encoder and
 * clock optionals are filled before any settings are loaded, and the database is delivered last.
 * startCardDesk and issueOnBlankCard dereference the clock and encoder optionals, so they need a
 * world made with both options.
 */
#include "testworld.h"

#include "cards/encoder.h"
#include "cards/encoderlibrary.h"
#include "core/buildflag.h"
#include "core/settings.h"
#include "core/sharedtexts.h"
#include "core/state.h"

#include <QTest>

TestWorld::TestWorld()
    : TestWorld(WorldOptions())
{
}

TestWorld::TestWorld(const WorldOptions &options)
{
    if (options.encoder)
        encoder.emplace();
    if (options.clock)
        clock.emplace();
    ResetState();
    // State is reset and the build set to the file kind before the ini files are written, so a
    // server build or values left by a previous test cannot reach LoadSettings.
    BuildFlag = BuildKind::File;
    if (!options.systemIni.isEmpty())
        folder.write(QStringLiteral("System.ini"), options.systemIni);
    if (!options.interfaceTxt.isEmpty())
        folder.write(QStringLiteral("Interface.txt"), options.interfaceTxt);
    LoadSettings();
    if (options.encoder)
        settings.EncoderLibrary = SimulatedEncoder::library();
    LoadSharedTexts();
    if (options.database)
        QVERIFY(deliverDatabase(*options.database));
}

TestWorld::~TestWorld()
{
    // The database is closed and the encoder library unloaded before the members, the working
    // folder among them, are destroyed.
    CloseDatabase();
    if (encoder)
        Encoder::Unload();
}

bool TestWorld::openEncoder()
{
    // The daily backup is pointed into the throw-away folder so that opening the encoder writes
    // nothing outside it.
    settings.DBBakPath = folder.file(QStringLiteral("bak"));
    encoder->sim(QStringLiteral("blank"));
    OpenEncoder();
    Encoder::IniCard(EncoderMode, 2, ReaderInfo);
    return CheckEncoder();
}

bool TestWorld::startCardDesk(Engine engine, const QDateTime &now)
{
    if (!deliverDatabase(engine))
        return false;
    clock->set(now);
    curOperator.GongHao = QStringLiteral("007");
    return openEncoder();
}

QString TestWorld::issueOnBlankCard(const std::function<bool()> &issue)
{
    encoder->sim(QStringLiteral("blank"));
    // The serial is read only when issue reports success; a failed issue gives an empty string
    // even if the encoder holds a written card.
    return issue() ? encoder->serialOnEncoder() : QString();
}

bool TestWorld::deliverDatabase(Engine engine)
{
    QString error;
    const bool ok = MakeDeliveredDatabase(engine, &error);
    if (!ok)
        qWarning("%s", qPrintable(error));
    return ok;
}
