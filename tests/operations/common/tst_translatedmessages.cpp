#include "cards/dailybackup.h"
#include "cards/encoder.h"
#include "core/settings.h"
#include "core/sharedtexts.h"
#include "core/state.h"
#include "operations/frontdesk/carderase.h"
#include "operations/frontdesk/checkout.h"
#include "operations/frontdesk/desktexts.h"
#include "operations/frontdesk/stayrules.h"
#include "operations/frontdesk/walkin.h"
#include "operations/logon/logonsteps.h"
#include "operations/maintenance/hotelparameters.h"
#include "operations/property/lockidexport.h"
#include "operations/property/roomstexts.h"
#include "store/guests.h"
#include "store/rooms.h"
#include "support/roomrows.h"
#include "support/testworld.h"
#include "support/walkinrequest.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <functional>
#include <optional>

// The desk's questions and messages under an Interface.txt that gives every
// key a text of its own, as a hotel's language file does: what the operator
// reads must be that file's texts and the desk's data, never an English text
// fixed in the program nor its internals.
class TestTranslatedMessages : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup() { m_world.reset(); }
    void showsOnlyTheFilesTexts_data();
    void showsOnlyTheFilesTexts();

private:
    std::optional<TestWorld> m_world;
};

namespace {

const QDateTime kNow(QDate(2026, 12, 10), QTime(10, 0));
const QDateTime kTomorrowNoon(QDate(2026, 12, 11), QTime(12, 0));

// Every value of the English template replaced by its key in braces, followed
// by the value's placeholders, so that each text still takes its arguments.
QByteArray everyKeyReplaced()
{
    QFile english(QStringLiteral(ZUMERAK_TEXTS_DIR "/Interface.en.txt"));
    if (!english.open(QIODevice::ReadOnly))
        return {};
    static const QRegularExpression placeholder(QStringLiteral("%\\d"));
    QByteArray replaced;
    QString section;
    for (const QString &line : QString::fromUtf8(english.readAll()).split(u'\n')) {
        const qsizetype equals = line.indexOf(u'=');
        if (line.startsWith(u'['))
            section = line;
        if (equals < 0 || section == QLatin1String("[FONT]")) {
            replaced += line.toUtf8() + '\n';
            continue;
        }
        QString value = u'{' + line.left(equals) + u'}';
        for (const QRegularExpressionMatch &match : placeholder.globalMatch(line.mid(equals + 1)))
            value += u' ' + match.captured();
        replaced += (line.left(equals + 1) + value).toUtf8() + '\n';
    }
    return replaced;
}

// Room 2-305, vacant and loaded; the walk-in panel is opened on it by walkIn.
bool addRoom305()
{
    TRoomInfo room = SampleRoom(2, 3, 5, QStringLiteral("305"));
    room.Status = RoomStatusText(RoomStatus::VC);
    return AddRoomRow(room) && LoadAryRoom();
}

// The walk-in of name into 2-305 as the panel asks for it.
IssueRequest walkIn(const QString &name)
{
    return WalkInRequest(0, name, kTomorrowNoon, true);
}

// Anna checked in to 2-305 with a card that is still on the encoder.
bool annaCheckedIn(const DeskTexts &texts)
{
    return addRoom305() && IssueGuestCard(walkIn(QStringLiteral("Anna")), texts);
}

struct Message {
    const char *name;
    const char *caption;
    // Makes the desk show the message; the world's port answers with its
    // preselected answers unless the step queues others.
    std::function<void(TestWorld &, const DeskTexts &)> show;
};

const Message kMessages[] = {
    {"check-out without card, the question", "QUERY?",
     [](TestWorld &world, const DeskTexts &texts) {
         annaCheckedIn(texts);
         world.port.clear();
         world.port.answer(BoxAnswer::No);
         CheckOutWithoutCard(QStringLiteral("2-305"), QStringLiteral("Anna"), texts);
     }},
    {"a card that could not be erased", "E0046",
     [](TestWorld &world, const DeskTexts &texts) {
         addRoom305();
         SqlExec(QStringLiteral("DROP TABLE GuestInfo"));
         world.encoder->sim(QStringLiteral("fail erase 5"));
         IssueGuestCard(walkIn(QStringLiteral("Anna")), texts);
     }},
    {"the day's backup failed", "N9090",
     [](TestWorld &world, const DeskTexts &) {
         settings.DBBakPath = world.folder.file(QStringLiteral("bak"));
         QDir().mkpath(world.folder.file(QStringLiteral("bak/Zumerak261210.MDB/in the way")));
         MakeDailyBackup();
     }},
    {"settings that cannot be written", "E0018",
     [](TestWorld &world, const DeskTexts &) {
         settings.IniFile = world.folder.file(QStringLiteral("gone/System.ini"));
         THotelParameters parameters = CurrentHotelParameters();
         parameters.HotelName = QStringLiteral("Seaside");
         SaveHotelParameters(parameters, false);
     }},
    {"a walk-in with no room typed", "N9036",
     [](TestWorld &, const DeskTexts &texts) {
         addRoom305();
         IssueRequest r = walkIn(QStringLiteral("Anna"));
         r.roomNoText = QStringLiteral(" ");
         IssueGuestCard(r, texts);
     }},
    {"a room number no room has", "E0021",
     [](TestWorld &, const DeskTexts &) {
         addRoom305();
         GetPointerOfAryRoom(ByBldRoomNo, QStringLiteral("2-999"));
     }},
    {"no card on the encoder", "N9040",
     [](TestWorld &world, const DeskTexts &) {
         world.encoder->sim(QStringLiteral("take"));
         ReadCardOnEncoder();
     }},
    {"an empty first password", "N9022",
     [](TestWorld &world, const DeskTexts &) {
         LogonChoice(); // adds Super, without a password
         world.port.input(QString());
         world.port.input(QString());
         CheckLogon(QStringLiteral("Super"), QString(), ReadLogonTexts());
     }},
    {"the erase question", "N9068",
     [](TestWorld &world, const DeskTexts &texts) {
         annaCheckedIn(texts);
         world.port.clear();
         world.port.answer(BoxAnswer::Cancel);
         EraseCardAtDesk(texts);
     }},
    {"a further card of an occupied room", "N9070",
     [](TestWorld &world, const DeskTexts &texts) {
         annaCheckedIn(texts);
         world.port.clear();
         world.encoder->sim(QStringLiteral("blank"));
         world.port.answer(BoxAnswer::Cancel);
         IssueGuestCard(walkIn(QStringLiteral("Ben")), texts);
     }},
    {"a LOCKID file that cannot be written", "E0072",
     [](TestWorld &world, const DeskTexts &) {
         addRoom305();
         QDir().mkpath(world.folder.file(QStringLiteral("LOCKID.INI")));
         ExportLockIds(ReadRoomsDefinationTexts());
     }},
};

// What a box may hold besides the file's texts: the desk's own data (rooms,
// names, lock numbers, paths of the working folder) and what the system says
// of a file.
QString withoutTextsAndData(QString text, const QString &folder)
{
    static const QRegularExpression fileTexts(QStringLiteral("\\{\\w+\\}"));
    text.remove(fileTexts);
    text.remove(folder);
    for (const char *data : {"Anna", "Ben", "East", "System.ini", "LOCKID.INI", "bak/Zumerak261210.MDB",
                             "gone", "Seaside", "Is a directory"})
        text.remove(QLatin1String(data));
    static const QRegularExpression hex(QStringLiteral("\\b[0-9A-F]{8}\\b"));
    return text.remove(hex);
}

} // namespace

void TestTranslatedMessages::init()
{
    const QByteArray replaced = everyKeyReplaced();
    QVERIFY2(!replaced.isEmpty(), "the English template cannot be read");
    m_world.emplace(WorldOptions{.interfaceTxt = replaced, .encoder = true, .clock = true});
    QVERIFY(m_world->startCardDesk(Engine::SQLite, kNow));
    QVERIFY(SqlExec(QStringLiteral("INSERT INTO BuildingInfo VALUES (2, 'East')")));
    m_world->port.clear();
}

void TestTranslatedMessages::showsOnlyTheFilesTexts_data()
{
    QTest::addColumn<int>("message");
    for (int i = 0; i < int(std::size(kMessages)); ++i)
        QTest::newRow(kMessages[i].name) << i;
}

void TestTranslatedMessages::showsOnlyTheFilesTexts()
{
    QFETCH(int, message);
    const Message &m = kMessages[message];
    m.show(*m_world, ReadDeskTexts());
    const QList<ScriptedPort::Box> &boxes = m_world->port.boxes();
    const auto shown = std::find_if(boxes.begin(), boxes.end(),
                                    [&m](const ScriptedPort::Box &box) { return box.caption == m.caption; });
    QVERIFY2(shown != boxes.end(), qPrintable(m_world->port.captions().join(u' ')));
    QVERIFY2(shown->text.contains(u'{'), qPrintable(shown->text));
    const QString rest = withoutTextsAndData(shown->text, QDir::toNativeSeparators(m_world->folder.path()));
    static const QRegularExpression word(QStringLiteral("[A-Za-z]{2,}"));
    QVERIFY2(!rest.contains(word), qPrintable(QStringLiteral("left after the file's texts: ") + rest));
}

QTEST_GUILESS_MAIN(TestTranslatedMessages)
#include "tst_translatedmessages.moc"
