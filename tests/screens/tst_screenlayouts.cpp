#include "core/settings.h"
#include "core/sharedtexts.h"
#include "core/state.h"
#include "screens/lockconfig/lockconfiguration.h"
#include "screens/logon/logon.h"
#include "screens/mainmenu/mainmenu.h"
#include "screens/maintenance/systemmaintenance.h"
#include "screens/receiption/receiption.h"
#include "screens/reports/reports.h"
#include "screens/rooms/roomsdefination.h"
#include "screens/staffcards/keysforstaff.h"
#include "operations/keycards/lockcardissue.h"
#include "operations/texts/everytext.h"
#include "store/rooms.h"
#include "support/readability.h"
#include "support/roomrows.h"
#include "support/testworld.h"
#include "ui/qtoperatorport.h"
#include "ui/skin.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QStyleOptionButton>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <functional>

// Every screen under every skin and with large fonts: its texts fit their
// controls and stand out from their backgrounds, and Enter presses none of its
// buttons. A new screen joins with one line in screenCases().
class TestScreenLayouts : public QObject {
    Q_OBJECT
private slots:
    void cleanup();

    void textsFitAndStandOut_data();
    void textsFitAndStandOut();
    void enterPressesNoButton_data();
    void enterPressesNoButton();
    void opensAtItsDesignSize_data();
    void opensAtItsDesignSize();
    void fitsTheScreenAtLargeFonts_data();
    void fitsTheScreenAtLargeFonts();
    void boxesAndMenusTakeTheScreenFont();
    void controlsThatTakeNoInputLookSo_data();
    void controlsThatTakeNoInputLookSo();
    void tickedBoxShowsItsBox_data();
    void tickedBoxShowsItsBox();
    void fitsTheScreenInChinese_data();
    void fitsTheScreenInChinese();
    void everyTextAScreenReadsIsInTheTemplate_data();
    void everyTextAScreenReadsIsInTheTemplate();

private:
    // The longest texts the fields take: the names that the screens show
    // from the settings and the database.
    // Chinese: the shipped Simplified Chinese texts in the CJK font.
    enum class Texts { Usual, Longest, Chinese };
    void prepare(const QString &skin, int fontHeight, Texts texts = Texts::Usual);
    // Opens the screen and checks that it fits 1280 x 1024 with every text readable.
    void openAndCheckFit(int screen);

    std::optional<TestWorld> m_world;
    QWidget *m_screen = nullptr;
};

namespace {

struct ScreenCase {
    const char *name;
    QSize designSize;
    std::function<QWidget *()> open; // makes the screen and shows it as the program does
};

QWidget *shown(QWidget *screen)
{
    screen->show();
    return screen;
}

QWidget *roomsScreen(bool picker)
{
    isSearchLockNo = picker;
    curMenu = picker ? QStringLiteral("Reports") : QStringLiteral("RoomsDefination");
    return shown(new TfrmRoomsDefination);
}

QWidget *maintenanceWithExtraOptions()
{
    QWidget *screen = shown(new TfrmSystemMaintenance);
    QTest::keyClick(screen, Qt::Key_F5);
    return screen;
}

// The front desk shown with one of the group or reservation operations open.
QWidget *deskWithGroupOperation(QAction *TfrmReceiption::*item)
{
    auto *desk = new TfrmReceiption;
    shown(desk);
    (desk->*item)->trigger();
    QApplication::processEvents();
    return desk;
}

// The lock configuration shown with the group-number card and one of its operations.
QWidget *groupCardWith(int operation)
{
    auto *screen = new TfrmLockConfiguration;
    shown(screen);
    screen->groupOperations[operation]->trigger();
    QTest::qWait(20);
    return screen;
}

// The front desk's status panel with every status bar panel holding a long
// text of the kind it shows.
QWidget *deskWithStatusPanel()
{
    auto *desk = new TfrmReceiption;
    shown(desk);
    desk->cmdModiRoomStatus->click();
    desk->StaBarPanels[0]->setText(QStringLiteral("Rows: 9999, Pos: 9999, Mov: 9999"));
    desk->StaBarPanels[3]->setText(QStringLiteral("Dai: 255"));
    desk->StaBarPanels[5]->setText(QStringLiteral("VIP: -1, Cover: -1, Deadbolt: -1"));
    return desk;
}

// The screen shown, its kind button pressed and its panel rebuilt for that kind.
template<typename Screen>
QWidget *withKind(QPushButton *Screen::*button)
{
    auto *screen = new Screen;
    shown(screen);
    (screen->*button)->click();
    QTest::qWait(20);
    return screen;
}

const QList<ScreenCase> &screenCases()
{
    static const QList<ScreenCase> cases = {
        {"logon", {706, 482}, [] { return shown(new TfrmLogon); }},
        {"main menu", {639, 521}, [] { return shown(new TfrmMain(nullptr)); }},
        {"buildings and rooms", {854, 626}, [] { return roomsScreen(false); }},
        {"room picker", {854, 626}, [] { return roomsScreen(true); }},
        {"system maintenance", {700, 520}, [] { return maintenanceWithExtraOptions(); }},
        {"front desk", {1051, 710}, [] { return shown(new TfrmReceiption); }},
        {"staff cards, floor card", {640, 540}, [] { return withKind(&TfrmKeysForStaff::cmdFloorCard); }},
        {"staff cards, lost card", {640, 540}, [] { return withKind(&TfrmKeysForStaff::cmdBlackNameCard); }},
        {"lock configuration, system card", {640, 500}, [] { return withKind(&TfrmLockConfiguration::cmdResetCard); }},
        {"lock configuration, room-number card", {640, 500},
         [] { return withKind(&TfrmLockConfiguration::cmdRoomNoSetting); }},
        {"lock configuration, set one group", {640, 500}, [] { return groupCardWith(SetOneGroup); }},
        {"lock configuration, clear all groups", {640, 500}, [] { return groupCardWith(ClearAllGroups); }},
        {"reports", {996, 712}, [] { return shown(new TfrmReports); }},
        {"reports, options", {996, 712}, [] { auto *reports = new TfrmReports; shown(reports); reports->cmdOption->click(); return static_cast<QWidget *>(reports); }},
        {"reports, guests", {996, 712}, [] { auto *reports = new TfrmReports; shown(reports); reports->cmbReport->setCurrentIndex(1); return static_cast<QWidget *>(reports); }},
        {"reports, operator journal", {996, 712}, [] { auto *reports = new TfrmReports; shown(reports); reports->cmbReport->setCurrentIndex(3); return static_cast<QWidget *>(reports); }},
        {"reports, operator journal options", {996, 712}, [] { auto *reports = new TfrmReports; shown(reports); reports->cmbReport->setCurrentIndex(3); reports->cmdOption->click(); return static_cast<QWidget *>(reports); }},
        {"reports, card picker", {996, 712}, [] { isSearchCardNo = true; QWidget *picker = shown(new TfrmReports); isSearchCardNo = false; return picker; }},
        {"front desk, walk-in panel", {1051, 710}, [] { auto *desk = new TfrmReceiption; shown(desk); desk->cmdWalkIn->click(); return static_cast<QWidget *>(desk); }},
        {"front desk, group check-in", {1051, 710}, [] { auto *desk = new TfrmReceiption; shown(desk); desk->GroupCheckIn->trigger(); QApplication::processEvents(); return static_cast<QWidget *>(desk); }},
        {"front desk, status panel", {1051, 710}, [] { return deskWithStatusPanel(); }},
        {"front desk, group view", {1051, 710}, [] { return deskWithGroupOperation(&TfrmReceiption::GroupView); }},
        {"front desk, reservation", {1051, 710}, [] { return deskWithGroupOperation(&TfrmReceiption::Reservation); }},
        {"front desk, reservation check-in", {1051, 710},
         [] { return deskWithGroupOperation(&TfrmReceiption::ReservationCheckIn); }},
        {"front desk, status chart", {1051, 710}, [] { auto *desk = new TfrmReceiption; shown(desk); desk->cmdDispChart->click(); return static_cast<QWidget *>(desk); }},
    };
    return cases;
}

void addScreenColumn()
{
    QTest::addColumn<int>("screen");
}

void copySkins(const WorkFolder &folder)
{
    const QDir skins(QStringLiteral(ZUMERAK_SKINS_DIR));
    for (const QString &name : skins.entryList({QStringLiteral("*.qss"), QStringLiteral("*.png")})) {
        QFile sheet(skins.filePath(name));
        QVERIFY2(sheet.open(QIODevice::ReadOnly), qPrintable(sheet.fileName()));
        folder.write(QStringLiteral("Skins/") + name, sheet.readAll());
    }
}

} // namespace

void TestScreenLayouts::cleanup()
{
    delete m_screen;
    m_screen = nullptr;
    qApp->setStyleSheet(QString());
    m_world.reset();
}

void TestScreenLayouts::openAndCheckFit(int screen)
{
    m_screen = screenCases()[screen].open();
    QApplication::processEvents();
    const QSize size = m_screen->frameGeometry().size();
    QVERIFY2(size.width() <= 1280 && size.height() <= 1024,
             qPrintable(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height())));
    const QStringList faults = UnreadableTexts(m_screen);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

// A property with a building of rooms, a logged-on operator with every right,
// the skin and a configured face at the given height.
void TestScreenLayouts::prepare(const QString &skin, int fontHeight, Texts texts)
{
    const bool longest = texts == Texts::Longest;
    const QByteArray hotel = longest ? QByteArray("Zumerak Grand Hotel and Conference Centre at the Old Harbour")
                                     : QByteArray("Zumerak Grand Hotel");
    QByteArray ini = "[SYSTEM]\nHotelName=" + hotel + "\nCompanyName=Zumerak Lock Systems\nSkin=" + skin.toUtf8() + "\n";
    const bool chinese = texts == Texts::Chinese;
    if (fontHeight != 0) {
        ini += "[FONT]\nName=" + QByteArray(chinese ? "WenQuanYi Zen Hei" : "DejaVu Sans") + "\nSize=12\nHeight="
            + QByteArray::number(fontHeight) + "\n";
    }
    QByteArray interfaceTxt;
    if (chinese) {
        QFile shipped(QStringLiteral(ZUMERAK_TEXTS_DIR "/Interface.zh_CN.txt"));
        QVERIFY2(shipped.open(QIODevice::ReadOnly), qPrintable(shipped.fileName()));
        interfaceTxt = shipped.readAll();
    }
    m_world.emplace(WorldOptions{.systemIni = ini, .interfaceTxt = interfaceTxt, .database = Engine::SQLite});
    copySkins(m_world->folder);
    const QString building = longest ? QStringLiteral("Main Building ").repeated(8).left(100) : QStringLiteral("Main Building");
    QVERIFY(SqlExec(QStringLiteral("INSERT INTO BuildingInfo VALUES (1, '%1')").arg(building)));
    for (int number = 1; number <= 3; ++number) {
        TRoomInfo room = SampleRoom(1, 1, number, QStringLiteral("10%1").arg(number));
        if (longest)
            room.sType = QStringLiteral("Deluxe Double Room with Sea View and Balcony, Wing").left(50);
        QVERIFY(AddRoomRow(room));
    }
    if (longest) {
        // A group in the first room and a reservation of the second, under
        // names as long as the guest name field takes.
        const QString name = QStringLiteral("Maximiliane Alexandra Wolkenstein-Rodenegg-Trostb").left(50);
        const struct {
            int id;
            const char *room;
            const char *flag;
        } stays[] = {{1, "1-101", "TeamIn"}, {2, "1-102", "Reservation"}};
        for (const auto &stay : stays) {
            QVERIFY(SqlExec(QStringLiteral("INSERT INTO GuestInfo (ID, BldRoomNo, Name, CNo, ComeTime, GoTime, Flag)"
                                           " VALUES (%1, '%2', '%3', 'X1234567890', '2026-12-12 14:00:00',"
                                           " '2026-12-19 12:00:00', '%4')")
                                .arg(QString::number(stay.id), QLatin1String(stay.room), name,
                                     QLatin1String(stay.flag))));
        }
    }
    QVERIFY(LoadAryRoom());
    curOperator.GongHao = QStringLiteral("0001");
    curOperator.Name = QStringLiteral("Night Auditor");
    strQX = QString(80, u'1');
    ApplySkin();
}

void TestScreenLayouts::textsFitAndStandOut_data()
{
    addScreenColumn();
    QTest::addColumn<QString>("skin");
    QTest::addColumn<int>("fontHeight");
    for (int screen = 0; screen < screenCases().size(); ++screen) {
        for (const char *skin : {"", "Cream.qss", "Night.qss"}) {
            for (int height : {-16, -24}) {
                QTest::addRow("%s, %s, height %d", screenCases()[screen].name, *skin ? skin : "no skin", height)
                    << screen << QString::fromLatin1(skin) << height;
            }
        }
    }
}

void TestScreenLayouts::textsFitAndStandOut()
{
    QFETCH(int, screen);
    QFETCH(QString, skin);
    QFETCH(int, fontHeight);
    prepare(skin, fontHeight);
    m_screen = screenCases()[screen].open();
    const QStringList faults = UnreadableTexts(m_screen);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

void TestScreenLayouts::enterPressesNoButton_data()
{
    addScreenColumn();
    for (int screen = 0; screen < screenCases().size(); ++screen)
        QTest::addRow("%s", screenCases()[screen].name) << screen;
}

void TestScreenLayouts::enterPressesNoButton()
{
    QFETCH(int, screen);
    prepare(QString(), 0);
    m_screen = screenCases()[screen].open();
    QCOMPARE(ButtonsPressedByEnter(m_screen), QStringList());
}

void TestScreenLayouts::opensAtItsDesignSize_data()
{
    enterPressesNoButton_data();
}

void TestScreenLayouts::opensAtItsDesignSize()
{
    QFETCH(int, screen);
    prepare(QStringLiteral("Cream.qss"), 0);
    m_screen = screenCases()[screen].open();
    QApplication::processEvents();
    QCOMPARE(m_screen->size(), screenCases()[screen].designSize);
}

void TestScreenLayouts::fitsTheScreenAtLargeFonts_data()
{
    addScreenColumn();
    for (int screen = 0; screen < screenCases().size(); ++screen)
        QTest::newRow(screenCases()[screen].name) << screen;
}

// The desk's smallest screen is 1280 x 1024: with the largest font of the
// settings and the longest names a screen still fits on it whole, and its
// texts still fit their controls (a long name shows cut, with "...").
void TestScreenLayouts::fitsTheScreenAtLargeFonts()
{
    QFETCH(int, screen);
    prepare(QStringLiteral("Cream.qss"), -24, Texts::Longest);
    openAndCheckFit(screen);
}

void TestScreenLayouts::fitsTheScreenInChinese_data()
{
    addScreenColumn();
    QTest::addColumn<int>("fontHeight");
    for (int screen = 0; screen < screenCases().size(); ++screen) {
        for (int height : {-16, -24})
            QTest::addRow("%s, height %d", screenCases()[screen].name, height) << screen << height;
    }
}

// A Chinese desk: the shipped texts in the CJK font fit their controls and
// the screen fits on 1280 x 1024.
void TestScreenLayouts::fitsTheScreenInChinese()
{
    QFETCH(int, screen);
    QFETCH(int, fontHeight);
    prepare(QStringLiteral("Cream.qss"), fontHeight, Texts::Chinese);
    QCOMPARE(Common.RoomStatus_VC, QString::fromUtf8("空房"));
    openAndCheckFit(screen);
}

void TestScreenLayouts::everyTextAScreenReadsIsInTheTemplate_data()
{
    enterPressesNoButton_data();
}

// The translators' template lists the texts its readers read; a screen that
// reads a text of its own outside them would leave it untranslated.
void TestScreenLayouts::everyTextAScreenReadsIsInTheTemplate()
{
    QFETCH(int, screen);
    QStringList known;
    for (const InterfaceTextEntry &entry : EveryInterfaceText())
        known.append(entry.section.toUpper() + u'/' + entry.key.toUpper());
    prepare(QString(), 0);
    const TextsRecording recording;
    m_screen = screenCases()[screen].open();
    QApplication::processEvents();
    QStringList unknown;
    for (const InterfaceTextEntry &entry : recording.entries()) {
        const QString name = entry.section.toUpper() + u'/' + entry.key.toUpper();
        if (!known.contains(name))
            unknown.append(name);
    }
    QVERIFY2(unknown.isEmpty(), qPrintable(unknown.join(u' ')));
}

// A box the desk shows and its pop-up menus are in the configured font, as
// its controls are.
void TestScreenLayouts::boxesAndMenusTakeTheScreenFont()
{
    prepare(QStringLiteral("Night.qss"), -24);
    auto *desk = new TfrmReceiption;
    m_screen = shown(desk);
    QtOperatorPort port;
    SetOperatorPort(&port);
    int boxText = 0;
    QTimer::singleShot(0, desk, [&boxText] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            const auto labels = box->findChildren<QLabel *>();
            for (const QLabel *label : labels) {
                if (label->text() == QLatin1String("Room 101 is ready."))
                    boxText = QFontInfo(label->font()).pixelSize();
            }
            box->accept();
        }
    });
    port.messageBox(BoxIcon::Information, QStringLiteral("N0000"), QStringLiteral("Room 101 is ready."), BoxButtons::Ok,
                    BoxAnswer::Ok);
    SetOperatorPort(nullptr);
    QCOMPARE(boxText, 24);
    for (QMenu *menu : {desk->PopupMenu1, desk->PopupMenu2})
        QCOMPARE(QFontInfo(menu->font()).pixelSize(), 24);
}

namespace {

void addSkinColumn()
{
    QTest::addColumn<QString>("skin");
    QTest::newRow("Cream") << QStringLiteral("Cream.qss");
    QTest::newRow("Night") << QStringLiteral("Night.qss");
}

// Controls of one size side by side on a shown screen.
QWidget *controlsShown(const QList<QWidget *> &controls)
{
    auto *screen = new QWidget;
    auto *row = new QHBoxLayout(screen);
    for (QWidget *control : controls) {
        control->setFixedSize(160, 32);
        row->addWidget(control);
    }
    screen->show();
    QApplication::processEvents();
    return screen;
}

} // namespace

void TestScreenLayouts::controlsThatTakeNoInputLookSo_data()
{
    addSkinColumn();
}

// A box that ignores clicks (the staff cards' cover box until F6) and a field
// that refuses typing (the lock screen's room field) are not drawn as the
// controls that take input.
void TestScreenLayouts::controlsThatTakeNoInputLookSo()
{
    QFETCH(QString, skin);
    prepare(skin, 0);
    auto *field = new QLineEdit(QStringLiteral("1-101"));
    auto *disabledField = new QLineEdit(QStringLiteral("1-101"));
    disabledField->setEnabled(false);
    auto *readOnlyField = new QLineEdit(QStringLiteral("1-101"));
    readOnlyField->setReadOnly(true);
    auto *box = new QCheckBox(QStringLiteral("Cover"));
    auto *disabledBox = new QCheckBox(QStringLiteral("Cover"));
    disabledBox->setEnabled(false);
    m_screen = controlsShown({field, disabledField, readOnlyField, box, disabledBox});
    const QImage typing = field->grab().toImage();
    QVERIFY(disabledField->grab().toImage() != typing);
    QVERIFY(readOnlyField->grab().toImage() != typing);
    QVERIFY(disabledBox->grab().toImage() != box->grab().toImage());
}

void TestScreenLayouts::tickedBoxShowsItsBox_data()
{
    addSkinColumn();
}

// A ticked box keeps the colour of the empty box around its tick, rather than
// turning into a filled square.
void TestScreenLayouts::tickedBoxShowsItsBox()
{
    QFETCH(QString, skin);
    prepare(skin, 0);
    auto *empty = new QCheckBox(QStringLiteral("Cover"));
    auto *ticked = new QCheckBox(QStringLiteral("Cover"));
    ticked->setChecked(true);
    m_screen = controlsShown({empty, ticked});
    QStyleOptionButton option;
    option.initFrom(ticked);
    const QRect indicator = ticked->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, ticked);
    const QImage emptyImage = empty->grab(indicator).toImage();
    const QImage tickedImage = ticked->grab(indicator).toImage();
    const QColor box = emptyImage.pixelColor(emptyImage.rect().center());
    int boxColoured = 0;
    for (int y = 0; y < tickedImage.height(); ++y) {
        for (int x = 0; x < tickedImage.width(); ++x)
            boxColoured += tickedImage.pixelColor(x, y) == box ? 1 : 0;
    }
    QVERIFY2(boxColoured * 3 >= tickedImage.width() * tickedImage.height(),
             qPrintable(QStringLiteral("%1 of %2 points").arg(boxColoured).arg(tickedImage.width() * tickedImage.height())));
}

QTEST_MAIN(TestScreenLayouts)
#include "tst_screenlayouts.moc"
