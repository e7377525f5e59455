/*
 * Makes card IDs and the pending register rows that reserve them. A card ID is eight hex digits:
 * the kind, a counter, and the packed issue minute from EncodeCardTime. PendingCardData places the
 * ID at characters 19 to 26 of the card data, behind the "--" mark and the lock code. The register
 * queries in this and other files match IDs on that substring. ReserveCardId reads which of the 16
 * IDs of the kind and minute are already taken, then inserts a pending row for the first free one,
 * all inside one transaction.
 */
#include "store/cardids.h"

#include "store/connection.h"
#include "store/nextid.h"
#include "store/transaction.h"

#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

namespace {

constexpr int kMaxStatus = 50;
const QString kLargestCardId = QStringLiteral("SELECT MAX(ID) as MaxID FROM CardInfo");

// The lock code of a lock number: bytes flags, room index, floor, building.
QString lockCodeOf(const QString &lockNo)
{
    // A lock number that is not nine characters gives eight zeros. Otherwise the three-digit
    // groups are taken from last to first as hex bytes, so "001002003" gives "00030201".
    if (lockNo.size() != 9)
        return QString(8, u'0');
    return QString::asprintf("00%.2X%.2X%.2X", lockNo.mid(6, 3).toInt() & 255, lockNo.mid(3, 3).toInt() & 255,
                             lockNo.left(3).toInt() & 255);
}

// PostgreSQL lets other desks insert beside an open transaction: the lock
// keeps every other writer of the register waiting until this reservation is
// committed. SQLite's transaction already holds the only write lock.
bool lockRegister(QSqlDatabase &db, QString *error)
{
    if (EngineOf(db) != Engine::PostgreSQL)
        return true;
    QSqlQuery lock(db);
    if (lock.exec(QStringLiteral("LOCK TABLE CardInfo IN SHARE ROW EXCLUSIVE MODE")))
        return true;
    *error = lock.lastError().text();
    return false;
}

// The IDs of the kind and minute that the register holds.
bool readTakenIds(QSqlDatabase &db, const PendingCard &card, QSet<QString> *taken, QString *error)
{
    QStringList placeholders;
    for (int counter = 0; counter < kCardCounters; ++counter)
        placeholders.append(QStringLiteral(":c%1").arg(counter));
    QSqlQuery query(db);
    query.setForwardOnly(true);
    // Fetches at once every one of the 16 candidate IDs the register already holds, by the ID's
    // place in the card data.
    query.prepare(QStringLiteral("SELECT substr(CardData,19,8) FROM CardInfo WHERE substr(CardData,19,8) IN (")
                  + placeholders.join(u',') + u')');
    for (int counter = 0; counter < kCardCounters; ++counter)
        query.bindValue(placeholders[counter], CardIdOf(card.kind, counter, card.issue));
    if (!query.exec()) {
        *error = query.lastError().text();
        return false;
    }
    while (query.next())
        taken->insert(query.value(0).toString().toUpper());
    return true;
}

bool insertPendingRow(QSqlDatabase &db, PendingCard *card, QString *error)
{
    card->registerId = ReadNextId(db, kLargestCardId, error);
    // An ID below 1 from ReadNextId means the read failed, and its message is already in error.
    if (card->registerId < 1)
        return false;
    QSqlQuery insert(db);
    insert.prepare(QStringLiteral("INSERT INTO CardInfo VALUES(:ID,:CardData,:Holder,:Operator,:BeiZhu,:Status)"));
    insert.bindValue(QStringLiteral(":CardData"), card->cardData);
    insert.bindValue(QStringLiteral(":Holder"), card->holder);
    insert.bindValue(QStringLiteral(":Operator"), card->gongHao);
    // Memo and status are cut to the register's column lengths before binding.
    insert.bindValue(QStringLiteral(":BeiZhu"), card->memo.left(kMaxMemo));
    insert.bindValue(QStringLiteral(":Status"), card->status.left(kMaxStatus));
    return InsertWithNextId(db, kLargestCardId, insert, &card->registerId, error);
}

} // namespace

QString EncodeCardTime(const QDateTime &time)
{
    const QDate date = time.date();
    // Fields are packed as 4 bits of year offset from 2014, then month, day (5 bits), hour (5
    // bits) and minute (6 bits). For example, 2015-03-05 10:30 gives 0x100000 + 0x30000 + 0x2800 +
    // 0x280 + 0x1E, which prints as "132A9E". Only the low four bits of the year offset are kept.
    const int packed = ((date.year() - 2014) & 15) << 20 | date.month() << 16 | date.day() << 11
                       | time.time().hour() << 6 | time.time().minute();
    return QString::asprintf("%.6X", packed);
}

QString CardIdOf(int kind, int counter, const QDateTime &issue)
{
    // Each of kind and counter keeps its low four bits as one hex digit. For example, kind 13 with
    // counter 2, issued at the time above, gives "D2132A9E".
    return QString::asprintf("%X%X", kind & 15, counter & 15) + EncodeCardTime(issue);
}

QString PendingCardData(const QString &cardId, const QString &lockNo, const QDateTime &end)
{
    // An invalid end, or one not after the start of 2014, is stored as "FFFFFF", which
    // DecodeCardTime reads back as NoCardTime.
    const QString endDigits = end.isValid() && end > QDateTime(QDate(2014, 1, 1), QTime(0, 0))
                                  ? EncodeCardTime(end)
                                  : QStringLiteral("FFFFFF");
    // The prefix is 2 + 6 + 8 + 2 = 18 characters, so the card ID always starts at character 19.
    return PendingCardMark() + QStringLiteral("000000") + lockCodeOf(lockNo) + QStringLiteral("00") + cardId + endDigits;
}

QString PendingCardMark()
{
    return QStringLiteral("--");
}

bool IsPendingCardData(const QString &cardData)
{
    return cardData.startsWith(PendingCardMark());
}

Reservation ReserveCardId(QSqlDatabase db, PendingCard *card, QString *error)
{
    Transaction transaction(db);
    QSet<QString> taken;
    if (!transaction.begin(error) || !lockRegister(db, error) || !readTakenIds(db, *card, &taken, error))
        return Reservation::Failed;
    for (int step = 1; step <= kCardCounters; ++step) {
        // Tries the counters after the one last used and wraps round to it last. For example,
        // counter 15 tries 0, 1 and so on, ending at 15.
        const int counter = (card->counter + step) % kCardCounters;
        const QString cardId = CardIdOf(card->kind, counter, card->issue);
        if (taken.contains(cardId))
            continue;
        card->cardId = cardId;
        card->cardData = PendingCardData(cardId, card->lockNo, card->end);
        // The counter is only saved back once the row is committed, so a failed insert leaves
        // card->counter as it was.
        if (!insertPendingRow(db, card, error) || !transaction.commit(error))
            return Reservation::Failed;
        card->counter = counter;
        return Reservation::Reserved;
    }
    // All 16 IDs of this kind and minute are taken. Nothing was inserted, and the transaction was
    // never committed.
    return Reservation::MinuteFull;
}
