#include "operations/reports/worksheet.h"

#include "operations/reports/workbookreasons.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {

// A row number as the file writes it: digits only, 1 to the last row.
std::optional<int> rowNumber(QByteArrayView digits)
{
    if (digits.isEmpty() || digits.size() > 7)
        return std::nullopt;
    int row = 0;
    for (const char c : digits) {
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return std::nullopt;
        row = row * 10 + (c - '0');
    }
    if (row < 1 || row > kLastSheetRow)
        return std::nullopt;
    return row;
}

// "B12" -> column 2, row 12; nullopt when it is no cell reference of a sheet
// (a column past XFD or a row past the last).
std::optional<std::pair<int, int>> cellReference(QByteArrayView ref)
{
    int column = 0;
    qsizetype i = 0;
    for (; i < ref.size() && std::isalpha(static_cast<unsigned char>(ref[i])); ++i) {
        column = column * 26 + (std::toupper(static_cast<unsigned char>(ref[i])) - 'A' + 1);
        if (column > kLastSheetColumn)
            return std::nullopt;
    }
    const std::optional<int> row = rowNumber(ref.sliced(i));
    if (column == 0 || !row)
        return std::nullopt;
    return std::pair{column, *row};
}

QByteArray columnName(int column)
{
    QByteArray name;
    for (; column > 0; column = (column - 1) / 26)
        name.prepend(char('A' + (column - 1) % 26));
    return name;
}

// The value of attribute name in a start tag's text, or nullopt. The
// attributes are read in order, each name="value" or name='value', as the
// tag's end was found: a value is never looked for inside another one, so
// that replacing it leaves the quotes of the sheet as they were. A tag that
// breaks this form gives nothing from where it breaks.
std::optional<QByteArrayView> attribute(QByteArrayView tag, QByteArrayView name)
{
    const auto space = [&](qsizetype at) { return at < tag.size() && std::isspace(static_cast<unsigned char>(tag[at])); };
    const auto nameEnds = [&](qsizetype at) {
        return at >= tag.size() || space(at) || tag[at] == '=' || tag[at] == '/' || tag[at] == '"' || tag[at] == '\'';
    };
    qsizetype at = 1;
    while (!nameEnds(at))
        ++at;
    for (;;) {
        while (space(at))
            ++at;
        const qsizetype nameStart = at;
        while (!nameEnds(at))
            ++at;
        if (at == nameStart || at + 1 >= tag.size() || tag[at] != '=')
            return std::nullopt;
        const char quote = tag[at + 1];
        const qsizetype close = tag.indexOf(quote, at + 2);
        if ((quote != '"' && quote != '\'') || close < 0)
            return std::nullopt;
        if (tag.sliced(nameStart, at - nameStart) == name)
            return tag.sliced(at + 2, close - at - 2);
        at = close + 1;
    }
}

// Whether name can name an element: the rows added take the prefix of the
// sheet's sheetData, and must read back as rows.
bool isElementName(QByteArrayView name)
{
    return !name.isEmpty() && std::all_of(name.begin(), name.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return std::isalnum(u) || c == '_' || c == '-' || c == '.' || c == ':' || u >= 0x80;
    });
}

QByteArrayView localName(QByteArrayView name)
{
    const qsizetype colon = name.indexOf(':');
    return colon < 0 ? name : name.sliced(colon + 1);
}

// What the appender needs to know of a worksheet: its last row that is
// written or holds a cell, its last column with a cell, where its rows end,
// and where its dimension (which comes before the rows) says how far it
// reaches. Worksheets of a long-kept
// log run to tens of megabytes, so the markup is walked tag by tag rather than
// parsed; text in a worksheet never holds a raw "<".
struct SheetShape {
    int lastRow = 0;
    int lastColumn = 0;
    QByteArray sheetDataName;
    // The closing tag of sheetData, or the whole of an empty <sheetData/>.
    qsizetype end = -1;
    bool empty = false;
    qsizetype emptyLength = 0;
    // The value of the dimension's ref, when there is one.
    qsizetype dimension = -1;
    qsizetype dimensionLength = 0;
};

// The end of the markup that begins at i with opener, past closer; -1 when
// it does not end.
qsizetype pastMarkup(const QByteArray &xml, qsizetype i, const char *closer)
{
    const qsizetype at = xml.indexOf(closer, i);
    return at < 0 ? -1 : at + qsizetype(std::strlen(closer));
}

// The position of the ">" that ends the tag beginning at i, quotes respected.
qsizetype tagEnd(const QByteArray &xml, qsizetype i)
{
    char quote = 0;
    for (; i < xml.size(); ++i) {
        const char c = xml[i];
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return i;
        }
    }
    return -1;
}

std::optional<SheetShape> shapeOf(const QByteArray &sheet, QString *error)
{
    SheetShape shape;
    int row = 0;
    int column = 0;
    for (qsizetype i = sheet.indexOf('<'); i >= 0; i = i < 0 ? -1 : sheet.indexOf('<', i)) {
        const QByteArrayView rest = QByteArrayView(sheet).sliced(i);
        if (rest.startsWith("<!--")) {
            i = pastMarkup(sheet, i, "-->");
            continue;
        }
        if (rest.startsWith("<![CDATA[")) {
            i = pastMarkup(sheet, i, "]]>");
            continue;
        }
        if (rest.startsWith("<?")) {
            i = pastMarkup(sheet, i, "?>");
            continue;
        }
        const qsizetype end = tagEnd(sheet, i);
        if (end < 0) {
            *error = ReadWorkbookReasons().tagOpen;
            return std::nullopt;
        }
        const QByteArrayView tag(sheet.constData() + i, end - i);
        const bool closing = tag.size() > 1 && tag[1] == '/';
        qsizetype nameEnd = closing ? 2 : 1;
        while (nameEnd < tag.size() && !std::isspace(static_cast<unsigned char>(tag[nameEnd])) && tag[nameEnd] != '/')
            ++nameEnd;
        const qsizetype nameStart = closing ? 2 : 1;
        const QByteArrayView name = tag.sliced(nameStart, nameEnd - nameStart);
        if (closing) {
            if (!shape.sheetDataName.isEmpty() && shape.end < 0 && name == shape.sheetDataName)
                shape.end = i;
        } else if (localName(name) == "sheetData" && isElementName(name) && shape.sheetDataName.isEmpty()) {
            shape.sheetDataName = name.toByteArray();
            if (tag.endsWith('/')) {
                shape.end = i;
                shape.empty = true;
                shape.emptyLength = end + 1 - i;
            }
        } else if (localName(name) == "row") {
            const std::optional<QByteArrayView> r = attribute(tag, "r");
            const std::optional<int> number = r ? rowNumber(*r) : std::optional<int>(row + 1);
            if (!number || *number > kLastSheetRow) {
                *error = ReadWorkbookReasons().rowOutOfRange
                             .arg(QString::fromLatin1(r ? r->toByteArray() : QByteArray::number(row + 1)));
                return std::nullopt;
            }
            row = *number;
            column = 0;
            shape.lastRow = std::max(shape.lastRow, row);
        } else if (localName(name) == "c") {
            const std::optional<QByteArrayView> r = attribute(tag, "r");
            const std::optional<std::pair<int, int>> ref = r ? cellReference(*r) : std::nullopt;
            if (r ? !ref : column >= kLastSheetColumn) {
                *error = r ? ReadWorkbookReasons().cellOutOfRange.arg(QString::fromLatin1(r->toByteArray()))
                       : ReadWorkbookReasons().columnOutOfRange.arg(column + 1);
                return std::nullopt;
            }
            column = ref ? ref->first : column + 1;
            shape.lastRow = std::max(shape.lastRow, ref ? ref->second : row);
            shape.lastColumn = std::max(shape.lastColumn, column);
        } else if (localName(name) == "dimension" && shape.dimension < 0 && shape.sheetDataName.isEmpty()) {
            if (const std::optional<QByteArrayView> ref = attribute(tag, "ref")) {
                shape.dimension = ref->data() - sheet.constData();
                shape.dimensionLength = ref->size();
            }
        }
        i = end + 1;
    }
    if (shape.end < 0) {
        *error = ReadWorkbookReasons().rowsOpen;
        return std::nullopt;
    }
    return shape;
}

// Text as XML character data: the markup characters escaped, and the control
// characters that XML cannot carry left out.
void appendXmlText(QByteArray &out, const QString &text)
{
    for (const char c : text.toUtf8()) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        default:
            if (static_cast<unsigned char>(c) >= 0x20 || c == '\t' || c == '\n' || c == '\r')
                out += c;
        }
    }
}

// The rows as worksheet XML, the texts as inline strings so that the shared
// string table stays as it was. Empty cells are left out.
QByteArray rowsXml(const QList<QStringList> &rows, int firstRow, const QByteArray &prefix)
{
    qsizetype widest = 0;
    for (const QStringList &row : rows)
        widest = std::max(widest, row.size());
    QList<QByteArray> columns;
    for (int c = 1; c <= widest; ++c)
        columns.append(columnName(c));
    const QByteArray rowOpen = '<' + prefix + "row r=\"";
    const QByteArray rowClose = "</" + prefix + "row>";
    const QByteArray cellOpen = '<' + prefix + "c r=\"";
    const QByteArray cellType = "\" t=\"inlineStr\"><" + prefix + "is><" + prefix + "t xml:space=\"preserve\">";
    const QByteArray cellClose = "</" + prefix + "t></" + prefix + "is></" + prefix + "c>";
    QByteArray xml;
    for (qsizetype r = 0; r < rows.size(); ++r) {
        const QByteArray rowNo = QByteArray::number(firstRow + r);
        xml += rowOpen + rowNo + "\">";
        for (qsizetype c = 0; c < rows[r].size(); ++c) {
            if (rows[r][c].isEmpty())
                continue;
            xml += cellOpen + columns[c] + rowNo + cellType;
            appendXmlText(xml, rows[r][c]);
            xml += cellClose;
        }
        xml += rowClose;
    }
    return xml;
}

// The worksheet with the rows spliced in at the end of sheetData and its
// dimension widened to cover them.
QByteArray appendedSheet(QByteArray sheet, const SheetShape &shape, const QList<QStringList> &rows, int firstRow)
{
    const QByteArray name = shape.sheetDataName;
    const qsizetype colon = name.indexOf(':');
    const QByteArray prefix = colon < 0 ? QByteArray() : name.left(colon + 1);
    const QByteArray added = rowsXml(rows, firstRow, prefix);
    if (shape.empty)
        sheet.replace(shape.end, shape.emptyLength, '<' + name + '>' + added + "</" + name + '>');
    else
        sheet.insert(shape.end, added);
    // The dimension comes before the rows, so its place has not moved.
    if (shape.dimension >= 0) {
        qsizetype widest = 0;
        for (const QStringList &row : rows)
            widest = std::max(widest, row.size());
        const QByteArray range = "A1:" + columnName(std::max<int>(shape.lastColumn, int(widest))) +
                                 QByteArray::number(firstRow + rows.size() - 1);
        sheet.replace(shape.dimension, shape.dimensionLength, range);
    }
    return sheet;
}

} // namespace

std::optional<QByteArray> AppendRowsToSheet(const QByteArray &sheet, const QList<QStringList> &rows, int *firstRow,
                                            QString *error)
{
    const std::optional<SheetShape> shape = shapeOf(sheet, error);
    if (!shape)
        return std::nullopt;
    *firstRow = shape->lastRow == 0 ? 1 : shape->lastRow + 2;
    if (qint64(*firstRow) + rows.size() - 1 > kLastSheetRow) {
        *error = ReadWorkbookReasons().sheetFull.arg(kLastSheetRow).arg(rows.size());
        return std::nullopt;
    }
    return appendedSheet(sheet, *shape, rows, *firstRow);
}
