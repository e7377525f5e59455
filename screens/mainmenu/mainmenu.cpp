/*
 * Builds the main menu shown after logon. A picture holds the hotel name, version and operator
 * above a two-column grid of buttons, and each button opens a work screen as a modal dialog while
 * the menu is hidden. Texts and fonts are set once at construction. Each show the program asks for
 * refreshes the values from the shared settings and operator, applies the rights, warns about a
 * small screen and sizes the buttons alike. F1 and F2 are caught on the window and on every grid
 * button. Closing logs off and shows the logon screen again.
 */
#include "screens/mainmenu/mainmenu.h"

#include "cards/encodergreeting.h"
#include "core/operatorport.h"
#include "core/settings.h"
#include "core/sharedtexts.h"
#include "core/state.h"
#include "operations/logon/logonsteps.h"
#include "operations/mainmenu/mainmenutexts.h"
#include "ui/buttonrights.h"
#include "ui/elidedlabel.h"
#include "ui/enterkey.h"
#include "ui/fonts.h"
#include "ui/looks.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QUrl>
#include <QVBoxLayout>

namespace {

constexpr int kClientWidth = 639;
constexpr int kClientHeight = 521;
// A screen smaller than 1024 by 768 in either direction brings the warning in
// warnAboutSmallScreen.
constexpr int kRecommendedWidth = 1024;
constexpr int kRecommendedHeight = 768;
constexpr int kPictureHeight = 240;
constexpr int kGlyphSize = 24;
constexpr int kButtonHeight = 50;

} // namespace

TfrmMain::TfrmMain(QWidget *logonScreen, QWidget *parent)
    : QWidget(parent)
    , Image1(new QLabel(this))
    , Label1(new ElidedLabel(this))
    , Label2(new QLabel(this))
    , Label3(new QLabel(this))
    , Label4(new QLabel(this))
    , Label5(new QLabel(this))
    , Label6(new QLabel(this))
    , cmdReceiption(new QPushButton(this))
    , cmdRoomsDefination(new QPushButton(this))
    , cmdLocksConfiguration(new QPushButton(this))
    , cmdKeysForStaff(new QPushButton(this))
    , cmdSystemMaintenance(new QPushButton(this))
    , cmdReports(new QPushButton(this))
    , cmdExit(new QPushButton(this))
    , cmdAbout(new QPushButton(this))
    , m_logon(logonScreen)
{
    setObjectName(QStringLiteral("frmMain"));
    resize(kClientWidth, kClientHeight);
    auto *frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->setSpacing(0);

    // The picture fills the upper part and carries the hotel, the version and
    // the operator.
    SetLook(Image1, Look::Picture);
    Image1->setMinimumHeight(kPictureHeight);
    frame->addWidget(Image1, 1);
    SetLook(Label1, Look::PictureText);
    Label1->setAlignment(Qt::AlignCenter);
    QFont title = Label1->font();
    title.setPointSize(22);
    title.setBold(true);
    Label1->setFont(title);
    for (QLabel *label : {Label2, Label3, Label4, Label5})
        SetLook(label, Look::PictureText);
    SetLook(Label6, Look::Notice);
    Label6->setAlignment(Qt::AlignCenter);
    // Label6 stays hidden until warnAboutSmallScreen finds the screen below the recommended size.
    Label6->hide();
    auto *facts = new QGridLayout;
    facts->setHorizontalSpacing(12);
    facts->addWidget(Label2, 0, 0);
    facts->addWidget(Label4, 0, 1);
    facts->addWidget(Label3, 1, 0);
    facts->addWidget(Label5, 1, 1);
    facts->setColumnStretch(1, 1);
    auto *picture = new QVBoxLayout(Image1);
    picture->setContentsMargins(40, 30, 40, 10);
    picture->addWidget(Label1);
    picture->addStretch(1);
    picture->addLayout(facts);
    picture->addStretch(1);
    picture->addWidget(Label6);

    // Two columns of buttons of one size below the picture.
    const QList<QPushButton *> grid = {cmdReceiption,        cmdRoomsDefination, cmdLocksConfiguration,
                                       cmdKeysForStaff,      cmdSystemMaintenance, cmdReports,
                                       cmdExit,              cmdAbout};
    auto *buttons = new QGridLayout;
    buttons->setContentsMargins(40, 15, 40, 15);
    buttons->setHorizontalSpacing(20);
    buttons->setVerticalSpacing(10);
    for (int i = 0; i < grid.size(); ++i) {
        grid[i]->setIconSize(QSize(kGlyphSize, kGlyphSize));
        grid[i]->setMinimumHeight(kButtonHeight);
        grid[i]->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        // i / 2 gives the row and i % 2 the column: the eight buttons fill four rows, and cmdExit
        // at index 6 lands in row 3, column 0, beside cmdAbout.
        buttons->addWidget(grid[i], i / 2, i % 2);
        // The filter lets FormKeyDown see F1 and F2 while a grid button has the focus.
        grid[i]->installEventFilter(this);
    }
    buttons->setColumnStretch(0, 1);
    buttons->setColumnStretch(1, 1);
    frame->addLayout(buttons);
    KeepEnterOffButtons(this);

    const QStyle *look = style();
    cmdReceiption->setIcon(look->standardIcon(QStyle::SP_DirHomeIcon));
    cmdRoomsDefination->setIcon(look->standardIcon(QStyle::SP_DirIcon));
    cmdLocksConfiguration->setIcon(look->standardIcon(QStyle::SP_DriveHDIcon));
    cmdKeysForStaff->setIcon(look->standardIcon(QStyle::SP_FileDialogContentsView));
    cmdSystemMaintenance->setIcon(look->standardIcon(QStyle::SP_ComputerIcon));
    cmdReports->setIcon(look->standardIcon(QStyle::SP_FileDialogDetailedView));
    cmdExit->setIcon(look->standardIcon(QStyle::SP_DialogCancelButton));
    cmdAbout->setIcon(look->standardIcon(QStyle::SP_MessageBoxInformation));

    // Only the six buttons that open screens carry tags; Exit and About carry none.
    SetTag(cmdReceiption, 1);
    SetTag(cmdRoomsDefination, 2);
    SetTag(cmdLocksConfiguration, 3);
    SetTag(cmdKeysForStaff, 4);
    SetTag(cmdSystemMaintenance, 5);
    SetTag(cmdReports, 6);

    connect(cmdReceiption, &QPushButton::clicked, this, &TfrmMain::cmdReceiptionClick);
    connect(cmdRoomsDefination, &QPushButton::clicked, this,
            [this] { openWorkScreen(WorkArea::RoomsDefination, QStringLiteral("RoomsDefination")); });
    connect(cmdLocksConfiguration, &QPushButton::clicked, this,
            [this] { openWorkScreen(WorkArea::LocksConfiguration, QStringLiteral("LocksConfiguration")); });
    connect(cmdKeysForStaff, &QPushButton::clicked, this,
            [this] { openWorkScreen(WorkArea::KeysForStaff, QStringLiteral("KeysForStaff")); });
    connect(cmdSystemMaintenance, &QPushButton::clicked, this,
            [this] { openWorkScreen(WorkArea::SystemMaintenance, QStringLiteral("SystemMaintenance")); });
    connect(cmdReports, &QPushButton::clicked, this,
            [this] { openWorkScreen(WorkArea::Reports, QStringLiteral("Reports")); });
    connect(cmdExit, &QPushButton::clicked, this, &QWidget::close);
    connect(cmdAbout, &QPushButton::clicked, this, &TfrmMain::cmdAboutClick);

    // FormCreate runs last because it sets texts and fonts on widgets that must already exist.
    FormCreate();
}

void TfrmMain::FormCreate()
{
    const MainMenuTexts main = ReadMainMenuTexts();
    setWindowTitle(main.Title);
    Label2->setText(main.Version + u':');
    Label3->setText(main.Operator + u':');
    Label6->setText(main.Screen);
    cmdReceiption->setText(main.Receiption);
    cmdReceiption->setToolTip(main.Receiption_Hint);
    cmdRoomsDefination->setText(main.RoomsDefination);
    cmdRoomsDefination->setToolTip(main.RoomsDefination_Hint);
    cmdLocksConfiguration->setText(main.LocksConfiguration);
    cmdLocksConfiguration->setToolTip(main.LocksConfiguration_Hint);
    cmdKeysForStaff->setText(main.KeysForStaff);
    cmdKeysForStaff->setToolTip(main.KeysForStaff_Hint);
    cmdSystemMaintenance->setText(main.SystemMaintenance);
    cmdSystemMaintenance->setToolTip(main.SystemMaintenance_Hint);
    cmdReports->setText(main.Reports);
    cmdReports->setToolTip(main.Reports_Hint);
    cmdExit->setText(main.Exit + QStringLiteral("[&X]"));
    cmdExit->setToolTip(main.Exit_Hint);
    // Escape clicks Exit, which closes the menu, logs off and brings back the logon screen.
    cmdExit->setShortcut(QKeySequence(Qt::Key_Escape));
    cmdAbout->setToolTip(main.About_Hint);
    ApplyFontSettings(this);
}

void TfrmMain::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A spontaneous show from the window system, such as restoring from minimised, does not
    // refresh the screen.
    if (event->spontaneous())
        return;
    FormShow();
    // The sizing must follow FormShow, which sets the About caption from the company name.
    sizeButtonsAlike();
}

// The buttons are all of one size, that of the widest caption, which is known
// only once the About caption is set.
void TfrmMain::sizeButtonsAlike()
{
    // findChildren returns every push button under the window, not only the eight in the grid.
    const QList<QPushButton *> buttons = findChildren<QPushButton *>();
    int width = 0;
    for (QPushButton *button : buttons) {
        button->setMinimumWidth(0);
        // With caption widths of 120, 150 and 180, all the buttons get a minimum width of 180.
        width = qMax(width, button->sizeHint().width());
    }
    for (QPushButton *button : buttons)
        button->setMinimumWidth(width);
}

void TfrmMain::FormShow()
{
    Label4->setText(settings.VersionText);
    Label5->setText(curOperator.Name);
    Label1->setText(settings.HotelName);
    cmdAbout->setText(settings.CompanyName);
    prevMenu = QStringLiteral("Logon");
    ApplyRights(this);
    warnAboutSmallScreen();
}

void TfrmMain::warnAboutSmallScreen()
{
    // This is the screen the window is on. For example, 1366 by 768 passes, while 1280 by 720
    // fails on both measures and shows the warning.
    const QSize size = screen()->size();
    if (size.width() >= kRecommendedWidth && size.height() >= kRecommendedHeight)
        return;
    Label6->show();
    // The warning's title gives the actual size; its text is the Label6 caption.
    ShowWarning(QStringLiteral("Screen: %1 x %2").arg(size.width()).arg(size.height()), Label6->text());
}

void TfrmMain::closeEvent(QCloseEvent *event)
{
    LogOff();
    // m_logon may be null, in which case no logon screen comes back.
    if (m_logon)
        m_logon->show();
    event->accept();
}

void TfrmMain::keyPressEvent(QKeyEvent *event)
{
    if (!FormKeyDown(event->key()))
        QWidget::keyPressEvent(event);
}

bool TfrmMain::eventFilter(QObject *watched, QEvent *event)
{
    // Keys other than F1 and F2 go on to the watched button as usual.
    if (event->type() == QEvent::KeyPress && FormKeyDown(static_cast<QKeyEvent *>(event)->key()))
        return true;
    return QWidget::eventFilter(watched, event);
}

bool TfrmMain::FormKeyDown(int key)
{
    switch (key) {
    case Qt::Key_F1:
        ShowInfo(QStringLiteral("Note"), ReadHelpNote());
        return true;
    case Qt::Key_F2:
        // Help.txt is looked for in the current working directory and opened by the desktop's
        // program for it.
        QDesktopServices::openUrl(QUrl::fromLocalFile(QDir::current().absoluteFilePath(QStringLiteral("Help.txt"))));
        return true;
    default:
        return false;
    }
}

void TfrmMain::cmdReceiptionClick()
{
    // Reception does not open while rooms share a building and room number; the error shown is
    // E0023.
    if (hasDuplicateRooms) {
        ShowError(QStringLiteral("E0023"), Common.ErrRepeatBldRoomNo);
        return;
    }
    // The empty name leaves curMenu as it was.
    openWorkScreen(WorkArea::Receiption, QString());
}

void TfrmMain::openWorkScreen(WorkArea area, const QString &menu)
{
    // When no screen exists for the area, the menu stays shown and nothing changes.
    if (!HasWorkScreen(area))
        return;
    // The menu hides while the screen runs and shows again whatever the screen's result, because
    // exec blocks until the screen closes.
    hide();
    if (!menu.isEmpty())
        curMenu = menu;
    // The shared flag is cleared, so the rooms screen opens as itself rather than as the picker
    // that lock configuration makes of it. isSearchCardNo is cleared for reports in the same way.
    if (area == WorkArea::RoomsDefination)
        isSearchLockNo = false;
    if (area == WorkArea::Reports)
        isSearchCardNo = false;
    // The screen has no parent and is destroyed when its unique_ptr goes out of scope after exec
    // returns.
    if (const std::unique_ptr<QDialog> screen = MakeWorkScreen(area, nullptr))
        screen->exec();
    show();
}

void TfrmMain::cmdAboutClick()
{
    ShowInfo(QStringLiteral("System Info"), EncoderAboutText());
}
