// The encoder library's calls, answered by the simulated device.

#include "cards/encodercalls.h"
#include "simdevice.h"

#include <QtGlobal>

#include <cstdlib>
#include <cstring>

namespace {

// Copies at most capacity characters and then a terminator, so the buffer needs capacity + 1
// bytes; a null buffer is skipped. Characters outside Latin-1 come out as '?' through toLatin1.
void copyOut(char *buffer, const QString &text, int capacity)
{
    if (!buffer)
        return;
    const QByteArray bytes = text.left(capacity).toLatin1();
    std::memcpy(buffer, bytes.constData(), static_cast<std::size_t>(bytes.size()));
    buffer[bytes.size()] = '\0';
}

// The device, when it answers in this mode.
std::optional<SimDevice> answering(unsigned char mode)
{
    // The state is read from disk on every call, so an edit to device.txt between calls takes
    // effect at once. Mode 0 reaches a device set to dusb and mode 1 any other; a different mode,
    // or an unplugged device, gets no answer.
    SimDevice device = SimDevice::load();
    if (!device.plugged || mode != (device.dusb ? 0 : 1))
        return std::nullopt;
    return device;
}

// Each injected failure is one-shot: a nonzero code is returned once, then cleared and saved, so
// the next call goes through. The member pointer lets one helper serve failRead, failWrite,
// failErase and failWritten.
int takeFailure(SimDevice &device, int SimDevice::*failure)
{
    const int code = device.*failure;
    if (code != 0) {
        device.*failure = 0;
        device.save();
    }
    return code;
}

// The common path of every card-writing call. The checks run in order (answer, model, injected
// write failure, card present, valid issue time), and each one returns before anything is stored.
int writeCard(unsigned char mode, CardOrder order, const char *now, char *out)
{
    auto device = answering(mode);
    if (!device)
        return SimNoAnswer;
    if (device->collector)
        return SimWrongModel;
    if (const int code = takeFailure(*device, &SimDevice::failWrite))
        return code;
    auto card = device->card();
    if (!card)
        return SimNoCard;
    const auto issue = PackTime(now);
    if (!issue)
        return SimBadArgument;
    order.issue = *issue;
    // An injected fault writes the wrong kind once: kind 6 becomes 7, and 15 wraps to 0.
    if (device->failKind) {
        device->failKind = false;
        order.kind = (order.kind + 1) & 15;
    }
    WriteOrder(*card, order);
    // The card file is written before any output text is produced, so the card holds the order
    // even when a later step reports a failure.
    if (!device->store(*card))
        return SimStateLost;
    // A failReadback of 1 is armed here, only after a successful store, so that the next ReadCard
    // returns this card with one bit flipped.
    if (device->failReadback == 1)
        device->failReadback = 2;
    // failReadAfterWrite becomes a failRead, which the next ReadCard or ReadRecord returns.
    if (device->failReadAfterWrite != 0) {
        device->failRead = device->failReadAfterWrite;
        device->failReadAfterWrite = 0;
    }
    // The flag is cleared and saved before the exit, so only this one write ends the process.
    const bool kill = device->killAfterWrite;
    device->killAfterWrite = false;
    device->save();
    // std::_Exit ends the process at once, without destructors or atexit handlers. The caller
    // never gets a return, though the card is already stored.
    if (kill)
        std::_Exit(137);
    copyOut(out, card->text(), kWriteTextLength);
    // failWritten is taken last, after the card is stored and its text is in out, so the call
    // reports a failure for a card that was written.
    return takeFailure(*device, &SimDevice::failWritten);
}

// Fills only the fields every card kind shares, and each caller adds its own. The kind numbers are
// the ones the simulated lock decides on.
CardOrder order(int coId, unsigned char counter, unsigned char dai, int kind)
{
    CardOrder order;
    order.coId = coId;
    order.counter = counter;
    order.dai = dai;
    order.kind = kind;
    return order;
}

// Staff cards: access bolt, start time byte, end time; nullopt for a bad time.
std::optional<CardOrder> staffOrder(int coId, unsigned char counter, unsigned char dai, int kind,
                                    unsigned char accessBolt, unsigned char constant, const char *start,
                                    const char *end)
{
    // Both times are parsed before either is checked. A bad start or end gives nullopt, so the
    // caller returns SimBadArgument without reading the device.
    CardOrder staff = order(coId, counter, dai, kind);
    const auto startByte = PackStart(start);
    staff.end = PackTime(end);
    if (!startByte || !staff.end)
        return std::nullopt;
    staff.accessBolt = accessBolt != 0;
    staff.constant = constant;
    staff.lockArea[1] = *startByte;
    return staff;
}

} // namespace

extern "C" {

Q_DECL_EXPORT int initializeUSB(unsigned char flag)
{
    return answering(flag) ? SimOk : SimNoAnswer;
}

Q_DECL_EXPORT int IniCard(unsigned char mode, unsigned char what, char *info)
{
    const auto device = answering(mode);
    if (!device)
        return SimNoAnswer;
    if (what != 2)
        return SimBadArgument;
    // Only what == 2 is answered. The reply is 550100 and the model number padded with zeros to
    // kReaderInfoLength; the collector reports 5737, any other model 5137.
    const QString model = device->collector ? QStringLiteral("5737") : QStringLiteral("5137");
    copyOut(info, (QStringLiteral("550100") + model).leftJustified(kReaderInfoLength, u'0'), kReaderInfoLength);
    return SimOk;
}

Q_DECL_EXPORT int GetDLLVersion(char *version)
{
    copyOut(version, QStringLiteral("Zumerak encoder simulator 1.0"), 64);
    return SimOk;
}

Q_DECL_EXPORT int ReadCard(unsigned char mode, char *buffer)
{
    auto device = answering(mode);
    if (!device)
        return SimNoAnswer;
    if (const int code = takeFailure(*device, &SimDevice::failRead))
        return code;
    auto card = device->card();
    if (!card) {
        // No card on the encoder still returns SimOk: the buffer gets 551500 padded with zeros, so
        // callers tell an empty encoder by the text, not by the code.
        copyOut(buffer, QStringLiteral("551500").leftJustified(kCardTextLength, u'0'), kCardTextLength);
        return SimOk;
    }
    // The armed readback fault flips the lowest bit of byte 9 in this copy only, and the stored
    // card is unchanged. The fault is cleared and saved, so it hits one read.
    if (device->failReadback == 2) {
        device->failReadback = 0;
        device->save();
        card->bytes[9] ^= 0x01;
    }
    copyOut(buffer, card->readBuffer(), kCardTextLength);
    return SimOk;
}

Q_DECL_EXPORT int ReadRecord(unsigned char mode, char *records)
{
    auto device = answering(mode);
    if (!device)
        return SimNoAnswer;
    if (!device->collector)
        return SimWrongModel;
    if (const int code = takeFailure(*device, &SimDevice::failRead))
        return code;
    QString text;
    // Empty lines are skipped and trimmed lines are joined without separators. The first line that
    // would push the text past kRecordsLength ends the loop, so only whole lines are returned.
    for (const QString &line : device->records().split(u'\n', Qt::SkipEmptyParts)) {
        if (text.size() + line.trimmed().size() > kRecordsLength)
            break;
        text += line.trimmed();
    }
    copyOut(records, text, kRecordsLength);
    return SimOk;
}

Q_DECL_EXPORT int CardErase(unsigned char mode, int coId, char *out)
{
    auto device = answering(mode);
    if (!device)
        return SimNoAnswer;
    if (device->collector)
        return SimWrongModel;
    if (const int code = takeFailure(*device, &SimDevice::failErase))
        return code;
    const auto card = device->card();
    if (!card)
        return SimNoCard;
    // A blank card is erased whatever coId is given. Otherwise coId is compared after keeping bits
    // 16 to 23 and the low 14 bits, so 0x12C123 is compared as 0x120123.
    if (!card->isBlank() && card->coId() != ((coId & 0xFF0000) | (coId & 0x3FFF)))
        return SimForeignCard;
    // The erased card keeps its serial, so it is stored over the same card file.
    const SimCard erased = SimCard::blank(card->serial);
    if (!device->store(erased))
        return SimStateLost;
    copyOut(out, erased.text(), kWriteTextLength);
    return SimOk;
}

// Answers whenever the device does; the second argument is ignored.
Q_DECL_EXPORT int Buzzer(unsigned char mode, unsigned char)
{
    return answering(mode) ? SimOk : SimNoAnswer;
}

Q_DECL_EXPORT int ResetCard(unsigned char mode, int coId, unsigned char counter, unsigned char dai,
                            unsigned char baoJing, unsigned char tiShi, const char *now, char *out)
{
    // Kind 0, with baoJing in lockArea[2] and tiShi in lockArea[3].
    CardOrder reset = order(coId, counter, dai, 0);
    reset.lockArea[2] = baoJing;
    reset.lockArea[3] = tiShi;
    return writeCard(mode, reset, now, out);
}

Q_DECL_EXPORT int RecordCard(unsigned char mode, int coId, unsigned char counter, unsigned char dai,
                             unsigned char constant, const char *now, char *out)
{
    CardOrder record = order(coId, counter, dai, 1);
    record.constant = constant;
    return writeCard(mode, record, now, out);
}

Q_DECL_EXPORT int RoomSetCard(unsigned char mode, int coId, unsigned char counter, unsigned char dai,
                              const char *now, const char *lockNo, char *out)
{
    // A lock number that ParseLockNo rejects returns SimBadArgument before the device is read.
    const auto lock = ParseLockNo(lockNo, 9);
    if (!lock)
        return SimBadArgument;
    CardOrder roomSet = order(coId, counter, dai, 2);
    // Room, floor and building go into lockArea[1..3], and lockArea[0] stays zero.
    roomSet.lockArea = {0, lock->room, lock->floor, lock->building};
    return writeCard(mode, roomSet, now, out);
}

Q_DECL_EXPORT int TimeSetCard(unsigned char mode, int coId, unsigned char counter, unsigned char dai,
                              unsigned char constant, const char *now, char *out)
{
    CardOrder timeSet = order(coId, counter, dai, 3);
    timeSet.constant = constant;
    return writeCard(mode, timeSet, now, out);
}

Q_DECL_EXPORT int LimitCard(unsigned char mode, int coId, unsigned char counter, unsigned char dai,
                            const char *now, unsigned char id1, unsigned char id2, unsigned char id3,
                            unsigned char id4, char *out)
{
    CardOrder limit = order(coId, counter, dai, 4);
    limit.lockArea = {id1, id2, id3, id4};
    return writeCard(mode, limit, now, out);
}

Q_DECL_EXPORT int GroupSetCard(unsigned char mode, int coId, unsigned char counter, unsigned char dai,
                               const char *now, unsigned char groupNo, unsigned char groupOp, char *out)
{
    CardOrder groupSet = order(coId, counter, dai, 5);
    groupSet.lockArea[2] = groupNo;
    groupSet.lockArea[3] = groupOp;
    return writeCard(mode, groupSet, now, out);
}

Q_DECL_EXPORT int GuestCard(unsigned char mode, int coId, unsigned char counter, unsigned char dai,
                            unsigned char lLock, const char *now, const char *end, const char *lockNo, char *out)
{
    const auto lock = ParseLockNo(lockNo, 9);
    CardOrder guest = order(coId, counter, dai, 6);
    guest.end = PackTime(end);
    if (!lock || !guest.end)
        return SimBadArgument;
    // Any nonzero lLock sets accessBolt, which lets the card open a deadbolted lock.
    guest.accessBolt = lLock != 0;
    guest.lockArea = {0, lock->room, lock->floor, lock->building};
    return writeCard(mode, guest, now, out);
}

Q_DECL_EXPORT int CheckOutCard(unsigned char mode, int coId, unsigned char counter, unsigned char dai,
                               const char *now, char *out)
{
    return writeCard(mode, order(coId, counter, dai, 7), now, out);
}

Q_DECL_EXPORT int GroupCard(unsigned char mode, int coId, unsigned char counter, unsigned char dai,
                            unsigned char accessBolt, unsigned char constant, const char *now, const char *start,
                            const char *end, unsigned char groupNo, char *out)
{
    auto group = staffOrder(coId, counter, dai, 8, accessBolt, constant, start, end);
    if (!group)
        return SimBadArgument;
    group->lockArea[2] = groupNo;
    return writeCard(mode, *group, now, out);
}

Q_DECL_EXPORT int EmergencyCard(unsigned char mode, int coId, unsigned char counter, unsigned char dai,
                                unsigned char accessBolt, unsigned char constant, const char *now, const char *start,
                                const char *end, char *out)
{
    const auto emergency = staffOrder(coId, counter, dai, 10, accessBolt, constant, start, end);
    return emergency ? writeCard(mode, *emergency, now, out) : SimBadArgument;
}

Q_DECL_EXPORT int MasterCard(unsigned char mode, int coId, unsigned char counter, unsigned char dai,
                             unsigned char accessBolt, unsigned char constant, const char *now, const char *start,
                             const char *end, char *out)
{
    const auto master = staffOrder(coId, counter, dai, 11, accessBolt, constant, start, end);
    return master ? writeCard(mode, *master, now, out) : SimBadArgument;
}

Q_DECL_EXPORT int BuildingCard(unsigned char mode, int coId, unsigned char counter, unsigned char dai,
                               unsigned char accessBolt, unsigned char constant, const char *now, const char *start,
                               const char *end, const char *building, char *out)
{
    auto card = staffOrder(coId, counter, dai, 12, accessBolt, constant, start, end);
    const auto area = ParseLockNo(building, 3);
    if (!card || !area)
        return SimBadArgument;
    // Only the building part of the parsed area is written, into lockArea[3].
    card->lockArea[3] = area->building;
    return writeCard(mode, *card, now, out);
}

Q_DECL_EXPORT int FloorCard(unsigned char mode, int coId, unsigned char counter, unsigned char dai,
                            unsigned char accessBolt, unsigned char constant, const char *now, const char *start,
                            const char *end, const char *buildingFloor, char *out)
{
    auto card = staffOrder(coId, counter, dai, 13, accessBolt, constant, start, end);
    const auto area = ParseLockNo(buildingFloor, 6);
    if (!card || !area)
        return SimBadArgument;
    // Floor and building take lockArea[2] and lockArea[3], the same places a room setting or guest
    // card puts them.
    card->lockArea[2] = area->floor;
    card->lockArea[3] = area->building;
    return writeCard(mode, *card, now, out);
}

} // extern "C"
