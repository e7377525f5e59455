/*
 * Turns the operator journal into a report table. It sets ten headers with their column widths,
 * builds a JournalFilter from the panel's filters, reads the matching rows and appends one table
 * row per journal row. If the read fails, the error is shown and the table is left with headers
 * but no rows.
 */
#include "operations/reports/journalreport.h"

#include "core/operatorport.h"
#include "core/records.h"
#include "operations/reports/reportstexts.h"
#include "store/connection.h"
#include "store/dbfailure.h"
#include "store/journal.h"

bool BuildJournalReport(const ReportsTexts &texts, const ReportFilters &filters, ReportTable *table)
{
    // The untitled first column is the mark column that every report row starts with. It stays
    // empty here, and export later drops it.
    table->headers = {QString(),       QStringLiteral("ID"), texts.Time,   texts.GongHao, texts.Workstation,
                      texts.Program,   texts.Action,         texts.RoomNo, texts.CardID,  texts.Detail};
    table->widths = {15, 70, 180, 120, 140, 100, 160, 100, 100, 400};
    JournalFilter filter;
    filter.from = filters.checkInFrom;
    filter.to = filters.checkInTo;
    // An operator choice equal to the All text leaves Operator unset, so rows of every operator
    // are read.
    if (!filters.gongHao.isEmpty() && filters.gongHao != texts.All)
        filter.Operator = filters.gongHao;
    if (!filters.room.isEmpty())
        filter.room = filters.room;
    QList<JournalRow> rows;
    QString error;
    if (!ReadJournal(Db(), filter, &rows, &error)) {
        ShowError(QStringLiteral("E0078"),
                  DbFailureText(QStringLiteral("Read Report Failure\n"), error, {QStringLiteral("OperatorJournal")}));
        return false;
    }
    // Rows keep the order ReadJournal returns, with the journal ID in the second column.
    table->rows.reserve(rows.size());
    for (const JournalRow &row : std::as_const(rows)) {
        const JournalEntry &e = row.entry;
        table->rows.append({QString(), QString::number(row.ID), DateTimeText(row.OpTime), e.Operator, e.Workstation,
                            e.Program, e.Action, e.Room, e.CardID, e.Detail});
    }
    return true;
}
