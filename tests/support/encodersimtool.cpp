/*
 * Gives each test its own simulated encoder: the constructor points the simulator's state-folder
 * variable at a temporary folder, and the destructor puts back the value from before. sim runs the
 * simulator tool named by another environment variable and returns its output. The two queries
 * read that output from "show".
 */
#include "encodersimtool.h"

#include <QProcess>

// Saves the current value first, so the destructor can restore it.
SimulatedEncoder::SimulatedEncoder()
    : m_previous(qgetenv("ZUMERAK_ENCODER_SIM_DIR"))
{
    qputenv("ZUMERAK_ENCODER_SIM_DIR", QFile::encodeName(m_state.path()));
}

SimulatedEncoder::~SimulatedEncoder()
{
    qputenv("ZUMERAK_ENCODER_SIM_DIR", m_previous);
}

QString SimulatedEncoder::library()
{
    return qEnvironmentVariable("ZUMERAK_ENCODER_LIBRARY");
}

QString SimulatedEncoder::sim(const QString &arguments) const
{
    // Splits on blanks and drops empty pieces, so doubled blanks give no empty arguments.
    return sim(arguments.split(u' ', Qt::SkipEmptyParts));
}

QString SimulatedEncoder::sim(const QStringList &arguments) const
{
    QProcess process;
    process.start(qEnvironmentVariable("ZUMERAK_ENCODER_SIM"), arguments);
    // Waits up to 30 seconds. A nonzero exit only writes a warning; the output is still returned.
    process.waitForFinished(30000);
    if (process.exitCode() != 0)
        qWarning("encoder-sim %s: %s", qPrintable(arguments.join(u' ')), process.readAllStandardError().constData());
    return QString::fromLatin1(process.readAllStandardOutput());
}

bool SimulatedEncoder::blankOnEncoder() const
{
    return sim(QStringLiteral("show")).contains(QStringLiteral("\nblank\n"));
}

QString SimulatedEncoder::serialOnEncoder() const
{
    for (const QString &line : sim(QStringLiteral("show")).split(u'\n')) {
        if (line.startsWith(QLatin1String("serial=")))
            return line.mid(7);
    }
    return QString();
}
