/*
 * Carries out the building and room edits of the property screen. Each command asks through small
 * input boxes and checks the answer with numberWithin or ParsePriceText. It then hands its
 * database call, as a lambda, to DeskTransaction::journaled together with a journal tag and a
 * detail text; the lambda shows its own error and returns false on failure. saveRoom serves every
 * column edit of ModifyRoom, and saveDoor serves the public-door and second-index edits.
 * AddBuilding, RemoveBuilding, RenameBuilding and RemoveRoom return true once the database was
 * reached. ModifyRoom, TogglePublicDoor and EditSecondIndex return the result of their save.
 */
#include "operations/property/roomcommands.h"

#include "core/numbers.h"
#include "core/operatorport.h"
#include "core/sharedtexts.h"
#include "operations/common/desktransaction.h"
#include "store/buildings.h"
#include "store/rooms.h"

namespace {

// A query box: OK and Cancel, the current value offered; nullopt for Cancel or
// an answer that is empty after trimming.
std::optional<QString> ask(const QString &caption, const QString &prompt, const QString &value, int maxLength = 0)
{
    const std::optional<QString> answer = Operator().inputBox(caption, prompt, value, false, maxLength);
    if (!answer)
        return std::nullopt;
    const QString trimmed = answer->trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}

// Both bounds are inclusive, and anything ParseWholeNumber refuses also gives nullopt.
std::optional<int> numberWithin(const QString &text, int low, int high)
{
    const std::optional<int> value = ParseWholeNumber(text);
    if (!value || *value < low || *value > high)
        return std::nullopt;
    return value;
}

void refuse(const QString &caption, const QString &input)
{
    ShowWarning(caption, Common.ErrInput + u'\n' + input);
}

bool saveRoom(const RoomsDefinationTexts &texts, const TBuildingInfo &building, const TRoomInfo &room,
              const RoomKey &key, const RoomKey &target, const TRoomInfo &changed, const QString &detail)
{
    // The new lock number is built from target, so a floor or index edit shows the stored LockNo,
    // then "-->", then the new one.
    const QString lockNo = LockNoOfKey({building.BldNo, target.FlrNo, target.RomID});
    const auto update = [&] {
        QString error;
        if (UpdateRoom(key, target, changed, &error))
            return true;
        // The database's error text is filled but not shown; the message names only the old and
        // the new lock numbers.
        ShowError(QStringLiteral("E0010"), texts.ErrModiRoom + u'\n' + room.LockNo + QStringLiteral(" --> ") + lockNo);
        return false;
    };
    // journaled's result becomes saveRoom's result and, through it, ModifyRoom's.
    return DeskTransaction::journaled({room.LockNo + QStringLiteral(" --> ") + lockNo}, update,
                                      QStringLiteral("RoomChanged"), room.BldRoomNo, detail);
}

// On failure room is put back as it was: the caller keeps showing the saved row.
bool saveDoor(TRoomInfo &room, const TRoomInfo &before, const RoomKey &key)
{
    const auto update = [&] {
        QString error;
        // Only RomID2 and PublicDoor are written, on the row found by key.
        if (UpdateRoomDoor(key, room.RomID2, room.PublicDoor, &error))
            return true;
        ShowError(QStringLiteral("E0011"),
                  QStringLiteral("Modify Public Door Failure\n%1\n").arg(room.PublicDoor) + room.LockNo);
        return false;
    };
    // Both fields appear with before and after values, even when only one of them changed.
    const QString detail = QStringLiteral("LockNo: %1; PublicDoor: %2 -> %3; RomID2: %4 -> %5")
                               .arg(room.LockNo).arg(before.PublicDoor).arg(room.PublicDoor)
                               .arg(before.RomID2).arg(room.RomID2);
    if (DeskTransaction::journaled({room.LockNo}, update, QStringLiteral("RoomChanged"), room.BldRoomNo, detail))
        return true;
    // The whole before copy is assigned back, which undoes both the door and the second index.
    room = before;
    return false;
}

// Digits with at most one point and at least one digit: "12", ".5", "5.",
// "12.34567". Rounded half up to four decimals.
std::optional<Currency> priceValue(const QString &text)
{
    const int point = text.indexOf(u'.');
    // The size test refuses "" when there is no point, and "." alone when there is one point.
    if (text.count(u'.') > 1 || text.size() == (point < 0 ? 0 : 1))
        return std::nullopt;
    const QString whole = point < 0 ? text : text.left(point);
    const QString fraction = point < 0 ? QString() : text.mid(point + 1);
    // "12.34567" gives whole 12 and fraction "3456" after the cut; the fifth digit, 6, then rounds
    // that up to 3457 units past 12 whole. ".5" pads to "5000", and "5." pads an empty fraction to
    // "0000".
    qint64 units = whole.toLongLong() * Currency::kScale + fraction.left(4).leftJustified(4, u'0').toLongLong();
    // Only the fifth decimal decides the rounding: "0.00004999" stays at zero units.
    if (fraction.size() > 4 && fraction.at(4) >= u'5')
        ++units;
    return Currency::fromUnits(units);
}

} // namespace

QString PublicDoorMark(int publicDoor)
{
    switch (publicDoor) {
    // A door value other than the two marks shows no mark.
    case kPublicDoorSet: return QStringLiteral("*");
    case kPublicDoorOpens: return QStringLiteral("#");
    default: return QString();
    }
}

QString BuildingNoName(const TBuildingInfo &building)
{
    // Building 3 named North gives "3,North".
    return QStringLiteral("%1,%2").arg(building.BldNo).arg(building.BldName);
}

std::optional<Currency> ParsePriceText(const QString &text)
{
    // Characters past kMaxPriceText are dropped before the check, so they are never looked at.
    const QString cut = text.left(kMaxPriceText);
    for (const QChar c : cut) {
        if (!QStringLiteral("0123456789.").contains(c))
            return std::nullopt;
    }
    // Allowed characters that priceValue rejects, such as "" or "1.2.3", give a default Currency
    // instead of a refusal.
    return priceValue(cut).value_or(Currency());
}

bool AddBuilding(const RoomsDefinationTexts &texts, const QString &caption)
{
    // An empty number gives up silently, while a number outside 0..kMaxBuildingNo shows E0003.
    const QString number = InputBox(caption, texts.InputBldNo + u'\n', QString()).trimmed();
    if (number.isEmpty())
        return false;
    const std::optional<int> bldNo = numberWithin(number, 0, kMaxBuildingNo);
    if (!bldNo) {
        ShowError(QStringLiteral("E0003"), texts.ErrInputBldNo + u'\n' + number);
        return false;
    }
    // The name is limited in the box and cut again after trimming; a blank name gives up.
    const QString name = InputBox(caption, texts.InputBldName + u'\n', QString(), kMaxBuildingName).trimmed().left(kMaxBuildingName);
    if (name.isEmpty())
        return false;
    const auto insert = [&] {
        QString error;
        if (InsertBuilding({*bldNo, name}, &error))
            return true;
        ShowError(QStringLiteral("E0004"), texts.ErrAddBld + u'\n' + BuildingNoName({*bldNo, name}));
        return false;
    };
    // journaled's result is ignored: true is returned whether or not the insert succeeded.
    DeskTransaction::journaled({BuildingNoName({*bldNo, name})}, insert, QStringLiteral("BuildingAdded"), QString(),
                               QStringLiteral("Building: ") + BuildingNoName({*bldNo, name}));
    return true;
}

bool RemoveBuilding(const RoomsDefinationTexts &texts, const TBuildingInfo &building)
{
    const QString noName = BuildingNoName(building);
    // Two confirmations are needed, the second warning that the building's rooms go too. Cancel at
    // either returns false.
    if (!AskOkCancel(QStringLiteral("N9004"), texts.msgDelBld + u'\n' + noName)
        || !AskOkCancel(QStringLiteral("N9005"), texts.msgDelBldAll))
        return false;
    const auto remove = [&] {
        // failed starts as Row, so unless DeleteBuildingWithRooms reports another part, the
        // building-row error is shown.
        BuildingPart failed = BuildingPart::Row;
        QString error;
        if (DeleteBuildingWithRooms(building.BldNo, &failed, &error))
            return true;
        if (failed == BuildingPart::Row)
            ShowError(QStringLiteral("E0005"), QStringLiteral("Remove Building Failure.\n") + noName);
        else
            ShowError(QStringLiteral("E0006"), QStringLiteral("Remove Room Failure.\n") + noName);
        return false;
    };
    DeskTransaction::journaled({noName}, remove, QStringLiteral("BuildingRemoved"), QString(),
                               QStringLiteral("Building: ") + noName);
    return true;
}

bool RenameBuilding(const RoomsDefinationTexts &texts, const QString &caption, const TBuildingInfo &building)
{
    const std::optional<QString> answer = ask(caption, texts.InputBldName + u'\n', building.BldName, kMaxBuildingName);
    // An unchanged name returns false with no transaction.
    if (!answer || *answer == building.BldName)
        return false;
    // The box is given the limit, but ask returns the trimmed answer uncut, so it is cut here.
    const QString name = answer->left(kMaxBuildingName);
    const auto rename = [&] {
        QString error;
        if (UpdateBuildingName(building.BldNo, name, &error))
            return true;
        ShowError(QStringLiteral("E0007"),
                  QStringLiteral("Modify Building Name Error\n") + BuildingNoName({building.BldNo, name}));
        return false;
    };
    // The detail reads, for example, "Building: 3; Name: North -> East".
    DeskTransaction::journaled({BuildingNoName({building.BldNo, name})}, rename, QStringLiteral("BuildingRenamed"),
                               QString(),
                               QStringLiteral("Building: %1; Name: %2 -> %3")
                                   .arg(building.BldNo)
                                   .arg(building.BldName, name));
    return true;
}

bool RemoveRoom(const RoomsDefinationTexts &texts, const TBuildingInfo &building, const TRoomInfo &room,
                const RoomKey &key)
{
    // The confirmation shows the building and the room number; Cancel returns false.
    if (!AskOkCancel(QStringLiteral("N9014"), texts.msgDelRoom + u'\n' + BuildingNoName(building) + u'\n' + room.RoomNo))
        return false;
    const auto remove = [&] {
        QString error;
        if (DeleteRoom(key, &error))
            return true;
        ShowError(QStringLiteral("E0009"), QStringLiteral("Remove Room Failure.\n") + BuildingNoName(building));
        return false;
    };
    DeskTransaction::journaled({BuildingNoName(building), room.RoomNo}, remove, QStringLiteral("RoomRemoved"),
                               room.BldRoomNo, QStringLiteral("LockNo: %1; RoomNo: %2").arg(room.LockNo, room.RoomNo));
    return true;
}

bool ModifyRoom(const RoomsDefinationTexts &texts, const QString &caption, int column, const QString &header,
                const TBuildingInfo &building, const TRoomInfo &room, const RoomKey &key)
{
    // The status column is never edited here.
    if (column == ColStatus)
        return false;
    TRoomInfo changed = room;
    // Floor and index are written as stored unless this is their column: a
    // faulty value stays as it is until the operator corrects it.
    RoomKey target = key;
    // The mark column saves the row unchanged, with no prompt, under a detail of its lock number
    // alone.
    if (column == ColMark)
        return saveRoom(texts, building, room, key, target, changed, QStringLiteral("LockNo: ") + room.LockNo);

    QString current;
    switch (column) {
    case ColFloor: current = key.FlrNo.toString(); break;
    case ColRoomNo: current = room.RoomNo; break;
    case ColType: current = room.sType; break;
    case ColPrice: current = room.Price.toString(); break;
    case ColHourStartup: current = room.HourRateStartup.toString(); break;
    case ColHourPrice: current = room.HourRatePrice.toString(); break;
    case ColCards: current = QString::number(room.MaxCards); break;
    // The lock-number column edits RomID, offered through LockPartText.
    case ColLockNo: current = LockPartText(key.RomID); break;
    default: return false;
    }
    // The lock-number column prompts with InputRomID; every other column uses its grid header.
    const QString prompt = (column == ColLockNo ? texts.InputRomID : header) + u'\n';
    // Only the room number and the type get a length limit; the rest pass 0.
    const int maxLength = column == ColRoomNo || column == ColType ? kMaxRoomText : 0;
    const std::optional<QString> answer = ask(caption, prompt, current, maxLength);
    if (!answer)
        return false;
    const QString input = *answer;

    // target is written only when the value is in range; otherwise the warning is shown and false
    // returned.
    const auto whole = [&](int low, int high, const char *refusal, int &target) {
        const std::optional<int> value = numberWithin(input, low, high);
        if (!value) {
            refuse(QLatin1String(refusal), input);
            return false;
        }
        target = *value;
        return true;
    };
    const auto price = [&](const char *refusal, Currency &target) {
        const std::optional<Currency> value = ParsePriceText(input);
        if (!value) {
            refuse(QLatin1String(refusal), input);
            return false;
        }
        target = *value;
        return true;
    };
    bool accepted = true;
    switch (column) {
    case ColFloor:
        // target.FlrNo copies changed.FlrNo even after a refusal, but accepted is then false and
        // nothing is saved.
        accepted = whole(0, kMaxFloorNo, "N9016", changed.FlrNo);
        target.FlrNo = changed.FlrNo;
        break;
    // The room number and the type take any text, cut to kMaxRoomText.
    case ColRoomNo: changed.RoomNo = input.left(kMaxRoomText); break;
    case ColType: changed.sType = input.left(kMaxRoomText); break;
    case ColPrice: accepted = price("N9017", changed.Price); break;
    case ColHourStartup: accepted = price("N9074", changed.HourRateStartup); break;
    case ColHourPrice: accepted = price("N9075", changed.HourRatePrice); break;
    case ColCards: accepted = whole(1, kMaxCards, "N9018", changed.MaxCards); break;
    case ColLockNo:
        accepted = whole(0, kMaxRoomIndex, "N9019", changed.RomID);
        target.RomID = changed.RomID;
        break;
    default: break;
    }
    // The detail holds the texts as shown and typed, for example "LockNo: L; Price: 100 -> 120".
    return accepted
           && saveRoom(texts, building, room, key, target, changed,
                       QStringLiteral("LockNo: %1; %2: %3 -> %4").arg(room.LockNo, header, current, input));
}

bool TogglePublicDoor(const RoomsDefinationTexts &texts, int mark, const TBuildingInfo &building, TRoomInfo &room,
                      const RoomKey &key)
{
    // Confirmation is asked whenever mark is kPublicDoorSet, whether this turns the door on or
    // off.
    if (mark == kPublicDoorSet
        && !AskOkCancel(QStringLiteral("N9024"),
                        texts.msgTogglePublic + u'\n' + BuildingNoName(building) + u'\n' + room.RoomNo))
        return false;
    const TRoomInfo before = room;
    // A door with any mark is cleared to 0, and an unmarked door takes mark.
    room.PublicDoor = room.PublicDoor != 0 ? 0 : mark;
    return saveDoor(room, before, key);
}

bool EditSecondIndex(const RoomsDefinationTexts &texts, const QString &caption, TRoomInfo &room, const RoomKey &key)
{
    const std::optional<QString> answer = ask(caption, texts.InputRomID2 + u'\n', QString::number(room.RomID2));
    if (!answer)
        return false;
    // The second index must be in 0..kMaxSecondIndex; anything else shows N9025 and leaves room
    // unchanged.
    const std::optional<int> index = numberWithin(*answer, 0, kMaxSecondIndex);
    if (!index) {
        refuse(QStringLiteral("N9025"), *answer);
        return false;
    }
    // The copy taken before the change lets saveDoor put room back if the write fails.
    const TRoomInfo before = room;
    room.RomID2 = *index;
    return saveDoor(room, before, key);
}
