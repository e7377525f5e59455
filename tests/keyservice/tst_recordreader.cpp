/*
 * Checks RecordReader, which turns bytes into records framed by STX and ETX with '|'-separated
 * fields, each a two-byte ID followed by its value, and KeyRecord's encode. feed accepts chunks of
 * any size and returns the items completed by that chunk, keeping unfinished bytes for the next
 * call. A record over the size limit comes out as one "too long" item and the bytes after it are
 * read on. The tests compare the items through shown.
 */
#include "keyservice/recordreader.h"

#include <QStringDecoder>
#include <QTest>

class TestRecordReader : public QObject {
    Q_OBJECT
private slots:
    void readsRecords_data();
    void readsRecords();
    void recordSplitAtEveryByteReadsTheSame();
    void namesKeepTheirBytes_data();
    void namesKeepTheirBytes();
    void encodesWhatItReads();
};

namespace {

// A complete KR as the property system sends it, with a '|' before the ETX.
const QByteArray kRequest =
    "\x02KR|K#1|KTN|RN1-101|GNAda Lovelace|GD261214|DT12:00|WS1|G#16400|DA261212|TI131253|\x03";

// Each item as one line: "TYPE ID=value ID=value", or "too long".
QStringList shown(const QList<RecordReader::Item> &items)
{
    QStringList lines;
    for (const RecordReader::Item &item : items) {
        if (item.tooLong) {
            lines << QStringLiteral("too long");
            continue;
        }
        // Latin-1 maps each byte to one character, so non-ASCII values show unchanged.
        QString line = QString::fromLatin1(item.record.type);
        for (const auto &field : item.record.fields)
            line += u' ' + QString::fromLatin1(field.first) + u'=' + QString::fromLatin1(field.second);
        lines << line;
    }
    return lines;
}

// Wraps a body in STX and ETX.
QByteArray record(const QByteArray &body)
{
    return '\x02' + body + '\x03';
}

} // namespace

void TestRecordReader::readsRecords_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("items");
    // "KR|GN", 4089 'x' and '|' make 4095 bytes; left(4094) drops the '|', so a 4094-byte body is
    // taken, and appending 'y' makes 4095, one over.
    const QByteArray longBody = "KR|GN" + QByteArray(4089, 'x') + '|';
    QTest::newRow("request") << kRequest
                             << QStringList{"KR K#=1 KT=N RN=1-101 GN=Ada Lovelace GD=261214 DT=12:00 WS=1 G#=16400 "
                                            "DA=261212 TI=131253"};
    QTest::newRow("bytes before STX and between records skipped")
        << "garbage\r\n" + record("LS|DA261212|") + "xx" + record("LA|") << QStringList{"LS DA=261212", "LA"};
    QTest::newRow("missing ETX gives nothing yet") << QByteArray("\x02KR|RN1-101|") << QStringList{};
    QTest::newRow("half record given up by a new STX") << "\x02KR|RN1-1" + record("KD|RN2-205|")
                                                       << QStringList{"KD RN=2-205"};
    QTest::newRow("no final separator") << record("KZ|WS7") << QStringList{"KZ WS=7"};
    // "x" is shorter than a two-byte ID and is dropped, while "GN" with nothing after it keeps an
    // empty value.
    QTest::newRow("empty value kept, short field dropped") << record("KD|RN1-101|GN|x|") << QStringList{"KD RN=1-101 GN="};
    QTest::newRow("unknown type is the reader's to answer") << record("XY|AB1|") << QStringList{"XY AB=1"};
    // An empty body still gives one item, with an empty type and no fields.
    QTest::newRow("empty record") << record("") << QStringList{""};
    QTest::newRow("record of the limit taken") << record(longBody.left(4094)) << QStringList{"KR GN=" + QString(4089, 'x')};
    QTest::newRow("one byte over the limit dropped, then the next read")
        << record(longBody.left(4094) + 'y') + record("KZ|") << QStringList{"too long", "KZ"};
    QTest::newRow("megabytes without ETX: one answer, nothing kept")
        << '\x02' + QByteArray(3 * 1024 * 1024, 'z') + record("LA|") << QStringList{"too long", "LA"};
}

void TestRecordReader::readsRecords()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, items);
    RecordReader reader;
    QCOMPARE(shown(reader.feed(bytes)), items);
}

void TestRecordReader::recordSplitAtEveryByteReadsTheSame()
{
    // Leading bytes, two complete records and an unfinished "\x02KZ" at the end, which gives no
    // item.
    const QByteArray bytes = "xx" + kRequest + record("KD|RN2-205|GN|") + "\x02KZ";
    RecordReader whole;
    const QStringList expected = shown(whole.feed(bytes));
    QCOMPARE(expected.size(), 2);
    // Every cut from 0 to the full size, both ends included, must give the same two items as one
    // feed.
    for (qsizetype cut = 0; cut <= bytes.size(); ++cut) {
        RecordReader reader;
        QList<RecordReader::Item> items = reader.feed(QByteArrayView(bytes).first(cut));
        items += reader.feed(QByteArrayView(bytes).sliced(cut));
        QCOMPARE(shown(items), expected);
    }
    RecordReader byteByByte;
    QList<RecordReader::Item> items;
    for (const char c : bytes)
        items += byteByByte.feed(QByteArrayView(&c, 1));
    QCOMPARE(shown(items), expected);
}

void TestRecordReader::namesKeepTheirBytes_data()
{
    QTest::addColumn<QByteArray>("codePage");
    QTest::addColumn<QString>("name");
    QTest::newRow("UTF-8") << QByteArray("UTF-8") << QString::fromUtf8("Zoë Ångström 张三");
    QTest::newRow("GBK") << QByteArray("GBK") << QString::fromUtf8("张三丰");
}

void TestRecordReader::namesKeepTheirBytes()
{
    QFETCH(QByteArray, codePage);
    QFETCH(QString, name);
    QStringEncoder encoder(codePage.constData());
    if (!encoder.isValid())
        QSKIP("this machine has no such code page");
    // The GN value must come back as the same bytes, and decoding it with the same code page must
    // give back the name.
    const QByteArray bytes = encoder(name);
    RecordReader reader;
    const QList<RecordReader::Item> items = reader.feed(record("KR|GN" + bytes + "|RN1-101|"));
    QCOMPARE(items.size(), 1);
    QCOMPARE(items[0].record.value("GN"), bytes);
    QStringDecoder decoder(codePage.constData());
    QCOMPARE(QString(decoder(items[0].record.value("GN"))), name);
}

void TestRecordReader::encodesWhatItReads()
{
    RecordReader reader;
    const KeyRecord read = reader.feed(kRequest).first().record;
    QCOMPARE(read.encode(), kRequest);
    KeyRecord answer{"KA", {}};
    // set replaces an ID already present where it stands, so AS stays first with "OK", and encode
    // leaves out the '|' and ETX inside values.
    answer.set("AS", "NA").set("CT", "a|b\x03").set("AS", "OK");
    QCOMPARE(answer.encode(), QByteArray("\x02KA|ASOK|CTab|\x03"));
}

QTEST_GUILESS_MAIN(TestRecordReader)
#include "tst_recordreader.moc"
