/*
 * Drives the system maintenance screen through Qt Test, each case in a fresh TestWorld whose
 * scripted operator port records the boxes, prompts and offered values it shows, and replays
 * answers queued before a button is clicked. openScreen rebuilds the world from the case's
 * System.ini text, delivers a database for the chosen engine and shows the screen. cleanup deletes
 * the screen and then the world. Settings cases read System.ini back through systemValue after
 * Save. Operator cases read the OperatorInfo row through operatorRow and the grid's code column
 * through gridCodes. The service unlock's challenge and response functions are also checked on
 * their own, without a screen.
 */
#include "core/ini.h"
#include "core/settings.h"
#include "core/sharedtexts.h"
#include "core/state.h"
#include "operations/maintenance/serviceunlock.h"
#include "screens/maintenance/systemmaintenance.h"
#include "store/schema.h"
#include "support/operatorrows.h"
#include "support/testworld.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimeEdit>

// Slots ending in _data fill the table for the slot of the same name, and init and cleanup run
// around each row.
class TestSystemMaintenance : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void optionsShowTheSettings_data();
    void optionsShowTheSettings();
    void saveWritesLockOptionsOnlyWhenShown_data();
    void saveWritesLockOptionsOnlyWhenShown();
    void enterInAFieldPressesNoButton_data();
    void enterInAFieldPressesNoButton();
    void backupFolderIsCutOnlyWhenTyped_data();
    void backupFolderIsCutOnlyWhenTyped();
    void challengeIsDrawnFrom1001To9999();
    void reversedChallenge_data();
    void reversedChallenge();
    void serviceUnlockSwitchesDirectEraseOn_data();
    void serviceUnlockSwitchesDirectEraseOn();
    void directEraseResponses_data();
    void directEraseResponses();

    void addOperatorCutsAndChecksItsAnswers_data();
    void addOperatorCutsAndChecksItsAnswers();
    void removeAsksFirst_data() { AddEngineColumn(); AddEngineRows(); }
    void removeAsksFirst();
    void modifyOperator_data();
    void modifyOperator();
    void roleViewIsForSuperAdministrators_data() { AddEngineColumn(); AddEngineRows(); }
    void roleViewIsForSuperAdministrators();

private:
    void openScreen(Engine engine = Engine::SQLite, const QByteArray &systemIni = {});
    void showOperatorsPage();
    QStringList gridCodes() const;

    // Emplaced in init and replaced in openScreen, so each case's screen sees only that world. It
    // is reset in cleanup after the screen is deleted.
    std::optional<TestWorld> m_world;
    // Owned here: created by openScreen and deleted in cleanup, which leaves it null for the next
    // case.
    TfrmSystemMaintenance *m_screen = nullptr;
};

namespace {

// Marks an answer-list entry that cancels the input box instead of typing. No real answer uses
// this text.
const QString kCancel = QStringLiteral("<cancel>");

QString systemValue(const QString &key)
{
    // Reads the file named by settings.IniFile at check time, so it sees what Save wrote. The
    // "<missing>" fallback tells an absent key from an empty one.
    return IniFile(settings.IniFile).readString("SYSTEM", key, "<missing>");
}

QString operatorRow(const QString &code)
{
    // Joins code, name, memo and role with '|' so one string compares the whole row, as in
    // "bob|bob Name||G". The test data write an empty string for a code with no row.
    return SqlScalar(QStringLiteral("SELECT GongHao || '|' || Name || '|' || BeiZhu || '|' || QuanXian"
                                    " FROM OperatorInfo WHERE GongHao = '%1'")
                         .arg(code))
        .toString();
}

} // namespace

void TestSystemMaintenance::init()
{
    // A world for cases that never call openScreen, which replaces it.
    m_world.emplace();
    // Set before every case and again in openScreen, so each screen opens with the same strQX
    // value.
    strQX = QString(80, '1');
}

void TestSystemMaintenance::cleanup()
{
    // The screen goes before the world it was opened in. Deleting a null pointer is harmless for
    // cases without a screen.
    delete m_screen;
    m_screen = nullptr;
    m_world.reset();
}

// The screen shows the settings it finds: a world of its own with the test's System.ini.
void TestSystemMaintenance::openScreen(Engine engine, const QByteArray &systemIni)
{
    m_world.emplace(WorldOptions{.systemIni = systemIni});
    strQX = QString(80, '1');
    QVERIFY(m_world->deliverDatabase(engine));
    m_screen = new TfrmSystemMaintenance;
    m_screen->show();
}

void TestSystemMaintenance::showOperatorsPage()
{
    // The operator grid and its buttons live on TabSheet3, while the screen opens on TabSheet1.
    m_screen->PageControl1->setCurrentWidget(m_screen->TabSheet3);
}

QStringList TestSystemMaintenance::gridCodes() const
{
    QStringList codes;
    for (int row = 0; row < m_screen->GridOperators->rowCount(); ++row) {
        // Column 1 holds the operator code. A row with no item there gives an empty string, which
        // removeAsksFirst expects once every operator is gone.
        const QTableWidgetItem *item = m_screen->GridOperators->item(row, 1);
        codes.append(item ? item->text() : QString());
    }
    return codes;
}

void TestSystemMaintenance::optionsShowTheSettings_data()
{
    QTest::addColumn<QByteArray>("system");
    QTest::addColumn<QString>("checkOut");
    QTest::addColumn<QString>("chosen"); // VC, VD or none
    QTest::addColumn<QString>("lockOptions"); // alarm remind noDisturb knob music cover
    // No System.ini keys: check-out at 12:00, VC chosen, and only the last three lock boxes
    // ticked.
    QTest::newRow("defaults") << QByteArray() << "12:00" << "VC" << "000111";
    // FlagCheckOut=1 chooses VD, and a CheckOutTime with seconds still shows as 11:30. With
    // BaoJing 192 and TiShi 224, the test expects the first three boxes ticked.
    QTest::newRow("cleaning after check-out, seconds in the time")
        << QByteArray("FlagCheckOut=1\nCheckOutTime=11:30:00\nBaoJing=192\nTiShi=224\n") << "11:30" << "VD"
        << "111000";
    // FlagCheckOut=2 leaves both radios off, and a time that cannot be read falls back to 12:00
    // while the lock boxes keep their defaults.
    QTest::newRow("any other flag: neither radio, unreadable time")
        << QByteArray("FlagCheckOut=2\nCheckOutTime=noon\n") << "12:00" << "none" << "000111";
}

void TestSystemMaintenance::optionsShowTheSettings()
{
    QFETCH(QByteArray, system);
    QFETCH(QString, checkOut);
    QFETCH(QString, chosen);
    QFETCH(QString, lockOptions);
    openScreen(Engine::SQLite, "[SYSTEM]\n" + system);
    // Every row opens on the first tab, with the extra lock options hidden and no box shown.
    QCOMPARE(m_screen->PageControl1->currentWidget(), m_screen->TabSheet1);
    QCOMPARE(m_screen->DateTimePicker1->time().toString("HH:mm"), checkOut);
    QCOMPARE(m_screen->rbCheckOutToVC->isChecked(), chosen == "VC");
    QCOMPARE(m_screen->rbCheckOutToVD->isChecked(), chosen == "VD");
    QString boxes;
    // Builds a six-character string in the order of the lockOptions column, so one compare checks
    // all the boxes.
    for (const QCheckBox *box : {m_screen->chkAlarm, m_screen->chkRemind, m_screen->chkNoDisturb,
                                 m_screen->chkKnob, m_screen->chkMusic, m_screen->chkCover})
        boxes += box->isChecked() ? '1' : '0';
    QCOMPARE(boxes, lockOptions);
    QVERIFY(m_screen->GroupBox1->isHidden());
    QVERIFY(m_world->port.boxes().isEmpty());
}

void TestSystemMaintenance::saveWritesLockOptionsOnlyWhenShown_data()
{
    QTest::addColumn<bool>("extraOptions");
    QTest::addColumn<QString>("baoJing");
    QTest::addColumn<QString>("tiShi");
    // Return To Default has already put 128 and 156 in memory in both rows.
    QTest::newRow("extra options hidden: the file keeps its bytes") << false << "192" << "236";
    // Shown: Alarm is ticked and Music unticked after Return To Default. The test expects BaoJing
    // to stay 192 while TiShi becomes 148.
    QTest::newRow("extra options shown: the ticked boxes") << true << "192" << "148";
}

void TestSystemMaintenance::saveWritesLockOptionsOnlyWhenShown()
{
    QFETCH(bool, extraOptions);
    QFETCH(QString, baoJing);
    QFETCH(QString, tiShi);
    openScreen(Engine::SQLite, "[SYSTEM]\nBaoJing=192\nTiShi=236\nSkin=Night.qss\n");
    // F5 shows GroupBox1, which starts hidden.
    QTest::keyClick(m_screen->edtBakPath, Qt::Key_F5);
    QVERIFY(!m_screen->GroupBox1->isHidden());
    // Return To Default clears Alarm and sets the in-memory bytes to 128 and 156 before any edit.
    m_screen->cmdReturnToDefault->click();
    QCOMPARE(settings.BaoJing, quint8(128));
    QCOMPARE(settings.TiShi, quint8(156));
    QVERIFY(!m_screen->chkAlarm->isChecked());
    if (extraOptions) {
        m_screen->chkAlarm->setChecked(true);
        m_screen->chkMusic->setChecked(false);
    } else {
        // Hiding the group again makes Save leave the stored lock bytes alone.
        m_screen->GroupBox1->hide();
    }
    // Two spaces plus seventy Hs: the box keeps sixty characters (2 spaces and 58 Hs), and Save
    // trims the spaces, leaving 58.
    m_screen->edtHotelName->setText("  " + QString(70, 'H'));
    m_screen->edtBakPath->setText(" /srv/backup ");
    m_screen->DateTimePicker2->setTime(QTime(15, 30));
    m_screen->rbCheckOutToVD->setChecked(true);
    m_screen->chkGuestLLock->setChecked(false);
    m_screen->cmdSave->click();

    // Save shows one N9030 box and accepts the dialog.
    QCOMPARE(m_world->port.captions(), QStringList{"N9030"});
    QCOMPARE(m_world->port.boxes().first().text, QString("Saved Successfully"));
    QCOMPARE(m_screen->result(), int(QDialog::Accepted));
    QCOMPARE(systemValue("BaoJing"), baoJing);
    QCOMPARE(systemValue("TiShi"), tiShi);
    // A name typed or pasted is cut to 60 characters by the box itself.
    QCOMPARE(systemValue("HotelName"), QString(58, 'H'));
    QCOMPARE(settings.HotelName, QString(58, 'H'));
    // Save trims the spaces around the backup folder.
    QCOMPARE(systemValue("DBBakPath"), QString("/srv/backup"));
    // The check-out picker was not touched, so 12:00 is stored, while the VIP time set above is
    // stored as 15:30.
    QCOMPARE(systemValue("CheckOutTime"), QString("12:00"));
    QCOMPARE(systemValue("VIPCheckOutTime"), QString("15:30"));
    // VD is saved as 1, the same value that chooses VD when the screen reads the file.
    QCOMPARE(systemValue("FlagCheckOut"), QString("1"));
    QCOMPARE(systemValue("GuestLLock"), QString("0"));
    // Skin is not on the screen, and it survives the save untouched.
    QCOMPARE(systemValue("Skin"), QString("Night.qss"));
}

void TestSystemMaintenance::enterInAFieldPressesNoButton_data()
{
    QTest::addColumn<QString>("field");
    QTest::newRow("hotel name") << "edtHotelName";
    QTest::newRow("backup folder") << "edtBakPath";
    QTest::newRow("check-out time") << "DateTimePicker1";
    QTest::newRow("VIP check-out time") << "DateTimePicker2";
}

void TestSystemMaintenance::enterInAFieldPressesNoButton()
{
    QFETCH(QString, field);
    openScreen(Engine::SQLite, "[SYSTEM]\nBaoJing=192\nTiShi=224\n");
    // F5 sent to the screen itself also shows the group, so Return To Default and its checkboxes
    // are live while Enter is pressed.
    QTest::keyClick(m_screen, Qt::Key_F5);
    QVERIFY(!m_screen->GroupBox1->isHidden());
    const QHash<QString, QWidget *> fields = {{"edtHotelName", m_screen->edtHotelName},
                                              {"edtBakPath", m_screen->edtBakPath},
                                              {"DateTimePicker1", m_screen->DateTimePicker1},
                                              {"DateTimePicker2", m_screen->DateTimePicker2}};
    // Looks the widget up by the row's name. The widgets exist only once the screen is open, so
    // the hash is built here.
    QWidget *target = fields.value(field);
    target->setFocus();
    // Sends both the main Return key and the keypad Enter key, which Qt reports as different keys.
    QTest::keyClick(target, Qt::Key_Return);
    QTest::keyClick(target, Qt::Key_Enter);

    // Neither Return To Default nor Save nor Exit was pressed.
    QCOMPARE(settings.BaoJing, quint8(192));
    // Return To Default would have put 128 and 156 here, Save would have shown a box, and Exit
    // would have hidden the screen.
    QCOMPARE(settings.TiShi, quint8(224));
    QVERIFY(m_screen->chkAlarm->isChecked());
    QVERIFY(m_screen->chkRemind->isChecked());
    QVERIFY(m_world->port.boxes().isEmpty());
    QVERIFY(m_screen->isVisible());
}

void TestSystemMaintenance::backupFolderIsCutOnlyWhenTyped_data()
{
    // Sixty-four characters, four past the sixty a typed folder may hold.
    const QString stored = "/home/frontdesk/hotels/zumerak-grand/working-folder/Kestul_DBBak";
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("typed"); // typed at the end of what the box shows
    QTest::addColumn<QString>("saved");
    QTest::newRow("stored past 60, only a time changed: kept whole") << stored << "" << stored;
    // The box still shows all 64 characters, and the /x typed at its end is not added.
    QTest::newRow("typing cannot lengthen a longer stored folder") << stored << "/x" << stored;
    // Seventy characters typed into an empty box: only sixty reach the file.
    QTest::newRow("typed past 60: cut to 60") << "" << QString(70, 'p') << QString(60, 'p');
}

void TestSystemMaintenance::backupFolderIsCutOnlyWhenTyped()
{
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    QFETCH(QString, saved);
    openScreen(Engine::SQLite, "[SYSTEM]\nDBBakPath=" + stored.toUtf8() + "\n");
    QCOMPARE(m_screen->edtBakPath->text(), stored);
    m_screen->edtBakPath->setFocus();
    // Moves the cursor to the end without selecting, so typing appends instead of replacing.
    m_screen->edtBakPath->end(false);
    QTest::keyClicks(m_screen->edtBakPath, typed);
    // Changes the check-out time so every row has an edit besides the folder, and checks it is
    // saved as 11:00.
    m_screen->DateTimePicker1->setTime(QTime(11, 0));
    m_screen->cmdSave->click();
    QCOMPARE(m_world->port.captions(), QStringList{"N9030"});
    QCOMPARE(systemValue("DBBakPath"), saved);
    QCOMPARE(systemValue("CheckOutTime"), QString("11:00"));
}

void TestSystemMaintenance::challengeIsDrawnFrom1001To9999()
{
    // Draws outside 1001 to 9999 are thrown away: 20000, 1000 and 11000 are skipped and 9999 is
    // the first kept, so the top bound is inclusive.
    QList<int> draws{20000, 1000, 11000, 9999};
    const auto next = [&draws] { return draws.takeFirst(); };
    QCOMPARE(DrawChallenge(next), 9999);
    // 0 and 10000 are skipped and 1001 is kept, so the bottom bound is inclusive too. Each list
    // ends at the value expected back.
    draws = {0, 10000, 1001};
    QCOMPARE(DrawChallenge(next), 1001);
}

void TestSystemMaintenance::reversedChallenge_data()
{
    QTest::addColumn<int>("challenge");
    QTest::addColumn<int>("reversed");
    // Digits are reversed with leading zeros dropped: 1200 becomes 0021, which is 21.
    QTest::newRow("1200 gives 21") << 1200 << 21;
    QTest::newRow("1001") << 1001 << 1001;
    QTest::newRow("9876") << 9876 << 6789;
}

void TestSystemMaintenance::reversedChallenge()
{
    QFETCH(int, challenge);
    QFETCH(int, reversed);
    QCOMPARE(ReversedChallenge(challenge), reversed);
}

void TestSystemMaintenance::serviceUnlockSwitchesDirectEraseOn_data()
{
    QTest::addColumn<QString>("answer"); // "right" for the right response
    QTest::addColumn<bool>("unlocked");
    QTest::newRow("right response") << "right" << true;
    QTest::newRow("wrong response") << "1" << false;
    QTest::newRow("not a number") << "abc" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("cancel") << kCancel << false;
}

void TestSystemMaintenance::serviceUnlockSwitchesDirectEraseOn()
{
    QFETCH(QString, answer);
    QFETCH(bool, unlocked);
    // Default SQLite world with an empty System.ini.
    openScreen();
    // The response is worked out from the challenge offered, so the test
    // answers from within the box.
    class Answering final : public OperatorPort {
    public:
        explicit Answering(ScriptedPort *boxes, QString answer) : m_boxes(boxes), m_answer(std::move(answer)) {}
        // Passes boxes straight to the world's port so they are recorded with the rest.
        BoxAnswer messageBox(BoxIcon icon, const QString &caption, const QString &text, BoxButtons buttons,
                             BoxAnswer defaultAnswer) override
        {
            return m_boxes->messageBox(icon, caption, text, buttons, defaultAnswer);
        }
        std::optional<QString> inputBox(const QString &caption, const QString &prompt, const QString &value,
                                        bool, int) override
        {
            // The challenge arrives as the input box's default value and is kept for the range
            // check.
            offered = value.toInt();
            // Records the input box as a Question box so the test can read its caption and prompt
            // from the world's boxes.
            m_boxes->messageBox(BoxIcon::Question, caption, prompt, BoxButtons::Ok, BoxAnswer::Ok);
            // Returning nullopt stands for a cancelled input box.
            if (m_answer == kCancel)
                return std::nullopt;
            // Works out the right response from the challenge just offered. Any other answer goes
            // back as typed.
            return m_answer == "right" ? QString::number(DirectEraseResponse(offered)) : m_answer;
        }
        void setBusy(bool) override {}
        int offered = 0;

    private:
        ScriptedPort *m_boxes;
        QString m_answer;
    } port(&m_world->port, answer);
    // The world's port is put back right after the key click, before this local object goes out of
    // scope.
    SetOperatorPort(&port);
    // F2 in the hotel name box starts the service unlock.
    QTest::keyClick(m_screen->edtHotelName, Qt::Key_F2);
    SetOperatorPort(&m_world->port);

    QVERIFY(port.offered >= kLowestChallenge && port.offered <= kHighestChallenge);
    QCOMPARE(m_world->port.boxes().first().caption, QString("N9056"));
    QCOMPARE(m_world->port.boxes().first().text, QString("Please Input password"));
    QCOMPARE(fDirectCardErase, unlocked);
    // One caption is the N9056 prompt, and a right response adds the DirectCardErase box with text
    // OK.
    QCOMPARE(m_world->port.captions().size(), unlocked ? 2 : 1);
    if (unlocked) {
        QCOMPARE(m_world->port.captions().last(), QString("DirectCardErase"));
        QCOMPARE(m_world->port.boxes().last().text, QString("OK"));
    }
}

void TestSystemMaintenance::directEraseResponses_data()
{
    // The answers the service staff work out by hand from their sheet.
    QTest::addColumn<int>("challenge");
    // Covers both bounds of the challenge range and challenges whose reversal loses zeros, such as
    // 1200 and 5000.
    QTest::addColumn<int>("response");
    QTest::newRow("lowest challenge") << 1001 << 2243;
    QTest::newRow("reversed to two digits") << 1200 << 2586;
    QTest::newRow("root without a fraction") << 7040 << 0;
    QTest::newRow("reversed to one digit") << 5000 << 9399;
    QTest::newRow("4321") << 4321 << 232;
    QTest::newRow("2718") << 2718 << 7496;
    QTest::newRow("highest challenge") << 9999 << 339;
}

void TestSystemMaintenance::directEraseResponses()
{
    QFETCH(int, challenge);
    QFETCH(int, response);
    QCOMPARE(DirectEraseResponse(challenge), response);
}

void TestSystemMaintenance::addOperatorCutsAndChecksItsAnswers_data()
{
    // Adds the engine column, and the rows below repeat each case for SQLite and PostgreSQL.
    AddEngineColumn();
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("row"); // the row stored under the code asked, "" for none
    const QString err = "The input is not correct. Please try again.\n";
    for (Engine engine : {Engine::SQLite, Engine::PostgreSQL}) {
        const QString at = engine == Engine::SQLite ? " sqlite" : " postgresql";
        // A 21-character code is cut to 20 and a 51-character name to 50. Memo and role are
        // trimmed and the role is upper-cased.
        QTest::newRow(qPrintable("code 21 and name 51 characters cut" + at))
            << engine << QStringList{QString(21, 'c'), QString(51, 'n'), " front desk ", " m "} << ""
            << QString(20, 'c') + '|' + QString(50, 'n') + "|front desk|M";
        QTest::newRow(qPrintable("role in lower case, empty memo" + at))
            << engine << QStringList{"ann", "Ann", "", "g"} << "" << "ann|Ann||G";
        // The role must be one letter, so SA and X both give N9027 and no row.
        QTest::newRow(qPrintable("two role letters refused" + at))
            << engine << QStringList{"ann", "Ann", "", "SA"} << "N9027" << "";
        QTest::newRow(qPrintable("another letter refused" + at))
            << engine << QStringList{"ann", "Ann", "", "X"} << "N9027" << "";
        // A blank role stores nothing and shows no box.
        QTest::newRow(qPrintable("empty role ends silently" + at))
            << engine << QStringList{"ann", "Ann", "", " "} << "" << "";
        // Cancelling the memo does not stop the add, and the memo is stored empty.
        QTest::newRow(qPrintable("cancel at the memo: an empty memo" + at))
            << engine << QStringList{"ann", "Ann", kCancel, "g"} << "" << "ann|Ann||G";
        QTest::newRow(qPrintable("empty name ends silently" + at)) << engine << QStringList{"ann", ""} << "" << "";
        // A code shaped like a role row's is refused with N9026 after the first answer, so only
        // one input is queued.
        QTest::newRow(qPrintable("a role row's code refused" + at))
            << engine << QStringList{"proQuanXian_Z"} << "N9026" << "";
        // BOB while bob exists: E0014 is shown, and bob's row stays as AddOperatorRow made it.
        QTest::newRow(qPrintable("a code that exists" + at))
            << engine << QStringList{"BOB", "Another Bob", "", "A"} << "E0014" << "bob|bob Name||G";
    }
}

void TestSystemMaintenance::addOperatorCutsAndChecksItsAnswers()
{
    QFETCH(Engine, engine);
    QFETCH(QStringList, answers);
    QFETCH(QString, caption);
    QFETCH(QString, row);
    // Returns early when SkipWithoutServer returns true for this engine.
    if (SkipWithoutServer(engine))
        return;
    openScreen(engine);
    // bob is present in every row so the duplicate-code case has something to clash with. Its row
    // reads bob|bob Name||G.
    QVERIFY(AddOperatorRow("bob", "G"));
    showOperatorsPage();
    // Answers are queued before the click, in the order the screen asks: code, name, memo, role.
    for (const QString &answer : answers) {
        if (answer == kCancel)
            m_world->port.cancelInput();
        else
            m_world->port.input(answer);
    }
    m_screen->cmdAddOprt->click();

    QCOMPARE(m_world->port.captions(), caption.isEmpty() ? QStringList() : QStringList{caption});
    // Looks up the code as stored: trimmed and cut to 20.
    QCOMPARE(operatorRow(answers.first().trimmed().left(20)), row);
    QCOMPARE(m_world->port.prompts().first(), QString("Please Input Code\n"));
    // The failure text repeats the answers as given: BOB, Another Bob, an empty memo and A.
    if (caption == "E0014") {
        const QString text = m_world->port.boxes().first().text;
        QVERIFY(text.startsWith("Add New Operator Failure\nThis operator code exists already. Choose another code.\n"));
        QVERIFY(text.endsWith("\nBOB\nAnother Bob\n\nA"));
    }
    if (caption.isEmpty() && !row.isEmpty()) {
        // Only a completed add reaches the role prompt, and the new code then appears in the grid.
        QCOMPARE(m_world->port.prompts().last(), QString("Please Input Type\n\nS: Super Administrator\n\nA: Administrator\n"
                                                   "\nM: Manager\n\nG: General Operator\n"));
        QVERIFY(gridCodes().contains(row.section('|', 0, 0)));
    }
}

void TestSystemMaintenance::removeAsksFirst()
{
    QFETCH(Engine, engine);
    if (SkipWithoutServer(engine))
        return;
    openScreen(engine);
    QVERIFY(AddOperatorRow("ann", "S"));
    QVERIFY(AddOperatorRow("bob", "G"));
    showOperatorsPage();
    QCOMPARE(gridCodes(), (QStringList{"ann", "bob"}));
    // Row 1 is bob. Selecting it fills selOperator and ticks the General Operator radio for role
    // G.
    m_screen->GridOperators->setCurrentCell(1, 1);
    QCOMPARE(m_screen->selOperator.GongHao, QString("bob"));
    QVERIFY(m_screen->RadioGenOprt->isChecked());

    // No answer is queued, so the N9029 question does not come back Ok and nothing is removed.
    m_screen->cmdRemoveOprt->click();
    QCOMPARE(m_world->port.captions(), QStringList{"N9029"});
    QCOMPARE(m_world->port.boxes().first().text, QString("Are you sure to remove the operator?\nbob\nbob Name"));
    QCOMPARE(gridCodes(), (QStringList{"ann", "bob"}));

    // With Ok queued, the same click removes bob.
    m_world->port.answer(BoxAnswer::Ok);
    m_screen->cmdRemoveOprt->click();
    QCOMPARE(gridCodes(), QStringList{"ann"});
    // The last super administrator may go too: the logon brings back "Super".
    m_world->port.answer(BoxAnswer::Ok);
    m_screen->cmdRemoveOprt->click();
    // After ann goes, the grid keeps a single row with no code, and the selection is cleared.
    QCOMPARE(gridCodes(), QStringList{""});
    QCOMPARE(m_screen->selOperator.GongHao, QString());
}

void TestSystemMaintenance::modifyOperator_data()
{
    AddEngineColumn();
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("bobRow");
    QTest::addColumn<QString>("newRow"); // "code|name|memo|role" stored under the new code
    const QString bob = "bob|bob Name||G";
    for (Engine engine : {Engine::SQLite, Engine::PostgreSQL}) {
        const QString at = engine == Engine::SQLite ? " sqlite" : " postgresql";
        // The code is trimmed and the role upper-cased. bob's row is gone because the operator now
        // lives under rob.
        QTest::newRow(qPrintable("every field" + at)) << engine << QStringList{" rob ", "Robert", "nights", "a"}
                                                      << "" << "" << "rob|Robert|nights|A";
        // Role Z gives N9028, and bob is left unchanged.
        QTest::newRow(qPrintable("role refused" + at))
            << engine << QStringList{"rob", "Robert", "", "Z"} << "N9028" << bob << "";
        QTest::newRow(qPrintable("empty name stops" + at)) << engine << QStringList{"rob", " "} << "" << bob << "";
        // Cancelling the first prompt stops at once, with no box.
        QTest::newRow(qPrintable("cancel stops" + at)) << engine << QStringList{kCancel} << "" << bob << "";
        QTest::newRow(qPrintable("a role row's code refused" + at))
            << engine << QStringList{"proQuanXian_Q"} << "N9026" << bob << "";
        // Renaming bob to ann gives E0017, and both rows stay as they were.
        QTest::newRow(qPrintable("a code that exists" + at))
            << engine << QStringList{"ann", "Robert", "", "G"} << "E0017" << bob << "ann|ann Name||S";
    }
}

void TestSystemMaintenance::modifyOperator()
{
    QFETCH(Engine, engine);
    QFETCH(QStringList, answers);
    QFETCH(QString, caption);
    QFETCH(QString, bobRow);
    QFETCH(QString, newRow);
    if (SkipWithoutServer(engine))
        return;
    openScreen(engine);
    QVERIFY(AddOperatorRow("ann", "S"));
    QVERIFY(AddOperatorRow("bob", "G"));
    showOperatorsPage();
    // Row 1 is bob, the operator every row modifies.
    m_screen->GridOperators->setCurrentCell(1, 1);
    for (const QString &answer : answers) {
        if (answer == kCancel)
            m_world->port.cancelInput();
        else
            m_world->port.input(answer);
    }
    m_screen->cmdModiOprt->click();

    QCOMPARE(m_world->port.captions(), caption.isEmpty() ? QStringList() : QStringList{caption});
    // The code prompt offers the selected code, bob, as its default.
    QCOMPARE(m_world->port.prompts().first(), QString("Code\n"));
    QCOMPARE(m_world->port.offered().first(), QString("bob"));
    QCOMPARE(operatorRow("bob"), bobRow);
    if (!newRow.isEmpty())
        QCOMPARE(operatorRow(newRow.section('|', 0, 0)), newRow);
    if (caption == "E0017")
        QVERIFY(m_world->port.boxes().first().text.endsWith("\nbob --> ann"));
    // The same grid row is selected again.
    QCOMPARE(m_screen->GridOperators->currentRow(), 1);
}

void TestSystemMaintenance::roleViewIsForSuperAdministrators()
{
    QFETCH(Engine, engine);
    if (SkipWithoutServer(engine))
        return;
    openScreen(engine);
    QVERIFY(AddOperatorRow("ann", "A"));
    showOperatorsPage();

    // A non-super operator: F5 reloads the grid with operator rows only, and Remove stays visible.
    curOperator.QuanXian = "A";
    QTest::keyClick(m_screen->GridOperators, Qt::Key_F5);
    QCOMPARE(gridCodes(), QStringList{"ann"});
    QVERIFY(!m_screen->cmdRemoveOprt->isHidden());

    // A super administrator also sees the four role rows after the reload, and Remove is hidden.
    curOperator.QuanXian = "S";
    QTest::keyClick(m_screen->GridOperators, Qt::Key_F5);
    QCOMPARE(gridCodes(),
             (QStringList{"ann", "proQuanXian_A", "proQuanXian_G", "proQuanXian_M", "proQuanXian_S"}));
    QVERIFY(m_screen->cmdRemoveOprt->isHidden());
    // Row 3 is proQuanXian_M, and the test expects the Super Administrator radio checked for it.
    m_screen->GridOperators->setCurrentCell(3, 1);
    QVERIFY(m_screen->RadioSuperAdmin->isChecked());

    // A role row is modified by its rights string alone.
    const QString rights = QString(60, '1') + QString(20, '0');
    m_world->port.input(rights);
    m_screen->cmdModiOprt->click();
    // Only a memo prompt appears, offering the default rights for M. The rights go to the memo
    // column and the name stays Manager.
    QCOMPARE(m_world->port.prompts(), QStringList{"Memo\n"});
    QCOMPARE(m_world->port.offered(), QStringList{DefaultRights('M')});
    QCOMPARE(operatorRow("proQuanXian_M"), "proQuanXian_M|Manager|" + rights + "|M");
    // Remove stays hidden, and row 3 stays selected after the change.
    QVERIFY(m_screen->cmdRemoveOprt->isHidden());
    QCOMPARE(m_screen->GridOperators->currentRow(), 3);
}

// QTEST_MAIN builds the application object the widgets need and runs every private slot.
QTEST_MAIN(TestSystemMaintenance)
#include "tst_systemmaintenance.moc"
