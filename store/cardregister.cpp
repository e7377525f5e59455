/*
 * Reads and writes the card register (CardInfo), the RecordOpen list and the Dai table, and
 * decodes the packed times that card data carries. InsertCardInfo and CompleteCardInfo work on the
 * shared curCard. InsertCardInfo reserves an ID through a pending row and must run before the card
 * is written. CompleteCardInfo then replaces that row's data and status by the row's ID.
 * LoadCardInfo looks a card up by its full data, and then by its ID among pending rows. Most
 * writers report failures themselves with a coded error box, while the list readers hand the
 * message back to the caller.
 */
#include "store/cardregister.h"

#include "core/clock.h"
#include "core/hexdigits.h"
#include "core/operatorport.h"
#include "core/records.h"
#include "core/sharedtexts.h"
#include "core/state.h"
#include "store/cardids.h"
#include "store/connection.h"
#include "store/dbfailure.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <optional>

namespace {

constexpr int kMaxStatus = 50;

// The first length digits are all F.
bool isNoTime(const QString &digits, int length)
{
    // Upper- and lowercase F both count. A string shorter than length is never a no-time value.
    return digits.size() >= length && digits.left(length).compare(QString(length, u'F'), Qt::CaseInsensitive) == 0;
}

// Builds a date-time from its fields; the reason in why when a field does not
// make a date or a time.
std::optional<QDateTime> makeTime(int year, int month, int day, int hour, int minute, int second, QString *why)
{
    // Checked before QDate::isValid so that a bad month gets its own message.
    if (month < 1 || month > 12) {
        *why = QStringLiteral("Invalid month %1").arg(month);
        return std::nullopt;
    }
    if (!QDate::isValid(year, month, day)) {
        *why = QStringLiteral("Invalid day %1 of %2-%3").arg(day).arg(year).arg(month, 2, 10, QLatin1Char('0'));
        return std::nullopt;
    }
    if (!QTime::isValid(hour, minute, second)) {
        *why = QStringLiteral("Invalid time %1:%2:%3").arg(hour).arg(minute).arg(second);
        return std::nullopt;
    }
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second));
}

} // namespace

bool InsertCardInfo()
{
    BusyCursor busy;
    const int kind = curCard.iType;
    PendingCard card;
    card.kind = kind;
    card.issue = curCard.IssueTime;
    // Only kinds 2 and 6 carry a room lock code, and only kinds 6, 8 and 10 to 13 carry an end.
    // For other kinds these stay empty, and PendingCardData writes zeros and "FFFFFF" for them.
    if (kind == 2 || kind == 6)
        card.lockNo = curRoom.LockNo;
    if (kind == 6 || kind == 8 || (kind >= 10 && kind <= 13))
        card.end = curCard.EndTime;
    card.holder = curCard.Holder;
    card.gongHao = curOperator.GongHao;
    card.memo = curCard.BeiZhu;
    card.status = Common.CardStatus_Pending;
    // The desk's last counter, so this desk goes on from the ID after its previous one.
    card.counter = CardCounter;
    QString error;
    Reservation reservation = ReserveCardId(Db(), &card, &error);
    while (reservation == Reservation::MinuteFull) {
        // Far more cards than a desk writes in a minute: the next minute has
        // its 16 IDs again.
        const QDateTime now = Clock().now();
        // Seconds are dropped, and one minute is added. For example, at 10:30:42.5 the wait lasts
        // 17500 ms, until 10:31:00, and the issue time then moves to the new minute.
        const QDateTime nextMinute = QDateTime(now.date(), QTime(now.time().hour(), now.time().minute())).addSecs(60);
        Clock().wait(static_cast<int>(now.msecsTo(nextMinute)));
        card.issue = Clock().now();
        reservation = ReserveCardId(Db(), &card, &error);
    }
    if (reservation == Reservation::Reserved) {
        // On success the counter, register ID, card ID, card data and a possibly moved issue time
        // are copied back. CompleteCardInfo needs curCard.ID, and the card must be written with
        // this card data.
        CardCounter = card.counter;
        curCard.ID = card.registerId;
        curCard.CardID = card.cardId;
        curCard.CardData = card.cardData;
        curCard.IssueTime = card.issue;
        return true;
    }
    // Reached only when the reservation failed; error holds the database's message.
    ShowError(QStringLiteral("E0044"),
              DbFailureText(QStringLiteral("Insert CardInfo Failure\n"), error,
                            {QStringLiteral("ID:  %1").arg(card.registerId), QStringLiteral("CardData: ") + card.cardData,
                             QStringLiteral("Holder: ") + curCard.Holder,
                             QStringLiteral("Operator: ") + curOperator.Name,
                             QStringLiteral("BeiZhu: ") + curCard.BeiZhu,
                             QStringLiteral("Status: ") + curCard.Status}));
    return false;
}

bool CompleteCardInfo()
{
    BusyCursor busy;
    QSqlQuery update(Db());
    update.prepare(QStringLiteral("UPDATE CardInfo SET CardData=:a,Status=:b WHERE ID=:c"));
    update.bindValue(QStringLiteral(":a"), curCard.CardData);
    update.bindValue(QStringLiteral(":b"), curCard.Status.left(kMaxStatus));
    update.bindValue(QStringLiteral(":c"), curCard.ID);
    // Exactly one row must change. A pending row deleted in the meantime changes none and sets no
    // SQL error, so that case gets its own message.
    if (update.exec() && update.numRowsAffected() == 1)
        return true;
    ShowError(QStringLiteral("E0044"),
              DbFailureText(QStringLiteral("Update CardInfo Failure\n"),
                            update.lastError().isValid() ? update.lastError().text()
                                                         : QStringLiteral("The pending register row is gone."),
                            {QStringLiteral("ID:  %1").arg(curCard.ID), QStringLiteral("CardData: ") + curCard.CardData,
                             QStringLiteral("Holder: ") + curCard.Holder,
                             QStringLiteral("Operator: ") + curOperator.Name,
                             QStringLiteral("Status: ") + curCard.Status}));
    return false;
}

bool MarkCardErased(const QString &cardData)
{
    BusyCursor busy;
    QSqlQuery update(Db());
    // Every row with exactly this card data is marked. A card data matching no row still returns
    // true.
    update.prepare(QStringLiteral("UPDATE CardInfo SET Status=:a WHERE CardData=:a1"));
    update.bindValue(QStringLiteral(":a"), Common.CardStatus_Erased);
    update.bindValue(QStringLiteral(":a1"), cardData);
    if (update.exec())
        return true;
    ShowError(QStringLiteral("E0045"),
              DbFailureText(QStringLiteral("Update CardInfo Failure\n"), update.lastError().text(),
                            {QStringLiteral("Status: ") + Common.CardStatus_Erased,
                             QStringLiteral("CardID:  ") + cardData}));
    return false;
}

int LoadCardInfo(const QString &cardData)
{
    // Cleared first, so a miss or a read error leaves the holder, memo, status and operator empty.
    curCard.Holder.clear();
    curCard.BeiZhu.clear();
    curCard.Status.clear();
    curCard.GongHao.clear();
    QSqlQuery query(Db());
    query.prepare(QStringLiteral("SELECT * FROM CardInfo WHERE CardData=:a"));
    query.bindValue(QStringLiteral(":a"), cardData);
    bool read = query.exec();
    if (read && !query.next()) {
        // A written card whose row was never completed is registered under its ID only.
        query.prepare(QStringLiteral("SELECT * FROM CardInfo WHERE substr(CardData,19,8)=:a AND "
                                     "substr(CardData,1,2)=:b ORDER BY ID"));
        // mid(18, 8) is the zero-based form of substr(CardData,19,8), the card ID. Only rows
        // starting with the pending mark qualify, and the oldest one comes first.
        query.bindValue(QStringLiteral(":a"), cardData.mid(18, 8));
        query.bindValue(QStringLiteral(":b"), PendingCardMark());
        read = query.exec();
        if (read && !query.next())
            return 0;
    }
    // A failed first or second query ends here, reporting the failed query's error with code E0071
    // and returning 0.
    if (!read) {
        ShowError(QStringLiteral("E0071"), DbFailureText(QStringLiteral("Read CardInfo Failure\n"), query.lastError().text(),
                                                         {QStringLiteral("CardData: ") + cardData}));
        return 0;
    }
    curCard.Holder = query.value(QStringLiteral("Holder")).toString();
    curCard.BeiZhu = query.value(QStringLiteral("BeiZhu")).toString();
    curCard.Status = query.value(QStringLiteral("Status")).toString();
    curCard.GongHao = query.value(QStringLiteral("GongHao")).toString();
    // The row's register ID, or 0 above for a miss or an error, so 0 means no register row.
    return query.value(QStringLiteral("ID")).toInt();
}

namespace {

struct CardColumns {
    explicit CardColumns(const QSqlRecord &record)
        : ID(record.indexOf(QStringLiteral("ID"))), CardData(record.indexOf(QStringLiteral("CardData"))),
          Holder(record.indexOf(QStringLiteral("Holder"))), GongHao(record.indexOf(QStringLiteral("GongHao"))),
          BeiZhu(record.indexOf(QStringLiteral("BeiZhu"))), Status(record.indexOf(QStringLiteral("Status")))
    {
    }
    int ID, CardData, Holder, GongHao, BeiZhu, Status;
};

CardRegisterRow readCardRow(const QSqlQuery &query, const CardColumns &c)
{
    CardRegisterRow row;
    row.ID = query.value(c.ID).toInt();
    row.CardData = query.value(c.CardData).toString();
    row.Holder = query.value(c.Holder).toString();
    row.GongHao = query.value(c.GongHao).toString();
    row.BeiZhu = query.value(c.BeiZhu).toString();
    row.Status = query.value(c.Status).toString();
    return row;
}

} // namespace

bool ReadCardRegister(const QString &gongHao, const std::function<void(const CardRegisterRow &)> &take,
                      QString *sql, QString *error)
{
    *sql = QStringLiteral("SELECT * FROM CardInfo");
    // An empty gongHao reads every operator's cards. The statement text goes back through sql so
    // the caller can show it.
    if (!gongHao.isEmpty())
        *sql += QStringLiteral(" WHERE GongHao=:a");
    *sql += QStringLiteral(" ORDER BY ID DESC");
    QSqlQuery query(Db());
    query.setForwardOnly(true);
    query.prepare(*sql);
    if (!gongHao.isEmpty())
        query.bindValue(QStringLiteral(":a"), gongHao);
    if (!query.exec()) {
        *error = query.lastError().text();
        return false;
    }
    // Column positions are looked up once, not by name for each row.
    const CardColumns columns(query.record());
    // Rows come newest first and are handed to take one at a time, without being gathered into a
    // list.
    while (query.next())
        take(readCardRow(query, columns));
    return true;
}

bool FindCardById(const QString &cardId, std::optional<CardRegisterRow> *row, QString *error)
{
    QSqlQuery query(Db());
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT * FROM CardInfo WHERE substr(CardData,19,8)=:a ORDER BY ID"));
    query.bindValue(QStringLiteral(":a"), cardId);
    if (!query.exec()) {
        *error = query.lastError().text();
        return false;
    }
    // Reset only after the query ran, so on a failure the caller's row is left as it was.
    row->reset();
    // Only the first match, the one with the lowest register ID, is returned.
    if (query.next())
        *row = readCardRow(query, CardColumns(query.record()));
    return true;
}

bool DeleteCardInfo(int id, QString *error)
{
    QSqlQuery remove(Db());
    remove.prepare(QStringLiteral("DELETE FROM CardInfo WHERE ID=:a"));
    remove.bindValue(QStringLiteral(":a"), id);
    if (remove.exec())
        return true;
    *error = remove.lastError().text();
    return false;
}

bool ReadPendingCards(QList<CardRegisterRow> *rows, QString *error)
{
    rows->clear();
    QSqlQuery query(Db());
    query.setForwardOnly(true);
    // Every row still carrying the pending mark, oldest first: reserved cards whose rows were
    // never completed.
    query.prepare(QStringLiteral("SELECT * FROM CardInfo WHERE substr(CardData,1,2)=:a ORDER BY ID"));
    query.bindValue(QStringLiteral(":a"), PendingCardMark());
    if (!query.exec()) {
        *error = query.lastError().text();
        return false;
    }
    const CardColumns columns(query.record());
    while (query.next())
        rows->append(readCardRow(query, columns));
    return true;
}

bool ReadRecordOpen(QList<RecordOpenRow> *rows, QString *sql, QString *error)
{
    rows->clear();
    *sql = QStringLiteral("SELECT * FROM RecordOpen ORDER BY OrderFlag, OpenTime DESC");
    QSqlQuery query(Db());
    query.setForwardOnly(true);
    if (!query.exec(*sql)) {
        *error = query.lastError().text();
        return false;
    }
    const QSqlRecord record = query.record();
    const int orderFlag = record.indexOf(QStringLiteral("OrderFlag"));
    const int recData = record.indexOf(QStringLiteral("RecData"));
    const int openTime = record.indexOf(QStringLiteral("OpenTime"));
    while (query.next())
        rows->append({query.value(orderFlag).toInt(), query.value(recData).toString(),
                      DateTimeFromSql(query.value(openTime))});
    return true;
}

int ReadDai(int cardType)
{
    BusyCursor busy;
    QSqlQuery query(Db());
    query.prepare(QStringLiteral("SELECT * FROM Dai WHERE CardType=:a"));
    query.bindValue(QStringLiteral(":a"), cardType);
    int rows = 0;
    int dai = -1;
    const bool read = query.exec();
    // Counts every matching row so that a missing or a duplicated entry for the card type can be
    // told apart.
    while (read && query.next()) {
        ++rows;
        dai = query.value(QStringLiteral("Dai")).toInt();
    }
    // Only exactly one row is accepted. Zero rows, more than one row, or a failed query all show
    // E0039 and return -1.
    if (read && rows == 1)
        return dai;
    QString text = QStringLiteral("System Error---E0039\n\nCardType:  %1\nRecordCount:  %2").arg(cardType).arg(rows);
    if (!read)
        text += u'\n' + query.lastError().text();
    ShowError(QStringLiteral("E0039"), text);
    return -1;
}

bool WriteDai(int cardType, int dai)
{
    BusyCursor busy;
    QSqlQuery update(Db());
    update.prepare(QStringLiteral("UPDATE Dai SET Dai=:a WHERE CardType=:a1"));
    update.bindValue(QStringLiteral(":a"), dai);
    update.bindValue(QStringLiteral(":a1"), cardType);
    // A card type with no row still returns true, because the number of rows changed is not
    // checked.
    if (update.exec())
        return true;
    ShowError(QStringLiteral("E0040"),
              DbFailureText(QStringLiteral("Update Dai Failure\n"), update.lastError().text(),
                            {QStringLiteral("Dai: %1").arg(dai), QStringLiteral("CardType: %1").arg(cardType)}));
    return false;
}

bool InsertRecordOpen(int orderFlag, const QString &recData, const QDateTime &openTime)
{
    BusyCursor busy;
    QSqlQuery insert(Db());
    insert.prepare(QStringLiteral("INSERT INTO RecordOpen VALUES(:OrderFlag,:RecData,:OpenTime)"));
    insert.bindValue(QStringLiteral(":OrderFlag"), orderFlag);
    insert.bindValue(QStringLiteral(":RecData"), recData);
    insert.bindValue(QStringLiteral(":OpenTime"), openTime);
    if (insert.exec())
        return true;
    ShowError(QStringLiteral("E0054"),
              DbFailureText(QStringLiteral("Insert RecordOpen Failure\n"), insert.lastError().text(),
                            {QStringLiteral("OrderFlag: %1").arg(orderFlag), QStringLiteral("RecData: ") + recData,
                             QStringLiteral("OpenTime: ") + DateTimeText(openTime)}));
    return false;
}

bool ClearRecordOpen()
{
    BusyCursor busy;
    QSqlQuery remove(Db());
    if (remove.exec(QStringLiteral("DELETE FROM RecordOpen")))
        return true;
    ShowError(QStringLiteral("E0055"),
              DbFailureText(QStringLiteral("Delete RecordOpen Failure\n"), remove.lastError().text(), {}));
    return false;
}

QDateTime NoCardTime()
{
    // Returned by both decoders for an all-F time.
    return QDateTime(QDate(1899, 12, 1), QTime(0, 0));
}

QDateTime DecodeCardTime(bool showError, const QString &digits)
{
    // Six F digits decode to NoCardTime and not to an error.
    if (digits.size() == 6 && isNoTime(digits, 6))
        return NoCardTime();
    // A string that is not six digits long, or that HexValue rejects, skips decoding and reports
    // "Invalid packed time".
    const std::optional<int> packed = digits.size() == 6 ? HexValue(digits) : std::nullopt;
    QString why = QStringLiteral("Invalid packed time");
    std::optional<QDateTime> time;
    if (packed) {
        // Reverses EncodeCardTime, so "132A9E" gives 2015-03-05 10:30. "000000" gives month 0 and
        // fails as "Invalid month 0", and an hour field of 24 to 31 fails QTime::isValid.
        const int year = 2014 + ((*packed >> 20) & 0x0F);
        const int month = (*packed >> 16) & 0x0F;
        const int day = (*packed >> 11) & 0x1F;
        const int hour = (*packed >> 6) & 0x1F;
        const int minute = *packed & 0x3F;
        time = makeTime(year, month, day, hour, minute, 0, &why);
    }
    if (time)
        return *time;
    // With showError false a bad time is returned as DateTimeZero() without any message.
    if (showError)
        ShowError(QStringLiteral("E0043"), QStringLiteral("System Error---E0043\n\n") + why + QStringLiteral("\n\n") + digits);
    return DateTimeZero();
}

QDateTime DecodeRecordTime(const QString &digits)
{
    // Only the first four digits are tested. A string shorter than four characters is not a
    // no-time value, so it falls through to the length check.
    if (isNoTime(digits, 4))
        return NoCardTime();
    if (digits.size() < 12)
        return DateTimeZero();
    int fields[6];
    // Six two-digit hex fields: year offset, month, day, hour, minute, and a last one that is
    // divided by 4. For example, "0103050A1E78" gives 2015-03-05 10:30:30, because 0x78 is 120 and
    // 120 / 4 is 30.
    for (int i = 0; i < 6; ++i) {
        const std::optional<int> value = HexValue(QStringView(digits).mid(2 * i, 2));
        if (!value)
            return DateTimeZero();
        fields[i] = *value;
    }
    QString why;
    // Any field that fails makeTime gives DateTimeZero(), with no message.
    return makeTime(2014 + fields[0], fields[1], fields[2], fields[3], fields[4], fields[5] / 4, &why)
        .value_or(DateTimeZero());
}
