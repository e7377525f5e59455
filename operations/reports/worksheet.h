#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The last row and column a worksheet can have.
inline constexpr int kLastSheetRow = 1048576;
inline constexpr int kLastSheetColumn = 16384;

// A worksheet's XML with rows of cell texts (each from column A) added below
// what it uses: into row 1 of an empty sheet, else after one empty row. Every
// row the sheet writes counts as used, with cells or without (a row given a
// height or a style by hand), so that the rows stay ascending and unique.
// firstRow gets the row of rows[0]. nullopt, with the reason in error, when
// the sheet is no worksheet this reads (unclosed markup, a row or cell
// reference out of range) or has no room for the rows.
std::optional<QByteArray> AppendRowsToSheet(const QByteArray &sheet, const QList<QStringList> &rows, int *firstRow,
                                            QString *error);
