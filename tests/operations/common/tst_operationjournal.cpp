/*
 * Runs the desk's operations on a card-desk world with a fixed clock, once for each engine given
 * as global data, and reads the operator journal after each. init builds the world, inserts
 * building 1 "Main" and rooms 203 and 204, and loads them into aryRoom; cleanup drops the world,
 * so each test starts from a new database. Dialog input and box answers are queued on ScriptedPort
 * before an operation runs, and its captions show what the operation displayed.
 */
#include "core/settings.h"
#include "core/state.h"
#include "operations/common/desktransaction.h"
#include "operations/frontdesk/carderase.h"
#include "operations/frontdesk/desktexts.h"
#include "operations/frontdesk/roomstatus.h"
#include "operations/frontdesk/roomstatustexts.h"
#include "operations/keycards/lockcardissue.h"
#include "operations/keycards/lockcardtexts.h"
#include "operations/keycards/staffcardissue.h"
#include "operations/keycards/staffcardtexts.h"
#include "operations/logon/logonsteps.h"
#include "operations/maintenance/hotelparameters.h"
#include "operations/maintenance/maintenancetexts.h"
#include "operations/maintenance/operatorcommands.h"
#include "operations/property/roomcommands.h"
#include "operations/property/roomstexts.h"
#include "operations/reports/reportexport.h"
#include "operations/reports/reportrows.h"
#include "operations/reports/reportstexts.h"
#include "store/journal.h"
#include "store/rooms.h"
#include "support/roomrows.h"
#include "support/testworld.h"

#include <QFileInfo>
#include <QSysInfo>
#include <QTest>

#include <functional>

// Every operation that changes something or touches a card leaves its row in
// the operator journal, naming the operator, the room and the card; one that
// fails leaves none, and one whose row cannot be written is undone.
class TestOperationJournal : public QObject {
    Q_OBJECT
private slots:
    // The engine as global data makes every test function run once per engine row.
    void initTestCase_data() { AddEngineColumn(); AddEngineRows(); }
    void init();
    void cleanup() { m_world.reset(); }
    void eachOperationLeavesItsRow();
    void theJournalReportFiltersAndExports();
    void anOperationWhoseRowFailsIsUndone();

private:
    // Empty when init skipped the engine; reset after each test.
    std::optional<TestWorld> m_world;
};

namespace {

// The clock's fixed time; journal times and report filters are checked against it.
const QDateTime kNow(QDate(2026, 3, 14), QTime(3, 12));
// Building 1 "Main", matching the row init inserts.
const TBuildingInfo kMain{1, "Main"};

TRoomInfo room203()
{
    return SampleRoom(1, 2, 3, "203");
}

// A failed read is only warned about, so it shows up as a wrong row count rather than stopping the
// test.
QList<JournalRow> journal(const JournalFilter &filter = {})
{
    QList<JournalRow> rows;
    QString error;
    if (!ReadJournal(Db(), filter, &rows, &error))
        qWarning("%s", qPrintable(error));
    return rows;
}

// A staff card of kind 11, captioned with that kind's name, expiring 365 days after kNow.
StaffCardFields masterCard()
{
    StaffCardFields f;
    f.kind = 11;
    f.typeName = StaffKindCaption(ReadKeysForStaffTexts(), 11);
    f.holder = QStringLiteral("Night manager");
    f.expiry = kNow.date().addDays(365);
    return f;
}

// A lock configuration card of kClockCard, captioned with that kind's name.
LockCardFields clockCard()
{
    LockCardFields f;
    f.kind = kClockCard;
    f.typeName = LockKindCaption(ReadLockConfigurationTexts(), kClockCard);
    f.holder = QStringLiteral("Engineer");
    return f;
}

} // namespace

void TestOperationJournal::init()
{
    // When SkipWithoutServer skips, m_world stays empty and the test function is not run.
    QFETCH_GLOBAL(Engine, engine);
    if (SkipWithoutServer(engine))
        return;
    m_world.emplace(WorldOptions{.encoder = true, .clock = true});
    QVERIFY(m_world->startCardDesk(engine, kNow));
    // The building and room rows go straight to the database, then LoadAryRoom reads them into
    // aryRoom, which the status steps walk.
    QVERIFY(SqlExec("INSERT INTO BuildingInfo VALUES (1, 'Main')"));
    QVERIFY(AddRoomRow(room203()));
    QVERIFY(AddRoomRow(SampleRoom(1, 2, 4, "204")));
    QVERIFY(LoadAryRoom());
}

// The operations as the screens and the admin tool call them, in turn, with
// the row each leaves: Action, Operator, Room and CardID ("card" for the card
// the step wrote). An empty row: the step fails and leaves none.
void TestOperationJournal::eachOperationLeavesItsRow()
{
    // Each step is what it tests, the call with its scripted input, and the expected Action,
    // Operator, Room and CardID; rows counts the journal rows expected so far.
    ScriptedPort &port = m_world->port;
    const RoomsDefinationTexts rooms = ReadRoomsDefinationTexts();
    const TMaintenanceTexts maintenance = ReadMaintenanceTexts();
    QFETCH_GLOBAL(Engine, engine);
    const bool fileBuild = engine == Engine::SQLite;
    const struct {
        const char *what;
        std::function<void()> run;
        QStringList row;
    } steps[] = {
        {"building added",
         [&] { port.input("2"); port.input("Garden"); AddBuilding(rooms, "Insert"); },
         {"BuildingAdded", "007", "", ""}},
        {"building number in use",
         [&] { port.input("2"); port.input("Again"); AddBuilding(rooms, "Insert"); }, {}},
        {"building renamed",
         [&] { port.input("Garden Wing"); RenameBuilding(rooms, "Rename", {2, "Garden"}); },
         {"BuildingRenamed", "007", "", ""}},
        {"room changed",
         [&] {
             port.input("Suite");
             const TRoomInfo r = room203();
             ModifyRoom(rooms, "Modify", ColType, "Type", kMain, r, RoomKeyOf(r));
         },
         {"RoomChanged", "007", "1-203", ""}},
        {"public door",
         [&] {
             TRoomInfo r = room203();
             TogglePublicDoor(rooms, kPublicDoorOpens, kMain, r, RoomKeyOf(r));
         },
         {"RoomChanged", "007", "1-203", ""}},
        {"room status set",
         [&] {
             QList<StatusRow> grid;
             // Only 203 is marked, so the status change writes one room and one row.
             for (const TRoomInfo &r : std::as_const(aryRoom))
                 grid << StatusRow{r.RoomNo == "203" ? kRowMarked : QString(), r};
             ApplyRoomStatus(RoomStatus::OO, "leak", &grid, ReadRoomStatusTexts());
         },
         {"RoomStatusSet", "007", "1-203", ""}},
        {"room removed",
         [&] {
             port.answer(BoxAnswer::Ok);
             const TRoomInfo r = SampleRoom(1, 2, 4, "204");
             RemoveRoom(rooms, kMain, r, RoomKeyOf(r));
         },
         {"RoomRemoved", "007", "1-204", ""}},
        {"operator added",
         [&] {
             for (const char *answer : {"ann", "Ann", "", "A"})
                 port.input(answer);
             AddOperator("Add", maintenance);
         },
         {"OperatorAdded", "007", "", ""}},
        {"operator code in use",
         [&] {
             // With "ann" already present, the step expects "ANN" to be refused as a code in use,
             // leaving no row.
             for (const char *answer : {"ANN", "Another", "", "A"})
                 port.input(answer);
             AddOperator("Add", maintenance);
         },
         {}},
        {"rights changed",
         [&] {
             for (const char *answer : {"ann", "Ann", "", "M"})
                 port.input(answer);
             ModifyOperator({"ann", "Ann", QString(), "A", QString()}, "Modify", maintenance);
         },
         {"OperatorChanged", "007", "", ""}},
        {"password reset",
         [&] { QString error; ResetOperatorPassword("ann", &error); },
         {"PasswordReset", "007", "", ""}},
        {"operator removed",
         [&] { port.answer(BoxAnswer::Ok); RemoveOperator({"ann", "Ann", QString(), "M", QString()}, maintenance); },
         {"OperatorRemoved", "007", "", ""}},
        {"setting written",
         [&] {
             THotelParameters p = CurrentHotelParameters();
             p.HotelName = "Hotel Adler";
             SaveHotelParameters(p, false);
         },
         {"SettingChanged", "007", "", ""}},
        {"daily backup failed",
         [&] {
             // A backup folder that cannot be made: the card is refused, the
             // failure journaled on its own.
             const QString folder = settings.DBBakPath;
             // A folder under the MDB file cannot be created because a file is in its place; the
             // old path is restored afterwards so later steps back up normally.
             settings.DBBakPath = m_world->folder.file("Zumerak.MDB") + "/bak";
             m_world->issueOnBlankCard([] { return IssueStaffCard(masterCard()) == IssueOutcome::Issued; });
             settings.DBBakPath = folder;
         },
         // The server's database is no file the desk copies: the card goes.
         fileBuild ? QStringList{"BackupFailed", "007", "", ""} : QStringList{"CardIssued", "007", "", "card"}},
        {"staff card",
         [&] { m_world->issueOnBlankCard([] { return IssueStaffCard(masterCard()) == IssueOutcome::Issued; }); },
         {"CardIssued", "007", "", "card"}},
        {"card erased",
         [&] { port.answer(BoxAnswer::Ok); EraseCardAtDesk(ReadDeskTexts()); },
         {"CardErased", "007", "", "card"}},
        {"lock configuration card",
         [&] {
             m_world->issueOnBlankCard([] { return IssueLockCard(clockCard(), QString()) == IssueOutcome::Issued; });
         },
         {"CardIssued", "007", "", "card"}},
        {"building removed",
         [&] { port.answer(BoxAnswer::Ok); port.answer(BoxAnswer::Ok); RemoveBuilding(rooms, {2, "Garden Wing"}); },
         {"BuildingRemoved", "007", "", ""}},
        {"logoff", [] { LogOff(); }, {"Logoff", "007", "", ""}},
    };
    int rows = 0;
    for (const auto &step : steps) {
        // Cleared before each step, so captions and queued answers belong to that step alone.
        port.clear();
        step.run();
        const QList<JournalRow> written = journal();
        if (step.row.isEmpty()) {
            QVERIFY2(written.size() == rows, step.what);
            continue;
        }
        // The step's captions go into the failure message to show which box stopped it.
        QVERIFY2(written.size() == ++rows, qPrintable(QString(step.what) + ": " + port.captions().join(' ')));
        const JournalRow &last = written.last();
        const JournalEntry &e = last.entry;
        QStringList expected = step.row;
        // "card" stands for curCard.CardID, the card the step last wrote or erased.
        expected[3].replace("card", curCard.CardID);
        QCOMPARE((QStringList{e.Action, e.Operator, e.Room, e.CardID}), expected);
        QCOMPARE(e.Workstation, QSysInfo::machineHostName());
        QCOMPARE(e.Program, QString("console"));
        // The clock goes on with the fixed waits after the card calls.
        QVERIFY(last.OpTime >= kNow && last.OpTime < kNow.addSecs(60));
    }
    // After all the steps VerifyJournal must find the whole journal intact.
    JournalCheck check;
    QString error;
    QVERIFY2(VerifyJournal(Db(), &check, &error), qPrintable(error));
    QVERIFY2(check.intact, qPrintable(check.finding));
}

// The reports screen's fourth report: the journal's rows of the time range,
// operator and room, and its export, itself journaled.
void TestOperationJournal::theJournalReportFiltersAndExports()
{
    // A Logon row for "ann", then "bob" sets the first room OO: two rows, both at kNow.
    QVERIFY(DeskTransaction::journalAlone("ann", "Logon"));
    curOperator.GongHao = "bob";
    QList<StatusRow> grid{{kRowMarked, aryRoom.first()}};
    ApplyRoomStatus(RoomStatus::OO, QString(), &grid, ReadRoomStatusTexts());
    const ReportsTexts texts = ReadReportsTexts();
    // The caption "Operator Journal" selects the journal report.
    QCOMPARE(ReportKindOf(texts, "Operator Journal"), ReportKind::Journal);
    ReportFilters filters = DefaultReportFilters(texts, kNow);
    ReportTable table;
    QVERIFY(BuildReport(ReportKind::Journal, texts, filters, &table));
    QCOMPARE(table.rows.size(), 2);
    QCOMPARE(table.headers.mid(1, 3), (QStringList{"ID", "Time", "Operator Code"}));
    // The second row is bob's status change, ID 2, at kNow, from this machine.
    QCOMPARE(table.rows[1].mid(1, 4), (QStringList{"2", "2026-03-14 03:12:00", "bob", QSysInfo::machineHostName()}));
    filters.gongHao = "ann";
    QVERIFY(BuildReport(ReportKind::Journal, texts, filters, &table));
    QCOMPARE(table.rows.size(), 1);
    filters.gongHao = texts.All;
    filters.room = "203";
    QVERIFY(BuildReport(ReportKind::Journal, texts, filters, &table));
    QCOMPARE(table.rows.size(), 1);
    filters.room.clear();
    // Both rows are stamped kNow, so an end one second earlier leaves none.
    filters.checkInTo = kNow.addSecs(-1);
    QVERIFY(BuildReport(ReportKind::Journal, texts, filters, &table));
    QCOMPARE(table.rows.size(), 0);

    // A database made before this report has no workbook for it yet.
    filters = DefaultReportFilters(texts, kNow);
    QVERIFY(BuildReport(ReportKind::Journal, texts, filters, &table));
    QVERIFY(!QFileInfo::exists(ReportWorkbookPath(ReportKind::Journal)));
    // Exporting makes the workbook under Reports and journals the export with its row count.
    QVERIFY(ExportReport(texts, table, texts.JournalReport, QString()));
    QVERIFY(ReportWorkbookPath(ReportKind::Journal).endsWith("Reports/ReportJournal.xlsx"));
    const JournalRow exported = journal().last();
    QCOMPARE(exported.entry.Action, QString("ReportExported"));
    QVERIFY2(exported.entry.Detail.startsWith("Report: Operator Journal; Rows: 2; File: "),
             qPrintable(exported.entry.Detail));
}

// The row goes in the operation's transaction: when it cannot be written the
// box says so and the operation's own change is rolled back with it.
void TestOperationJournal::anOperationWhoseRowFailsIsUndone()
{
    // With the table gone every journal write fails.
    QVERIFY(SqlExec("DROP TABLE OperatorJournal"));
    ScriptedPort &port = m_world->port;
    port.input("2");
    port.input("Garden");
    AddBuilding(ReadRoomsDefinationTexts(), "Insert");
    // E0095 is the only box shown, and the building count stays at the one init inserted.
    QCOMPARE(port.captions(), QStringList{"E0095"});
    QCOMPARE(SqlScalar("SELECT COUNT(*) FROM BuildingInfo").toInt(), 1);

    port.clear();
    QList<StatusRow> grid{{kRowMarked, aryRoom.first()}};
    // No room is written, and room 3 keeps its status VC.
    QCOMPARE(ApplyRoomStatus(RoomStatus::OO, QString(), &grid, ReadRoomStatusTexts()).written, 0);
    QCOMPARE(SqlScalar("SELECT Status FROM RoomInfo WHERE RomID=3").toString(), RoomStatusText(RoomStatus::VC));

    // The staff card written is erased again: no card leaves without its row.
    port.clear();
    // The empty serial, the blank back on the encoder and no CardInfo row show that the written
    // card was erased because its row failed.
    const QString serial =
        m_world->issueOnBlankCard([] { return IssueStaffCard(masterCard()) == IssueOutcome::Issued; });
    QVERIFY(serial.isEmpty());
    QVERIFY(port.captions().contains("E0095"));
    QCOMPARE(SqlScalar("SELECT COUNT(*) FROM CardInfo").toInt(), 0);
    QVERIFY(m_world->encoder->blankOnEncoder());
}

QTEST_GUILESS_MAIN(TestOperationJournal)
#include "tst_operationjournal.moc"
