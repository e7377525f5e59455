/*
 * Tests that interface texts fall back to built-in defaults without Interface.txt, that the file's
 * keys replace them key by key, and how the file's bytes are decoded. Each test builds a TestWorld
 * with optional Interface.txt and System.ini contents, then reads Common, CardTypeNames or
 * InterfaceTexts::section. The code page follows CharSet in System.ini's [FONT] section, unless
 * the file begins with a byte-order mark or has its own [FONT] CharSet.
 */
#include "core/sharedtexts.h"
#include "core/texts.h"
#include "support/testworld.h"

#include <QStringEncoder>
#include <QTest>

class TestTexts : public QObject {
    Q_OBJECT
private slots:
    void defaultsWithoutInterfaceTxt();
    void keysReplaceDefaults();
    void cardTypeNamesCutTo50();
    void defaultsAreUtf8SourceText();
    void decodedWithTheCodePageOfCharSet_data();
    void decodedWithTheCodePageOfCharSet();
};

void TestTexts::defaultsWithoutInterfaceTxt()
{
    TestWorld world;
    QCOMPARE(Common.RoomStatus_VC, QString("Vacant"));
    QCOMPARE(Common.RoomStatus_OC_Team, QString("Guest Group"));
    QCOMPARE(Common.sShiDuan, QString("Operation Time: "));
    QCOMPARE(CardTypeNames[0], QString("System Card"));
    QCOMPARE(CardTypeNames[6], QString("Guest Card"));
    QCOMPARE(CardTypeNames[13], QString("Floor Card"));
    QCOMPARE(CardTypeNames[19], QString("Set All Groups"));
    // Indices 9, 14 and 15 have no name and read "UNKNOWN".
    for (int unused : {9, 14, 15})
        QCOMPARE(CardTypeNames[unused], QString("UNKNOWN"));
}

void TestTexts::keysReplaceDefaults()
{
    // An empty value replaces its default with an empty string.
    TestWorld world({.interfaceTxt = "[COMMON]\nRoomStatus_VC=\nmsgNoCard=Karte auflegen\n"
                                     "[LOCKCONFIGURATION]\nSetAllGroups=Alle Gruppen\n"});
    QCOMPARE(Common.RoomStatus_VC, QString(""));
    QCOMPARE(Common.msgNoCard, QString("Karte auflegen"));
    // Keys the file does not give keep their defaults.
    QCOMPARE(Common.RoomStatus_OH, QString("Hour Used"));
    QCOMPARE(CardTypeNames[19], QString("Alle Gruppen"));
    // A missing key returns the default passed to the section lookup.
    QCOMPARE(InterfaceTexts::section("LOGON")("Welcome", "Welcome to use Zumerak"), QString("Welcome to use Zumerak"));
}

void TestTexts::cardTypeNamesCutTo50()
{
    // A 60-character name is cut to 50.
    TestWorld world({.interfaceTxt = "[COMMON]\nType_KeRen=" + QByteArray(60, 'G') + "\n"});
    QCOMPARE(CardTypeNames[6], QString(50, 'G'));
}

void TestTexts::defaultsAreUtf8SourceText()
{
    TestWorld world({.systemIni = "[FONT]\nCharSet=134\n"});
    // Even with CharSet 134, a default given in the source is taken as UTF-8.
    QCOMPARE(InterfaceTexts::section("MAIN")("Missing", "Zimmer – Küche"), QString::fromUtf8("Zimmer – Küche"));
}

void TestTexts::decodedWithTheCodePageOfCharSet_data()
{
    QTest::addColumn<QByteArray>("codePage");
    QTest::addColumn<int>("charSet");
    QTest::addColumn<bool>("bom");
    QTest::addColumn<QByteArray>("ownFont"); // Interface.txt's own [FONT] section
    QTest::newRow("GBK, CharSet 134") << QByteArray("GBK") << 134 << false << QByteArray();
    QTest::newRow("Big5, CharSet 136") << QByteArray("Big5") << 136 << false << QByteArray();
    QTest::newRow("UTF-8, CharSet 1") << QByteArray("UTF-8") << 1 << false << QByteArray();
    // The UTF-8 byte-order mark decides the decoding, whatever CharSet says.
    QTest::newRow("byte-order mark wins over CharSet 134") << QByteArray("UTF-8") << 134 << true << QByteArray();
    QTest::newRow("the file's own CharSet 134 over System.ini's 1")
        << QByteArray("GBK") << 1 << false << QByteArray("[FONT]\nCharSet=134\n");
    QTest::newRow("the file's own CharSet 1 over System.ini's 134")
        << QByteArray("UTF-8") << 134 << false << QByteArray("[FONT]\nCharSet=1\n");
    // A [FONT] section with no CharSet key leaves System.ini's value in force.
    QTest::newRow("a [FONT] section without CharSet keeps System.ini's")
        << QByteArray("GBK") << 134 << false << QByteArray("[FONT]\nName=SimSun\n");
}

void TestTexts::decodedWithTheCodePageOfCharSet()
{
    QFETCH(QByteArray, codePage);
    QFETCH(int, charSet);
    QFETCH(bool, bom);
    QFETCH(QByteArray, ownFont);
    // The text is encoded in the row's code page and written into the file. It must decode back to
    // the same text.
    const QString vacant = QString::fromUtf8("空房");
    QStringEncoder encoder(codePage.constData());
    QVERIFY(encoder.isValid());
    TestWorld world({.systemIni = "[FONT]\nCharSet=" + QByteArray::number(charSet) + "\n",
                     .interfaceTxt = (bom ? QByteArray("\xEF\xBB\xBF") : QByteArray()) + ownFont + "[COMMON]\nRoomStatus_VC="
                         + QByteArray(encoder.encode(vacant)) + "\n"});
    QCOMPARE(Common.RoomStatus_VC, vacant);
}

QTEST_GUILESS_MAIN(TestTexts)
#include "tst_texts.moc"
