/*
 * Reads and writes zip archives held whole in memory, with zlib doing raw deflate. ZipReader::read
 * finds the end record (and the 64-bit one when 32-bit fields are full) and walks the central
 * directory into ZipEntry values. It keeps the bytes so that packed and unpacked can later reach
 * each entry's data through its local header and check it against the stored CRC. ZipWriter builds
 * two buffers, local headers with their data and the central directory, and finish joins them
 * under an end record. An entry that does not fit 32-bit fields marks the writer too large, and
 * finish then gives nothing.
 */
#include "operations/reports/ziparchive.h"

#include <zlib.h>

#include <algorithm>
#include <limits>
#include <utility>

namespace {

// Record signatures, compared with values read little-endian by Fields::u32.
constexpr quint32 kLocalHeader = 0x04034b50;
constexpr quint32 kDirectoryEntry = 0x02014b50;
constexpr quint32 kEndOfDirectory = 0x06054b50;
constexpr quint32 kEndOfDirectory64 = 0x06064b50;
constexpr quint32 kEndOfDirectory64Locator = 0x07064b50;
// Fixed sizes in bytes of each record before its variable name, extra and comment.
// kDirectoryEntrySize also bounds how many entries a directory of a given size can hold.
constexpr qsizetype kLocalHeaderSize = 30;
constexpr qsizetype kDirectoryEntrySize = 46;
constexpr qsizetype kEndOfDirectorySize = 22;
constexpr qsizetype kLocatorSize = 20;
constexpr qsizetype kEndOfDirectory64Size = 56;
// The longest comment an end record can carry, which bounds how far back findDirectory searches.
constexpr qsizetype kLongestComment = 0xFFFF;
constexpr quint16 kZip64Extra = 0x0001;
constexpr quint16 kEncrypted = 0x0001;
constexpr quint16 kSizesAfterData = 0x0008;
constexpr quint16 kUtf8Name = 0x0800;
constexpr quint16 kStored = 0;
constexpr quint16 kDeflated = 8;
constexpr quint16 kVersionNeeded = 20;
// Full values mean the real value stands in a zip64 record or extra.
constexpr quint32 kFull32 = 0xFFFFFFFF;
constexpr quint16 kFull16 = 0xFFFF;
// Raw deflate data, without zlib's header and check sum, as zip keeps it.
constexpr int kRawDeflate = -MAX_WBITS;

// Little-endian fields read at a position, each checked against the end.
class Fields {
public:
    // Only a reference is kept, so the bytes must outlive the reader. A negative start makes every
    // read fail.
    Fields(const QByteArray &bytes, qsizetype at) : m_bytes(bytes), m_at(at) {}
    // Written as a subtraction so a large count cannot overflow. For example, with 10 bytes and
    // the position at 8, has(2) holds and has(3) does not.
    bool has(qsizetype count) const { return m_at >= 0 && count >= 0 && m_at <= m_bytes.size() - count; }
    quint64 take(int width)
    {
        // A read past the end gives 0 and leaves the position unmoved. ok() stays false from then
        // on, so a caller can read a whole record and check once.
        if (!has(width)) {
            m_ok = false;
            return 0;
        }
        quint64 value = 0;
        // Bytes are combined from the last to the first, so 0x34 followed by 0x12 reads as 0x1234.
        for (int i = width - 1; i >= 0; --i)
            value = (value << 8) | quint8(m_bytes[m_at + i]);
        m_at += width;
        return value;
    }
    quint16 u16() { return quint16(take(2)); }
    quint32 u32() { return quint32(take(4)); }
    quint64 u64() { return take(8); }
    QByteArray bytes(qsizetype count)
    {
        if (!has(count)) {
            m_ok = false;
            return {};
        }
        const QByteArray part = m_bytes.mid(m_at, count);
        m_at += count;
        return part;
    }
    void skip(qsizetype count)
    {
        if (has(count))
            m_at += count;
        else
            m_ok = false;
    }
    bool ok() const { return m_ok; }
    qsizetype at() const { return m_at; }

private:
    const QByteArray &m_bytes;
    qsizetype m_at;
    bool m_ok = true;
};

// The low byte goes first, as zip fields are little-endian.
void put16(QByteArray *out, quint16 value)
{
    out->append(char(value & 0xFF));
    out->append(char(value >> 8));
}

void put32(QByteArray *out, quint32 value)
{
    put16(out, quint16(value & 0xFFFF));
    put16(out, quint16(value >> 16));
}

// The fields of the zip64 extra that stand in for those of 32 bits set full.
bool readZip64Extra(const QByteArray &extra, ZipEntry *entry)
{
    // Only the fields whose 32-bit value is full appear in the zip64 extra, in the order size,
    // packed size, header offset. Each flag therefore decides whether the next eight bytes are
    // taken.
    const bool sizeFull = entry->size == kFull32;
    const bool packedFull = entry->packedSize == kFull32;
    const bool offsetFull = entry->headerOffset == kFull32;
    Fields fields(extra, 0);
    // Extras are blocks of id, length and data; blocks with other ids are skipped.
    while (fields.has(4)) {
        const quint16 id = fields.u16();
        const quint16 length = fields.u16();
        if (id != kZip64Extra) {
            fields.skip(length);
            continue;
        }
        const QByteArray values = fields.bytes(length);
        Fields zip64(values, 0);
        if (sizeFull)
            entry->size = zip64.u64();
        if (packedFull)
            entry->packedSize = zip64.u64();
        if (offsetFull)
            entry->headerOffset = zip64.u64();
        // The first zip64 block decides. Too few values for the full fields, or a block running
        // past the extra, fails.
        return zip64.ok() && fields.ok();
    }
    // Without a zip64 block, only an entry with no full field is valid.
    return !sizeFull && !packedFull && !offsetFull;
}

// Where the central directory lies and how many entries it has, from the end
// records; false when there are none or they point outside the bytes.
bool findDirectory(const QByteArray &bytes, quint64 *offset, quint64 *size, quint64 *count)
{
    // The end record lies in the last 22 bytes plus at most a 65535-byte comment. The search runs
    // backward from the latest start, so the last signature found wins; for example, a 100-byte
    // archive is searched from 78 down to 0.
    const qsizetype lowest = std::max<qsizetype>(0, bytes.size() - kEndOfDirectorySize - kLongestComment);
    for (qsizetype at = bytes.size() - kEndOfDirectorySize; at >= lowest; --at) {
        Fields end(bytes, at);
        if (end.u32() != kEndOfDirectory)
            continue;
        const quint16 disk = end.u16();
        const quint16 directoryDisk = end.u16();
        const quint16 onThisDisk = end.u16();
        *count = end.u16();
        *size = end.u32();
        *offset = end.u32();
        // With no field full, the 32-bit record is final. Only a single-disk archive whose count
        // on this disk equals the total is accepted.
        if (*count != kFull16 && *size != kFull32 && *offset != kFull32)
            return disk == 0 && directoryDisk == 0 && onThisDisk == *count;
        // The 64-bit end record, found through the locator before this one.
        Fields locator(bytes, at - kLocatorSize);
        if (locator.u32() != kEndOfDirectory64Locator)
            return false;
        // Skips the disk number of the 64-bit record.
        locator.skip(4);
        const quint64 recordAt = locator.u64();
        if (recordAt > quint64(bytes.size()))
            return false;
        Fields record(bytes, qsizetype(recordAt));
        if (!record.has(kEndOfDirectory64Size) || record.u32() != kEndOfDirectory64)
            return false;
        // Skips the record's own size and the two version fields.
        record.skip(8 + 2 + 2);
        const quint32 disk64 = record.u32();
        const quint32 directoryDisk64 = record.u32();
        const quint64 onThisDisk64 = record.u64();
        *count = record.u64();
        *size = record.u64();
        *offset = record.u64();
        return disk64 == 0 && directoryDisk64 == 0 && onThisDisk64 == *count;
    }
    return false;
}

// Where the entry's bytes begin, after its local header; -1 when that header
// is not there.
qsizetype dataStart(const QByteArray &bytes, const ZipEntry &entry)
{
    // The offset comes from the directory and is checked before it is narrowed to qsizetype.
    if (entry.headerOffset > quint64(bytes.size()))
        return -1;
    Fields header(bytes, qsizetype(entry.headerOffset));
    if (!header.has(kLocalHeaderSize) || header.u32() != kLocalHeader)
        return -1;
    // Skips version, flags, method, time, date, CRC and both sizes. The local name and extra
    // lengths are read here because they may differ from the directory's.
    header.skip(22);
    const quint16 nameLength = header.u16();
    const quint16 extraLength = header.u16();
    header.skip(nameLength + extraLength);
    return header.ok() ? header.at() : -1;
}

std::optional<QByteArray> inflated(const QByteArray &packed, quint64 size)
{
    // The buffer is exactly the size the directory states, so data that inflates to more or less
    // fails the check below.
    QByteArray out(qsizetype(size), Qt::Uninitialized);
    z_stream stream{};
    if (inflateInit2(&stream, kRawDeflate) != Z_OK)
        return std::nullopt;
    // zlib's input pointer is not const, but inflate only reads through it.
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(packed.constData()));
    stream.avail_in = uInt(packed.size());
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = uInt(out.size());
    // All input and output are handed over in one call. Anything but Z_STREAM_END with exactly
    // size bytes means damaged data or a wrong size.
    const int result = inflate(&stream, Z_FINISH);
    const bool whole = result == Z_STREAM_END && stream.total_out == size;
    inflateEnd(&stream);
    return whole ? std::optional<QByteArray>(out) : std::nullopt;
}

// What a date-time is in the two 16-bit fields of zip's MS-DOS format, which
// begins in 1980.
void toDos(const QDateTime &time, quint16 *dosTime, quint16 *dosDate)
{
    const QDate date = time.date();
    const QTime clock = time.time();
    // An invalid time, or a year outside the 7-bit range from 1980, becomes midnight on 1 January
    // 1980, the lowest date the fields hold.
    if (!time.isValid() || date.year() < 1980 || date.year() > 2107) {
        *dosTime = 0;
        *dosDate = (1 << 5) | 1;
        return;
    }
    *dosTime = quint16((clock.hour() << 11) | (clock.minute() << 5) | (clock.second() / 2));
    *dosDate = quint16(((date.year() - 1980) << 9) | (date.month() << 5) | date.day());
}

} // namespace

std::optional<ZipReader> ZipReader::read(const QByteArray &bytes, ZipFault *fault)
{
    quint64 offset = 0;
    quint64 size = 0;
    quint64 count = 0;
    // A missing end record is NotAnArchive; every later failure is Inconsistent.
    if (!findDirectory(bytes, &offset, &size, &count)) {
        *fault = ZipFault::NotAnArchive;
        return std::nullopt;
    }
    *fault = ZipFault::Inconsistent;
    // Each entry takes at least its fixed fields: a count beyond that is a lie.
    if (offset > quint64(bytes.size()) || size > quint64(bytes.size()) - offset
        || count > size / kDirectoryEntrySize)
        return std::nullopt;
    ZipReader reader;
    reader.m_bytes = bytes;
    // Entries are read from a slice holding only the directory, so a field reaching past it fails
    // rather than reading the bytes after it.
    const QByteArray directory = bytes.mid(qsizetype(offset), qsizetype(size));
    Fields fields(directory, 0);
    for (quint64 i = 0; i < count; ++i) {
        if (fields.u32() != kDirectoryEntry)
            return std::nullopt;
        ZipEntry entry;
        // Skips the version-made-by and version-needed fields.
        fields.skip(4);
        entry.flags = fields.u16();
        entry.method = fields.u16();
        entry.dosTime = fields.u16();
        entry.dosDate = fields.u16();
        entry.crc = fields.u32();
        entry.packedSize = fields.u32();
        entry.size = fields.u32();
        const quint16 nameLength = fields.u16();
        const quint16 extraLength = fields.u16();
        const quint16 commentLength = fields.u16();
        const quint16 disk = fields.u16();
        // Skips the internal and external attributes.
        fields.skip(2 + 4);
        entry.headerOffset = fields.u32();
        entry.name = fields.bytes(nameLength);
        const QByteArray extra = fields.bytes(extraLength);
        fields.skip(commentLength);
        // A field past the directory, an entry on another disk or a bad zip64 extra rejects the
        // whole archive, not just the one entry.
        if (!fields.ok() || disk != 0 || !readZip64Extra(extra, &entry))
            return std::nullopt;
        reader.m_entries.append(entry);
    }
    return reader;
}

const ZipEntry *ZipReader::find(const QByteArray &name) const
{
    // Gives the first entry whose name bytes match exactly, with no case folding or path
    // normalising.
    const auto found = std::find_if(m_entries.cbegin(), m_entries.cend(),
                                    [&name](const ZipEntry &entry) { return entry.name == name; });
    return found == m_entries.cend() ? nullptr : &*found;
}

std::optional<QByteArray> ZipReader::packed(const ZipEntry &entry) const
{
    const qsizetype start = dataStart(m_bytes, entry);
    // packedSize is compared with what remains after the header, so a size running past the
    // archive gives nothing.
    if (start < 0 || entry.packedSize > quint64(m_bytes.size() - start))
        return std::nullopt;
    return m_bytes.mid(start, qsizetype(entry.packedSize));
}

std::optional<QByteArray> ZipReader::unpacked(const ZipEntry &entry) const
{
    // zlib counts lengths in uInt, so larger entries are refused, as are encrypted ones.
    if ((entry.flags & kEncrypted) || entry.size > quint64(std::numeric_limits<uInt>::max()))
        return std::nullopt;
    const std::optional<QByteArray> bytes = packed(entry);
    if (!bytes || bytes->size() > qsizetype(std::numeric_limits<uInt>::max()))
        return std::nullopt;
    std::optional<QByteArray> data;
    // A stored entry must be the same size packed and unpacked. Any method other than stored or
    // deflate leaves data empty and fails.
    if (entry.method == kStored && quint64(bytes->size()) == entry.size)
        data = bytes;
    else if (entry.method == kDeflated)
        data = inflated(*bytes, entry.size);
    if (!data)
        return std::nullopt;
    // The CRC is taken over the unpacked bytes, so a damaged part is refused here even after
    // inflating cleanly.
    const uLong crc = crc32(0, reinterpret_cast<const Bytef *>(data->constData()), uInt(data->size()));
    if (crc != entry.crc)
        return std::nullopt;
    return data;
}

ZipWriter::ZipWriter(const QDateTime &now)
{
    // Every entry this writer adds carries this one time.
    toDos(now, &m_dosTime, &m_dosDate);
}

bool ZipWriter::add(const QByteArray &name, const QByteArray &data, int level)
{
    if (data.size() > qsizetype(std::numeric_limits<uInt>::max()))
        return false;
    z_stream stream{};
    // Raw deflate at the given level, with memory level 8 and the default strategy. The buffer is
    // sized by deflateBound so one Z_FINISH call can finish; any other outcome fails add.
    if (deflateInit2(&stream, level, Z_DEFLATED, kRawDeflate, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return false;
    QByteArray packed(qsizetype(deflateBound(&stream, uLong(data.size()))), Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
    stream.avail_in = uInt(data.size());
    stream.next_out = reinterpret_cast<Bytef *>(packed.data());
    stream.avail_out = uInt(packed.size());
    const bool done = deflate(&stream, Z_FINISH) == Z_STREAM_END;
    packed.truncate(qsizetype(stream.total_out));
    deflateEnd(&stream);
    if (!done)
        return false;
    ZipEntry entry;
    entry.name = name;
    // Names with any byte from 0x80 up get the UTF-8 flag.
    const bool ascii = std::all_of(name.cbegin(), name.cend(), [](char c) { return quint8(c) < 0x80; });
    entry.flags = ascii ? 0 : kUtf8Name;
    entry.method = kDeflated;
    entry.dosTime = m_dosTime;
    entry.dosDate = m_dosDate;
    entry.crc = quint32(crc32(0, reinterpret_cast<const Bytef *>(data.constData()), uInt(data.size())));
    entry.size = quint64(data.size());
    addPacked(entry, packed);
    return true;
}

void ZipWriter::addPacked(ZipEntry entry, const QByteArray &packed)
{
    // The packed size and header offset are set here; the flags, method, time, CRC and size come
    // from the caller.
    entry.packedSize = quint64(packed.size());
    entry.headerOffset = quint64(m_bytes.size());
    // The sizes stand in the header, so none follow the data.
    entry.flags &= quint16(~kSizesAfterData);
    // Anything needing zip64 sets m_tooLarge and adds nothing. The failure then surfaces when
    // finish returns nullopt.
    if (entry.size > kFull32 || entry.packedSize > kFull32 || entry.headerOffset > kFull32
        || entry.name.size() > kFull16 || m_count == kFull16) {
        m_tooLarge = true;
        return;
    }
    // Version needed through extra length, shared by both headers; the extra length is always 0.
    const auto common = [&entry](QByteArray *out) {
        put16(out, kVersionNeeded);
        put16(out, entry.flags);
        put16(out, entry.method);
        put16(out, entry.dosTime);
        put16(out, entry.dosDate);
        put32(out, entry.crc);
        put32(out, quint32(entry.packedSize));
        put32(out, quint32(entry.size));
        put16(out, quint16(entry.name.size()));
        put16(out, 0);
    };
    put32(&m_bytes, kLocalHeader);
    common(&m_bytes);
    m_bytes += entry.name;
    m_bytes += packed;

    put32(&m_directory, kDirectoryEntry);
    put16(&m_directory, kVersionNeeded);
    common(&m_directory);
    put16(&m_directory, 0); // comment
    put16(&m_directory, 0); // disk
    put16(&m_directory, 0); // internal attributes
    put32(&m_directory, 0); // external attributes
    // The header offset lets a reader find this entry's local header.
    put32(&m_directory, quint32(entry.headerOffset));
    m_directory += entry.name;
    ++m_count;
}

std::optional<QByteArray> ZipWriter::finish()
{
    const quint64 directoryAt = quint64(m_bytes.size());
    // The directory's offset and its end must each fit 32 bits. The sum is checked as a
    // subtraction to avoid overflow.
    if (m_tooLarge || directoryAt > kFull32 || quint64(m_directory.size()) > kFull32 - directoryAt)
        return std::nullopt;
    // The entries are handed over rather than copied: a workbook may be large.
    QByteArray out = std::move(m_bytes);
    // m_bytes has been moved out, so finish belongs after the last add and is called once.
    out += m_directory;
    // Disk numbers 0, then the entry count on this disk and in total, the directory's size and
    // offset, and a comment length of 0.
    put32(&out, kEndOfDirectory);
    put16(&out, 0);
    put16(&out, 0);
    put16(&out, quint16(m_count));
    put16(&out, quint16(m_count));
    put32(&out, quint32(m_directory.size()));
    put32(&out, quint32(directoryAt));
    put16(&out, 0);
    return out;
}
