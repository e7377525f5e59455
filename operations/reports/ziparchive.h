#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>

#include <optional>

// A zip archive as the report workbooks are one: read from its bytes, entry by
// entry, and written anew in memory. Reads what spreadsheet programs write
// (stored or deflated entries, the 64-bit size fields); writes archives of up
// to 4 GB, which no report workbook comes near.

// Why an archive cannot be read, as the number the operator is told.
enum class ZipFault {
    Unreadable = 11, // the file cannot be opened
    NotAnArchive = 19,
    Inconsistent = 21,
};

struct ZipEntry {
    QByteArray name;           // as stored: UTF-8 when the entry says so
    quint16 flags = 0;
    quint16 method = 0;        // 0 stored, 8 deflated
    quint16 dosTime = 0;
    quint16 dosDate = 0;
    quint32 crc = 0;
    quint64 packedSize = 0;
    quint64 size = 0;          // what the entry claims it unpacks to
    quint64 headerOffset = 0;  // of its local header
};

class ZipReader {
public:
    // The archive in bytes; nullopt with the fault when they hold none this
    // reads (an archive on several disks, fields that point outside it).
    static std::optional<ZipReader> read(const QByteArray &bytes, ZipFault *fault);

    const QList<ZipEntry> &entries() const { return m_entries; }
    const ZipEntry *find(const QByteArray &name) const;
    // The entry's bytes as the archive keeps them, for a copy into another.
    std::optional<QByteArray> packed(const ZipEntry &entry) const;
    // The entry unpacked; nullopt when it is encrypted, packed in a way not
    // read here, or does not unpack to the size and check sum it claims.
    std::optional<QByteArray> unpacked(const ZipEntry &entry) const;

private:
    QByteArray m_bytes;
    QList<ZipEntry> m_entries;
};

class ZipWriter {
public:
    explicit ZipWriter(const QDateTime &now);
    // An entry with its bytes as packed: a copy from another archive, or one
    // just deflated. Its sizes and offset are set here.
    void addPacked(ZipEntry entry, const QByteArray &packed);
    // A new entry, deflated at level (1 fastest .. 9 smallest).
    bool add(const QByteArray &name, const QByteArray &data, int level);
    // The archive's bytes, which the writer gives up: call it once, last.
    // nullopt when it would pass 4 GB or 65535 entries.
    std::optional<QByteArray> finish();

private:
    QByteArray m_bytes;
    QByteArray m_directory;
    int m_count = 0;
    bool m_tooLarge = false;
    quint16 m_dosTime = 0;
    quint16 m_dosDate = 0;
};
