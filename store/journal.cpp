/*
 * Keeps the operator journal as a hash chain and checks it. Each row is encoded as length-prefixed
 * UTF-8 fields (the previous row's Hash, the ID, the time text and seven texts) and hashed with
 * libsodium's SHA-256 into lowercase hex. AppendJournal reads the tail row, hashes the new row
 * onto its Hash and inserts it. VerifyJournal recomputes the chain in ID order through a RowReader
 * (the SQLite library directly when a handle is available, Qt SQL otherwise) and stops at the
 * first gap or mismatch. JournalHash and VerifyJournal share encodeRow and hashHex, so written and
 * recomputed hashes agree.
 */
#include "store/journal.h"

#include "core/records.h"
#include "store/connection.h"
#include "store/dialect.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QtEndian>

#include <sodium.h>
#include <sqlite3.h>

#include <array>
#include <cstdio>
#include <memory>

namespace {

// Each field as its length (4 bytes, big-endian) and its UTF-8 bytes, so that
// no two different rows encode alike however their texts are split.
void appendField(QByteArray &encoded, QByteArrayView utf8)
{
    // The prefix is the byte count, not the character count: a 300-byte field gets 00 00 01 2C.
    char length[4];
    qToBigEndian(static_cast<quint32>(utf8.size()), length);
    encoded.append(length, sizeof length);
    encoded.append(utf8);
}

// A row as the hash reads it: every field in UTF-8, the time as DateTimeText
// gives it, the previous row's Hash in hex.
struct EncodedFields {
    qint64 id = 0;
    // These are views: the bytes belong to whoever filled the row and last only until that owner
    // refills them.
    QByteArrayView time;
    QByteArrayView fields[7]; // Operator, Workstation, Program, Action, Room, CardID, Detail
};

void encodeRow(QByteArray &encoded, QByteArrayView previousHash, const EncodedFields &row)
{
    // Starts from empty, because VerifyJournal passes the same buffer for every row.
    encoded.resize(0);
    // For the first row the previous hash is empty, so the encoding opens with the prefix 00 00 00
    // 00.
    appendField(encoded, previousHash);
    char id[24];
    // The ID goes in as decimal text, so ID 42 hashes as "42"; 24 bytes hold any 64-bit value with
    // its sign and the terminator.
    const int idLength = std::snprintf(id, sizeof id, "%lld", static_cast<long long>(row.id));
    appendField(encoded, QByteArrayView(id, idLength));
    appendField(encoded, row.time);
    // The order follows EncodedFields (Operator through Detail); changing it changes every hash
    // and breaks existing chains.
    for (const QByteArrayView field : row.fields)
        appendField(encoded, field);
}

using HashHex = std::array<char, 2 * crypto_hash_sha256_BYTES>;

HashHex hashHex(const QByteArray &encoded)
{
    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(digest, reinterpret_cast<const unsigned char *>(encoded.constData()),
                       static_cast<unsigned long long>(encoded.size()));
    static const char digits[] = "0123456789abcdef";
    HashHex hex;
    for (std::size_t i = 0; i < sizeof digest; ++i) {
        // High nibble first, so the byte 0xA7 gives "a7".
        hex[2 * i] = digits[digest[i] >> 4];
        hex[2 * i + 1] = digits[digest[i] & 15];
    }
    return hex;
}

// The time as the hash sees it: to the second, as either engine gives it back.
QDateTime toSecond(const QDateTime &time)
{
    // Drops the milliseconds and keeps the date and time spec, so the stored value and the hashed
    // value name the same second.
    QDateTime second = time;
    second.setTime(QTime(time.time().hour(), time.time().minute(), time.time().second()));
    return second;
}

// OpTime as DateTimeText gives it. SQLite hands back the text it stored
// ("yyyy-MM-ddThh:mm:ss", with milliseconds when bound with them): its digits
// are taken as they stand, as reading each row's time as local time would take
// most of a check of a long journal. Any other form is read as a date-time.
QByteArray timeText(QByteArrayView stored, const QVariant &value)
{
    // Plain means exactly 19 characters, or 23 with a '.' at index 19 for milliseconds.
    const bool plain = stored.size() == 19 || (stored.size() == 23 && stored.at(19) == '.');
    if (plain && stored.at(4) == '-' && stored.at(7) == '-' && (stored.at(10) == 'T' || stored.at(10) == ' ')
        && stored.at(13) == ':' && stored.at(16) == ':') {
        // "yyyy-MM-ddThh:mm:ss.zzz" becomes "yyyy-MM-dd hh:mm:ss": the milliseconds go and the
        // separator becomes a space.
        QByteArray text = stored.first(19).toByteArray();
        text[10] = ' ';
        return text;
    }
    // Other shapes, such as a server timestamp or an empty view, are converted through
    // DateTimeFromSql and DateTimeText.
    return DateTimeText(DateTimeFromSql(value)).toUtf8();
}

// The rows in ID order, one at a time, as the check reads them.
class RowReader {
public:
    virtual ~RowReader() = default;
    // False at the end or on an error (error() then says which).
    virtual bool next(EncodedFields *row, QByteArrayView *hash) = 0;
    virtual QString error() const = 0;
};

// On SQLite the rows come straight from the library: its texts are the UTF-8
// bytes the hash reads, and a million rows are checked without a million
// conversions of each field.
class SqliteRows final : public RowReader {
public:
    SqliteRows(sqlite3 *handle, const char *sql) : m_handle(handle)
    {
        // A failed prepare is kept in m_result, so next() returns false at once and error() gives
        // the library's message.
        m_result = sqlite3_prepare_v2(handle, sql, -1, &m_statement, nullptr);
    }
    ~SqliteRows() override { sqlite3_finalize(m_statement); }
    bool next(EncodedFields *row, QByteArrayView *hash) override
    {
        // After a failed prepare or step, no further step is taken.
        if (m_result != SQLITE_OK && m_result != SQLITE_ROW)
            return false;
        m_result = sqlite3_step(m_statement);
        if (m_result != SQLITE_ROW) {
            // A normal end is turned into SQLITE_OK so that error() reports nothing.
            if (m_result == SQLITE_DONE)
                m_result = SQLITE_OK;
            return false;
        }
        row->id = sqlite3_column_int64(m_statement, 0);
        const QByteArrayView time = text(1);
        // The converted time is kept in m_time, because row->time must stay valid after this call
        // returns.
        m_time = timeText(time, QVariant(QString::fromUtf8(time)));
        row->time = m_time;
        for (int i = 0; i < 7; ++i)
            row->fields[i] = text(2 + i);
        *hash = text(9);
        return true;
    }
    QString error() const override
    {
        return m_result == SQLITE_OK ? QString() : QString::fromUtf8(sqlite3_errmsg(m_handle));
    }

private:
    QByteArrayView text(int column) const
    {
        const auto *bytes = reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column));
        // A NULL column gives an empty view, so it encodes like an empty text.
        return bytes ? QByteArrayView(bytes, sqlite3_column_bytes(m_statement, column)) : QByteArrayView();
    }

    sqlite3 *m_handle;
    sqlite3_stmt *m_statement = nullptr;
    int m_result = SQLITE_OK;
    QByteArray m_time;
};

// On the server, through Qt SQL.
class QueryRows final : public RowReader {
public:
    QueryRows(QSqlDatabase db, const QString &sql) : m_query(db)
    {
        // The rows are read once, in order.
        m_query.setForwardOnly(true);
        m_query.exec(sql);
    }
    bool next(EncodedFields *row, QByteArrayView *hash) override
    {
        if (!m_query.isActive() || !m_query.next())
            return false;
        row->id = m_query.value(0).toLongLong();
        const QVariant time = m_query.value(1);
        // Only a string value carries stored text to inspect; any other type gets an empty view,
        // which is not plain and goes to DateTimeFromSql.
        m_texts[0] = timeText(time.typeId() == QMetaType::QString ? time.toString().toUtf8() : QByteArray(), time);
        row->time = m_texts[0];
        for (int i = 0; i < 7; ++i) {
            // m_texts owns the UTF-8 bytes that the row's views point at until the next call.
            m_texts[1 + i] = m_query.value(2 + i).toString().toUtf8();
            row->fields[i] = m_texts[1 + i];
        }
        m_texts[8] = m_query.value(9).toString().toUtf8();
        *hash = m_texts[8];
        return true;
    }
    QString error() const override
    {
        // When exec failed in the constructor, isActive is false and the failure shows up here.
        return m_query.lastError().isValid() ? m_query.lastError().text() : QString();
    }

private:
    QSqlQuery m_query;
    QByteArray m_texts[9];
};

// Returns false so callers can write "return fail(...)" or "exec() || fail(...)".
bool fail(const QSqlQuery &query, QString *error)
{
    *error = query.lastError().text();
    return false;
}

// The ID and Hash of the last row: 0 and empty for an empty journal.
bool readTail(QSqlDatabase db, qint64 *id, QString *hash, QString *error)
{
    QSqlQuery tail(db);
    // The tail is the highest ID, which the chain follows, not the most recently inserted row.
    if (!tail.exec(QStringLiteral("SELECT ID, Hash FROM OperatorJournal ORDER BY ID DESC LIMIT 1")))
        return fail(tail, error);
    *id = 0;
    hash->clear();
    // On an empty journal this leaves ID 0 and an empty hash, so the first row gets ID 1 and
    // chains from empty.
    if (tail.next()) {
        *id = tail.value(0).toLongLong();
        *hash = tail.value(1).toString();
    }
    return true;
}

// The column order is fixed: rowOf, SqliteRows and QueryRows read columns 0 to 9 by index.
const char kSelectRows[] = "SELECT ID, OpTime, Operator, Workstation, Program, Action, Room, CardID, Detail, Hash"
                           " FROM OperatorJournal";

// A row of kSelectRows.
JournalRow rowOf(const QSqlQuery &query)
{
    JournalRow row;
    row.ID = query.value(0).toLongLong();
    row.OpTime = DateTimeFromSql(query.value(1));
    row.entry = {query.value(2).toString(), query.value(3).toString(), query.value(4).toString(),
                 query.value(5).toString(), query.value(6).toString(), query.value(7).toString(),
                 query.value(8).toString()};
    row.Hash = query.value(9).toString();
    return row;
}

} // namespace

QString JournalHash(const QString &previousHash, const JournalRow &row)
{
    const JournalEntry &e = row.entry;
    // This text must equal what timeText gives for the stored OpTime, or VerifyJournal would
    // reject the row.
    const QByteArray time = DateTimeText(row.OpTime).toUtf8();
    const QByteArray texts[] = {e.Operator.toUtf8(), e.Workstation.toUtf8(), e.Program.toUtf8(), e.Action.toUtf8(),
                                e.Room.toUtf8(),     e.CardID.toUtf8(),      e.Detail.toUtf8()};
    EncodedFields fields;
    fields.id = row.ID;
    fields.time = time;
    for (int i = 0; i < 7; ++i)
        fields.fields[i] = texts[i];
    QByteArray encoded;
    // The hex hash is plain ASCII, so Latin-1 gives the same bytes that VerifyJournal feeds in.
    encodeRow(encoded, previousHash.toLatin1(), fields);
    const HashHex hex = hashHex(encoded);
    return QString::fromLatin1(hex.data(), hex.size());
}

bool AppendJournal(QSqlDatabase db, const JournalEntry &entry, const QDateTime &opTime, QString *error)
{
    if (EngineOf(db) == Engine::PostgreSQL) {
        // Readers go on; a second desk appending waits here until this
        // transaction ends, and then reads the tail this one left.
        QSqlQuery lock(db);
        // This mode conflicts with itself, so two appenders cannot both read the same tail and
        // give out the same ID.
        if (!lock.exec(QStringLiteral("LOCK TABLE OperatorJournal IN SHARE ROW EXCLUSIVE MODE")))
            return fail(lock, error);
    }
    JournalRow row;
    QString previousHash;
    if (!readTail(db, &row.ID, &previousHash, error))
        return false;
    // A tail of 41 gives ID 42.
    ++row.ID;
    // The time is cut to the second before hashing, so the hash covers the exact value that is
    // stored and read back.
    row.OpTime = toSecond(opTime);
    row.entry = entry;
    // The hash covers this row's ID and time, so the insert must store exactly these values.
    row.Hash = JournalHash(previousHash, row);

    QSqlQuery insert(db);
    insert.prepare(QStringLiteral("INSERT INTO OperatorJournal (ID, OpTime, Operator, Workstation, Program, Action,"
                                  " Room, CardID, Detail, Hash) VALUES (:a, :b, :c, :d, :e, :f, :g, :h, :i, :j)"));
    insert.bindValue(QStringLiteral(":a"), row.ID);
    insert.bindValue(QStringLiteral(":b"), row.OpTime);
    insert.bindValue(QStringLiteral(":c"), entry.Operator);
    insert.bindValue(QStringLiteral(":d"), entry.Workstation);
    insert.bindValue(QStringLiteral(":e"), entry.Program);
    insert.bindValue(QStringLiteral(":f"), entry.Action);
    insert.bindValue(QStringLiteral(":g"), entry.Room);
    insert.bindValue(QStringLiteral(":h"), entry.CardID);
    insert.bindValue(QStringLiteral(":i"), entry.Detail);
    insert.bindValue(QStringLiteral(":j"), row.Hash);
    return insert.exec() || fail(insert, error);
}

bool ReadJournal(QSqlDatabase db, const JournalFilter &filter, QList<JournalRow> *rows, QString *error)
{
    QStringList conditions;
    // Each filter adds its condition only when it is set, and the binds below use the same tests,
    // so every placeholder gets a value.
    if (filter.from)
        conditions.append(QStringLiteral("OpTime >= :from"));
    if (filter.to)
        conditions.append(QStringLiteral("OpTime <= :to"));
    if (filter.Operator)
        conditions.append(QStringLiteral("Operator = :operator"));
    if (filter.room)
        conditions.append(QStringLiteral("Room LIKE :room"));
    if (filter.action)
        conditions.append(QStringLiteral("Action = :action"));
    QString sql = QString::fromLatin1(kSelectRows);
    if (!conditions.isEmpty())
        sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    QSqlQuery query(db);
    query.setForwardOnly(true);
    query.prepare(sql + QStringLiteral(" ORDER BY ID"));
    if (filter.from)
        query.bindValue(QStringLiteral(":from"), *filter.from);
    if (filter.to)
        query.bindValue(QStringLiteral(":to"), *filter.to);
    if (filter.Operator)
        query.bindValue(QStringLiteral(":operator"), *filter.Operator);
    if (filter.room)
        query.bindValue(QStringLiteral(":room"), QStringLiteral("%") + *filter.room + QStringLiteral("%"));
    if (filter.action)
        query.bindValue(QStringLiteral(":action"), *filter.action);
    if (!query.exec())
        return fail(query, error);
    // Cleared only after exec succeeds; a failed exec leaves rows as they were.
    rows->clear();
    while (query.next())
        rows->append(rowOf(query));
    // An error partway through returns false with the rows read so far already in the list.
    if (query.lastError().isValid())
        return fail(query, error);
    return true;
}

bool VerifyJournal(QSqlDatabase db, JournalCheck *check, QString *error)
{
    const QString sql = QString::fromLatin1(kSelectRows) + QStringLiteral(" ORDER BY ID");
    std::unique_ptr<RowReader> rows;
    // When SqliteHandle gives a handle, the rows come through the library; otherwise they come
    // through Qt SQL.
    if (sqlite3 *handle = SqliteHandle(db))
        rows = std::make_unique<SqliteRows>(handle, sql.toUtf8().constData());
    else
        rows = std::make_unique<QueryRows>(db, sql);
    *check = JournalCheck{};
    QByteArray encoded;
    HashHex previousHash;
    // A length of 0 makes the first row chain from an empty hash, as AppendJournal does on an
    // empty journal.
    qsizetype previousLength = 0;
    EncodedFields row;
    QByteArrayView hash;
    while (rows->next(&row, &hash)) {
        const qint64 expected = check->rows + 1;
        if (row.id != expected) {
            // After rows 1 to 5, ID 7 gives "row 6 removed: row 7 follows row 5", while a repeated
            // ID 5 gives "row 5 inserted before row 6".
            check->finding = row.id > expected ? QStringLiteral("row %1 removed: row %2 follows row %3")
                                                     .arg(expected).arg(row.id).arg(check->rows)
                                               : QStringLiteral("row %1 inserted before row %2").arg(row.id).arg(expected);
            // A broken chain still returns true, because the journal was read; the result is in
            // check.
            return true;
        }
        encodeRow(encoded, QByteArrayView(previousHash.data(), previousLength), row);
        previousHash = hashHex(encoded);
        previousLength = previousHash.size();
        // The comparison is byte for byte, so only the lowercase hex that hashHex writes can
        // match.
        if (hash != QByteArrayView(previousHash.data(), previousLength)) {
            check->finding = QStringLiteral("row %1 changed or inserted: its Hash does not follow from its fields"
                                            " and the row before")
                                 .arg(row.id);
            return true;
        }
        ++check->rows;
    }
    *error = rows->error();
    if (!error->isEmpty())
        return false;
    // Set only after every row passed, so an empty journal counts as intact with 0 rows.
    check->intact = true;
    return true;
}
