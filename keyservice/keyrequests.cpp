#include "keyservice/keyrequests.h"

#include "core/clock.h"
#include "core/state.h"
#include "operations/common/desktransaction.h"
#include "operations/frontdesk/checkout.h"
#include "operations/frontdesk/guestcard.h"
#include "operations/frontdesk/stayrules.h"
#include "operations/frontdesk/walkin.h"
#include "keyservice/cardwait.h"
#include "store/guests.h"
#include "store/rooms.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <optional>

namespace {

// The credential type of a stay whose credential number is the property
// system's reservation number.
const QString kReservationNumberType = QStringLiteral("PMS");

// What a request came to, before it is put on the wire.
struct Outcome {
    QByteArray status = "OK";
    QString text;             // CT
    int keys = -1;            // K#, for the requests that write keys
    QString cardId;           // $2
    QList<QPair<QByteArray, QString>> fields; // further fields of the answer (KZ)
    bool journaled = false;   // the operation wrote the request's journal row
};

Outcome failed(const QByteArray &status, const QString &text)
{
    Outcome outcome;
    outcome.status = status;
    outcome.text = text;
    return outcome;
}

// The answer of a request that an operation refused or that failed: the
// first box it showed says which.
Outcome stopped(const ServicePort &port)
{
    const QString text = port.code().isEmpty() ? QString() : port.code() + u' ' + port.text();
    switch (port.kind()) {
    case ServicePort::Kind::None: return failed("ER", QStringLiteral("the operation stopped"));
    case ServicePort::Kind::Error: return failed("ER", text);
    case ServicePort::Kind::Declined: return failed("NA", text);
    case ServicePort::Kind::Warning: break;
    }
    if (port.code().startsWith(u'E'))
        return failed("ER", text);
    static const QStringList notFound = {QStringLiteral("N9036"), QStringLiteral("N9042"), QStringLiteral("N9043"),
                                         QStringLiteral("N9046")};
    return failed(notFound.contains(port.code()) ? "NF" : "NA", text);
}

QString decoded(const QByteArray &bytes, const KeyDesk &desk)
{
    QStringDecoder decoder(desk.codePage.constData());
    return decoder.isValid() ? QString(decoder(bytes)).trimmed() : QString::fromUtf8(bytes).trimmed();
}

QByteArray encoded(const QString &text, const KeyDesk &desk)
{
    QStringEncoder encoder(desk.codePage.constData());
    return encoder.isValid() ? QByteArray(encoder(text)) : text.toUtf8();
}

// The room of RN: its building-room key, or a room number that only one
// building has; -1 when there is none.
int roomIndexOf(const QString &roomText)
{
    int byNumber = -1;
    int numbers = 0;
    for (int i = 0; i < aryRoom.size(); ++i) {
        if (aryRoom[i].BldRoomNo == roomText)
            return i;
        if (!roomText.contains(u'-') && aryRoom[i].RoomNo == roomText) {
            byNumber = i;
            ++numbers;
        }
    }
    return numbers == 1 ? byNumber : -1;
}

// The room's row read again into aryRoom, as the other desks left it.
bool refreshRoom(int index)
{
    TRoomInfo current;
    QString error;
    if (!ReadRoomRow(aryRoom[index], &current, &error))
        return false;
    aryRoom[index] = current;
    return true;
}

// GD (yymmdd) and DT (HH:MM), or when GD is missing the next day at DT or
// at the check-out time. nullopt when either does not read.
std::optional<QDateTime> keyEnd(const KeyRecord &request, const QDateTime &now)
{
    const QByteArray day = request.value("GD");
    const QByteArray time = request.value("DT");
    QTime at = CheckOutTimeOf(false);
    if (!time.isEmpty()) {
        at = QTime::fromString(QString::fromLatin1(time), QStringLiteral("HH:mm"));
        if (!at.isValid())
            return std::nullopt;
    }
    QDate date = now.date().addDays(1);
    if (!day.isEmpty()) {
        const QDate read = QDate::fromString(QStringLiteral("20") + QString::fromLatin1(day), QStringLiteral("yyyyMMdd"));
        if (day.size() != 6 || !read.isValid())
            return std::nullopt;
        date = read;
    }
    return QDateTime(date, at);
}

// Opens the walk-in panel on the room of RN, its row read again, with its
// current guests; the outcome when it cannot. The rooms are loaded again
// only when RN is none of them or its row has gone: a room added or
// renumbered at a desk since.
std::optional<Outcome> openRoom(const KeyRecord &request, const KeyDesk &desk)
{
    const QString roomText = decoded(request.value("RN"), desk);
    if (roomText.isEmpty())
        return failed("UR", QStringLiteral("RN missing"));
    ptrAryRoom = roomIndexOf(roomText);
    if (ptrAryRoom < 0 || !refreshRoom(ptrAryRoom)) {
        if (!LoadAryRoom())
            return stopped(*desk.port);
        ptrAryRoom = roomIndexOf(roomText);
    }
    if (ptrAryRoom < 0)
        return failed("NF", QStringLiteral("no room ") + roomText);
    curMenu = QStringLiteral("WalkIn");
    curRoom = aryRoom[ptrAryRoom];
    LoadRoomGuests(curRoom.BldRoomNo);
    return std::nullopt;
}

QList<TGuestInfo> roomGuests()
{
    return aryGuest.mid(0, qMin(lenAryGuest, int(aryGuest.size())));
}

std::optional<Outcome> waitFor(WantedCard wanted, const KeyDesk &desk)
{
    switch (WaitForCard(wanted, desk.encoderTimeout, desk.idle)) {
    case CardWait::Laid: return std::nullopt;
    case CardWait::NoCard:
        return failed("NC", wanted == WantedCard::Blank ? QStringLiteral("no blank card laid on the encoder")
                                                        : QStringLiteral("no card laid on the encoder"));
    case CardWait::EncoderFailed: break;
    }
    return stopped(*desk.port);
}

// The first key of a new stay, or a further card of the guest of the room
// named name (a duplicate, a copy of the key just written).
IssueRequest issueRequest(bool newStay, const QString &name, const QString &reservation, const QDateTime &end)
{
    IssueRequest issue;
    issue.roomNoText = curRoom.BldRoomNo;
    issue.checkOut = end;
    if (newStay) {
        issue.cover = true;
        issue.replacedStays = roomGuests();
        issue.guest.name = name;
        if (!reservation.isEmpty()) {
            issue.guest.cType = kReservationNumberType;
            issue.guest.cNo = reservation;
        }
        issue.guest.price = StayOf(1, false, false, Clock().now(), curRoom).price.toString();
        return issue;
    }
    ptrAryGuest = RoomGuestIndex(name);
    issue.guest = ListedGuestFields(aryGuest[ptrAryGuest]);
    return issue;
}

// A request stopped after some of its keys were written: they exist, are
// recorded, and are counted in the answer.
Outcome afterKeys(Outcome stop, const Outcome &written)
{
    stop.keys = written.keys;
    stop.cardId = written.cardId;
    stop.journaled = written.keys > 0;
    return stop;
}

Outcome keyRequest(const KeyRecord &request, const KeyDesk &desk)
{
    const QByteArray kind = request.has("KT") && !request.value("KT").isEmpty() ? request.value("KT") : "N";
    if (kind != "N" && kind != "D")
        return failed("UR", QStringLiteral("KT must be N or D"));
    bool countRead = true;
    const int count = request.has("K#") ? request.value("K#").toInt(&countRead) : 1;
    if (!countRead || count < 1 || count > 9)
        return failed("UR", QStringLiteral("K# must be 1 to 9"));
    const std::optional<QDateTime> end = keyEnd(request, Clock().now());
    if (!end)
        return failed("UR", QStringLiteral("GD or DT does not read"));
    if (const auto refused = openRoom(request, desk))
        return *refused;
    QString name = decoded(request.value("GN"), desk);
    if (kind == "D" && (name.isEmpty() || RoomGuestIndex(name) < 0))
        return failed("NF", QStringLiteral("no guest %1 in room %2").arg(name, curRoom.BldRoomNo));
    const QStringList replaced = [&] {
        QStringList names;
        if (kind == "N") {
            for (const TGuestInfo &guest : roomGuests())
                names.append(guest.Name);
        }
        return names;
    }();
    const DeskTexts texts = ReadDeskTexts();
    const int room = ptrAryRoom;
    Outcome outcome;
    outcome.keys = 0;
    for (int key = 0; key < count; ++key) {
        if (const auto missing = waitFor(WantedCard::Blank, desk)) {
            return afterKeys(*missing, outcome);
        }
        // The room as the key before left it.
        curMenu = QStringLiteral("WalkIn");
        ptrAryRoom = room;
        curRoom = aryRoom[room];
        const int guests = LoadRoomGuests(curRoom.BldRoomNo);
        const bool newStay = kind == "N" && key == 0;
        if (!newStay && RoomGuestIndex(name) < 0) {
            return afterKeys(failed("NF", QStringLiteral("no guest %1 in room %2").arg(name, curRoom.BldRoomNo)),
                             outcome);
        }
        IssueRequest issue =
            issueRequest(newStay, name, decoded(request.value("G#"), desk).left(kMaxGuestName), *end);
        // A further card for a room with guests is asked about; the property
        // system decides who stays.
        if (guests > 0)
            desk.port->allow(QStringLiteral("N9070"));
        if (!IssueGuestCard(issue, texts)) {
            return afterKeys(stopped(*desk.port), outcome);
        }
        name = curGuest.Name;
        ++outcome.keys;
        outcome.cardId = curCard.CardID;
    }
    outcome.journaled = true;
    if (!replaced.isEmpty())
        outcome.text = QStringLiteral("checked out: ") + replaced.join(QStringLiteral(", "));
    return outcome;
}

Outcome keyDelete(const KeyRecord &request, const KeyDesk &desk)
{
    if (const auto refused = openRoom(request, desk))
        return *refused;
    const QString name = decoded(request.value("GN"), desk);
    QStringList names;
    if (!name.isEmpty()) {
        if (RoomGuestIndex(name) >= 0)
            names.append(name);
    } else {
        for (const TGuestInfo &guest : roomGuests())
            names.append(guest.Name);
    }
    if (names.isEmpty())
        return failed("NF", QStringLiteral("no guest %1 in room %2").arg(name, curRoom.BldRoomNo).simplified());
    const DeskTexts texts = ReadDeskTexts();
    const int room = ptrAryRoom;
    desk.port->allow(QStringLiteral("QUERY?"));
    Outcome outcome;
    for (const QString &guest : names) {
        curMenu = QStringLiteral("WalkIn");
        ptrAryRoom = room;
        curRoom = aryRoom[room];
        LoadRoomGuests(curRoom.BldRoomNo);
        if (!CheckOutWithoutCard(curRoom.BldRoomNo, guest, texts)) {
            Outcome partial = stopped(*desk.port);
            partial.journaled = guest != names.first();
            return partial;
        }
    }
    outcome.journaled = true;
    outcome.text = QStringLiteral("checked out: ") + names.join(QStringLiteral(", "));
    return outcome;
}

// The guest card laid on the encoder, of an open stay; the outcome when it is none.
std::optional<Outcome> readGuestCard(const KeyDesk &desk, const DeskTexts &texts)
{
    if (const auto missing = waitFor(WantedCard::Written, desk))
        return missing;
    if (!ReadGuestCard(texts))
        return stopped(*desk.port);
    return std::nullopt;
}

Outcome keyModify(const KeyRecord &request, const KeyDesk &desk)
{
    if (request.value("GD").isEmpty())
        return failed("UR", QStringLiteral("GD missing"));
    const std::optional<QDateTime> end = keyEnd(request, Clock().now());
    if (!end)
        return failed("UR", QStringLiteral("GD or DT does not read"));
    if (const auto refused = openRoom(request, desk))
        return *refused;
    const QString room = curRoom.BldRoomNo;
    const DeskTexts texts = ReadDeskTexts();
    if (const auto refused = readGuestCard(desk, texts))
        return *refused;
    if (curGuest.BldRoomNo != room)
        return failed("NF", QStringLiteral("the card is a key of room ") + curGuest.BldRoomNo);
    curMenu = QStringLiteral("Postpone");
    LoadRoomGuests(curRoom.BldRoomNo);
    ptrAryGuest = RoomGuestIndex(curGuest.Name);
    IssueRequest issue;
    issue.roomNoText = curRoom.BldRoomNo;
    issue.guest = ListedGuestFields(curGuest);
    issue.checkOut = *end;
    // The guest's own card is written over.
    desk.port->allow(QStringLiteral("N9078"));
    if (!IssueGuestCard(issue, texts))
        return stopped(*desk.port);
    Outcome outcome;
    outcome.keys = 1;
    outcome.cardId = curCard.CardID;
    outcome.journaled = true;
    return outcome;
}

Outcome keyRead(const KeyDesk &desk)
{
    if (const auto refused = readGuestCard(desk, ReadDeskTexts()))
        return refused->status == "NA" ? failed("NF", refused->text) : *refused;
    Outcome outcome;
    outcome.cardId = curGuest.CardID;
    outcome.fields = {{"RN", curGuest.BldRoomNo},
                      {"GN", curGuest.Name},
                      {"GD", curGuest.GoTime.toString(QStringLiteral("yyMMdd"))},
                      {"DT", curGuest.GoTime.toString(QStringLiteral("HH:mm"))}};
    if (curGuest.CType == kReservationNumberType)
        outcome.fields.append({"G#", curGuest.CNo});
    return outcome;
}

KeyRecord answer(const KeyRecord &request, const Outcome &outcome, const KeyDesk &desk)
{
    KeyRecord record;
    record.type = "KA";
    record.set("AS", outcome.status);
    if (!outcome.text.isEmpty())
        record.set("CT", encoded(outcome.text, desk));
    if (outcome.keys >= 0)
        record.set("K#", QByteArray::number(outcome.keys));
    if (!outcome.cardId.isEmpty())
        record.set("$2", outcome.cardId.toLatin1());
    for (const auto &field : outcome.fields)
        record.set(field.first, encoded(field.second, desk));
    for (const char *echoed : {"RN", "WS", "KC", "G#", "DA", "TI"}) {
        if (request.has(echoed) && !record.has(echoed))
            record.set(echoed, request.value(echoed));
    }
    return record;
}

// A request whose operation wrote no journal row of its own (a refusal, a
// read) still leaves one.
void journalRequest(const KeyRecord &request, const Outcome &outcome, const KeyDesk &desk)
{
    const QString room = decoded(request.value("RN"), desk);
    DeskTransaction transaction({QStringLiteral("Request: ") + QString::fromLatin1(request.type)});
    if (!transaction.begin())
        return;
    const QString detail = QStringLiteral("%1 AS=%2 %3")
                               .arg(QString::fromLatin1(request.type), QString::fromLatin1(outcome.status),
                                    outcome.text)
                               .trimmed();
    if (transaction.journal(QStringLiteral("KeyRequest"), room, outcome.cardId, detail.left(200)))
        transaction.commit();
}

} // namespace

bool IsKeyRequestType(const QByteArray &type)
{
    return type == "KR" || type == "KD" || type == "KM" || type == "KZ";
}

KeyRecord ServeKeyRequest(const KeyRecord &request, const KeyDesk &desk)
{
    desk.port->reset();
    Outcome outcome;
    if (request.type == "KR")
        outcome = keyRequest(request, desk);
    else if (request.type == "KD")
        outcome = keyDelete(request, desk);
    else if (request.type == "KM")
        outcome = keyModify(request, desk);
    else if (request.type == "KZ")
        outcome = keyRead(desk);
    else
        outcome = failed("UR", QStringLiteral("unknown record type"));
    // A key request always says how many keys exist after it.
    if (request.type == "KR" && outcome.keys < 0)
        outcome.keys = 0;
    if (!outcome.journaled && outcome.status != "UR")
        journalRequest(request, outcome, desk);
    return answer(request, outcome, desk);
}

KeyRecord RefusedAnswer(const KeyRecord &request, const QByteArray &status, const QString &text)
{
    Outcome outcome = failed(status, text);
    return answer(request, outcome, KeyDesk{});
}
