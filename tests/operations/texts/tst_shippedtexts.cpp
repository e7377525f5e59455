/*
 * Checks the shipped interface texts files against the texts the program reads. EveryInterfaceText
 * reads each interface text through the current TestWorld and returns its section, key and
 * default. One test records those reads and requires no conflicts; the other loads each shipped
 * file as the interface texts and compares its keys and values with the entries read. Section and
 * key names are compared upper-cased, so their case in the file does not matter.
 */
#include "core/texts.h"
#include "operations/texts/everytext.h"
#include "support/testworld.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace {

QByteArray shippedFile(const QString &name)
{
    // Returns an empty array when the file cannot be opened, and the test reports that with the
    // file name.
    QFile file(QStringLiteral(ZUMERAK_TEXTS_DIR "/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString entryName(const QString &section, const QString &key)
{
    return section.toUpper() + u'/' + key.toUpper();
}

// The section and key names of a texts file, which are ASCII in every code
// page; the file's own [FONT] section is its code page, not a text.
QStringList fileKeys(const QByteArray &content)
{
    QStringList keys;
    QString section;
    // A line in brackets starts a section; any other line with = is a key of the current section,
    // named by the trimmed text before the first =. Trimming also drops the carriage return left
    // by splitting CRLF lines on newline.
    for (QByteArray line : content.split('\n')) {
        line = line.trimmed();
        if (line.startsWith('[') && line.endsWith(']'))
            section = QString::fromLatin1(line.mid(1, line.size() - 2));
        else if (line.contains('=') && section.compare(QStringLiteral("FONT"), Qt::CaseInsensitive) != 0)
            keys.append(entryName(section, QString::fromLatin1(line.left(line.indexOf('=')).trimmed())));
    }
    return keys;
}

// %1, %2 ... in a text, which the program fills in and a translation must keep.
QStringList placeholders(const QString &text)
{
    QStringList found;
    // Matches a percent sign and a single digit, so %12 counts as %1. The list is sorted, so a
    // translation may reorder placeholders but must keep each one and its count: %2 of %1 gives
    // %1, %2.
    static const QRegularExpression placeholder(QStringLiteral("%\\d"));
    for (const QRegularExpressionMatch &match : placeholder.globalMatch(text))
        found.append(match.captured());
    found.sort();
    return found;
}

} // namespace

class TestShippedTexts : public QObject {
    Q_OBJECT
private slots:
    void everyTextReadOnceWithOneDefault();
    void fileHasExactlyTheKeysTheProgramReads_data();
    void fileHasExactlyTheKeysTheProgramReads();
};

void TestShippedTexts::everyTextReadOnceWithOneDefault()
{
    TestWorld world;
    const TextsRecording recording;
    // Every text is read while the recording is alive; its conflicts are joined into the failure
    // message.
    EveryInterfaceText();
    QVERIFY2(recording.conflicts().isEmpty(), qPrintable(recording.conflicts().join(u' ')));
}

void TestShippedTexts::fileHasExactlyTheKeysTheProgramReads_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("english");
    QTest::newRow("English template") << QStringLiteral("Interface.en.txt") << true;
    QTest::newRow("Simplified Chinese in GBK") << QStringLiteral("Interface.zh_CN.txt") << false;
}

void TestShippedTexts::fileHasExactlyTheKeysTheProgramReads()
{
    QFETCH(QString, file);
    QFETCH(bool, english);
    const QByteArray content = shippedFile(file);
    QVERIFY2(!content.isEmpty(), qPrintable(file));
    // No System.ini: the file's own [FONT] CharSet alone decides how it is read.
    TestWorld world({.interfaceTxt = content});
    const QList<InterfaceTextEntry> entries = EveryInterfaceText();

    QStringList read;
    for (const InterfaceTextEntry &entry : entries)
        read.append(entryName(entry.section, entry.key));
    QStringList inFile = fileKeys(content);
    // A key repeated in the file would make the set smaller than the list.
    QCOMPARE(QSet<QString>(inFile.cbegin(), inFile.cend()).size(), inFile.size());
    inFile.sort();
    read.sort();
    // The sorted comparison fails both on a file key the program never reads and on a key the
    // program reads that the file lacks.
    QCOMPARE(inFile, read);

    // A default that differs from any empty or ordinary text, so text returns it only when the key
    // is absent from the file, even where the program's own default is empty.
    const QString missing = QStringLiteral("\x01");
    for (const InterfaceTextEntry &entry : entries) {
        const QString where = entryName(entry.section, entry.key);
        const QString text = InterfaceTexts::section(entry.section.toLatin1().constData()).text(entry.key, missing);
        QVERIFY2(text != missing, qPrintable(where));
        // A replacement character means bytes were not valid in the file's code page.
        QVERIFY2(!text.contains(QChar::ReplacementCharacter), qPrintable(where));
        if (english) {
            // The English file must repeat each default exactly.
            QCOMPARE(text, entry.def);
        } else {
            // A translation may differ in wording, but must be empty exactly where the default is
            // and must keep its placeholders.
            QVERIFY2(text.isEmpty() == entry.def.isEmpty(), qPrintable(where));
            QVERIFY2(placeholders(text) == placeholders(entry.def), qPrintable(where));
        }
    }
}

QTEST_GUILESS_MAIN(TestShippedTexts)
#include "tst_shippedtexts.moc"
