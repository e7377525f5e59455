#include "operations/reports/workbook.h"

#include "operations/reports/workbookreasons.h"
#include "operations/reports/worksheet.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QXmlStreamReader>

#include <zip.h>

#include <algorithm>
#include <memory>
#include <optional>

namespace {

const QString kRelationsNamespace =
    QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");

struct ZipCloser {
    void operator()(zip_t *archive) const { zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, ZipCloser>;

struct SourceFree {
    void operator()(zip_source_t *source) const { zip_source_free(source); }
};
using Source = std::unique_ptr<zip_source_t, SourceFree>;

// The most a part of the workbook may unpack to. Each part is read whole into
// memory, and the first worksheet is copied once more with the new rows: a
// size field of several gigabytes (a log kept for very long, or a damaged
// file) would end the program. A log of daily exports stays far below this.
constexpr zip_uint64_t kLargestPart = 128 * 1024 * 1024;
constexpr zip_uint64_t kMegabyte = 1024 * 1024;

std::optional<QByteArray> readEntry(zip_t *archive, const QString &name, QString *error)
{
    zip_stat_t stat;
    const QByteArray entry = name.toUtf8();
    if (zip_stat(archive, entry.constData(), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE)) {
        *error = ReadWorkbookReasons().partMissing.arg(name);
        return std::nullopt;
    }
    if (stat.size > kLargestPart) {
        *error = ReadWorkbookReasons().partTooLarge
                     .arg(name)
                     .arg(stat.size / kMegabyte)
                     .arg(kLargestPart / kMegabyte);
        return std::nullopt;
    }
    zip_file_t *file = zip_fopen(archive, entry.constData(), 0);
    QByteArray data(static_cast<qsizetype>(stat.size), Qt::Uninitialized);
    const zip_int64_t read = file ? zip_fread(file, data.data(), stat.size) : -1;
    if (file)
        zip_fclose(file);
    if (read != static_cast<zip_int64_t>(stat.size)) {
        *error = ReadWorkbookReasons().partUnreadable.arg(name);
        return std::nullopt;
    }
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
std::optional<QString> firstWorksheetPart(zip_t *archive, QString *error)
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

QString zipError(zip_t *archive)
{
    return QString::fromLocal8Bit(zip_strerror(archive));
}

// The bytes of the archive that was written into buffer.
std::optional<QByteArray> bufferBytes(zip_source_t *buffer, QString *error)
{
    zip_stat_t stat;
    if (zip_source_stat(buffer, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE) || zip_source_open(buffer) != 0) {
        *error = QString::fromLocal8Bit(zip_error_strerror(zip_source_error(buffer)));
        return std::nullopt;
    }
    QByteArray bytes(static_cast<qsizetype>(stat.size), Qt::Uninitialized);
    const zip_int64_t read = zip_source_read(buffer, bytes.data(), stat.size);
    zip_source_close(buffer);
    if (read != static_cast<zip_int64_t>(stat.size)) {
        *error = QString::fromLocal8Bit(zip_error_strerror(zip_source_error(buffer)));
        return std::nullopt;
    }
    return bytes;
}

// A new archive: every entry of source in its order, those among entries
// taken from there, the other entries after them.
std::optional<QByteArray> newArchive(zip_t *source, const QList<std::pair<QString, QByteArray>> &entries,
                                     QString *error)
{
    zip_error_t failure;
    zip_error_init(&failure);
    zip_source_t *created = zip_source_buffer_create(nullptr, 0, 0, &failure);
    Archive out(created ? zip_open_from_source(created, ZIP_TRUNCATE, &failure) : nullptr);
    if (!out) {
        if (created)
            zip_source_free(created);
        *error = QString::fromLocal8Bit(zip_error_strerror(&failure));
        zip_error_fini(&failure);
        return std::nullopt;
    }
    // The archive gives the buffer up when it closes; the bytes are read after.
    zip_source_keep(created);
    const Source buffer(created);
    const zip_int64_t count = source ? zip_get_num_entries(source, 0) : 0;
    QList<std::pair<QString, QByteArray>> pending = entries;
    for (zip_int64_t i = 0; i < count; ++i) {
        const char *name = zip_get_name(source, zip_uint64_t(i), ZIP_FL_ENC_RAW);
        if (!name) {
            *error = zipError(source);
            return std::nullopt;
        }
        zip_source_t *data = nullptr;
        const auto own = std::find_if(pending.begin(), pending.end(),
                                      [&](const auto &entry) { return entry.first.toUtf8() == name; });
        if (own != pending.end()) {
            data = zip_source_buffer(out.get(), own->second.constData(), zip_uint64_t(own->second.size()), 0);
        } else {
            data = zip_source_zip(out.get(), source, zip_uint64_t(i), ZIP_FL_COMPRESSED, 0, -1);
        }
        const zip_int64_t added = data ? zip_file_add(out.get(), name, data, ZIP_FL_ENC_RAW) : -1;
        if (added < 0) {
            if (data)
                zip_source_free(data);
            *error = zipError(out.get());
            return std::nullopt;
        }
        // A worksheet of a long-kept log runs to tens of megabytes of very
        // repetitive XML: the fastest deflate level packs it nearly as well.
        if (own != pending.end())
            zip_set_file_compression(out.get(), zip_uint64_t(added), ZIP_CM_DEFLATE, 1);
        if (own != pending.end())
            own->first.clear();
    }
    for (const auto &[name, bytes] : pending) {
        if (name.isEmpty())
            continue;
        zip_source_t *data = zip_source_buffer(out.get(), bytes.constData(), zip_uint64_t(bytes.size()), 0);
        if (!data || zip_file_add(out.get(), name.toUtf8().constData(), data, ZIP_FL_ENC_UTF_8) < 0) {
            if (data)
                zip_source_free(data);
            *error = zipError(out.get());
            return std::nullopt;
        }
    }
    if (zip_close(out.get()) != 0) {
        *error = zipError(out.get());
        return std::nullopt;
    }
    out.release();
    return bufferBytes(buffer.get(), error);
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
    int code = 0;
    Archive source(zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &code));
    if (!source) {
        *error = ReadWorkbookReasons().notWorkbook.arg(path).arg(code);
        return false;
    }
    QString why;
    const std::optional<QString> sheetPart = firstWorksheetPart(source.get(), &why);
    const std::optional<QByteArray> sheet = sheetPart ? readEntry(source.get(), *sheetPart, &why) : std::nullopt;
    const std::optional<QByteArray> appended = sheet ? AppendRowsToSheet(*sheet, rows, firstRow, &why) : std::nullopt;
    const std::optional<QByteArray> bytes =
        appended ? newArchive(source.get(), {{*sheetPart, *appended}}, &why) : std::nullopt;
    if (!bytes) {
        *error = ReadWorkbookReasons().cannotTakeRows.arg(path, why);
        return false;
    }
    source.reset();
    return replaceFile(path, *bytes, error);
}
