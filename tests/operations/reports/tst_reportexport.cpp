/*
 * Tests the export of a report table into its workbook, reading each result back through python3
 * and openpyxl rather than the code under test. Every test starts from init, which fixes the clock
 * and creates the report workbooks, so exported titles and workbook paths are known. Python
 * scripts also damage or rebuild workbooks before an export. Broken, oversized or read-only files
 * must make the export fail with a reason and leave the file byte for byte as it was. Workbooks
 * written by other programs must get the new block below everything they use, without losing their
 * content, formatting or permissions.
 */
#include "core/settings.h"
#include "core/state.h"
#include "operations/reports/reportexport.h"
#include "operations/reports/reportstexts.h"
#include "operations/reports/workbook.h"
#include "support/testworld.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>

// The export into a report's workbook, read back with an independent reader
// (openpyxl) cell by cell.
class TestReportExport : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup() { m_world.reset(); }
    void appendsBlocks();
    void exportsNothingWithoutRows();
    void missingWorkbook();
    void brokenWorkbookStaysAsItWas_data();
    void brokenWorkbookStaysAsItWas();
    void refusesAWorkbookTooLargeToRead();
    void appendsBelowAllTheSheetUses_data();
    void appendsBelowAllTheSheetUses();
    void keepsWhatAPersonAdded();
    void keepsThePermissions();

private:
    std::optional<TestWorld> m_world;
    // Read once in init, before any test writes its own Interface.txt.
    ReportsTexts m_texts;
};

namespace {

// The fixed clock time; appendsBlocks expects it in each block's title as 2026-12-10 10:00:05.
const QDateTime kNow(QDate(2026, 12, 10), QTime(10, 0, 5));

// The headers come back starting at column A, so the first column is not written. The angle
// brackets, ampersand and umlaut must survive into the cells unchanged. The first row's empty
// price becomes a trailing empty cell that rowOf drops.
ReportTable sampleTable()
{
    ReportTable table;
    table.kind = ReportKind::Guests;
    table.headers = {QString(), QStringLiteral("Name"), QStringLiteral("Room No."), QStringLiteral("Price")};
    table.rows = {{QStringLiteral("x"), QStringLiteral("Anna <&> Ünal"), QStringLiteral("1-101"), QString()},
                  {QString(), QStringLiteral("Bo"), QStringLiteral("1-102"), QStringLiteral("288")}};
    return table;
}

// Runs the system's python3 (where the distribution's openpyxl lives) with the
// script and the arguments; its standard output.
QByteArray python(const QString &script, const QStringList &arguments)
{
    // The script runs as python3 -c, with the arguments following it as sys.argv[1] onward.
    QProcess process;
    process.start(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral("-c"), script} + arguments);
    // A timeout or a nonzero exit only logs the error output; standard output is still returned,
    // so a failed script shows up as an empty or short read-back in the caller's comparisons.
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        qWarning().noquote() << process.readAllStandardError();
    return process.readAllStandardOutput();
}

// The sheets of a workbook as openpyxl reads them: each sheet's name and its
// rows, empty cells as empty texts.
QJsonArray readBack(const QString &path)
{
    // None cells become empty texts, and bold lists the coordinate of every cell whose font is
    // bold, which keepsWhatAPersonAdded compares exactly.
    const QString script = QStringLiteral(
        "import json, sys, openpyxl\n"
        "wb = openpyxl.load_workbook(sys.argv[1])\n"
        "out = []\n"
        "for ws in wb.worksheets:\n"
        "    rows = [['' if c is None else str(c) for c in r] for r in ws.iter_rows(values_only=True)]\n"
        "    bold = [c.coordinate for r in ws.iter_rows() for c in r if c.font and c.font.b]\n"
        "    out.append({'name': ws.title, 'rows': rows, 'bold': bold})\n"
        "print(json.dumps(out))\n");
    // Output that is not a JSON array gives an empty array, so every later lookup finds nothing.
    return QJsonDocument::fromJson(python(script, {path})).array();
}

// A script that puts xml in place of the workbook's first worksheet part.
QByteArray replacingSheet(const QByteArray &xml)
{
    // All parts are read into memory before the archive is reopened with mode 'w', which truncates
    // it; the xml is wrapped in a worksheet element in the spreadsheetml namespace.
    return "import sys, zipfile\n"
           "z = zipfile.ZipFile(sys.argv[1])\n"
           "parts = {n: z.read(n) for n in z.namelist()}\n"
           "z.close()\n"
           "parts['xl/worksheets/sheet1.xml'] = b'<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/"
           "2006/main\">" +
           xml +
           "</worksheet>'\n"
           "with zipfile.ZipFile(sys.argv[1], 'w') as out:\n"
           "    for n, d in parts.items(): out.writestr(n, d)\n";
}

// The row number is 1-based as in the sheet, and only trailing empty cells are removed, so leading
// empty columns stay as empty texts. A row past the end reads as an empty list, because
// QJsonArray::at gives an undefined value there.
QStringList rowOf(const QJsonArray &sheet, int row)
{
    QStringList cells;
    for (const QJsonValue &cell : sheet.at(row - 1).toArray())
        cells.append(cell.toString());
    while (!cells.isEmpty() && cells.last().isEmpty())
        cells.removeLast();
    return cells;
}

} // namespace

void TestReportExport::init()
{
    // An export is journaled.
    m_world.emplace(WorldOptions{.clock = true, .database = Engine::SQLite});
    // Set before any export, so every title carries kNow.
    m_world->clock->set(kNow);
    m_texts = ReadReportsTexts();
    QString error;
    // The report workbooks that the tests then edit, remove or damage.
    QVERIFY2(CreateMissingReportWorkbooks(&error), qPrintable(error));
}

void TestReportExport::appendsBlocks()
{
    const ReportTable table = sampleTable();
    // Rows 1 to 4: title, header and the two data rows.
    const std::optional<ExportRange> first = ExportReport(m_texts, table, QStringLiteral("Report of Guests"), {});
    QVERIFY(first);
    QCOMPARE(first->first, 1);
    QCOMPARE(first->last, 4);
    const std::optional<ExportRange> second =
        ExportReport(m_texts, table, QStringLiteral("Report of Guests"), QStringLiteral("1-101"));
    QVERIFY(second);
    // One empty row separates blocks, so the second block takes rows 6 to 9.
    QCOMPARE(second->first, 6);
    QCOMPARE(second->last, 9);
    const QString path = ReportWorkbookPath(ReportKind::Guests);
    // Each successful export shows one box, with caption N9059.
    QCOMPARE(m_world->port.captions(), (QStringList{QStringLiteral("N9059"), QStringLiteral("N9059")}));
    QCOMPARE(m_world->port.boxes().last().text,
             QStringLiteral("\nExport Success\n\nReport of Guests\n\n") + path + QStringLiteral("\n\nExcel Row:  6 --> 9"));

    const QJsonArray sheet = readBack(path).at(0).toObject().value(QStringLiteral("rows")).toArray();
    QCOMPARE(sheet.size(), 9);
    const QStringList title = {QStringLiteral("Report of Guests, Time of export:  2026-12-10 10:00:05")};
    const QStringList header = {QStringLiteral("Name"), QStringLiteral("Room No."), QStringLiteral("Price")};
    const QStringList anna = {QStringLiteral("Anna <&> Ünal"), QStringLiteral("1-101")};
    const QStringList bo = {QStringLiteral("Bo"), QStringLiteral("1-102"), QStringLiteral("288")};
    QCOMPARE(rowOf(sheet, 1), title);
    QCOMPARE(rowOf(sheet, 2), header);
    QCOMPARE(rowOf(sheet, 3), anna);
    QCOMPARE(rowOf(sheet, 4), bo);
    QCOMPARE(rowOf(sheet, 5), QStringList());
    // The room argument only labels the title; the second block still holds both rows, with Bo on
    // its last row.
    QCOMPARE(rowOf(sheet, 6), QStringList{QStringLiteral("Room No.:  1-101, ") + title.first()});
    QCOMPARE(rowOf(sheet, 9), bo);
}

void TestReportExport::exportsNothingWithoutRows()
{
    ReportTable table = sampleTable();
    table.rows.clear();
    const QString path = ReportWorkbookPath(ReportKind::Guests);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    // With no rows, nothing is written and no box is shown; the file's bytes are compared to prove
    // nothing was written.
    QVERIFY(!ExportReport(m_texts, table, QStringLiteral("Report of Guests"), {}));
    QVERIFY(m_world->port.boxes().isEmpty());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
}

void TestReportExport::missingWorkbook()
{
    const QString path = ReportWorkbookPath(ReportKind::Guests);
    QVERIFY(QFile::remove(path));
    // A missing workbook fails with caption E0049 and the path, and is not recreated.
    QVERIFY(!ExportReport(m_texts, sampleTable(), QStringLiteral("Report of Guests"), {}));
    QCOMPARE(m_world->port.captions(), QStringList{QStringLiteral("E0049")});
    QCOMPARE(m_world->port.boxes().first().text, QStringLiteral("File not exist\n") + path);
}

namespace {

// Every workbook reason key with the same placeholders as its English reason, so the second export
// in brokenWorkbookStaysAsItWas can be checked for leftover English.
const QByteArray kTranslatedWorkbookReasons = "[REPORTS]\n"
                                              "errWorkbookPartMissing=Teil %1 fehlt\n"
                                              "errWorkbookPartTooLarge=Teil %1 hat %2 MB, mehr als %3 MB\n"
                                              "errWorkbookPartUnreadable=Teil %1 unlesbar\n"
                                              "errWorkbookNoWorksheet=kein Arbeitsblatt\n"
                                              "errWorkbookReadOnly=%1 schreibgeschuetzt\n"
                                              "errWorkbookNotWorkbook=%1 keine Arbeitsmappe (%2)\n"
                                              "errWorkbookCannotTakeRows=%1 nimmt die Zeilen nicht: %2\n"
                                              "errWorkbookTagOpen=Tag offen\n"
                                              "errWorkbookRowOutOfRange=Zeile %1 ausserhalb\n"
                                              "errWorkbookCellOutOfRange=Zelle %1 ausserhalb\n"
                                              "errWorkbookColumnOutOfRange=Spalte %1 ausserhalb\n"
                                              "errWorkbookRowsOpen=Zeilen enden nicht\n"
                                              "errWorkbookSheetFull=%1 Zeilen, kein Platz fuer %2\n";

} // namespace

void TestReportExport::brokenWorkbookStaysAsItWas_data()
{
    // Each row pairs a Python script that changes the workbook in place with the English reason
    // and its translation that the message must contain.
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("translated");
    // A zip whose workbook names a sheet part that is not there, and one whose
    // sheet is not XML.
    QTest::newRow("sheet part missing") << QByteArray(
        "import sys, zipfile\n"
        "z = zipfile.ZipFile(sys.argv[1])\n"
        "parts = {n: z.read(n) for n in z.namelist() if not n.endswith('sheet1.xml')}\n"
        "z.close()\n"
        "with zipfile.ZipFile(sys.argv[1], 'w') as out:\n"
        "    for n, d in parts.items(): out.writestr(n, d)\n")
                                        << "its part xl/worksheets/sheet1.xml is missing" << "Teil xl/worksheets/sheet1.xml fehlt";
    QTest::newRow("sheet not XML") << QByteArray(
        "import sys, zipfile\n"
        "z = zipfile.ZipFile(sys.argv[1])\n"
        "parts = {n: z.read(n) for n in z.namelist()}\n"
        "z.close()\n"
        "parts['xl/worksheets/sheet1.xml'] = b'<worksheet><sheetData>'\n"
        "with zipfile.ZipFile(sys.argv[1], 'w') as out:\n"
        "    for n, d in parts.items(): out.writestr(n, d)\n")
                                   << "its rows do not end" << "Zeilen enden nicht";
    // The file begins with PK, as zip files do, but holds nothing more; only the part of the
    // reason before its parenthesised detail is compared.
    QTest::newRow("not a zip") << QByteArray("import sys\nopen(sys.argv[1], 'wb').write(b'PK no zip')\n")
                               << "is no workbook" << "keine Arbeitsmappe (";
    // The sheet's packed bytes changed in the middle, as a bad sector or an
    // interrupted copy leaves them.
    QTest::newRow("a damaged sheet") << QByteArray(
        "import sys, zipfile\n"
        "z = zipfile.ZipFile(sys.argv[1])\n"
        "i = z.getinfo('xl/worksheets/sheet1.xml')\n"
        "z.close()\n"
        "data = bytearray(open(sys.argv[1], 'rb').read())\n"
        "start = i.header_offset + 30 + len(i.filename.encode()) + len(i.extra)\n"
        "for k in range(start + i.compress_size // 2, start + i.compress_size // 2 + 4): data[k] ^= 0x5A\n"
        "open(sys.argv[1], 'wb').write(data)\n")
                                     << "its part xl/worksheets/sheet1.xml cannot be unpacked"
                                     << "Teil xl/worksheets/sheet1.xml unlesbar";
    // Halving the file loses the zip's central directory, which sits at its end.
    QTest::newRow("cut short") << QByteArray("import sys\n"
                                             "data = open(sys.argv[1], 'rb').read()\n"
                                             "open(sys.argv[1], 'wb').write(data[:len(data) // 2])\n")
                               << "is no workbook" << "keine Arbeitsmappe (";
    // Mode 0444; the export must fail before it writes, and the file must keep its bytes.
    QTest::newRow("read-only") << QByteArray("import os, sys\nos.chmod(sys.argv[1], 0o444)\n") << "is read-only" << "schreibgeschuetzt";
    // The size field of the sheet says 200 GB; it is read before anything is.
    QTest::newRow("a sheet claiming 200 GB") << QByteArray(
        "import sys, zipfile\n"
        "z = zipfile.ZipFile(sys.argv[1])\n"
        "parts = {n: z.read(n) for n in z.namelist()}\n"
        "z.close()\n"
        "out = zipfile.ZipFile(sys.argv[1], 'w')\n"
        "for n, d in parts.items(): out.writestr(n, d)\n"
        "for i in out.filelist:\n"
        "    if i.filename.endswith('sheet1.xml'): i.file_size = 200 * 10**9\n"
        "out.close()\n")
                                             << "unpacks to 190734 MB, more than the 128 MB an export reads"
                                             << "Teil xl/worksheets/sheet1.xml hat 190734 MB, mehr als 128 MB";
    // 2147483647 is the largest signed 32-bit value, far above the 1048576 rows a worksheet may
    // have.
    QTest::newRow("a row number past a signed integer")
        << replacingSheet("<sheetData><row r=\"2147483647\"/></sheetData>")
        << "a row number (2147483647) is out of range" << "Zeile 2147483647 ausserhalb";
    // The column letters run far past XFD, the 16384th column.
    QTest::newRow("a cell reference past the last column")
        << replacingSheet("<sheetData><row r=\"1\"><c r=\"AAAAAAAA1\"/></row></sheetData>")
        << "a cell reference (AAAAAAAA1) is out of range" << "Zelle AAAAAAAA1 ausserhalb";
    // Cells without r take the next column in turn, so the 16385th is one past the last.
    QTest::newRow("a cell without reference past the last column")
        << replacingSheet("<sheetData><row r=\"1\">" + QByteArray("<c/>").repeated(16385) + "</row></sheetData>")
        << "a cell reference (column 16385) is out of range" << "Spalte 16385 ausserhalb";
    // A sheet already using its last row has no room for the block's four rows.
    QTest::newRow("a row written last") << replacingSheet("<sheetData><row r=\"1048576\"/></sheetData>")
                                        << "its 1048576 rows leave no room for 4 more"
                                        << "1048576 Zeilen, kein Platz fuer 4";
}

void TestReportExport::brokenWorkbookStaysAsItWas()
{
    QFETCH(QByteArray, script);
    const QString path = ReportWorkbookPath(ReportKind::Guests);
    python(QString::fromUtf8(script), {path});
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The bytes after the damage and before the export, which a failed export must not change.
    const QByteArray before = file.readAll();
    file.close();
    QVERIFY(!ExportReport(m_texts, sampleTable(), QStringLiteral("Report of Guests"), {}));
    QCOMPARE(m_world->port.captions(), QStringList{QStringLiteral("E0048")});
    const QString text = m_world->port.boxes().first().text;
    QVERIFY(text.startsWith(QStringLiteral("Open Excel Failure\n\n") + path));
    QFETCH(QString, reason);
    QVERIFY2(text.contains(reason), qPrintable(text));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
    // The four report workbooks and nothing left beside them.
    QCOMPARE(QDir(QFileInfo(path).path()).entryList(QDir::Files).size(), 4);

    // The reason in the hotel's own words, no English left.
    m_world->folder.write(QStringLiteral("Interface.txt"), kTranslatedWorkbookReasons);
    // The translated reason is expected even though m_texts was read before Interface.txt was
    // written.
    QVERIFY(!ExportReport(m_texts, sampleTable(), QStringLiteral("Report of Guests"), {}));
    const QString shown = m_world->port.boxes().last().text;
    QFETCH(QString, translated);
    // No English reason text may remain once the translation is in place, and that includes the
    // words cannot take.
    QVERIFY2(shown.contains(translated) && !shown.contains(reason) && !shown.contains(QStringLiteral("cannot take")),
             qPrintable(shown));
}

// A workbook of several hundred megabytes (a log kept for years, or a file
// grown by a damaged copy) is refused before it is read into memory.
void TestReportExport::refusesAWorkbookTooLargeToRead()
{
    const QString path = ReportWorkbookPath(ReportKind::Guests);
    // 600 × 1024 × 1024 bytes, which the reason shows as 600 MB.
    constexpr qint64 kSize = 600 * 1024 * 1024;
    {
        QFile file(path);
        // Grown in place: the new part holds no blocks on the disk.
        QVERIFY(file.resize(kSize));
    }
    QVERIFY(!ExportReport(m_texts, sampleTable(), QStringLiteral("Report of Guests"), {}));
    QCOMPARE(m_world->port.captions(), QStringList{QStringLiteral("E0048")});
    const QString text = m_world->port.boxes().first().text;
    QVERIFY2(text.contains(QStringLiteral("is 600 MB, more than the 512 MB an export reads")), qPrintable(text));
    // The refused file keeps its size, so the export neither truncates nor rewrites it.
    QCOMPARE(QFileInfo(path).size(), kSize);
}

void TestReportExport::appendsBelowAllTheSheetUses_data()
{
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<int>("first");
    // Data in A1 and A2, so unless a row adds more, the next block starts at 4, after one empty
    // row.
    const QByteArray data = "import sys, openpyxl\n"
                            "from openpyxl.chart import BarChart, Reference\n"
                            "wb = openpyxl.Workbook()\n"
                            "ws = wb.active\n"
                            "ws['A1'] = 'data'\n"
                            "ws['A2'] = 3\n";
    const QByteArray save = "wb.save(sys.argv[1])\n";
    // A row given a height by hand, below the data and empty.
    QTest::newRow("an empty formatted row below the data") << data + "ws.row_dimensions[9].height = 30\n" + save << 11;
    // The chart sheet comes before the worksheet, and the block is still expected on the
    // worksheet, at row 4.
    QTest::newRow("a chart sheet first") << data +
                                                "chart = BarChart()\n"
                                                "chart.add_data(Reference(ws, min_col=1, min_row=2, max_row=2))\n"
                                                "wb.create_chartsheet('Chart', 0).add_chart(chart)\n" +
                                                save
                                         << 4;
    // Parts kept as they are, not packed, as some programs write them.
    QTest::newRow("parts stored, not packed") << data + save +
                                                     "import zipfile\n"
                                                     "z = zipfile.ZipFile(sys.argv[1])\n"
                                                     "parts = {n: z.read(n) for n in z.namelist()}\n"
                                                     "z.close()\n"
                                                     "with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_STORED) as out:\n"
                                                     "    for n, d in parts.items(): out.writestr(n, d)\n"
                                              << 4;
    // Written as a stream is: each part's sizes after its data.
    QTest::newRow("sizes after each part") << data + save +
                                                  "import io, zipfile\n"
                                                  "z = zipfile.ZipFile(sys.argv[1])\n"
                                                  "parts = {n: z.read(n) for n in z.namelist()}\n"
                                                  "z.close()\n"
                                                  "class Stream(io.RawIOBase):\n"
                                                  "    def __init__(self): self.b = bytearray()\n"
                                                  "    def writable(self): return True\n"
                                                  "    def write(self, d): self.b += d; return len(d)\n"
                                                  "s = Stream()\n"
                                                  "with zipfile.ZipFile(s, 'w', zipfile.ZIP_DEFLATED) as out:\n"
                                                  "    for n, d in parts.items():\n"
                                                  "        with out.open(n, 'w') as f: f.write(d)\n"
                                                  "open(sys.argv[1], 'wb').write(bytes(s.b))\n"
                                           << 4;
}

void TestReportExport::appendsBelowAllTheSheetUses()
{
    QFETCH(QByteArray, script);
    const QString path = ReportWorkbookPath(ReportKind::Guests);
    // The script builds a new workbook in place of the one init created.
    python(QString::fromUtf8(script), {path});
    const std::optional<ExportRange> range = ExportReport(m_texts, sampleTable(), QStringLiteral("Report of Guests"), {});
    QVERIFY(range);
    QTEST(range->first, "first");
    // The rows as the file writes them, which strict readers want ascending
    // and each once.
    const QList<QByteArray> rows =
        python(QStringLiteral("import re, sys, zipfile\n"
                              "xml = zipfile.ZipFile(sys.argv[1]).read('xl/worksheets/sheet1.xml').decode()\n"
                              "print(' '.join(re.findall(r'<row r=\"(\\d+)\"', xml)))\n"),
               {path})
            .trimmed()
            .split(' ');
    // Requiring each row number to be greater than the one before checks both the order and that
    // no row is written twice.
    for (qsizetype i = 1; i < rows.size(); ++i)
        QVERIFY2(rows[i].toInt() > rows[i - 1].toInt(), rows.join(' ').constData());
    // The last row in the file is the last row of the exported block.
    QCOMPARE(rows.last().toInt(), range->last);
    // Sheet is the name openpyxl gives the first sheet of a new workbook, so the title is read
    // from the worksheet even when a chart sheet comes before it.
    const QByteArray title = python(QStringLiteral("import sys, openpyxl\n"
                                                   "print(openpyxl.load_workbook(sys.argv[1])['Sheet'].cell("
                                                   "row=int(sys.argv[2]), column=1).value)\n"),
                                    {path, QString::number(range->first)});
    QVERIFY2(title.startsWith("Report of Guests, "), title.constData());
}

void TestReportExport::keepsWhatAPersonAdded()
{
    const QString path = ReportWorkbookPath(ReportKind::Cards);
    // Made by another program: shared strings, a bold cell, a number, a
    // second sheet, a few rows of its own.
    python(QStringLiteral("import sys, openpyxl\n"
                          "from openpyxl.styles import Font\n"
                          "wb = openpyxl.Workbook()\n"
                          "ws = wb.active\n"
                          "ws.title = 'Log'\n"
                          "ws['A1'] = 'Cards we keep'\n"
                          "ws['A1'].font = Font(bold=True)\n"
                          "ws['A2'] = 'count'\n"
                          "ws['B2'] = 42\n"
                          "wb.create_sheet('Notes')['C3'] = 'keep me'\n"
                          "wb.save(sys.argv[1])\n"),
           {path});
    ReportTable table = sampleTable();
    table.kind = ReportKind::Cards;
    const std::optional<ExportRange> range = ExportReport(m_texts, table, QStringLiteral("Report of Cards"), {});
    QVERIFY(range);
    // Rows 1 and 2 are used and row 3 is left empty, so the block starts at 4 with its header on
    // 5.
    QCOMPARE(range->first, 4);
    const QJsonArray sheets = readBack(path);
    QCOMPARE(sheets.size(), 2);
    const QJsonObject log = sheets.at(0).toObject();
    QCOMPARE(log.value(QStringLiteral("name")).toString(), QStringLiteral("Log"));
    // Only A1 is bold, so the export keeps that font and adds no bold cell that openpyxl reports.
    QCOMPARE(log.value(QStringLiteral("bold")).toArray(), QJsonArray{QStringLiteral("A1")});
    const QJsonArray rows = log.value(QStringLiteral("rows")).toArray();
    QCOMPARE(rowOf(rows, 1), QStringList{QStringLiteral("Cards we keep")});
    QCOMPARE(rowOf(rows, 2), (QStringList{QStringLiteral("count"), QStringLiteral("42")}));
    QCOMPARE(rowOf(rows, 3), QStringList());
    QCOMPARE(rowOf(rows, 5), (QStringList{QStringLiteral("Name"), QStringLiteral("Room No."), QStringLiteral("Price")}));
    // The second sheet keeps its cell at C3 untouched.
    QCOMPARE(rowOf(sheets.at(1).toObject().value(QStringLiteral("rows")).toArray(), 3),
             (QStringList{QString(), QString(), QStringLiteral("keep me")}));
}

void TestReportExport::keepsThePermissions()
{
    const QString path = ReportWorkbookPath(ReportKind::Guests);
    // Mode 0640: owner read and write, group read, nothing for others.
    const QFile::Permissions kept = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
    QVERIFY(QFile::setPermissions(path, kept));
    QVERIFY(ExportReport(m_texts, sampleTable(), QStringLiteral("Report of Guests"), {}));
    // Only the owner, group and other bits are compared; the ReadUser-style flags that QFile also
    // reports are masked off.
    const QFile::Permissions modeBits = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                        QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther |
                                        QFile::ExeOther;
    // The export must keep the mode exactly, neither adding bits such as group write or other read
    // nor dropping any.
    QCOMPARE(QFile::permissions(path) & modeBits, kept);
}

QTEST_GUILESS_MAIN(TestReportExport)
#include "tst_reportexport.moc"
