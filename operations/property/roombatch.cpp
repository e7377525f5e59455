/*
 * Runs the batch room entry. The floor range, the room range, an index for a single room, the
 * type, three prices and the number of cards are asked in turn. Each Cancel or refused value ends
 * the command before anything is written. The answers fill a Batch, from which roomNumber derives
 * each room's number. insertRooms walks every floor and index of the batch, writing each room
 * through insertRoom in a transaction of its own.
 */
#include "operations/property/roombatch.h"

#include "core/numbers.h"
#include "core/operatorport.h"
#include "core/sharedtexts.h"
#include "operations/common/desktransaction.h"
#include "operations/property/numberrange.h"
#include "operations/property/roomcommands.h"
#include "store/rooms.h"

namespace {

// The value of the last two characters of a part ("1620" -> 20, "5" -> 5).
int indexOf(const QString &part)
{
    return part.right(2).toInt();
}

std::optional<QString> ask(const QString &caption, const QString &prompt, const QString &value, int maxLength = 0)
{
    const std::optional<QString> answer = Operator().inputBox(caption, prompt, value, false, maxLength);
    // Unlike the operator-management ask, an answer that is blank after trimming counts as Cancel
    // here.
    if (!answer || answer->trimmed().isEmpty())
        return std::nullopt;
    return answer->trimmed();
}

QString indexText(int index)
{
    // Indexes under 100 get two digits and those from 100 get three: 7 gives "07", 123 gives
    // "123".
    return QStringLiteral("%1").arg(index, index >= 100 ? 3 : 2, 10, QLatin1Char('0'));
}

// InsertNewRooms fills a Batch, and insertRooms and roomNumber read it. single and oneFloor are
// never both true; both false means a run over several floors.
struct Batch {
    int floorFirst = 0;
    int floorLast = 0;
    int indexFirst = 0;
    int indexLast = 0;
    int singleIndex = 0;
    QString roomText;
    QString prefix; // one-floor run: the first part without its last two characters
    bool single = false;
    bool oneFloor = false;
};

QString roomNumber(const Batch &batch, int floor, int index)
{
    // A single room keeps the typed text as its number, whatever the loop index.
    if (batch.single)
        return batch.roomText;
    // With prefix "16" and index 5, the number is "1605".
    if (batch.oneFloor)
        return batch.prefix + indexText(index);
    // Across floors the floor comes first: floor 3, index 12 gives "312".
    return QString::number(floor) + indexText(index);
}

// The room and its journal row; false with the database's message once the
// transaction is rolled back, so that the caller may still read.
bool insertRoom(const TRoomInfo &room, QString *error)
{
    DeskTransaction transaction({LockNoOf(room.BldNo, room.FlrNo, room.RomID), room.RoomNo});
    // A failed begin returns true, so the caller reports nothing for this room.
    if (!transaction.begin())
        return true;
    if (!InsertRoom(room, error))
        return false;
    // The journal chain's result is ignored; once the insert succeeded, the room counts as added.
    transaction.journal(QStringLiteral("RoomAdded"), QStringLiteral("%1-%2").arg(room.BldNo).arg(room.RoomNo),
                        QString(),
                        QStringLiteral("LockNo: %1; Type: %2; Price: %3")
                            .arg(LockNoOf(room.BldNo, room.FlrNo, room.RomID), room.sType, room.Price.toString()))
        && transaction.commit();
    return true;
}

void insertRooms(const RoomsDefinationTexts &texts, const Batch &batch, const TBuildingInfo &building,
                 const TRoomInfo &values)
{
    BusyCursor busy;
    TRoomInfo room = values;
    room.BldNo = building.BldNo;
    // Every new room starts with Common.RoomStatus_VC.
    room.Status = Common.RoomStatus_VC;
    for (int floor = batch.floorFirst; floor <= batch.floorLast; ++floor) {
        for (int index = batch.indexFirst; index <= batch.indexLast; ++index) {
            room.FlrNo = floor;
            // A single room stores its asked index as RomID, while RomID2 always takes the loop
            // index from the room text.
            room.RomID = batch.single ? batch.singleIndex : index;
            room.RomID2 = index;
            room.RoomNo = roomNumber(batch, floor, index);
            // Each room is its own transaction: one that fails is reported
            // and the others still go in.
            QString error;
            if (!insertRoom(room, &error)) {
                // ErrRoomExists is added only when RoomExists finds the room. The lock number in
                // the message uses the same floor and RomID as the insert.
                const QString exists = RoomExists(room) ? texts.ErrRoomExists + u'\n' : QString();
                ShowError(QStringLiteral("E0008"), texts.ErrAddRoom + u'\n' + exists + error + u'\n'
                                                       + LockNoOf(building.BldNo, floor, room.RomID));
            }
        }
    }
}

} // namespace

bool InsertNewRooms(const RoomsDefinationTexts &texts, const RoomBatchPrompts &prompts, const TBuildingInfo &building,
                    const TRoomInfo &selected)
{
    const QString &caption = prompts.caption;
    // The lambda always returns false, so each refusal is also the command's result.
    const auto refuse = [](const char *code, const QString &input) {
        ShowWarning(QLatin1String(code), Common.ErrInput + u'\n' + input);
        return false;
    };

    // 1: the floor or floor range
    const QString floors = InputBox(caption, texts.InputFlrNo + u'\n', QString()).trimmed();
    if (floors.isEmpty())
        return false;
    const NumberRange floorRange = ParseNumberRange(floors);
    // A refused parse has kind 0 and stops here. Otherwise both ends are checked against
    // kMaxFloorNo.
    if (floorRange.kind == 0 || floorRange.firstValue() > kMaxFloorNo || floorRange.lastValue() > kMaxFloorNo)
        return refuse("N9008", floors);
    Batch batch;
    batch.floorFirst = floorRange.firstValue();
    batch.floorLast = floorRange.lastValue();
    const bool severalFloors = batch.floorLast != batch.floorFirst;

    // 2: the room number or room range
    batch.roomText = InputBox(caption, texts.InputRoomNo + u'\n', QString(), kMaxRoomText).trimmed().left(kMaxRoomText);
    if (batch.roomText.isEmpty())
        return false;
    const NumberRange rooms = ParseNumberRange(batch.roomText);
    // A single room number over several floors would give every floor the
    // same room; so would a text that is no number at all (index 0 on each floor).
    if (rooms.kind != 2 && severalFloors)
        return refuse("N9009", QStringLiteral("%1-%2\n").arg(batch.floorFirst).arg(batch.floorLast) + batch.roomText);
    // On one floor, a room text that does not parse leaves both indexes at 0. It then counts as
    // single and keeps the text as its number.
    if (rooms.kind != 0) {
        // "1601-1620" gives indexes 1 to 20 and the prefix "16".
        batch.indexFirst = indexOf(rooms.first);
        batch.indexLast = indexOf(rooms.last);
        // A one-character part gives an empty prefix instead of chopping past its start.
        batch.prefix = rooms.first.chopped(qMin<qsizetype>(2, rooms.first.size()));
    }
    batch.single = !severalFloors && batch.indexFirst == batch.indexLast;
    batch.oneFloor = !severalFloors && !batch.single;

    // 3: the index of a single room
    if (batch.single) {
        const std::optional<int> whole = ParseWholeNumber(batch.roomText);
        // A numeric room text such as "1205" offers its last three characters, "205", as the
        // index. Zero or a non-numeric text offers nothing.
        const QString offered = whole && *whole != 0 ? batch.roomText.right(3) : QString();
        const std::optional<QString> index = ask(caption, texts.InputRomID + u'\n', offered);
        if (!index)
            return false;
        const std::optional<int> value = ParseWholeNumber(*index);
        // The index must be a whole number in 0..kMaxRoomIndex; anything else shows N9010.
        if (!value || *value < 0 || *value > kMaxRoomIndex)
            return refuse("N9010", *index);
        batch.singleIndex = *value;
    }

    // 4 to 8: type, prices and the number of cards
    TRoomInfo values;
    const std::optional<QString> type = ask(caption, texts.InputType + u'\n', selected.sType, kMaxRoomText);
    if (!type)
        return false;
    // The box is given the limit, but ask returns the trimmed answer uncut, so it is cut here.
    values.sType = type->left(kMaxRoomText);
    // Each price is asked with the selected room's value as the default and is refused under its
    // own code.
    const struct {
        QString prompt;
        Currency current;
        const char *refusal;
        Currency *target;
    } prices[] = {
        {texts.InputPrice + u'\n', selected.Price, "N9011", &values.Price},
        {prompts.hourStartHeader, selected.HourRateStartup, "N9076", &values.HourRateStartup},
        {prompts.hourPriceHeader, selected.HourRatePrice, "N9077", &values.HourRatePrice},
    };
    for (const auto &price : prices) {
        const std::optional<QString> answer = ask(caption, price.prompt, price.current.toString());
        if (!answer)
            return false;
        // ParsePriceText refuses only characters other than digits and a point.
        const std::optional<Currency> value = ParsePriceText(*answer);
        if (!value)
            return refuse(price.refusal, *answer);
        *price.target = *value;
    }
    const std::optional<QString> cards = ask(caption, texts.InputMaxCardNum + u'\n', QString::number(selected.MaxCards));
    if (!cards)
        return false;
    const std::optional<int> maxCards = ParseWholeNumber(*cards);
    // The number of cards must be in 1..kMaxCards.
    if (!maxCards || *maxCards < 1 || *maxCards > kMaxCards)
        return refuse("N9012", *cards);
    values.MaxCards = *maxCards;

    // Inserts run only after every answer has been accepted.
    insertRooms(texts, batch, building, values);
    return true;
}
