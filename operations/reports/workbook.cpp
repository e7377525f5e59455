#include "operations/reports/workbook.h"

#include "core/clock.h"
#include "operations/reports/workbookreasons.h"
#include "operations/reports/worksheet.h"
#include "operations/reports/ziparchive.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QXmlStreamReader>

#include <algorithm>
#include <optional>

namespace {

const QString kRelationsNamespace =
    QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");

// The most a part of the workbook may unpack to. Each part is read whole into
// memory, and the first worksheet is copied once more with the new rows: a
// size field of several gigabytes (a log kept for very long, or a damaged
// file) would end the program. A log of daily exports stays far below this.
constexpr quint64 kLargestPart = 128 * 1024 * 1024;
constexpr quint64 kMegabyte = 1024 * 1024;
// The workbook is read whole too; a file far larger than its parts may be is
// refused before it is read.
constexpr qint64 kLargestFile = 512 * 1024 * 1024;
// A worksheet of a long-kept log runs to tens of megabytes of very repetitive
// XML: the fastest deflate level packs it nearly as well. The small parts of
// a new workbook take the usual level.
constexpr int kSheetLevel = 1;
constexpr int kPartLevel = 6;

std::optional<QByteArray> readEntry(const ZipReader &archive, const QString &name, QString *error)
{
    const ZipEntry *entry = archive.find(name.toUtf8());
    if (!entry) {
        *error = ReadWorkbookReasons().partMissing.arg(name);
        return std::nullopt;
    }
    if (entry->size > kLargestPart) {
        *error = ReadWorkbookReasons().partTooLarge.arg(name).arg(entry->size / kMegabyte).arg(kLargestPart / kMegabyte);
        return std::nullopt;
    }
    std::optional<QByteArray> data = archive.unpacked(*entry);
    if (!data)
        *error = ReadWorkbookReasons().partUnreadable.arg(name);
    return data;
}

// The folder part of a part name ("xl/workbook.xml" -> "xl/").
QString folderOf(const QString &part)
{
    return part.left(part.lastIndexOf(u'/') + 1);
}

// A relationship target as a part name: relative to the source's folder, or
// from the package root when it begins with "/".
QString resolve(const QString &folder, const QString &target)
{
    if (target.startsWith(u'/'))
        return target.mid(1);
    QStringList parts = (folder + target).split(u'/');
    QStringList out;
    for (const QString &part : parts) {
        if (part == QLatin1String("..")) {
            if (!out.isEmpty())
                out.removeLast();
        }
        else if (part != QLatin1String("."))
            out.append(part);
    }
    return out.join(u'/');
}

// The target of the relationship whose type ends in typeEnding, and with an
// id, of that id, in a .rels part; empty when there is none.
QString relationTarget(const QByteArray &rels, const QString &id, const QString &typeEnding)
{
    QXmlStreamReader xml(rels);
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement() || xml.name() != QLatin1String("Relationship"))
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        if ((id.isEmpty() || a.value(QLatin1String("Id")) == id) && a.value(QLatin1String("Type")).endsWith(typeEnding))
            return a.value(QLatin1String("Target")).toString();
    }
    return QString();
}

// The part name of the first worksheet. The sheets before it may be of
// another kind (a chart sheet moved to the front), which holds no rows.
std::optional<QString> firstWorksheetPart(const ZipReader &archive, QString *error)
{
    const std::optional<QByteArray> rootRels = readEntry(archive, QStringLiteral("_rels/.rels"), error);
    if (!rootRels)
        return std::nullopt;
    const QString workbook = resolve(QString(), relationTarget(*rootRels, QString(), QStringLiteral("/officeDocument")));
    const std::optional<QByteArray> book = readEntry(archive, workbook, error);
    if (!book)
        return std::nullopt;
    const std::optional<QByteArray> bookRels =
        readEntry(archive, folderOf(workbook) + QStringLiteral("_rels/") + workbook.mid(workbook.lastIndexOf(u'/') + 1) +
                               QStringLiteral(".rels"),
                  error);
    if (!bookRels)
        return std::nullopt;
    QXmlStreamReader xml(*book);
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement() || xml.name() != QLatin1String("sheet"))
            continue;
        const QString id = xml.attributes().value(kRelationsNamespace, QLatin1String("id")).toString();
        const QString target = id.isEmpty() ? QString() : relationTarget(*bookRels, id, QStringLiteral("/worksheet"));
        if (!target.isEmpty())
            return resolve(folderOf(workbook), target);
    }
    *error = ReadWorkbookReasons().noWorksheet;
    return std::nullopt;
}

// A new archive: every entry of source in its order, those among entries
// taken from there, the other entries after them.
std::optional<QByteArray> newArchive(const ZipReader *source, const QList<std::pair<QString, QByteArray>> &entries,
                                     QString *error)
{
    ZipWriter out(Clock().now());
    QList<std::pair<QString, QByteArray>> pending = entries;
    const auto tooLarge = [error] {
        *error = ReadWorkbookReasons().tooLarge;
        return std::nullopt;
    };
    for (const ZipEntry &entry : source ? source->entries() : QList<ZipEntry>()) {
        const auto own = std::find_if(pending.begin(), pending.end(),
                                      [&](const auto &part) { return part.first.toUtf8() == entry.name; });
        if (own != pending.end()) {
            if (!out.add(entry.name, own->second, kSheetLevel))
                return tooLarge();
            own->first.clear();
            continue;
        }
        const std::optional<QByteArray> packed = source->packed(entry);
        if (!packed) {
            *error = ReadWorkbookReasons().partUnreadable.arg(QString::fromUtf8(entry.name));
            return std::nullopt;
        }
        out.addPacked(entry, *packed);
    }
    for (const auto &[name, bytes] : pending) {
        if (!name.isEmpty() && !out.add(name.toUtf8(), bytes, kPartLevel))
            return tooLarge();
    }
    std::optional<QByteArray> bytes = out.finish();
    if (!bytes)
        return tooLarge();
    return bytes;
}

// Puts the complete new file in the old one's place in one step, on the disk
// before it takes the name, with the old one's permissions.
bool replaceFile(const QString &path, const QByteArray &bytes, QString *error)
{
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return true;
    *error = file.errorString();
    return false;
}

const char kContentTypes[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
    "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
    "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
    "<Override PartName=\"/xl/workbook.xml\" "
    "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
    "<Override PartName=\"/xl/worksheets/sheet1.xml\" "
    "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>"
    "<Override PartName=\"/xl/styles.xml\" "
    "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>"
    "</Types>";
const char kRootRels[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
    "Target=\"xl/workbook.xml\"/></Relationships>";
const char kWorkbook[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
    "<sheets><sheet name=\"Sheet1\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
const char kWorkbookRels[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
    "Target=\"worksheets/sheet1.xml\"/>"
    "<Relationship Id=\"rId2\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" "
    "Target=\"styles.xml\"/></Relationships>";
const char kStyles[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
    "<fonts count=\"1\"><font><sz val=\"11\"/><name val=\"Calibri\"/></font></fonts>"
    "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill>"
    "<fill><patternFill patternType=\"gray125\"/></fill></fills>"
    "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>"
    "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>"
    "<cellXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/></cellXfs>"
    "<cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles>"
    "</styleSheet>";
const char kEmptySheet[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
    "<dimension ref=\"A1\"/><sheetData/></worksheet>";

} // namespace

bool CreateWorkbook(const QString &path, QString *error)
{
    const QList<std::pair<QString, QByteArray>> parts = {
        {QStringLiteral("[Content_Types].xml"), QByteArray(kContentTypes)},
        {QStringLiteral("_rels/.rels"), QByteArray(kRootRels)},
        {QStringLiteral("xl/workbook.xml"), QByteArray(kWorkbook)},
        {QStringLiteral("xl/_rels/workbook.xml.rels"), QByteArray(kWorkbookRels)},
        {QStringLiteral("xl/styles.xml"), QByteArray(kStyles)},
        {QStringLiteral("xl/worksheets/sheet1.xml"), QByteArray(kEmptySheet)},
    };
    const std::optional<QByteArray> bytes = newArchive(nullptr, parts, error);
    return bytes && replaceFile(path, *bytes, error);
}

bool AppendToWorkbook(const QString &path, const QList<QStringList> &rows, int *firstRow, QString *error)
{
    // A workbook made read-only is kept as it is, by whoever may write it.
    const QFileInfo file(path);
    if (!file.isWritable() || !(file.permissions() & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther))) {
        *error = ReadWorkbookReasons().readOnly.arg(path);
        return false;
    }
    if (file.size() > kLargestFile) {
        *error = ReadWorkbookReasons().fileTooLarge.arg(path).arg(file.size() / qint64(kMegabyte))
                     .arg(kLargestFile / qint64(kMegabyte));
        return false;
    }
    QFile book(path);
    if (!book.open(QIODevice::ReadOnly)) {
        *error = ReadWorkbookReasons().notWorkbook.arg(path).arg(int(ZipFault::Unreadable));
        return false;
    }
    ZipFault fault = ZipFault::NotAnArchive;
    const std::optional<ZipReader> source = ZipReader::read(book.readAll(), &fault);
    book.close();
    if (!source) {
        *error = ReadWorkbookReasons().notWorkbook.arg(path).arg(int(fault));
        return false;
    }
    QString why;
    const std::optional<QString> sheetPart = firstWorksheetPart(*source, &why);
    const std::optional<QByteArray> sheet = sheetPart ? readEntry(*source, *sheetPart, &why) : std::nullopt;
    const std::optional<QByteArray> appended = sheet ? AppendRowsToSheet(*sheet, rows, firstRow, &why) : std::nullopt;
    const std::optional<QByteArray> bytes =
        appended ? newArchive(&*source, {{*sheetPart, *appended}}, &why) : std::nullopt;
    if (!bytes) {
        *error = ReadWorkbookReasons().cannotTakeRows.arg(path, why);
        return false;
    }
    return replaceFile(path, *bytes, error);
}
