/*
 * Tests ending a stay and handling the card in hand at the front desk, once for each database
 * engine row that initTestCase_data adds. init builds a fresh TestWorld with the simulated encoder
 * and clock set to kNow, adds building 1 with rooms 101 and 102, and loads them into aryRoom.
 * Tests issue walk-in cards through issue, often call showRoom to set curRoom and the guest list,
 * then run a desk function. They then check three things: the scripted port's box captions and
 * texts, the stored rows through value or rows, and the in-memory aryRoom. The desk functions and
 * these helpers share globals such as curRoom, curCard, aryRoom, settings and the world's port
 * queue, so each step relies on what the one before left there.
 */
#include "core/settings.h"
#include "core/sharedtexts.h"
#include "core/state.h"
#include "operations/frontdesk/carderase.h"
#include "operations/frontdesk/cardinformation.h"
#include "operations/frontdesk/checkout.h"
#include "operations/frontdesk/groups.h"
#include "operations/frontdesk/guestcard.h"
#include "operations/frontdesk/stayrules.h"
#include "operations/frontdesk/walkin.h"
#include "store/database.h"
#include "store/guests.h"
#include "store/rooms.h"
#include "support/roomrows.h"
#include "support/testworld.h"
#include "support/walkinrequest.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

// Ending stays and handling the card in hand at the front desk, on the
// simulated encoder: check-out without and with card, card erase and card
// information.
class TestCheckOut : public QObject {
    Q_OBJECT
private slots:
    // AddEngineRows makes every test run once per engine row; init reads the engine for the
    // current row with QFETCH_GLOBAL.
    void initTestCase_data() { AddEngineColumn(); AddEngineRows(); }
    void init();
    void cleanup() { m_world.reset(); }
    void checksOutWithoutCard_data();
    void checksOutWithoutCard();
    void checkOutKeepsALaterReservation();
    void refusesWithoutCard_data();
    void refusesWithoutCard();
    void checksOutWithCard();
    void swappedCardIsNotErased();
    void cardOfAnEndedStayChangesNothing_data();
    void cardOfAnEndedStayChangesNothing();
    void checkOutWithCardNeverStrandsTheDesk_data();
    void checkOutWithCardNeverStrandsTheDesk();
    void refusesCardsThatAreNoGuestCards_data();
    void refusesCardsThatAreNoGuestCards();
    void erasesCards_data();
    void erasesCards();
    void showsCardInformation();
    void typedCardID();

private:
    // Issues a walk-in card for name in the room at index on a new blank card.
    void issue(int index, const QString &name);
    // curRoom and the panel's guest list for the room at index, as the walk-in panel shows it.
    void showRoom(int index);
    // The where argument carries the table name and any clause, pasted into the SQL as text, so
    // value("CardCount", "RoomInfo WHERE RomID=1") runs SELECT CardCount FROM RoomInfo WHERE
    // RomID=1.
    QString value(const QString &column, const QString &where) const
    {
        return SqlScalar(QStringLiteral("SELECT %1 FROM %2").arg(column, where)).toString();
    }
    // Takes the card off the encoder and returns the serial it is kept under.
    QString takeCard() const
    {
        // The simulator's "cards" list is read before and after "take"; the one serial that
        // appears only afterwards belongs to the card just taken.
        const QStringList before = m_world->encoder->sim(QStringLiteral("cards")).split(u'\n', Qt::SkipEmptyParts);
        m_world->encoder->sim(QStringLiteral("take"));
        for (const QString &serial : m_world->encoder->sim(QStringLiteral("cards")).split(u'\n', Qt::SkipEmptyParts)) {
            if (!before.contains(serial))
                return serial.trimmed();
        }
        // Empty when the take added no new serial to the list.
        return QString();
    }
    // Counts a card as blank when the simulator's "show" output contains FFFFFFFF anywhere.
    bool cardIsBlank() const { return m_world->encoder->sim(QStringLiteral("show")).contains(QLatin1String("FFFFFFFF")); }
    // Every row of the stays, the cards and the rooms, to see that nothing changed.
    static QString rows();

    // Optional so that cleanup can destroy the world and init can emplace a new one for every
    // test.
    std::optional<TestWorld> m_world;
    // Read once in init; refusesWithoutCard reads it again after writing its own Interface.txt.
    DeskTexts m_texts;
};

namespace {

// The simulated clock's start, which appears as the issue time "2026-12-10 10:00" on card
// information.
const QDateTime kNow(QDate(2026, 12, 10), QTime(10, 0));
// The expiry of every card these tests issue, seen as "Expiry:  2026-12-11 12:00" in the desk's
// messages.
const QDateTime kTomorrowNoon(QDate(2026, 12, 11), QTime(12, 0));

} // namespace

void TestCheckOut::init()
{
    QFETCH_GLOBAL(Engine, engine);
    // When SkipWithoutServer returns true, init returns before building a world, so m_world stays
    // empty for that row.
    if (SkipWithoutServer(engine))
        return;
    m_world.emplace(WorldOptions{.encoder = true, .clock = true});
    QVERIFY(m_world->startCardDesk(engine, kNow));
    m_texts = ReadDeskTexts();
    // Building 1 holds both sample rooms, which the desk names 1-101 and 1-102.
    QVERIFY(SqlExec(QStringLiteral("INSERT INTO BuildingInfo VALUES (1, 'Main')")));
    QVERIFY(AddRoomRow(SampleRoom(1, 1, 1, QStringLiteral("101"))));
    QVERIFY(AddRoomRow(SampleRoom(1, 1, 2, QStringLiteral("102"))));
    // The tests take aryRoom[0] as room 1-101 (RomID 1) and aryRoom[1] as room 1-102.
    QVERIFY(LoadAryRoom());
    curBld = {1, QStringLiteral("Main")};
}

// checksOutWithoutCard changes aryRoom[0].BeiZhu before calling this, so curRoom is taken from the
// edited entry.
void TestCheckOut::showRoom(int index)
{
    ptrAryRoom = index;
    curRoom = aryRoom[index];
    LoadRoomGuests(curRoom.BldRoomNo);
}

void TestCheckOut::issue(int index, const QString &name)
{
    // issueOnBlankCard runs the lambda and returns the serial of the card it wrote; an empty
    // serial means the issue failed.
    const QString serial = m_world->issueOnBlankCard([&] {
        IssueRequest request = WalkInRequest(index, name, kTomorrowNoon, false);
        request.cover = CoverTickedFor(curRoom);
        // Queued before the issue so that the box the issue shows gets an Ok answer.
        m_world->port.answer(BoxAnswer::Ok);
        return IssueGuestCard(request, m_texts);
    });
    // QVERIFY returns only from issue, not from the calling test, which then goes on with the
    // failure already recorded.
    QVERIFY(!serial.isEmpty());
    // Cleared so that the captions a test compares begin with its own step, not with the issue's
    // boxes.
    m_world->port.clear();
}

// Rows, traced: two cards for Anna end both stays, leaving 0 cards and VC; Anna and Bert leave
// Bert's stay WalkIn with 1 card and OC_WalkIn; FlagCheckOut 1 leaves a vacated room VD instead of
// VC.
void TestCheckOut::checksOutWithoutCard_data()
{
    QTest::addColumn<QStringList>("guests"); // the cards issued for 1-101, in order
    QTest::addColumn<int>("flagCheckOut");
    QTest::addColumn<QString>("leaving");
    QTest::addColumn<QString>("flags"); // of the stay rows, in order
    QTest::addColumn<int>("cardCount");
    QTest::addColumn<RoomStatus>("status");
    QTest::newRow("a guest and a copy of the card") << QStringList{"Anna", "Anna"} << 0 << "Anna"
                                                   << "CheckOut CheckOut" << 0 << RoomStatus::VC;
    QTest::newRow("two guests, one leaves") << QStringList{"Anna", "Bert"} << 0 << "Anna" << "CheckOut WalkIn" << 1
                                            << RoomStatus::OC_WalkIn;
    QTest::newRow("rooms are cleaned after a stay") << QStringList{"Anna"} << 1 << "Anna" << "CheckOut" << 0
                                                    << RoomStatus::VD;
}

void TestCheckOut::checksOutWithoutCard()
{
    QFETCH(QStringList, guests);
    QFETCH(int, flagCheckOut);
    QFETCH(QString, leaving);
    QFETCH(QString, flags);
    QFETCH(int, cardCount);
    QFETCH(RoomStatus, status);
    // The data rows tie FlagCheckOut to the vacated room's state: 0 gives VC and 1 gives VD.
    settings.FlagCheckOut = flagCheckOut;
    for (const QString &guest : guests)
        issue(0, guest);
    // The memo is set both in the table and in aryRoom, so the stored and in-memory rooms agree
    // before the check-out.
    QVERIFY(SqlExec(QStringLiteral("UPDATE RoomInfo SET BeiZhu='late arrival'")));
    aryRoom[0].BeiZhu = QStringLiteral("late arrival");
    showRoom(0);
    // Answers the QUERY? question that opens the check-out.
    m_world->port.answer(BoxAnswer::Yes);
    QVERIFY(CheckOutWithoutCard(QStringLiteral("1-101"), leaving, m_texts));
    // Two boxes: the question, then the N9039 confirmation whose text names the room and the
    // leaving guest.
    QCOMPARE(m_world->port.captions(), (QStringList{"QUERY?", "N9039"}));
    QCOMPARE(m_world->port.boxes()[1].text,
             QStringLiteral("\nCheck-out without card successfully\n\nRoom No.:  1-101\nName:  ") + leaving);

    QStringList stored;
    QSqlQuery rows(Db());
    // Ordered by ID so that the flags line up with the order in which the cards were issued.
    QVERIFY(rows.exec(QStringLiteral("SELECT Flag FROM GuestInfo ORDER BY ID")));
    while (rows.next())
        stored << rows.value(0).toString();
    QCOMPARE(stored.join(u' '), flags);
    QCOMPARE(aryRoom[0].CardCount, cardCount);
    QCOMPARE(aryRoom[0].Status, RoomStatusText(status));
    QCOMPARE(value("CardCount", "RoomInfo WHERE RomID=1").toInt(), cardCount);
    QCOMPARE(value("Status", "RoomInfo WHERE RomID=1"), RoomStatusText(status));
    // A vacated room loses its memo; an occupied one keeps it.
    QCOMPARE(aryRoom[0].BeiZhu.isEmpty(), cardCount == 0);
    QVERIFY(isNeedRefreshRooms);
}

// Anna's walk-in ends while her reservation for 20 to 22 days after kNow stays, and aryRoom keeps
// that reservation's check-in date.
void TestCheckOut::checkOutKeepsALaterReservation()
{
    issue(0, QStringLiteral("Anna"));
    ReservationRequest later;
    later.rooms = {QStringLiteral("1-101")};
    later.holder.name = QStringLiteral("Anna");
    later.holder.cNo = QStringLiteral("PAnna");
    later.checkIn = kNow.addDays(20);
    later.checkOut = kNow.addDays(22);
    QVERIFY(MakeReservation(later, m_texts));
    showRoom(0);
    m_world->port.clear();
    m_world->port.answer(BoxAnswer::Yes);
    QVERIFY(CheckOutWithoutCard(QStringLiteral("1-101"), QStringLiteral("Anna"), m_texts));
    // After the check-out, the reservation is the only row whose Flag is not CheckOut.
    QCOMPARE(value("Flag", "GuestInfo WHERE Flag<>'CheckOut'"), QStringLiteral("Reservation"));
    QCOMPARE(aryRoom[0].ReservCkIn, kNow.addDays(20));
}

void TestCheckOut::refusesWithoutCard_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<BoxAnswer>("answer");
    QTest::addColumn<QStringList>("captions");
    QTest::newRow("the operator says no") << "Anna" << BoxAnswer::No << QStringList{"QUERY?"};
    // A name of one space and a name not among the room's guests both pass the question and are
    // refused with N9046.
    QTest::newRow("no name") << " " << BoxAnswer::Yes << QStringList{"QUERY?", "N9046"};
    QTest::newRow("a name that is no guest of the room") << "Zoe" << BoxAnswer::Yes << QStringList{"QUERY?", "N9046"};
}

void TestCheckOut::refusesWithoutCard()
{
    QFETCH(QString, name);
    QFETCH(BoxAnswer, answer);
    QFETCH(QStringList, captions);
    issue(0, QStringLiteral("Anna"));
    showRoom(0);
    // The question is the hotel's own text, not a fixed one.
    m_world->folder.write(QStringLiteral("Interface.txt"), "[RECEIPTION]\nmsgCheckOutNoCard=Ohne Karte abreisen?\n");
    m_texts = ReadDeskTexts();
    m_world->port.answer(answer);
    // In every row the check-out is refused and the stay, the stored card count and aryRoom all
    // stay as issued.
    QVERIFY(!CheckOutWithoutCard(QStringLiteral("1-101"), name, m_texts));
    QCOMPARE(m_world->port.captions(), captions);
    QCOMPARE(m_world->port.boxes().first().text, QStringLiteral("Ohne Karte abreisen?"));
    QCOMPARE(value("Flag", "GuestInfo"), QStringLiteral("WalkIn"));
    QCOMPARE(value("CardCount", "RoomInfo WHERE RomID=1"), QStringLiteral("1"));
    QCOMPARE(aryRoom[0].CardCount, 1);
}

void TestCheckOut::checksOutWithCard()
{
    issue(0, QStringLiteral("Anna"));
    const QString cardData = curCard.CardData;
    // curRoom is emptied so that the room seen afterwards can only come from reading the card.
    curRoom = TRoomInfo();
    QVERIFY(ReadGuestCard(m_texts));
    QCOMPARE(curGuest.Name, QStringLiteral("Anna"));
    QCOMPARE(curRoom.BldRoomNo, QStringLiteral("1-101"));
    QCOMPARE(CardDataOfBufCard(), cardData);

    // One N9045 box; the card is blanked, its CardInfo row marked erased, the stay checked out and
    // the room vacant with no cards.
    QVERIFY(CheckOutWithCard(cardData, m_texts));
    QCOMPARE(m_world->port.captions(), QStringList{"N9045"});
    QVERIFY(cardIsBlank());
    QCOMPARE(value("Status", "CardInfo WHERE CardData='" + cardData + "'"), Common.CardStatus_Erased);
    QCOMPARE(value("Flag", "GuestInfo"), QStringLiteral("CheckOut"));
    QCOMPARE(value("Status", "RoomInfo WHERE RomID=1"), Common.RoomStatus_VC);
    QCOMPARE(aryRoom[0].CardCount, 0);
}

void TestCheckOut::swappedCardIsNotErased()
{
    issue(0, QStringLiteral("Anna"));
    const QString annasCard = curCard.CardData;
    // Each card is taken off the encoder and remembered by serial, so "put" can place either one
    // back later.
    const QString annasSerial = takeCard();
    issue(1, QStringLiteral("Bert"));
    const QString bertsCard = curCard.CardData;
    const QString bertsSerial = takeCard();

    // The check-out begins with Anna's card; then Bert's card lies on the encoder.
    m_world->encoder->sim(QStringLiteral("put ") + annasSerial);
    QVERIFY(ReadGuestCard(m_texts));
    m_world->encoder->sim(QStringLiteral("take"));
    m_world->encoder->sim(QStringLiteral("put ") + bertsSerial);
    // The card data passed is Anna's but Bert's card lies on the encoder: N9069, no card erased
    // and both stays still open.
    QVERIFY(!CheckOutWithCard(annasCard, m_texts));
    QCOMPARE(m_world->port.captions(), QStringList{"N9069"});
    QVERIFY(!cardIsBlank());
    for (const QString &card : {annasCard, bertsCard})
        QVERIFY(value("Status", "CardInfo WHERE CardData='" + card + "'") != Common.CardStatus_Erased);
    QCOMPARE(value("COUNT(*)", "GuestInfo WHERE Flag='WalkIn'"), QStringLiteral("2"));

    // With Anna's card back, her check-out goes through and Bert's card still works.
    m_world->port.clear();
    m_world->encoder->sim(QStringLiteral("take"));
    m_world->encoder->sim(QStringLiteral("put ") + annasSerial);
    QVERIFY(CheckOutWithCard(annasCard, m_texts));
    QCOMPARE(m_world->port.captions(), QStringList{"N9045"});
    QVERIFY(cardIsBlank());
    QCOMPARE(value("Status", "CardInfo WHERE CardData='" + annasCard + "'"), Common.CardStatus_Erased);
    QVERIFY(value("Status", "CardInfo WHERE CardData='" + bertsCard + "'") != Common.CardStatus_Erased);
    QCOMPARE(value("Flag", "GuestInfo WHERE Name='Bert'"), QStringLiteral("WalkIn"));
}

// Rows of each table come in the order of their first column, fields joined by | and rows by
// newlines; a failed query returns its error text instead.
QString TestCheckOut::rows()
{
    QStringList all;
    for (const char *table : {"GuestInfo", "CardInfo", "RoomInfo"}) {
        QSqlQuery query(Db());
        if (!query.exec(QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(QLatin1String(table))))
            return query.lastError().text();
        while (query.next()) {
            QStringList row;
            for (int i = 0; i < query.record().count(); ++i)
                row << query.value(i).toString();
            all << row.join(u'|');
        }
    }
    return all.join(u'\n');
}

void TestCheckOut::cardOfAnEndedStayChangesNothing_data()
{
    QTest::addColumn<QString>("ending"); // what ended Anna's stay, as its rows show it
    QTest::newRow("checked out without card") << "UPDATE GuestInfo SET Flag='CheckOut' WHERE Name='Anna'";
    QTest::newRow("cancelled") << "UPDATE GuestInfo SET Flag='CancelReservation' WHERE Name='Anna'";
    // The ERASED word is replaced by Common.CardStatus_Erased before the statement runs.
    QTest::newRow("card erased in the register") << "UPDATE CardInfo SET Status='ERASED'";
}

void TestCheckOut::cardOfAnEndedStayChangesNothing()
{
    QFETCH(QString, ending);
    issue(0, QStringLiteral("Anna"));
    // Anna's serial is kept so her card can be put back on the encoder after Bert's card is
    // issued.
    const QString annasSerial = m_world->encoder->serialOnEncoder();
    QVERIFY(SqlExec(ending.replace(QStringLiteral("ERASED"), Common.CardStatus_Erased)));
    // The room is let again to Bert.
    QVERIFY(SqlExec(QStringLiteral("UPDATE RoomInfo SET CardCount=0, Status='%1'").arg(Common.RoomStatus_VC)));
    QVERIFY(LoadAryRoom());
    issue(0, QStringLiteral("Bert"));
    m_world->encoder->sim(QStringLiteral("put ") + annasSerial);
    // The snapshot is taken with Bert's stay open and Anna's old card on the encoder.
    const QString before = rows();

    // Check-out with card, room change and extension all start by reading
    // the guest card: Anna's card is refused there.
    QVERIFY(!ReadGuestCard(m_texts));
    QCOMPARE(m_world->port.captions(), QStringList{"N9043"});
    // The refusal ends with the room and the expiry of Anna's card, kTomorrowNoon.
    QVERIFY2(m_world->port.boxes()[0].text.endsWith(QStringLiteral("\n\nRoom No.:  1-101\nExpiry:  2026-12-11 12:00")),
             qPrintable(m_world->port.boxes()[0].text));
    QCOMPARE(rows(), before);
    QVERIFY(!cardIsBlank());

    // Card information still shows the card, and that its stay is over.
    m_world->port.clear();
    QVERIFY(ReadCardInformation(false));
    ShowCardInformationBox(ReadCardInfoTexts());
    QCOMPARE(m_world->port.captions(), QStringList{"N9055---6"});
    const QString text = m_world->port.boxes()[0].text;
    QVERIFY2(text.contains(QStringLiteral("\nHolder:   Anna\n")), qPrintable(text));
    QVERIFY2(text.endsWith(QStringLiteral("\n\nThe stay of this card has ended.")), qPrintable(text));
    QCOMPARE(rows(), before);
}

void TestCheckOut::checkOutWithCardNeverStrandsTheDesk_data()
{
    // With false the simulator fails the erase and the desk shows E0037; with true the erase
    // succeeds, the commit fails and E0095 and E0096 follow.
    QTest::addColumn<bool>("commitFails"); // else the erase fails
    QTest::addColumn<QStringList>("captions");
    QTest::newRow("the card will not erase") << false << QStringList{"E0037"};
    QTest::newRow("the commit fails after the erase") << true << QStringList{"E0095", "E0096"};
}

void TestCheckOut::checkOutWithCardNeverStrandsTheDesk()
{
    QFETCH_GLOBAL(Engine, engine);
    QFETCH(bool, commitFails);
    QFETCH(QStringList, captions);
    issue(0, QStringLiteral("Anna"));
    const QString cardData = curCard.CardData;
    QVERIFY(ReadGuestCard(m_texts));
    const QString before = rows();
    // A constraint checked only at the commit fails it once the room's row changed.
    if (engine == Engine::SQLite) {
        for (const char *sql : {"PRAGMA foreign_keys=ON", "CREATE TABLE Anchor (y INTEGER PRIMARY KEY)",
                                "CREATE TABLE Tripwire (x INTEGER REFERENCES Anchor(y) DEFERRABLE INITIALLY DEFERRED)",
                                "CREATE TRIGGER trip AFTER UPDATE ON RoomInfo BEGIN INSERT INTO Tripwire VALUES (1); END"})
            QVERIFY(!commitFails || SqlExec(QLatin1String(sql)));
    } else {
        for (const char *sql : {"CREATE FUNCTION trip() RETURNS trigger LANGUAGE plpgsql AS "
                                "$$ BEGIN RAISE EXCEPTION 'tripwire'; END $$",
                                "CREATE CONSTRAINT TRIGGER trip AFTER UPDATE ON RoomInfo DEFERRABLE INITIALLY DEFERRED "
                                "FOR EACH ROW EXECUTE FUNCTION trip()"})
            QVERIFY(!commitFails || SqlExec(QLatin1String(sql)));
    }
    if (!commitFails)
        m_world->encoder->sim(QStringLiteral("fail erase 5"));

    QVERIFY(!CheckOutWithCard(cardData, m_texts));
    QCOMPARE(m_world->port.captions(), captions);
    // The card ends blank only when the erase itself went through, that is, when the commit was
    // what failed.
    QCOMPARE(cardIsBlank(), commitFails);
    // Nothing of the check-out is recorded: the stay is open, the card live, the room let.
    QCOMPARE(rows(), before);
    QCOMPARE(aryRoom[0].CardCount, 1);
    if (commitFails) {
        QVERIFY2(m_world->port.boxes()[1].text.startsWith(QStringLiteral(
                     "The card is erased, but the check-out could not be recorded: the stay is still open. "
                     "Check the guest out without card to finish.\n\nRoom No.:  1-101\nName:  Anna")),
                 qPrintable(m_world->port.boxes()[1].text));
        // The trigger is dropped so that the check-out without card can commit; PostgreSQL needs
        // the table named in DROP TRIGGER.
        QVERIFY(SqlExec(engine == Engine::SQLite ? QStringLiteral("DROP TRIGGER trip")
                                                 : QStringLiteral("DROP TRIGGER trip ON RoomInfo")));
        // The desk finishes without the card.
        showRoom(0);
        m_world->port.clear();
        m_world->port.answer(BoxAnswer::Yes);
        QVERIFY(CheckOutWithoutCard(QStringLiteral("1-101"), QStringLiteral("Anna"), m_texts));
    } else {
        // The card still works: the check-out goes through once it erases.
        m_world->port.clear();
        QVERIFY(CheckOutWithCard(cardData, m_texts));
        QVERIFY(cardIsBlank());
        QCOMPARE(value("Status", "CardInfo WHERE CardData='" + cardData + "'"), Common.CardStatus_Erased);
    }
    // Whichever way the check-out finished, the stay, the room row and aryRoom end as after a
    // normal check-out.
    QCOMPARE(value("Flag", "GuestInfo"), QStringLiteral("CheckOut"));
    QCOMPARE(value("Status", "RoomInfo WHERE RomID=1"), Common.RoomStatus_VC);
    QCOMPARE(aryRoom[0].CardCount, 0);
}

void TestCheckOut::refusesCardsThatAreNoGuestCards_data()
{
    QTest::addColumn<bool>("unknown"); // a guest card the register does not know, else a blank card
    QTest::addColumn<QString>("caption");
    QTest::newRow("a blank card") << false << "N9042";
    QTest::newRow("a guest card without its stay") << true << "N9043";
}

void TestCheckOut::refusesCardsThatAreNoGuestCards()
{
    QFETCH(bool, unknown);
    QFETCH(QString, caption);
    // Deleting every GuestInfo row leaves Anna's card in CardInfo with no stay behind it; without
    // the issue, the row expects N9042, a blank card.
    if (unknown) {
        issue(0, QStringLiteral("Anna"));
        QVERIFY(SqlExec(QStringLiteral("DELETE FROM GuestInfo")));
    }
    QVERIFY(!ReadGuestCard(m_texts));
    QCOMPARE(m_world->port.captions(), QStringList{caption});
    // The operator is told what the card is, not the bytes read from it.
    const QString text = m_world->port.boxes().first().text;
    QVERIFY2(!text.contains(QLatin1String("551501")), qPrintable(text));
    if (!unknown)
        QVERIFY2(text.endsWith(QStringLiteral("\n\n") + Common.sBlankCard), qPrintable(text));
}

void TestCheckOut::erasesCards_data()
{
    QTest::addColumn<bool>("direct");
    QTest::addColumn<BoxAnswer>("answer");
    QTest::addColumn<bool>("erased");
    QTest::newRow("read, erased and marked") << false << BoxAnswer::Ok << true;
    QTest::newRow("direct erase, the register untouched") << true << BoxAnswer::Ok << true;
    QTest::newRow("the operator cancels") << false << BoxAnswer::Cancel << false;
}

void TestCheckOut::erasesCards()
{
    QFETCH(bool, direct);
    QFETCH(BoxAnswer, answer);
    QFETCH(bool, erased);
    issue(0, QStringLiteral("Anna"));
    const QString cardData = curCard.CardData;
    // Picks the direct erase, which the data row expects to erase without reading the card or
    // marking the register.
    fDirectCardErase = direct;
    // A direct erase reads nothing: a read would fail now.
    if (direct)
        m_world->encoder->sim(QStringLiteral("fail read 7"));
    m_world->port.answer(answer);
    QCOMPARE(EraseCardAtDesk(m_texts), erased);
    // N9068 is the erase question; N9047 follows only when the card was erased.
    QCOMPARE(m_world->port.captions(), (erased ? QStringList{"N9068", "N9047"} : QStringList{"N9068"}));
    QCOMPARE(m_world->port.boxes().first().text,
             direct ? QStringLiteral("Are you sure to Erase Card?")
                    : QStringLiteral("Are you sure to Erase Card?\nGuest Card, 1-101, Anna"));
    QCOMPARE(cardIsBlank(), erased);
    // The register is marked only when the card was both read and erased.
    const bool marked = erased && !direct;
    QCOMPARE(value("Status", "CardInfo WHERE CardData='" + cardData + "'") == Common.CardStatus_Erased, marked);
    // The stay and the room are the check-out's business, not the erase's.
    QCOMPARE(value("Flag", "GuestInfo"), QStringLiteral("WalkIn"));
    QCOMPARE(value("CardCount", "RoomInfo WHERE RomID=1"), QStringLiteral("1"));
}

void TestCheckOut::showsCardInformation()
{
    issue(0, QStringLiteral("Anna"));
    QVERIFY(ReadCardInformation(false));
    ShowCardInformationBox(ReadCardInfoTexts());
    QCOMPARE(m_world->port.captions(), QStringList{"N9055---6"});
    const QString text = m_world->port.boxes()[0].text;
    QVERIFY2(text.startsWith(QStringLiteral("\nGuest Card [") + curCard.CardID + QStringLiteral("]\n\nDate of Issue:  "
                                                                                               "2026-12-10 10:00")),
             qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("\n\nDate of Expiry:  2026-12-11 12:00\n\nRoom No.:  1-101\n\nID:    ")),
             qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("\nHolder:   Anna\n")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("\nOperator Code:   007")), qPrintable(text));
    // The dai text carries curCard.Dai; the flags and options are compared with what this card was
    // issued with.
    const CardStatusTexts status = CardStatusTextsOf();
    QCOMPARE(status.dai, QStringLiteral("Dai: %1").arg(curCard.Dai));
    QCOMPARE(status.flags, QStringLiteral("LLock"));
    QVERIFY(status.options.isEmpty());

    // A blank card shows only that it is blank.
    m_world->port.clear();
    // After "blank", card information is refused with N9048 and a "Blank Card" text alone.
    m_world->encoder->sim(QStringLiteral("blank"));
    QVERIFY(!ReadCardInformation(false));
    QCOMPARE(m_world->port.captions(), QStringList{"N9048"});
    QCOMPARE(m_world->port.boxes()[0].text, QStringLiteral("Blank Card"));
}

void TestCheckOut::typedCardID()
{
    // The six-character ID is refused and the eight-character one is accepted once its spaces are
    // trimmed. The buffer's first 46 characters are then 24 zeros, 6A123456, 123456 from dlsCoID,
    // and 8 zeros: 24 + 8 + 6 + 8 = 46.
    settings.dlsCoID = 0x123456;
    QVERIFY(!PrepareTypedCardID(QStringLiteral("6A1234")));
    QVERIFY(PrepareTypedCardID(QStringLiteral(" 6A123456 ")));
    QCOMPARE(BufCardText().left(46), QString(24, u'0') + QStringLiteral("6A123456123456") + QString(8, u'0'));
    QVERIFY(ReadCardInformation(true));
    ShowCardInformationBox(ReadCardInfoTexts());
    // The typed card carries no hotel code: the warning comes first.
    const QStringList captions = m_world->port.captions();
    // The first box is the N9067 warning and the last is the card information, headed with the
    // typed ID.
    QCOMPARE(captions.first(), QStringLiteral("N9067"));
    QCOMPARE(captions.last(), QStringLiteral("N9055---6"));
    QVERIFY(m_world->port.boxes().last().text.startsWith(QStringLiteral("\nGuest Card [6A123456]\n\nDate of Issue:  ")));
}

QTEST_GUILESS_MAIN(TestCheckOut)
#include "tst_checkout.moc"
