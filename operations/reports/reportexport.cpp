/*
 * Writes report tables into one workbook per report kind in the report folder from settings.
 * workbookName maps a ReportKind to a file name, and ReportWorkbookPath places it in that folder.
 * CreateMissingReportWorkbooks makes the folder and any workbook not yet there. ExportReport
 * appends a title, the headers and the rows to the report's workbook, with a journal row committed
 * only after the workbook was written.
 */
#include "operations/reports/reportexport.h"

#include "core/clock.h"
#include "core/operatorport.h"
#include "core/records.h"
#include "core/settings.h"
#include "operations/common/desktransaction.h"
#include "operations/reports/reportstexts.h"
#include "operations/reports/workbook.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString workbookName(ReportKind kind)
{
    switch (kind) {
    case ReportKind::Cards:
        return QStringLiteral("ReportCards.xlsx");
    case ReportKind::Guests:
        return QStringLiteral("ReportGuests.xlsx");
    case ReportKind::Open:
        return QStringLiteral("ReportOpen.xlsx");
    case ReportKind::Journal:
        return QStringLiteral("ReportJournal.xlsx");
    // None gives an empty name, hence an empty path, which ExportReport shows as E0049.
    case ReportKind::None:
        break;
    }
    return QString();
}

} // namespace

QString ReportWorkbookPath(ReportKind kind)
{
    const QString name = workbookName(kind);
    return name.isEmpty() ? QString() : settings.ReportFile(name);
}

bool CreateMissingReportWorkbooks(QString *error)
{
    // ReportFile with an empty name gives the folder itself. mkpath also returns true when the
    // folder already exists.
    if (!QDir().mkpath(settings.ReportFile(QString()))) {
        *error = QStringLiteral("cannot make the folder ") + settings.ReportFile(QString());
        return false;
    }
    // All four kinds are checked, the journal included.
    for (const ReportKind kind : {ReportKind::Cards, ReportKind::Guests, ReportKind::Open, ReportKind::Journal}) {
        const QString path = ReportWorkbookPath(kind);
        // Workbooks that exist are left untouched. The first CreateWorkbook failure stops the loop
        // with its reason already in error.
        if (!QFileInfo::exists(path) && !CreateWorkbook(path, error))
            return false;
    }
    return true;
}

std::optional<ExportRange> ExportReport(const ReportsTexts &texts, const ReportTable &table, const QString &reportName,
                                        const QString &roomName)
{
    if (table.rows.isEmpty())
        return std::nullopt;
    const QString path = ReportWorkbookPath(table.kind);
    // A database made before the journal report came has no workbook for it.
    QString created;
    // Only the journal workbook is made here. The shown reason is CreateWorkbook's, and it is
    // empty when the folder could not be made.
    if (table.kind == ReportKind::Journal && !QFileInfo::exists(path)
        && (!QDir().mkpath(QFileInfo(path).absolutePath()) || !CreateWorkbook(path, &created))) {
        ShowError(QStringLiteral("E0048"), QStringLiteral("Open Excel Failure\n\n") + created);
        return std::nullopt;
    }
    // This check catches kind None (empty path) as well as a path that is not a regular file.
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        ShowError(QStringLiteral("E0049"), QStringLiteral("File not exist\n") + path);
        return std::nullopt;
    }
    QString title;
    // For room A101 and report Open Records the title reads "<RoomNo>:  A101, Open Records,
    // <TimeExport>:  <now>". Without a room it starts at the report name.
    if (!roomName.isEmpty())
        title = texts.RoomNo + QStringLiteral(":  ") + roomName + QStringLiteral(", ");
    title += reportName + QStringLiteral(", ") + texts.TimeExport + QStringLiteral(":  ") +
             DateTimeText(Clock().now());
    QList<QStringList> rows;
    rows.reserve(table.rows.size() + 2);
    rows.append({title});
    // mid(1) drops the mark column from the headers and from each row, so the workbook gets
    // columns 2 onward.
    rows.append(table.headers.mid(1));
    for (const QStringList &row : table.rows)
        rows.append(row.mid(1));
    // The journal's row is committed once the workbook holds the rows.
    DeskTransaction transaction({reportName, path});
    // The journal row is written before the workbook. A failed append then returns without commit,
    // leaving the journal as it was.
    if (!transaction.begin()
        || !transaction.journal(QStringLiteral("ReportExported"), roomName, QString(),
                                QStringLiteral("Report: %1; Rows: %2; File: %3")
                                    .arg(reportName).arg(table.rows.size()).arg(path)))
        return std::nullopt;
    // AppendToWorkbook sets first to the worksheet row that received the title.
    int first = 0;
    QString error;
    {
        BusyCursor busy;
        if (!AppendToWorkbook(path, rows, &first, &error)) {
            ShowError(QStringLiteral("E0048"), QStringLiteral("Open Excel Failure\n\n") + error);
            return std::nullopt;
        }
    }
    transaction.commit();
    // The title and header rows come before the data rows. With first 10 and 5 data rows, the
    // header is row 11, the data fill rows 12-16, and last is 10+5+1 = 16.
    const ExportRange range{first, first + int(table.rows.size()) + 1};
    ShowInfo(QStringLiteral("N9059"), u'\n' + texts.ExcelOK + QStringLiteral("\n\n") + reportName +
                                          QStringLiteral("\n\n") + path + QStringLiteral("\n\n") +
                                          QStringLiteral("%1:  %2 --> %3").arg(texts.ExcelRow).arg(range.first).arg(range.last));
    return range;
}
