#pragma once

#include "operations/reports/reporttable.h"

// The operator journal as a report: the rows of the time range (the panel's
// first pair of pickers), of one operator and of a room containing the text
// typed, in the order they were written. A query that fails is shown (E0078);
// false then.
bool BuildJournalReport(const ReportsTexts &texts, const ReportFilters &filters, ReportTable *table);
