/*
 * Tests the parsing of collector text into lock records and the upload of those records into the
 * RecordOpen table. Collector text is built from fixed-width lines: a six-character prefix, four
 * 16-character records and a four-character suffix, 74 characters per line. The parse tests check
 * each record's data, order flag and opening time, and the bad line reported when text breaks the
 * 74-character pattern. The upload test runs once per database engine. It scripts the simulated
 * encoder and the answers to its message boxes, then checks the captions shown, the return value
 * and the rows left in RecordOpen.
 */
#include "cards/encoderlibrary.h"
#include "core/settings.h"
#include "core/state.h"
#include "operations/reports/recordlines.h"
#include "operations/reports/recordupload.h"
#include "operations/reports/reportstexts.h"
#include "store/cardregister.h"
#include "support/testworld.h"

#include <QFile>
#include <QTest>

// The records of the collector's lines, and their upload into RecordOpen.
class TestRecordUpload : public QObject {
    Q_OBJECT
private slots:
    void parsesLines_data();
    void parsesLines();
    void refusesLines_data();
    void refusesLines();
    void openingSeconds_data();
    void openingSeconds();
    void upload_data();
    void upload();
    void cleanup() { m_world.reset(); }

private:
    // Only upload fills this and cleanup drops it, so each upload row starts with a fresh
    // database, folder and encoder.
    std::optional<TestWorld> m_world;
};

namespace {

// One collector line of four records.
QString line(const QStringList &records)
{
    // The prefix and suffix belong to no record: 6 + 4 × 16 + 4 = 74 characters, the length the
    // parser and the upload test's modulo check rely on.
    return QStringLiteral("A1B2C3") + records.join(QString()) + QStringLiteral("D4E5");
}

// Line i holds records 4i to 4i+3, each its own index in 16 decimal digits, so the record at
// position n of a parse reads as n; lines(9) gives 36 records in 666 characters.
QString lines(int count)
{
    QString text;
    for (int i = 0; i < count; ++i) {
        QStringList records;
        for (int slot = 0; slot < 4; ++slot)
            records.append(QStringLiteral("%1").arg(i * 4 + slot, 16, 10, QLatin1Char('0')));
        text += line(records);
    }
    return text;
}

// 10:15 on 2 December 2026 packed, then the seconds byte.
QString opening(const QString &secondsByte)
{
    // The year counts from 2014 in the top bits, then come month, day, hour and minute;
    // (12<<20)|(12<<16)|(2<<11)|(10<<6)|15 is 0xCC128F, written as six upper-case hex digits.
    const int value = ((2026 - 2014) << 20) | (12 << 16) | (2 << 11) | (10 << 6) | 15;
    return QStringLiteral("61010000") + QStringLiteral("%1").arg(value, 6, 16, QLatin1Char('0')).toUpper() +
           secondsByte;
}

} // namespace

void TestRecordUpload::parsesLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("records");
    QTest::newRow("nothing") << QString() << 0;
    QTest::newRow("two lines") << lines(2) << 8;
    QTest::newRow("nine lines") << lines(9) << 36;
    // The library's buffer holds 270 lines and 20 characters of the next.
    QTest::newRow("a full buffer ends in part of a line") << lines(271).left(20000) << 1080;
}

void TestRecordUpload::parsesLines()
{
    QFETCH(QString, text);
    const RecordLines lines = ParseRecordLines(text);
    QCOMPARE(lines.badLine, 0);
    const QList<LockRecord> &records = lines.records;
    QTEST(int(records.size()), "records");
    for (int i = 0; i < records.size(); ++i) {
        QCOMPARE(records[i].RecData, QStringLiteral("%1").arg(i, 16, 10, QLatin1Char('0')));
        // Only the first 32 records carry their position plus one as order flag, later ones 0;
        // opening times stay zero for the first 19 and are decoded from the record data up to the
        // 32nd, with none checked past that.
        QCOMPARE(records[i].OrderFlag, i < 32 ? i + 1 : 0);
        if (i < 19)
            QCOMPARE(records[i].OpenTime, DateTimeZero());
        else if (i < 32)
            QCOMPARE(records[i].OpenTime, DecodeRecordTime(records[i].RecData));
    }
}

void TestRecordUpload::refusesLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("badLine");
    QTest::newRow("73 characters") << lines(1).left(73) << 1;
    QTest::newRow("two lines and a part") << lines(2) + lines(1).left(50) << 3;
    // The missing character pulls the next line's first character into the first 74, so the first
    // two chunks stay hexadecimal and only the third, now 73 characters, is refused.
    QTest::newRow("a line a character short shifts the rest") << lines(1).left(73) + lines(2) << 3;
    QTest::newRow("a line break between lines") << lines(1) + QStringLiteral("\r\n") + lines(1) << 2;
    QTest::newRow("no hexadecimal digit in the second line")
        << lines(1) + lines(1).replace(30, 1, u'G') + lines(1) << 2;
    // The prefix must be hexadecimal too, even though no record uses it.
    QTest::newRow("in the unused characters") << lines(2).replace(0, 1, u' ') << 1;
}

void TestRecordUpload::refusesLines()
{
    QFETCH(QString, text);
    const RecordLines lines = ParseRecordLines(text);
    QTEST(lines.badLine, "badLine");
    // A refused text yields no records at all, not even those of the lines before the bad one.
    QVERIFY(lines.records.isEmpty());
}

void TestRecordUpload::openingSeconds_data()
{
    QTest::addColumn<QString>("secondsByte");
    QTest::addColumn<QTime>("time");
    // The rows expect the low five bits of the byte in two-second steps (0x0B and 0xEB both give
    // 11, so 22 s), with 30 and 31 both held at 59.
    QTest::newRow("0x0B") << "0B" << QTime(10, 15, 22);
    QTest::newRow("high bits ignored") << "EB" << QTime(10, 15, 22);
    QTest::newRow("30 gives the last second") << "1E" << QTime(10, 15, 59);
    QTest::newRow("31 gives the last second") << "1F" << QTime(10, 15, 59);
}

void TestRecordUpload::openingSeconds()
{
    QFETCH(QString, secondsByte);
    QStringList records;
    for (int i = 0; i < 32; ++i)
        records.append(QString(16, u'0'));
    // The opening record follows 32 filler records, the no-time record follows it, and two more
    // fill its line to four: 36 records in nine lines.
    records.append(opening(secondsByte));
    records.append(QStringLiteral("00000000FFFFFF00"));
    records.append(QString(16, u'0'));
    records.append(QString(16, u'0'));
    QString text;
    for (int i = 0; i < records.size(); i += 4)
        text += line(records.mid(i, 4));
    const QList<LockRecord> parsed = ParseRecordLines(text).records;
    QCOMPARE(parsed[32].OrderFlag, 0);
    QFETCH(QTime, time);
    QCOMPARE(parsed[32].OpenTime, QDateTime(QDate(2026, 12, 2), time));
    // No time stays the no-time value, which the report shows empty.
    QCOMPARE(parsed[33].OpenTime, NoCardTime());
}

void TestRecordUpload::upload_data()
{
    QTest::addColumn<Engine>("engine");
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("records");
    QTest::addColumn<QList<BoxAnswer>>("answers");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<bool>("uploaded");
    QTest::addColumn<int>("rows");

    for (const Engine engine : {Engine::SQLite, Engine::PostgreSQL}) {
        const char *prefix = engine == Engine::SQLite ? "sqlite: " : "postgresql: ";
        const auto row = [&](const char *name) -> QTestData & { return QTest::addRow("%s%s", prefix, name); };
        const QList<BoxAnswer> ok{BoxAnswer::Ok, BoxAnswer::Ok};
        row("card encoder refused") << engine << "encoder" << lines(9) << QList<BoxAnswer>{} << QStringList{"E0052"}
                                    << false << 1;
        row("cancel at the first question") << engine << "collector" << lines(9) << QList<BoxAnswer>{BoxAnswer::Cancel}
                                            << QStringList{"N9060"} << false << 1;
        row("read fails") << engine << "collector fail read 7" << lines(9) << QList<BoxAnswer>{BoxAnswer::Ok}
                          << QStringList{"N9060", "E0053"} << false << 1;
        row("a line cut short keeps the last upload")
            << engine << "collector" << lines(9).left(600) << QList<BoxAnswer>{BoxAnswer::Ok}
            << QStringList{"N9060", "E0053"} << false << 1;
        row("cancel at the second question keeps the last upload")
            << engine << "collector" << lines(9) << QList<BoxAnswer>{BoxAnswer::Ok, BoxAnswer::Cancel}
            << QStringList{"N9060", "N9061"} << false << 1;
        // The 21st record repeats the 6th, which the table's unique index refuses.
        row("an insert failing at the 21st record keeps the last upload")
            << engine << "collector"
            << lines(9).replace(5 * 74 + 6, 16, QStringLiteral("%1").arg(5, 16, 10, QLatin1Char('0'))) << ok << QStringList{"N9060", "N9061", "E0054"} << false << 1;
        row("uploaded") << engine << "collector" << lines(9) << ok << QStringList{"N9060", "N9061"} << true << 36;
    }
}

void TestRecordUpload::upload()
{
    QFETCH(Engine, engine);
    QFETCH(QString, model);
    QFETCH(QList<BoxAnswer>, answers);
    if (SkipWithoutServer(engine))
        return;
    m_world.emplace(WorldOptions{.encoder = true});
    QVERIFY(m_world->deliverDatabase(engine));
    // The unique index lets a duplicate make an insert fail partway, and the earlier row shows
    // whether that failure left the table as it was.
    QVERIFY(SqlExec(QStringLiteral("CREATE UNIQUE INDEX RecordOpenOnce ON RecordOpen (RecData)")));
    QVERIFY(InsertRecordOpen(1, QStringLiteral("PREVIOUSUPLOAD00"), DateTimeZero()));
    const QString file = m_world->folder.file(QStringLiteral("records.txt"));
    QFile recordsFile(file);
    QVERIFY(recordsFile.open(QIODevice::WriteOnly));
    QFETCH(QString, records);
    recordsFile.write(records.toLatin1());
    recordsFile.close();
    m_world->encoder->sim(QStringLiteral("records ") + file);
    // The first word picks the simulated model; any further words go to the simulator as a command
    // of their own, as with the failing read.
    const QStringList device = model.split(u' ');
    m_world->encoder->sim(QStringLiteral("model ") + device.first());
    if (device.size() > 1)
        m_world->encoder->sim(device.mid(1).join(u' '));
    // Answers are queued in order for the message boxes the upload will show.
    for (const BoxAnswer answer : answers)
        m_world->port.answer(answer);
    QStringList shown;
    const bool uploaded = UploadLockRecords(ReadReportsTexts(), {[&](const QString &text) { shown.append(text); }, {}});
    QTEST(uploaded, "uploaded");
    QTEST(m_world->port.captions(), "captions");
    if (records.size() % 74 != 0)
        QVERIFY(m_world->port.boxes().last().text.endsWith(
            QStringLiteral("\nLine 9 is not 74 hexadecimal characters; nothing was changed.")));
    QTEST(SqlScalar(QStringLiteral("SELECT COUNT(*) FROM RecordOpen")).toInt(), "rows");
    // A successful upload replaces the earlier contents; every failing row expects the old row
    // kept.
    QCOMPARE(SqlScalar(QStringLiteral("SELECT COUNT(*) FROM RecordOpen WHERE RecData='PREVIOUSUPLOAD00'")).toInt(),
             uploaded ? 0 : 1);
    // The four characters from offset 6 of the first shown text are expected to differ by whether
    // the model name starts with collector; value(0) gives an empty text if nothing was shown.
    QCOMPARE(shown.value(0).mid(6, 4), model.startsWith(QLatin1String("collector")) ? QStringLiteral("5737") : QStringLiteral("5137"));
}

QTEST_GUILESS_MAIN(TestRecordUpload)
#include "tst_recordupload.moc"
