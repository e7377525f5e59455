/*
 * Qt Test cases for the logon screen, the font and skin settings, and the operator port's input
 * box, each built on a TestWorld that supplies the settings files, folders and clock the case
 * needs. initTestCase records the platform font and cleanup restores it after every case, because
 * ApplyFontSettings and the screens change the application-wide font. The two box cases answer
 * modal QInputDialogs from single-shot timers queued before the blocking call, so each timer fires
 * inside the box's loop and finds the box as the active modal widget.
 */
#include "core/settings.h"
#include "core/state.h"
#include "screens/logon/logon.h"
#include "support/testworld.h"
#include "ui/fonts.h"
#include "ui/qtoperatorport.h"
#include "ui/skin.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

class TestScreens : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void logonShowsDefaultTexts();
    void logonTakesTextsFromInterfaceTxt();
    void fontsFollowTheFontSection_data();
    void fontsFollowTheFontSection();
    void skinIsTheStyleSheetOfTheSkinsFolder();
    void closingTheLogonEndsTheRun();
    void boxAnsweredWithNoWindowActiveKeepsTheProgramRunning();
    void inputBoxTakesNoMoreThanItsColumnKeeps();

private:
    // The application font as it stood before any case ran; cleanup puts it back.
    QFont m_platformFont;
};

void TestScreens::initTestCase()
{
    m_platformFont = QApplication::font();
}

// A screen puts the configured font on the whole program: the next case
// starts from the platform's again.
void TestScreens::cleanup()
{
    QApplication::setFont(m_platformFont);
}

void TestScreens::logonShowsDefaultTexts()
{
    TestWorld world;
    // Set to a value other than -1 so the last check shows that constructing the logon resets
    // EncoderMode to -1.
    EncoderMode = 1;
    TfrmLogon logon;
    QCOMPARE(logon.Label3->text(), QString("Welcome to use Zumerak"));
    QCOMPARE(logon.Label1->text(), QString("Code"));
    QCOMPARE(logon.Label2->text(), QString("Password"));
    QCOMPARE(logon.cmdEntry->text(), QString("OK"));
    QCOMPARE(logon.cmdExit->text(), QString("Exit [&X]"));
    QCOMPARE(logon.edtMiMa->toolTip(), QString("Press F1 For Help"));
    QVERIFY(logon.windowTitle().startsWith("Logon   "));
    QCOMPARE(logon.edtMiMa->echoMode(), QLineEdit::Password);
    QCOMPARE(logon.size(), QSize(706, 482));
    QCOMPARE(EncoderMode, -1);
}

void TestScreens::logonTakesTextsFromInterfaceTxt()
{
    // Only the keys given replace their defaults: the exit button still gets its ' [&X]'
    // accelerator suffix, and the title starts with the text followed by three spaces.
    TestWorld world({.interfaceTxt = "[LOGON]\nWelcome=Willkommen\nExit=Ende\nTitle=Anmelden\n"});
    TfrmLogon logon;
    QCOMPARE(logon.Label3->text(), QString("Willkommen"));
    QCOMPARE(logon.cmdExit->text(), QString("Ende [&X]"));
    QVERIFY(logon.windowTitle().startsWith("Anmelden   "));
}

void TestScreens::fontsFollowTheFontSection_data()
{
    QTest::addColumn<QByteArray>("font");
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pixelSize");
    // Rows: a negative Height sets the pixel size from its magnitude (-16 gives 16 pixels); Height
    // 0 leaves Size as the point size, marked here by pixelSize -1; an empty Name leaves each
    // control's design font, and that row's pixelSize is never read.
    QTest::newRow("face, size 20, height -16: 16 pixels") << QByteArray("Name=DejaVu Sans\nSize=20\nHeight=-16")
                                                          << "DejaVu Sans" << 16;
    QTest::newRow("face and size only") << QByteArray("Name=DejaVu Sans\nSize=20\nHeight=0") << "DejaVu Sans" << -1;
    QTest::newRow("no face: design font kept") << QByteArray("Name=\nSize=20\nHeight=-30") << "" << 0;
}

void TestScreens::fontsFollowTheFontSection()
{
    QFETCH(QByteArray, font);
    QFETCH(QString, family);
    QFETCH(int, pixelSize);
    TestWorld world({.systemIni = "[FONT]\n" + font + "\n"});
    QWidget screen;
    auto *label = new QLabel("text", &screen);
    auto *edit = new QLineEdit(&screen);
    // Taken before ApplyFontSettings so the empty-face row can compare against the font the label
    // had by design.
    const QFont design = label->font();
    ApplyFontSettings(&screen);
    // A label and an edit are both checked, so the setting must reach both kinds of child of the
    // screen.
    for (QWidget *control : {static_cast<QWidget *>(label), static_cast<QWidget *>(edit)}) {
        if (family.isEmpty()) {
            QCOMPARE(control->font().family(), design.family());
            QCOMPARE(control->font().pointSize(), design.pointSize());
            continue;
        }
        QCOMPARE(control->font().family(), family);
        if (pixelSize > 0) {
            QCOMPARE(control->font().pixelSize(), pixelSize);
        } else {
            QCOMPARE(control->font().pointSize(), 20);
        }
    }
}

void TestScreens::skinIsTheStyleSheetOfTheSkinsFolder()
{
    TestWorld world({.systemIni = "[SYSTEM]\nSkin=Night.qss\n"});
    world.folder.write("Skins/Night.qss", "QWidget { color: #123456; }");
    ApplySkin();
    QCOMPARE(qApp->styleSheet(), QString("QWidget { color: #123456; }"));
    // Settings are read once, so LoadSettings must run again for the new Skin name to count; a
    // skin file absent from Skins leaves the style sheet empty.
    world.folder.write("System.ini", "[SYSTEM]\nSkin=Missing.qss\n");
    LoadSettings();
    ApplySkin();
    QCOMPARE(qApp->styleSheet(), QString());
}

void TestScreens::closingTheLogonEndsTheRun()
{
    TestWorld world({.clock = true});
    TfrmLogon logon;
    logon.show();
    logon.close();
    // Closing the logon makes exactly one wait, of 500, on the test clock.
    QCOMPARE(world.clock->waits(), QList<int>{500});
}

// A work screen is open, its menu and the logon hidden, and the focus is in
// another program when the screen asks something; the operator cancels. The
// box belongs to the screen, and the program is still running afterwards.
void TestScreens::boxAnsweredWithNoWindowActiveKeepsTheProgramRunning()
{
    // The port is registered for the whole program and cleared once the loops end, so no later
    // case sees it.
    QtOperatorPort port;
    SetOperatorPort(&port);
    QDialog screen;
    // Closing the screen is not the end of the program, so it does not count
    // as its last window; only the box could.
    screen.setAttribute(Qt::WA_QuitOnClose, false);
    // Another program's window, as far as closing the last window goes.
    QWindow elsewhere;
    bool noneActive = false;
    QWidget *boxParent = nullptr;
    std::optional<QString> answer = QStringLiteral("not asked");
    bool stillRunning = false;

    // The outer timer runs once the application loop starts and opens the screen's own modal loop;
    // the inner timer then runs inside that loop, as a screen's code would.
    QTimer::singleShot(0, &screen, [&] {
        QTimer::singleShot(0, &screen, [&] {
            elsewhere.setTransientParent(screen.windowHandle());
            elsewhere.show();
            // After this window is activated, no QWidget window of this program is active, which
            // is the situation the case reproduces.
            elsewhere.requestActivate();
            QCoreApplication::processEvents();
            noneActive = QApplication::activeWindow() == nullptr;
            // Queued before inputBox blocks, so it fires inside the box's loop; it records the
            // box's parent and cancels it.
            QTimer::singleShot(0, &screen, [&] {
                if (auto *box = qobject_cast<QInputDialog *>(QApplication::activeModalWidget())) {
                    boxParent = box->parentWidget();
                    box->reject();
                }
            });
            // Cancelling gives std::nullopt; the starting 'not asked' value makes the check fail
            // if inputBox never returned.
            answer = port.inputBox("Insert Room(s)", "To room number\n", "101", false);
            // If cancelling the box had ended the program, this timer would never fire and
            // stillRunning would stay false.
            QTimer::singleShot(50, &screen, [&] {
                stillRunning = true;
                screen.reject();
            });
        });
        screen.exec();
        QCoreApplication::quit();
    });
    // If any step hangs, the run exits with code 1 after ten seconds instead of blocking.
    QTimer::singleShot(10000, &screen, [] { QCoreApplication::exit(1); });
    QCoreApplication::exec();
    SetOperatorPort(nullptr);

    QVERIFY(noneActive);
    QCOMPARE(answer, std::nullopt);
    QVERIFY(stillRunning);
    QCOMPARE(boxParent, &screen);
}

QTEST_MAIN(TestScreens)
// Typing over the offered text stops at the column's length.
void TestScreens::inputBoxTakesNoMoreThanItsColumnKeeps()
{
    QtOperatorPort port;
    QString offered;
    QTimer::singleShot(0, qApp, [&] {
        auto *box = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
        QVERIFY(box);
        auto *field = box->findChild<QLineEdit *>();
        offered = field->text();
        field->selectAll();
        // Sixty characters are typed over the selected offer; the last argument of inputBox, 50,
        // limits the field, so the answer holds 50.
        QTest::keyClicks(field, QString(60, u'x'));
        box->accept();
    });
    const std::optional<QString> answer = port.inputBox("Modify Building Name", "Name\n", "Main", false, 50);
    QCOMPARE(offered, QStringLiteral("Main"));
    QCOMPARE(answer, std::optional<QString>(QString(50, u'x')));
}

#include "tst_screens.moc"
