/*
 * Drives the logon screen through its buttons and keys over a delivered database, with TestWorld's
 * port recording message boxes and answering input prompts. Each test calls showLogon to deliver
 * the database and create the screen, then showWithoutEncoder to show it; the first showing also
 * inserts the Super operator. Answers for later prompts are queued on the port before the click
 * that asks for them. Results are read back from the port's captions and prompts, the OperatorInfo
 * and OperatorJournal tables and the globals curOperator and strQX. Tests with an engine column
 * skip when that engine's server is missing.
 */
#include "core/settings.h"
#include "core/state.h"
#include "screens/logon/logon.h"
#include "screens/mainmenu/mainmenu.h"
#include "store/operators.h"
#include "store/passwords.h"
#include "store/schema.h"
#include "support/operatorrows.h"
#include "support/testworld.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>



class TestLogon : public QObject {
    Q_OBJECT
private slots:
    // A fresh world with a settable clock for every test; cleanup resets it after deleting the
    // screens.
    void init() { m_world.emplace(WorldOptions{.clock = true}); }
    void cleanup();

    void firstShowingAddsSuper_data() { AddEngineColumn(); AddEngineRows(); }
    void firstShowingAddsSuper();
    void encoderIsTriedAgainAtTheNextShowing();
    void failedSuperInsertIsShown();
    void entryChecksCodeAndPassword_data();
    void entryChecksCodeAndPassword();
    void plainTextPasswordIsHashedAtFirstLogon_data() { AddEngineColumn(); AddEngineRows(); }
    void plainTextPasswordIsHashedAtFirstLogon();
    void failedHashUpgradeIsShownWithItsOwnCode();
    void emptyPasswordMustBeSetFirst_data();
    void emptyPasswordMustBeSetFirst();
    void f1GivesHelpNotThePassword();
    void passwordChangeChecksItsEntries_data();
    void passwordChangeChecksItsEntries();
    void changedPasswordLogsOn_data() { AddEngineColumn(); AddEngineRows(); }
    void changedPasswordLogsOn();
    void returningFromTheMenuStartsAfresh();
    void anOlderDatabaseGainsTheJournalBeforeTheFirstLogon_data() { AddEngineColumn(); AddEngineRows(); }
    void anOlderDatabaseGainsTheJournalBeforeTheFirstLogon();

private:
    // The logon screen shown over a fresh delivered database, with a plain
    // window standing in for the main menu.
    void showLogon(Engine engine = Engine::SQLite);
    void showWithoutEncoder();
    void enter(const QString &code, const QString &password);

    std::optional<TestWorld> m_world;
    // Created by showLogon and deleted in cleanup, the logon screen before the menu window it was
    // given.
    TfrmLogon *m_logon = nullptr;
    QWidget *m_menu = nullptr;
};

namespace {

// Marks, in a list of queued answers, a prompt that is cancelled rather than answered.
const QString kCancel = QStringLiteral("<cancel>");

QString storedPassword(const QString &code)
{
    // The stored password column of one operator code, empty while the password is empty.
    return SqlScalar(QStringLiteral("SELECT MiMa FROM OperatorInfo WHERE GongHao = '%1'").arg(code)).toString();
}

QStringList listed(const QComboBox *box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items.append(box->itemText(i));
    return items;
}

} // namespace

void TestLogon::cleanup()
{
    delete m_logon;
    m_logon = nullptr;
    delete m_menu;
    m_menu = nullptr;
    m_world.reset();
}

void TestLogon::showLogon(Engine engine)
{
    QVERIFY(m_world->deliverDatabase(engine));
    m_logon = new TfrmLogon;
    m_menu = new QWidget;
    m_logon->setMainMenu(m_menu);
}

void TestLogon::showWithoutEncoder()
{
    // No encoder is attached here: every showing tries to open one and says so.
    m_logon->show();
    // value returns an empty string when no box was shown, so a showing without E0029 fails here;
    // the boxes are then forgotten, so each test checks only what follows.
    QCOMPARE(m_world->port.captions().value(m_world->port.captions().size() - 1), QStringLiteral("E0029"));
    m_world->port.forgetBoxes();
}

void TestLogon::enter(const QString &code, const QString &password)
{
    // The code goes into the combo box's edit text, so a code not in the list can be typed.
    m_logon->edtGongHao->setEditText(code);
    m_logon->edtMiMa->setText(password);
    m_logon->cmdEntry->click();
}

void TestLogon::firstShowingAddsSuper()
{
    QFETCH(Engine, engine);
    if (SkipWithoutServer(engine))
        return;
    showLogon(engine);
    showWithoutEncoder();
    QVERIFY(m_world->port.boxes().isEmpty());
    // The first showing inserts Super with an empty password, rights S and remark Auto, without a
    // box; Super is not listed in the code box.
    QCOMPARE(SqlScalar("SELECT Name || '|' || MiMa || '|' || QuanXian || '|' || BeiZhu FROM OperatorInfo"
                       " WHERE GongHao = 'Super'")
                 .toString(),
             QString("SuperAdministrator||S|Auto"));
    QCOMPARE(listed(m_logon->edtGongHao), QStringList());
    QVERIFY(m_logon->lblFirstLogon->isVisible());
    QVERIFY(m_logon->lblFirstLogon->text().contains("Super"));

    // Two answers for the new-password prompt and its confirmation, asked because Super's password
    // is empty; the password typed at logon is ignored.
    m_world->port.input("first");
    m_world->port.input("first");
    enter("Super", "any password at all");
    QCOMPARE(m_world->port.captions(), QStringList{"SUCCESS"});
    QVERIFY(PasswordMatches(storedPassword("Super"), "first"));
    // Super gets all 80 rights.
    QCOMPARE(strQX, QString(80, '1'));
    QVERIFY(m_logon->isHidden());
    QVERIFY(m_menu->isVisible());
    // Once Super has a password the line is gone at the next showing.
    m_menu->hide();
    // After logon the screen is hidden; showing it again checks the first-logon line afresh.
    m_logon->show();
    QVERIFY(!m_logon->lblFirstLogon->isVisible());
}

void TestLogon::encoderIsTriedAgainAtTheNextShowing()
{
    showLogon();
    showWithoutEncoder();
    m_logon->hide();
    showWithoutEncoder();
    // A failed open leaves no encoder mode or model recorded.
    QCOMPARE(EncoderMode, -1);
    QVERIFY(EncoderModel.isEmpty());
}

void TestLogon::failedSuperInsertIsShown()
{
    showLogon();
    QVERIFY(SqlExec("CREATE TRIGGER refuse BEFORE INSERT ON OperatorInfo BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    m_logon->show();
    // The failed insert of Super is reported as E0016 before the encoder message, and the showing
    // goes on.
    QCOMPARE(m_world->port.captions(), (QStringList{"E0016", "E0029"}));
    QVERIFY(m_world->port.boxes().first().text.startsWith("Add Super Administrator Failure\n"));
}

void TestLogon::entryChecksCodeAndPassword_data()
{
    AddEngineColumn();
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("entered");
    QTest::addColumn<QString>("rights");
    // Each case runs on both engines, with the engine name appended to keep the row names unique.
    for (Engine engine : {Engine::SQLite, Engine::PostgreSQL}) {
        const QString at = engine == Engine::SQLite ? " sqlite" : " postgresql";
        QTest::newRow(qPrintable("super in lower case" + at)) << engine << "super" << "x" << true << QString(80, '1');
        QTest::newRow(qPrintable("right password, code with blanks around" + at))
            << engine << "  ann " << "Pass word" << true << DefaultRights('A');
        QTest::newRow(qPrintable("password case differs" + at)) << engine << "ann" << "pass word" << false << "";
        // Role X has no role row, so xena logs on with a rights string of 79 zeros.
        QTest::newRow(qPrintable("role row missing: no right" + at))
            << engine << "xena" << "x" << true << QString(79, '0');
        QTest::newRow(qPrintable("no such operator, three blanks" + at)) << engine << "ghost" << "   " << false << "";
        // The code of a role row is not an operator and cannot log on, even with an empty
        // password.
        QTest::newRow(qPrintable("a role row's code" + at)) << engine << "proQuanXian_S" << "" << false << "";
    }
}

void TestLogon::entryChecksCodeAndPassword()
{
    QFETCH(Engine, engine);
    QFETCH(QString, code);
    QFETCH(QString, password);
    QFETCH(bool, entered);
    QFETCH(QString, rights);
    if (SkipWithoutServer(engine))
        return;
    showLogon(engine);
    QVERIFY(AddOperatorRow("ann", "A", HashPassword("Pass word").value()));
    QVERIFY(AddOperatorRow("xena", "X", HashPassword("x").value()));
    showWithoutEncoder();
    QString error;
    // Super gets a password only after the showing that creates its row; with an empty one, it
    // would first be asked to set one.
    QVERIFY2(StorePassword("Super", HashPassword("x").value(), &error), qPrintable(error));

    enter(code, password);
    QCOMPARE(m_menu->isVisible(), entered);
    QCOMPARE(m_logon->isHidden(), entered);
    if (entered) {
        QVERIFY(m_world->port.boxes().isEmpty());
        // curOperator holds the trimmed code and strQX the operator's rights.
        QCOMPARE(curOperator.GongHao, code.trimmed());
        QCOMPARE(strQX, rights);
    } else {
        QCOMPARE(m_world->port.captions(), QStringList{"E0002"});
        QCOMPARE(m_world->port.boxes().first().text, QString("Password Error, Please try again"));
    }
    // The journal keeps the attempt: the code typed, and nothing else.
    QCOMPARE(SqlScalar("SELECT COUNT(*) FROM OperatorJournal").toInt(), 1);
    // Success and failure each write one row, Logon or LogonFailed, with the trimmed code. Room,
    // CardID and Detail are NULL or empty, so COALESCE makes their joined value empty.
    QCOMPARE(SqlScalar("SELECT Action FROM OperatorJournal").toString(), entered ? "Logon" : "LogonFailed");
    QCOMPARE(SqlScalar("SELECT Operator FROM OperatorJournal").toString(), code.trimmed());
    QCOMPARE(SqlScalar("SELECT COALESCE(Room, '') || COALESCE(CardID, '') || COALESCE(Detail, '') FROM OperatorJournal")
                 .toString(),
             QString());
}

void TestLogon::plainTextPasswordIsHashedAtFirstLogon()
{
    QFETCH(Engine, engine);
    if (SkipWithoutServer(engine))
        return;
    showLogon(engine);
    // Stored as plain text, not hashed.
    QVERIFY(AddOperatorRow("ann", "A", "plain old"));
    showWithoutEncoder();

    enter("ann", "plain old");
    QVERIFY(m_menu->isVisible());
    const QString stored = storedPassword("ann");
    // A matching plain-text password is replaced by its hash at logon.
    QVERIFY(IsPasswordHash(stored));
    QVERIFY(PasswordMatches(stored, "plain old"));

    m_menu->hide();
    showWithoutEncoder();
    // Once hashed, a trailing blank no longer matches; the typed password is compared exactly.
    enter("ann", "plain old ");
    QCOMPARE(m_world->port.captions(), QStringList{"E0002"});
    enter("ann", "plain old");
    QVERIFY(m_menu->isVisible());
}

void TestLogon::failedHashUpgradeIsShownWithItsOwnCode()
{
    showLogon();
    QVERIFY(AddOperatorRow("ann", "A", "plain old"));
    // Every update of OperatorInfo now fails, so the hash cannot be stored.
    QVERIFY(SqlExec("CREATE TRIGGER refuse BEFORE UPDATE ON OperatorInfo BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    showWithoutEncoder();
    enter("ann", "plain old");
    QCOMPARE(m_world->port.captions(), QStringList{"E0073"});
    QVERIFY(m_world->port.boxes().first().text.startsWith("Update OperatorInfo Failure\n"));
    // The failure is shown with E0073, but the logon still completes and the plain password stays.
    QVERIFY(m_menu->isVisible());
    QCOMPARE(storedPassword("ann"), QString("plain old"));
}

// A new operator, or one whose password was reset, sets a password before the
// menu opens; whatever was typed in the password box does not count.
void TestLogon::emptyPasswordMustBeSetFirst_data()
{
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("nowLogsOnWith"); // "" while the password is still empty
    // Both entries are trimmed before comparison, so ' fresh' and 'fresh ' set fresh. Blanks only,
    // differing entries and 21 characters are refused with N9022, and the password stays empty.
    QTest::newRow("set") << QStringList{" fresh", "fresh "} << "SUCCESS" << "fresh";
    QTest::newRow("empty refused") << QStringList{"  ", ""} << "N9022" << "";
    QTest::newRow("entries differ") << QStringList{"one", "two"} << "N9022" << "";
    QTest::newRow("21 characters refused") << QStringList{QString(21, 'x'), QString(21, 'x')} << "N9022" << "";
    // Cancelling at either prompt shows no box and leaves the screen open.
    QTest::newRow("cancel at the first prompt") << QStringList{kCancel} << "" << "";
    QTest::newRow("cancel at the second prompt") << QStringList{"fresh", kCancel} << "" << "";
}

void TestLogon::emptyPasswordMustBeSetFirst()
{
    QFETCH(QStringList, answers);
    QFETCH(QString, caption);
    QFETCH(QString, nowLogsOnWith);
    showLogon();
    // Added without a password, so logon asks for one.
    QVERIFY(AddOperatorRow("gus", "G"));
    showWithoutEncoder();
    for (const QString &answer : answers) {
        if (answer == kCancel)
            m_world->port.cancelInput();
        else
            m_world->port.input(answer);
    }
    enter("gus", "typed at the logon");

    const bool entered = caption == "SUCCESS";
    QCOMPARE(m_world->port.captions(), caption.isEmpty() ? QStringList() : QStringList{caption});
    // The first prompt asks for a new password, not the current one.
    QCOMPARE(m_world->port.prompts().value(0), QString("Type a new password.\n"));
    QCOMPARE(m_menu->isVisible(), entered);
    QCOMPARE(m_logon->isHidden(), entered);
    QCOMPARE(storedPassword("gus").isEmpty(), nowLogsOnWith.isEmpty());
    if (entered) {
        QVERIFY(PasswordMatches(storedPassword("gus"), nowLogsOnWith));
        QCOMPARE(strQX, DefaultRights('G'));
    }
}

void TestLogon::f1GivesHelpNotThePassword()
{
    showLogon();
    QVERIFY(AddOperatorRow("ann", "A", "secret"));
    showWithoutEncoder();
    m_logon->edtGongHao->setEditText("ann");
    curOperator.GongHao = "ann";
    // F1 in the password box shows help N9001 rather than any password.
    QTest::keyClick(m_logon->edtMiMa, Qt::Key_F1);
    QCOMPARE(m_world->port.captions(), QStringList{"N9001"});
    QCOMPARE(m_world->port.boxes().first().text, QString("Ask a super administrator to reset your password."));
}

void TestLogon::passwordChangeChecksItsEntries_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("nowLogsOnWith");
    // After a mismatch, or a new password over 20 characters, the two entries follow the text,
    // each on its own line.
    const QString mismatch = "The password you typed do not match. Please retype the new password in the both boxes.";
    const QString twenty(20, 'x');
    const QString twentyOne(21, 'x');
    // With no code, the change stops at N9021 before any prompt.
    QTest::newRow("no code") << "" << QStringList() << "N9021" << "Please Select Your Code" << "old";
    // The prompts are current, new and confirm; the new entries are trimmed, so new pw with
    // trailing blanks matches new pw.
    QTest::newRow("trailing blanks are trimmed") << "ann" << QStringList{"old", "new pw  ", "new pw"} << "SUCCESS"
                                                 << "Changed password successfully." << "new pw";
    QTest::newRow("new entries differ") << "ann" << QStringList{"old", "one", "two"} << "N9022"
                                        << mismatch + "\none\ntwo" << "old";
    QTest::newRow("20 characters") << "ann" << QStringList{"old", twenty, twenty} << "SUCCESS"
                                   << "Changed password successfully." << twenty;
    QTest::newRow("21 characters refused") << "ann" << QStringList{"old", twentyOne, twentyOne} << "N9022"
                                           << mismatch + '\n' + twentyOne + '\n' + twentyOne << "old";
    // Blanks only trim to empty and get their own text.
    QTest::newRow("empty new password refused") << "ann" << QStringList{"old", " ", ""} << "N9022"
                                                << "The new password is empty. Please type a password." << "old";
    // The current password is not trimmed, so old with a trailing blank is wrong; an unknown code
    // fails the same way with E0012.
    QTest::newRow("wrong current password") << "ann" << QStringList{"old ", "n", "n"} << "E0012"
                                            << "Password Error, Please try again" << "old";
    QTest::newRow("no such operator") << "ghost" << QStringList{"", "n", "n"} << "E0012"
                                      << "Password Error, Please try again" << "old";
    // Cancelling at the second prompt shows no box and keeps the old password.
    QTest::newRow("cancel at the second prompt") << "ann" << QStringList{"old", kCancel} << "" << "" << "old";
}

void TestLogon::passwordChangeChecksItsEntries()
{
    QFETCH(QString, code);
    QFETCH(QStringList, answers);
    QFETCH(QString, caption);
    QFETCH(QString, text);
    QFETCH(QString, nowLogsOnWith);
    showLogon();
    QVERIFY(AddOperatorRow("ann", "A", HashPassword("old").value()));
    showWithoutEncoder();
    for (const QString &answer : answers) {
        if (answer == kCancel)
            m_world->port.cancelInput();
        else
            m_world->port.input(answer);
    }
    m_logon->edtGongHao->setEditText(code);
    // The answers were queued before the click, in prompt order.
    m_logon->cmdModiMiMa->click();

    if (caption.isEmpty()) {
        QVERIFY(m_world->port.boxes().isEmpty());
    } else {
        QCOMPARE(m_world->port.captions(), QStringList{caption});
        QCOMPARE(m_world->port.boxes().first().text, text);
    }
    // Every case ends by checking which password now matches the stored value.
    QVERIFY(PasswordMatches(storedPassword("ann"), nowLogsOnWith));
}

void TestLogon::changedPasswordLogsOn()
{
    QFETCH(Engine, engine);
    if (SkipWithoutServer(engine))
        return;
    showLogon(engine);
    QVERIFY(AddOperatorRow("gus", "G"));
    showWithoutEncoder();
    // An empty current password is accepted for gus, whose password is empty, then fresh is typed
    // twice.
    for (const char *answer : {"", "fresh", "fresh"})
        m_world->port.input(answer);
    m_logon->edtGongHao->setEditText("gus");
    m_logon->cmdModiMiMa->click();
    QCOMPARE(m_world->port.captions(), QStringList{"SUCCESS"});
    QCOMPARE(m_world->port.prompts(), (QStringList{"Type your current password.\n", "Type a new password.\n",
                                             "Type the new password again to confirm.\n"}));
    QVERIFY(IsPasswordHash(storedPassword("gus")));

    // The port is cleared, so only the logon boxes are checked.
    m_world->port.clear();
    enter("gus", "other");
    QCOMPARE(m_world->port.captions(), QStringList{"E0002"});
    enter("gus", "fresh");
    QVERIFY(m_menu->isVisible());
}

void TestLogon::returningFromTheMenuStartsAfresh()
{
    showLogon();
    QVERIFY(AddOperatorRow("ann", "S", HashPassword("pw").value()));
    // A real main menu with the logon screen as its parent replaces the plain window, so closing
    // it returns to the logon.
    TfrmMain menu(m_logon);
    m_logon->setMainMenu(&menu);
    showWithoutEncoder();
    QCOMPARE(listed(m_logon->edtGongHao), QStringList{"ann"});
    enter("ann", "pw");
    QVERIFY(menu.isVisible());

    // Set before closing, to check that returning clears it.
    fDirectCardErase = true;
    QVERIFY(AddOperatorRow("bob", "G"));
    // Closing the menu shows the logon again with empty entries and the code list reloaded, now
    // including bob, who was added while the menu was open.
    menu.close();
    QVERIFY(m_logon->isVisible());
    QCOMPARE(m_logon->edtGongHao->currentText(), QString());
    QCOMPARE(m_logon->edtMiMa->text(), QString());
    QCOMPARE(listed(m_logon->edtGongHao), (QStringList{"ann", "bob"}));
    QVERIFY(!fDirectCardErase);
}

void TestLogon::anOlderDatabaseGainsTheJournalBeforeTheFirstLogon()
{
    QFETCH(Engine, engine);
    if (SkipWithoutServer(engine))
        return;
    showLogon(engine);
    QVERIFY(AddOperatorRow("ann", "A", HashPassword("Pass word").value()));
    // Without the journal table, the first logon creates it again and writes row 1.
    QVERIFY(SqlExec("DROP TABLE OperatorJournal"));
    showWithoutEncoder();
    enter("ann", "Pass word");
    QVERIFY(m_menu->isVisible());
    QCOMPARE(SqlScalar("SELECT Action FROM OperatorJournal WHERE ID = 1").toString(), QString("Logon"));
}

QTEST_MAIN(TestLogon)
#include "tst_logon.moc"
