#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Our spreadsheet workbooks: .xlsx files (a zip of XML parts). A workbook is
// appended to in place: the rows go below what the first worksheet holds (the
// first sheet that is a worksheet, not a chart sheet), and every other part
// (further sheets, styles, what a person added) is copied as it was. The file
// is replaced only by a complete new one, written to the disk before it takes
// the old one's name and permissions, so a failure leaves the old workbook as
// it was. A read-only workbook, or one with a part too large to read, is
// refused.

// Writes an empty workbook with one worksheet. False with the reason in error.
bool CreateWorkbook(const QString &path, QString *error);

// Appends rows of cell texts (each from column A) to the first worksheet:
// into row 1 of an empty sheet, else one empty row below its last used row.
// firstRow gets the worksheet row of rows[0]. False with the reason in error,
// the file unchanged.
bool AppendToWorkbook(const QString &path, const QList<QStringList> &rows, int *firstRow, QString *error);
