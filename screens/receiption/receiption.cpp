/*
 * Runs the front-desk reception dialog. The dialog holds a board of room buttons with floor labels
 * beside them, and a stacked area that switches between that board, a status chart, a guest panel
 * and a room-status panel. Choosing a building counts its rooms into m_counters and the board's
 * row count; the chart, the scroll bar and the painted page of rooms all come from those. curMenu
 * names the operation now open, and pressing the same operation again closes its panel instead.
 * Three timers keep the board current: one repaints once a pending refresh is requested, one
 * repaints around the check-out time, and one reloads the rooms when auto-refresh is ticked. The
 * constructor builds the widgets and then calls FormCreate; the first show runs FormShow, which
 * loads the buildings.
 */
#include "screens/receiption/receiption.h"

#include "core/clock.h"
#include "core/operatorport.h"
#include "core/settings.h"
#include "core/state.h"
#include "operations/frontdesk/carderase.h"
#include "operations/frontdesk/deskrights.h"
#include "operations/frontdesk/guestcard.h"
#include "operations/frontdesk/pendingcards.h"
#include "screens/receiption/guestpanel.h"
#include "screens/receiption/statusicons.h"
#include "screens/receiption/statuspanel.h"
#include "store/rooms.h"
#include "ui/buttoncaptions.h"
#include "ui/buttonrights.h"
#include "ui/elidedcombobox.h"
#include "ui/enterkey.h"
#include "ui/fonts.h"
#include "ui/looks.h"
#include "ui/statusbarpanel.h"
#include "ui/statuschart.h"

#include <QAbstractButton>
#include <QActionGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>

namespace {

// The dialog's design size; fitTopRow and fitOperationButtons also use this width as the limit
// that a large font may not exceed.
constexpr int kClientWidth = 1051;
constexpr int kClientHeight = 710;
// Design size of a room button; FormCreate enlarges it when the configured font's size hint needs
// more.
constexpr int kRoomButtonWidth = 89;
constexpr int kRoomButtonHeight = 56;
// A floor label's height is fixed, and its difference from the room button height sets the floor
// column's spacing: 56 - 41 gives a 15 px gap.
constexpr int kFloorLabelWidth = 49;
constexpr int kFloorLabelHeight = 41;
constexpr int kBuildingListWidth = 361;
// The room buttons start this far from the room panel's edge.
constexpr int kPanelMargin = 8;
// Widths of the six status bar panels. StaBarPanels keeps them in this order, and the code
// addresses them by index 0 to 5.
const int kStatusPanelWidths[] = {300, 120, 190, 80, 100, 50};

// The bar colours of the statuses, in the order of the counters.
const QColor kStatusColours[] = {
    QColor(0x00, 0xFF, 0x00), QColor(0x80, 0x80, 0x80), QColor(0xFF, 0xFF, 0xFF), QColor(0xFF, 0x00, 0x00),
    QColor(0xFF, 0xFF, 0x00), QColor(0x00, 0x00, 0x00), QColor(0x00, 0x00, 0xFF), QColor(0x80, 0x00, 0x80),
};

// Status bar panel 4 text, chosen from EncoderMode: mode 1 appends EncoderModel, and any mode
// other than 0 or 1 shows "No Reader".
QString encoderText()
{
    switch (EncoderMode) {
    case 0: return QStringLiteral("dUSB");
    // An ASCII colon: the full-width one is missing from common fonts.
    case 1: return QStringLiteral("Kestul: ") + EncoderModel;
    default: return QStringLiteral("No Reader");
    }
}

// A caption on two lines, broken at the blank nearest its middle; a single
// word stays as it is.
QString twoLineCaption(const QString &caption)
{
    // Example: "Walk In Guest" has size 13 and middle 6; its blanks at 4 and 7 lie 2 and 1 away,
    // so 7 wins and the result is "Walk In\nGuest". The strict < keeps the earlier blank on a tie.
    const qsizetype middle = caption.size() / 2;
    qsizetype best = -1;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u' ' && (best < 0 || std::abs(i - middle) < std::abs(best - middle)))
            best = i;
    }
    if (best < 0)
        return caption;
    // Only a copy is changed, and only the one chosen blank becomes a line break.
    QString wrapped = caption;
    wrapped[best] = u'\n';
    return wrapped;
}

// Shows true as "-1" and false as "0" in the diagnostics list.
QString boolText(bool value)
{
    return value ? QStringLiteral("-1") : QStringLiteral("0");
}

QString dateTimeText(const QDateTime &moment)
{
    return moment.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

// A tool button with a 32 px standard style icon above its caption; the expanding policy lets the
// eight operation buttons share the row's width.
QToolButton *operationButton(QWidget *parent, QStyle::StandardPixmap picture)
{
    auto *button = new QToolButton(parent);
    button->setIcon(parent->style()->standardIcon(picture));
    button->setIconSize(QSize(32, 32));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    return button;
}

} // namespace

// Members initialise in their declaration order, not in the order listed here, so PopupMenu1 and
// PopupMenu2 must be declared before the actions built from them. Panel1, Chart1, Panel4, Panel3
// and the two layouts start without a parent and are adopted when they are added to layouts or to
// boardArea.
TfrmReceiption::TfrmReceiption(QWidget *parent)
    : QDialog(parent)
    , lblBldNo(new QLabel(this))
    , cmbBuildingName(new ElidedComboBox(this))
    , BitBtn2(new QToolButton(this))
    , CheckBox2(new QCheckBox(this))
    , cmdModiRoomStatus(new QPushButton(this))
    , cmdDispChart(new QPushButton(this))
    , cmdExit(new QPushButton(this))
    , boardArea(new QStackedWidget(this))
    , Panel1(new QFrame)
    , ScrlBar1(new QScrollBar(Qt::Vertical, this))
    , Button1(new QPushButton(QStringLiteral("-"), this))
    , Button2(new QPushButton(QStringLiteral("+"), this))
    , Chart1(new StatusChart)
    , Panel4(new GuestPanel)
    , Panel3(new StatusPanel)
    , cmdWalkIn(operationButton(this, QStyle::SP_DialogYesButton))
    , cmdTeamIn(operationButton(this, QStyle::SP_DirHomeIcon))
    , cmdReservation(operationButton(this, QStyle::SP_FileDialogDetailedView))
    , cmdChange(operationButton(this, QStyle::SP_BrowserReload))
    , cmdPostponed(operationButton(this, QStyle::SP_ArrowForward))
    , cmdCheckOutByCard(operationButton(this, QStyle::SP_DialogNoButton))
    , cmdCardInfo(operationButton(this, QStyle::SP_MessageBoxInformation))
    , cmdCardErase(operationButton(this, QStyle::SP_TrashIcon))
    , PopupMenu1(new QMenu(this))
    , GroupCheckIn(PopupMenu1->addAction(QString()))
    , GroupView(PopupMenu1->addAction(QString()))
    , PopupMenu2(new QMenu(this))
    , Reservation(PopupMenu2->addAction(QString()))
    , ReservationCheckIn(PopupMenu2->addAction(QString()))
    , StaBar1(new QStatusBar(this))
    , Timer1(new QTimer(this))
    , Timer2(new QTimer(this))
    , Timer3(new QTimer(this))
    , m_floorColumn(new QVBoxLayout)
    , m_frameButtons(new QHBoxLayout)
{
    resize(kClientWidth, kClientHeight);
    QFont bold = font();
    bold.setBold(true);
    lblBldNo->setFont(bold);
    SetLook(lblBldNo, Look::Heading);
    cmbBuildingName->setEditable(false);
    cmbBuildingName->setMinimumWidth(kBuildingListWidth);
    cmdExit->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    BitBtn2->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));

    // m_top is kept so that fitTopRow can measure it and take the frame buttons out of it.
    auto *top = new QHBoxLayout;
    m_top = top;
    top->addWidget(lblBldNo);
    top->addWidget(cmbBuildingName);
    // Reloading the rooms from the database, by hand or every 10 seconds,
    // shows what another desk changed.
    top->addWidget(BitBtn2);
    // When ticked, Timer3Timer reloads the rooms every 10 seconds.
    top->addWidget(CheckBox2);
    top->addStretch(1);
    m_frameButtons->addWidget(cmdModiRoomStatus);
    m_frameButtons->addWidget(cmdDispChart);
    m_frameButtons->addWidget(cmdExit);
    top->addLayout(m_frameButtons);

    // The floor labels stand in a column of their own beside the room panel,
    // spaced to the rows of room buttons; hidden labels and buttons keep their
    // place.
    auto *board = new QWidget;
    // Column 0 holds the floor labels and column 1 the framed room panel; only the room panel
    // stretches.
    auto *boardGrid = new QGridLayout(board);
    boardGrid->setContentsMargins(0, 0, 0, 0);
    boardGrid->setHorizontalSpacing(4);
    auto *rooms = new QGridLayout(Panel1);
    rooms->setContentsMargins(kPanelMargin, kPanelMargin, kPanelMargin, kPanelMargin);
    rooms->setSpacing(0);
    Panel1->setFrameShape(QFrame::StyledPanel);
    QFont floorFont = bold;
    floorFont.setUnderline(true);
    // One label for each visible row of buttons. All start hidden, and PaintRoomBoard shows only
    // the rows whose boardRow.showFloor is set.
    for (int row = 0; row < kBoardRows; ++row) {
        auto *label = new QLabel(board);
        label->setFrameStyle(QFrame::Panel | QFrame::Raised);
        label->setLineWidth(2);
        label->setFont(floorFont);
        label->setAlignment(Qt::AlignCenter);
        label->setMinimumWidth(kFloorLabelWidth);
        label->setFixedHeight(kFloorLabelHeight);
        SetLook(label, Look::Heading);
        // Keeping the size of a hidden label stops the rows below from moving up into its place.
        QSizePolicy keep = label->sizePolicy();
        keep.setRetainSizeWhenHidden(true);
        label->setSizePolicy(keep);
        label->hide();
        floorLabels << label;
    }
    for (QLabel *label : floorLabels)
        m_floorColumn->addWidget(label);
    // The stretch holds the labels at the top, so they stay in step with the button rows.
    m_floorColumn->addStretch(1);
    QFont roomFont = bold;
    // Buttons are laid out row by row: slot row * kBoardColumns + column, the same formula
    // PaintRoomBoard uses to find a button. Slot kBoardColumns is the first button of the second
    // row.
    for (int slot = 0; slot < kBoardRows * kBoardColumns; ++slot) {
        auto *button = new QToolButton(Panel1);
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setIconSize(QSize(kStatusIconSize, kStatusIconSize));
        button->setFont(roomFont);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        QSizePolicy keep = button->sizePolicy();
        keep.setRetainSizeWhenHidden(true);
        button->setSizePolicy(keep);
        button->hide();
        rooms->addWidget(button, slot / kBoardColumns, slot % kBoardColumns);
        // Each button hands itself to BitBtn1Click, which reads the lock number from that button's
        // tooltip.
        connect(button, &QToolButton::clicked, this, [this, button] { BitBtn1Click(button); });
        roomButtons << button;
    }
    boardGrid->addLayout(m_floorColumn, 0, 0);
    boardGrid->addWidget(Panel1, 0, 1);
    boardGrid->setColumnStretch(1, 1);

    // The order of pages matters: page 0 must be the board, because GuestPanelClosed and
    // cmdDispChartClick go back to index 0 or widget(0).
    boardArea->addWidget(board);
    boardArea->addWidget(Chart1);
    boardArea->addWidget(Panel4);
    boardArea->addWidget(Panel3);

    // The scroll bar takes the upper half beside the board, "-" and "+" lie
    // low down under it.
    auto *scroll = new QVBoxLayout;
    // The stretch factors of 1 give the scroll bar the upper half and push "-" and "+" down, with
    // 40 px below them.
    scroll->addWidget(ScrlBar1, 1);
    scroll->addStretch(1);
    scroll->addWidget(Button1);
    scroll->addWidget(Button2);
    scroll->addSpacing(40);
    // The scroll bar keeps its place when fitScrollBar hides it, so the board's width does not
    // jump between buildings.
    QSizePolicy keepScroll = ScrlBar1->sizePolicy();
    keepScroll.setRetainSizeWhenHidden(true);
    ScrlBar1->setSizePolicy(keepScroll);

    auto *middle = new QHBoxLayout;
    middle->addWidget(boardArea, 1);
    middle->addLayout(scroll);

    auto *operations = new QHBoxLayout;
    for (QToolButton *button : {cmdWalkIn, cmdTeamIn, cmdReservation, cmdChange, cmdPostponed, cmdCheckOutByCard,
                                cmdCardInfo, cmdCardErase})
        operations->addWidget(button);

    // The six panels are created in the order of kStatusPanelWidths, and that order gives each one
    // the index used throughout.
    for (int width : kStatusPanelWidths)
        StaBarPanels << AddStatusBarPanel(StaBar1, width);
    StaBar1->setSizeGripEnabled(false);

    // m_screenLayout is kept so that fitTopRow can insert the frame buttons as a second row.
    auto *screen = new QVBoxLayout(this);
    m_screenLayout = screen;
    screen->setContentsMargins(8, 4, 8, 0);
    screen->setSpacing(4);
    screen->addLayout(top);
    screen->addLayout(middle, 1);
    screen->addLayout(operations);
    screen->addWidget(StaBar1);
    KeepEnterOffButtons(this);

    // Only these buttons carry a right; cmdChange and cmdPostponed get no tag and follow
    // cmdWalkIn's enabled state in FormShow.
    SetTag(cmdModiRoomStatus, kModiRoomStatusRight);
    SetTag(cmdWalkIn, kWalkInRight);
    SetTag(cmdTeamIn, kTeamInRight);
    SetTag(cmdCheckOutByCard, kCheckOutByCardRight);
    SetTag(cmdCardErase, kCardEraseRight);

    // Timer1 is a single-shot 100 ms delay for a pending recount, Timer2 runs each minute and
    // Timer3 every 10 seconds. FormShow starts the last two.
    Timer1->setSingleShot(true);
    Timer1->setInterval(100);
    Timer2->setInterval(60000);
    Timer3->setInterval(10000);
    connect(Timer1, &QTimer::timeout, this, &TfrmReceiption::Timer1Timer);
    connect(Timer2, &QTimer::timeout, this, &TfrmReceiption::Timer2Timer);
    connect(Timer3, &QTimer::timeout, this, &TfrmReceiption::Timer3Timer);
    // activated fires only on a user's choice, not on setCurrentIndex, so FormShow and
    // selectChosenBuilding call cmbBuildingNameCloseUp themselves.
    connect(cmbBuildingName, &QComboBox::activated, this, &TfrmReceiption::cmbBuildingNameCloseUp);
    // Every change of the scroll position repaints the board. Code that resets the position blocks
    // this signal and then paints once.
    connect(ScrlBar1, &QScrollBar::valueChanged, this, &TfrmReceiption::PaintRoomBoard);
    connect(Button1, &QPushButton::clicked, this, &TfrmReceiption::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TfrmReceiption::Button2Click);
    connect(cmdDispChart, &QPushButton::clicked, this, &TfrmReceiption::cmdDispChartClick);
    connect(BitBtn2, &QToolButton::clicked, this, &TfrmReceiption::BitBtn2Click);
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdWalkIn, &QToolButton::clicked, this, &TfrmReceiption::cmdWalkInClick);
    connect(cmdChange, &QToolButton::clicked, this, &TfrmReceiption::cmdChangeClick);
    connect(cmdPostponed, &QToolButton::clicked, this, &TfrmReceiption::cmdPostponedClick);
    connect(cmdCheckOutByCard, &QToolButton::clicked, this, &TfrmReceiption::cmdCheckOutByCardClick);
    connect(cmdCardErase, &QToolButton::clicked, this, &TfrmReceiption::cmdCardEraseClick);
    // A click reads the card from the reader; F11 reaches the same method with a typed ID.
    connect(cmdCardInfo, &QToolButton::clicked, this, [this] { cmdCardInfoClick(false); });
    connect(cmdTeamIn, &QToolButton::clicked, this, [this] { popupAt(PopupMenu1, cmdTeamIn); });
    connect(cmdReservation, &QToolButton::clicked, this, [this] { popupAt(PopupMenu2, cmdReservation); });
    // Each popup menu's items share an exclusive group, so only one item at a time shows as
    // checked.
    for (QMenu *menu : {PopupMenu1, PopupMenu2}) {
        // The items of a menu are radio items: the operation last chosen is ticked.
        auto *radio = new QActionGroup(menu);
        for (QAction *item : menu->actions()) {
            item->setCheckable(true);
            radio->addAction(item);
        }
    }
    // The string passed becomes curMenu. Choosing the same item again closes the guest panel
    // through openPanelFor.
    connect(GroupCheckIn, &QAction::triggered, this, [this] { openGroupOperation(QStringLiteral("TeamIn"), GroupCheckIn); });
    connect(GroupView, &QAction::triggered, this, [this] { openGroupOperation(QStringLiteral("TeamView"), GroupView); });
    connect(Reservation, &QAction::triggered, this,
            [this] { openGroupOperation(QStringLiteral("Reservation"), Reservation); });
    connect(ReservationCheckIn, &QAction::triggered, this,
            [this] { openGroupOperation(QStringLiteral("ReservationCheckIn"), ReservationCheckIn); });
    // Both panels write status text into the panel whose index they send.
    connect(Panel4, &GuestPanel::status, this, [this](int panel, const QString &text) {
        StaBarPanels[panel]->setText(text);
    });
    // Closing either panel returns to the board through the same handler.
    connect(Panel4, &GuestPanel::closed, this, &TfrmReceiption::GuestPanelClosed);
    connect(Panel4, &GuestPanel::buildingChosen, this, &TfrmReceiption::selectChosenBuilding);
    connect(cmdModiRoomStatus, &QPushButton::clicked, this, &TfrmReceiption::cmdModiRoomStatusClick);
    connect(Panel3, &StatusPanel::status, this, [this](int panel, const QString &text) {
        StaBarPanels[panel]->setText(text);
    });
    connect(Panel3, &StatusPanel::closed, this, &TfrmReceiption::GuestPanelClosed);

    // Called last, since it needs the room buttons and layouts created above.
    FormCreate();
}

void TfrmReceiption::FormCreate()
{
    // The texts are kept in m_texts, because later handlers reuse captions, hint labels and
    // messages from them.
    m_texts = ReadReceiptionTexts();
    const ReceiptionTexts &t = m_texts;
    setWindowTitle(t.Title);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    SetButtonCaptions({
        {cmdModiRoomStatus, t.ModiRoomStatus, t.ModiRoomStatus_Hint},
        {cmdDispChart, t.DispChart, t.DispChart_Hint},
        {cmdWalkIn, t.WalkIn, t.WalkIn_Hint},
        {cmdTeamIn, t.TeamIn, t.TeamIn_Hint},
        {cmdReservation, t.Reservation, t.Reservation_Hint},
        {cmdChange, t.Change, t.Change_Hint},
        {cmdPostponed, t.Postponed, t.Postponed_Hint},
        {cmdCheckOutByCard, t.CheckOutByCard, t.CheckOutByCard_Hint},
        {cmdCardInfo, t.CardInfo, t.CardInfo_Hint},
        {cmdCardErase, t.CardErase, t.CardErase_Hint},
    });
    GroupCheckIn->setText(t.GroupCheckIn);
    GroupView->setText(t.GroupView);
    Reservation->setText(t.NewReservation);
    ReservationCheckIn->setText(t.ReservationCheckIn);
    m_deskTexts = ReadDeskTexts();
    m_cardInfoTexts = ReadCardInfoTexts();
    cmdExit->setText(t.Exit + QStringLiteral("[&X]"));
    cmdExit->setToolTip(t.Exit_Hint);
    CheckBox2->setText(t.AutoRefresh);
    BitBtn2->setToolTip(t.Refresh_Hint);
    // Fonts are applied before the two fit methods, which measure size hints that depend on the
    // font.
    ApplyFontSettings(this);
    fitOperationButtons();
    fitTopRow();
    // A room button keeps its design size unless the configured font needs more.
    QToolButton *sample = roomButtons.first();
    sample->setText(QStringLiteral("8888"));
    sample->setIcon(StatusIcon(RoomIcon()));
    const QSize roomSize = QSize(kRoomButtonWidth, kRoomButtonHeight).expandedTo(sample->sizeHint());
    for (QToolButton *button : roomButtons) {
        button->setMinimumWidth(roomSize.width());
        button->setFixedHeight(roomSize.height());
    }
    // Each floor label level with the middle of its row of room buttons.
    const int gap = roomSize.height() - kFloorLabelHeight;
    m_floorColumn->setSpacing(gap);
    // The top margin covers the panel frame, kPanelMargin and half the gap; with a 1 px frame this
    // is 1 + 8 + 7 = 16, which centres the first label on the first button row.
    m_floorColumn->setContentsMargins(0, Panel1->frameWidth() + kPanelMargin + gap / 2, 0, 0);
}

void TfrmReceiption::fitTopRow()
{
    // With a large font the building selector and the frame's buttons would
    // make the screen wider than the desk's monitor: the buttons go to a row
    // of their own, at the right.
    if (m_top->minimumSize().width() <= kClientWidth)
        return;
    // The frame buttons leave the top row; the leading stretch pushes them right, and index 1
    // places them just under the top row, above the board.
    m_top->removeItem(m_frameButtons);
    m_frameButtons->insertStretch(0, 1);
    m_screenLayout->insertLayout(1, m_frameButtons);
}

void TfrmReceiption::fitOperationButtons()
{
    // With a large font the eight buttons side by side would make the screen
    // wider than the desk's monitor: their captions then take two lines.
    const QList<QToolButton *> buttons = {cmdWalkIn,         cmdTeamIn,   cmdReservation, cmdChange, cmdPostponed,
                                          cmdCheckOutByCard, cmdCardInfo, cmdCardErase};
    // Adds the minimum widths of all eight buttons; only when the sum exceeds kClientWidth is each
    // caption split onto two lines.
    int width = 0;
    for (const QToolButton *button : buttons)
        width += button->minimumSizeHint().width();
    if (width <= kClientWidth)
        return;
    for (QToolButton *button : buttons)
        button->setText(twoLineCaption(button->text()));
}

void TfrmReceiption::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // FormShow runs on the first show only, so showing the dialog again neither reloads the
    // buildings nor restarts the timers.
    if (!m_shownOnce) {
        m_shownOnce = true;
        FormShow();
    }
}

void TfrmReceiption::FormShow()
{
    // "Receiption" is the curMenu value for the plain board, also restored by cmdDispChartClick.
    curMenu = QStringLiteral("Receiption");
    StaBarPanels[2]->setText(curMenu);
    StaBarPanels[4]->setText(encoderText());
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        // Never above or left of the screen: a window that large fonts made
        // wider than the screen keeps its caption and left edge in view.
        const int top = area.height() > 768 ? (area.height() - (height() + 30)) / 2 : 0;
        move(std::max((area.width() - width()) / 2, 0), std::max(top, 0));
    }
    ApplyRights(this);
    // Change and postpone are allowed exactly when walk-in is.
    cmdChange->setEnabled(cmdWalkIn->isEnabled());
    cmdPostponed->setEnabled(cmdWalkIn->isEnabled());
    // This is the starting point of the first minute that Timer2Timer checks.
    m_lastMinuteTick = Clock().now();
    Timer2->start();
    Timer3->start();
    QStringList names;
    // The combo index is used to index aryBldNo, so aryBldNo must list the building numbers in the
    // same order as these names.
    LoadBuildings(names);
    cmbBuildingName->clear();
    cmbBuildingName->addItems(names);
    cmbBuildingName->setCurrentIndex(0);
    cmbBuildingNameCloseUp();
}

void TfrmReceiption::cmbBuildingNameCloseUp()
{
    const int selected = cmbBuildingName->currentIndex();
    // An index outside aryBldNo, such as -1 for an empty list, gives building 0.
    curBld.BldNo = selected >= 0 && selected < aryBldNo.size() ? aryBldNo[selected] : 0;
    curBld.BldName = cmbBuildingName->currentText();
    curBldNoName = QStringLiteral("%1,%2").arg(curBld.BldNo).arg(curBld.BldName);
    ptrCurBldOfAryRoom = GetPointerOfAryRoom(ByBuilding, QString::number(curBld.BldNo));
    lblBldNo->setText(QString::number(curBld.BldNo));
    // Fills m_counters as well as returning the number of board rows for this building.
    m_boardRows = CountBoardRooms();
    // Without rooms there is nothing to show: the warning is given and the dialog closes. The
    // close is queued so it runs after this handler, and after the show when called from FormShow.
    if (m_boardRows == 0) {
        ShowWarning(QStringLiteral("N9073"), m_texts.msgDefineRooms);
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
        return;
    }
    FillStatusChart();
    StaBarPanels[1]->setText(QStringLiteral("Rooms:  %1").arg(m_counters.total));
    // An open room-status grid is filled again for the new building.
    if (boardArea->currentWidget() == Panel3)
        Panel3->FillStatusGrid(true);
    {
        // A new building starts at its first row. Signals stay blocked so the reset does not
        // repaint before the scroll range fits the new row count.
        const QSignalBlocker quiet(ScrlBar1);
        ScrlBar1->setValue(0);
        fitScrollBar();
    }
    PaintRoomBoard();
}

void TfrmReceiption::selectChosenBuilding()
{
    // Follows a building chosen in the guest panel. A number that is not in aryBldNo gives index
    // -1, leaving no current item, so the building becomes 0 with an empty name.
    cmbBuildingName->setCurrentIndex(aryBldNo.indexOf(curBld.BldNo));
    cmbBuildingNameCloseUp();
}

// One step moves one row and a page moves kBoardRows rows. Example: kBoardRows + 3 rows give a
// maximum of 3, and when every row fits, the bar is hidden at 0.
void TfrmReceiption::fitScrollBar()
{
    ScrlBar1->setMinimum(0);
    ScrlBar1->setSingleStep(1);
    ScrlBar1->setPageStep(kBoardRows);
    ScrlBar1->setMaximum(std::max(m_boardRows - kBoardRows, 0));
    ScrlBar1->setVisible(m_boardRows > kBoardRows);
}

// Unlike a change of building, this keeps the scroll position. setMaximum pulls the value back if
// the new range is shorter, with signals blocked so that only the final paint runs.
void TfrmReceiption::recountAndRepaint()
{
    m_boardRows = CountBoardRooms();
    FillStatusChart();
    StaBarPanels[1]->setText(QStringLiteral("Rooms:  %1").arg(m_counters.total));
    {
        const QSignalBlocker quiet(ScrlBar1);
        fitScrollBar();
    }
    PaintRoomBoard();
}

int TfrmReceiption::CountBoardRooms()
{
    // The qualified call reaches the global counting function, not this member, which would call
    // itself.
    return ::CountBoardRooms(&m_counters);
}

void TfrmReceiption::FillStatusChart()
{
    Chart1->setTitleLines(ChartTitleLines(curBld.BldName));
    // The title may show the name cut; the whole name is a tooltip away.
    Chart1->setToolTip(curBld.BldName);
    QList<StatusChart::Bar> bars;
    // One bar per entry of kRoomStatuses, coloured from kStatusColours at the same index, so
    // kStatusColours needs at least as many entries.
    for (int i = 0; i < int(std::size(kRoomStatuses)); ++i)
        bars.append({RoomStatusText(kRoomStatuses[i]), m_counters.byStatus[i], kStatusColours[i]});
    Chart1->setBars(bars);
}

void TfrmReceiption::PaintRoomBoard()
{
    // The page holds, for each visible row, its floor and kBoardColumns indexes into aryRoom,
    // starting at the scroll position; passedOver is only shown in panel 0.
    const BoardPage page = LayOutBoardPage(ScrlBar1->value());
    StaBarPanels[0]->setText(
        QStringLiteral("Rows: %1, Pos: %2, Mov: %3").arg(m_boardRows).arg(ScrlBar1->value()).arg(page.passedOver));
    // One moment for the whole board, so every icon is judged against the same time.
    const QDateTime now = Clock().now();
    for (int row = 0; row < kBoardRows; ++row) {
        const BoardRow &boardRow = page.rows[row];
        floorLabels[row]->setText(QString::number(boardRow.flrNo));
        floorLabels[row]->setVisible(boardRow.showFloor);
        for (int column = 0; column < kBoardColumns; ++column) {
            QToolButton *button = roomButtons[row * kBoardColumns + column];
            const int index = boardRow.rooms[column];
            // A negative index marks an empty slot, and its button is hidden but keeps its place.
            if (index < 0) {
                button->hide();
                continue;
            }
            varRoom = aryRoom[index];
            button->setText(varRoom.RoomNo);
            // The tooltip is more than a hint: BitBtn1Click reads the lock number back from it.
            button->setToolTip(RoomHint(varRoom, curBld.BldName, m_texts.hintLabels));
            button->setIcon(StatusIcon(RoomIconOf(varRoom, now)));
            button->show();
        }
    }
}

void TfrmReceiption::BitBtn1Click(QToolButton *button)
{
    // The lock number comes from the tooltip text set by PaintRoomBoard.
    curRoom.LockNo = LockNoOfHint(button->toolTip());
    StaBarPanels[0]->setText(QStringLiteral("LockNo.: ") + curRoom.LockNo);
    // A room opens in the walk-in panel, for an operator allowed to check in.
    if (cmdWalkIn->isEnabled())
        cmdWalkInClick();
}

bool TfrmReceiption::openPanelFor(const QString &mode)
{
    // A second press of the operation already open closes the guest panel and returns false, so
    // the caller opens nothing.
    if (curMenu == mode) {
        Panel4->cmdCloseGuestClick();
        return false;
    }
    curMenu = mode;
    boardArea->setCurrentWidget(Panel4);
    StaBarPanels[2]->setText(curMenu);
    return true;
}

void TfrmReceiption::cmdWalkInClick()
{
    if (openPanelFor(QStringLiteral("WalkIn")))
        Panel4->OpenWalkIn(m_texts.WalkIn);
}

void TfrmReceiption::openForGuestCard(const QString &mode, const QString &caption)
{
    // The toggle is checked before the card is read, so pressing again closes the panel without a
    // card.
    if (curMenu == mode) {
        Panel4->cmdCloseGuestClick();
        return;
    }
    // The panel opens only for a guest card the register knows.
    if (!ReadGuestCard(m_deskTexts) || !openPanelFor(mode))
        return;
    Panel4->OpenForGuestCard(mode, caption);
}

void TfrmReceiption::cmdChangeClick()
{
    openForGuestCard(QStringLiteral("Change"), m_texts.Change);
}

void TfrmReceiption::cmdPostponedClick()
{
    openForGuestCard(QStringLiteral("Postpone"), m_texts.Postponed);
}

void TfrmReceiption::cmdCheckOutByCardClick()
{
    // A card that was never recorded has no stay to show: it is only erased.
    if (curMenu != QLatin1String("CheckOutWithCard") && CheckOutPendingCard() != PendingCheckOut::NotPending)
        return;
    openForGuestCard(QStringLiteral("CheckOutWithCard"), m_texts.CheckOutByCard);
}

void TfrmReceiption::popupAt(QMenu *menu, QWidget *button)
{
    // Beside the pointer, or beside the middle of the button pressed from the keyboard.
    QPoint at = button->mapFromGlobal(QCursor::pos());
    if (!button->rect().contains(at))
        at = button->rect().center();
    menu->popup(button->mapToGlobal(at + QPoint(10, 0)));
}

void TfrmReceiption::openGroupOperation(const QString &mode, QAction *item)
{
    if (openPanelFor(mode))
        Panel4->OpenGroupOperation(mode, item->text());
}

void TfrmReceiption::cmdCardEraseClick()
{
    EraseCardAtDesk(m_deskTexts);
}

void TfrmReceiption::cmdCardInfoClick(bool typedCardID)
{
    // typedCardID is true only when typedCardInfo has prepared an ID typed by the user. Without a
    // successful read the status bar stays unchanged.
    if (!ReadCardInformation(typedCardID))
        return;
    const CardStatusTexts shown = CardStatusTextsOf();
    // Panels 0, 3 and 5 receive the card's options, dai and flags texts before the information box
    // opens.
    StaBarPanels[0]->setText(shown.options);
    StaBarPanels[3]->setText(shown.dai);
    StaBarPanels[5]->setText(shown.flags);
    ShowCardInformationBox(m_cardInfoTexts);
}

void TfrmReceiption::typedCardInfo()
{
    const QString typed = InputBox(QStringLiteral("DispInputCardInfo"), QStringLiteral("Card ID (8-char)"), QString());
    // A typed ID that PrepareTypedCardID rejects shows nothing.
    if (PrepareTypedCardID(typed))
        cmdCardInfoClick(true);
}

void TfrmReceiption::GuestPanelClosed()
{
    StaBarPanels[2]->setText(curMenu);
    // Index 0 is the board, as set up in the constructor.
    boardArea->setCurrentIndex(0);
    startRefreshWhenNeeded();
}

void TfrmReceiption::BitBtn2Click()
{
    // If loading fails, the board keeps the rooms it showed before.
    if (!LoadAryRoom())
        return;
    // Another desk may have added or removed rooms: the building's first room
    // can have moved in the new registry.
    ptrCurBldOfAryRoom = GetPointerOfAryRoom(ByBuilding, QString::number(curBld.BldNo));
    recountAndRepaint();
}

void TfrmReceiption::cmdDispChartClick()
{
    // Toggles between chart and board. Panel 2 shows the button's caption in both directions,
    // while curMenu tells the two states apart.
    const bool show = boardArea->currentWidget() != Chart1;
    boardArea->setCurrentWidget(show ? static_cast<QWidget *>(Chart1) : boardArea->widget(0));
    curMenu = show ? QStringLiteral("DispChart") : QStringLiteral("Receiption");
    StaBarPanels[2]->setText(cmdDispChart->text());
    if (!show)
        startRefreshWhenNeeded();
}

void TfrmReceiption::cmdModiRoomStatusClick()
{
    // A second press closes the room-status panel through the panel's own close handler.
    if (boardArea->currentWidget() == Panel3) {
        Panel3->cmdCloseModiRoomStatusClick();
        return;
    }
    boardArea->setCurrentWidget(Panel3);
    Panel3->Open(cmdModiRoomStatus->text());
}

void TfrmReceiption::startRefreshWhenNeeded()
{
    // The recount waits 100 ms on Timer1, so the board is repainted after control returns to the
    // event loop.
    if (isNeedRefreshRooms)
        Timer1->start();
}

void TfrmReceiption::Button1Click()
{
    // Both buttons stay within the scroll range; the change of value repaints through
    // valueChanged.
    if (ScrlBar1->value() > 0)
        ScrlBar1->setValue(ScrlBar1->value() - 1);
}

void TfrmReceiption::Button2Click()
{
    if (ScrlBar1->value() < ScrlBar1->maximum())
        ScrlBar1->setValue(ScrlBar1->value() + 1);
}

void TfrmReceiption::Timer1Timer()
{
    Timer1->stop();
    // The flag is cleared before the repaint, so one request causes a single recount.
    if (!isNeedRefreshRooms)
        return;
    isNeedRefreshRooms = false;
    recountAndRepaint();
}

void TfrmReceiption::Timer2Timer()
{
    const QDateTime now = Clock().now();
    // The last tick moves forward on every run, so each minute's window is checked once against
    // the check-out time.
    const bool due = CheckOutRepaintDue(settings.CheckOutTime, m_lastMinuteTick, now);
    m_lastMinuteTick = now;
    if (due)
        PaintRoomBoard();
}

void TfrmReceiption::Timer3Timer()
{
    // Reloads only when auto-refresh is ticked, whatever page is shown.
    if (CheckBox2->isChecked())
        BitBtn2Click();
}

void TfrmReceiption::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    // F2, F6 and F11 work on every page.
    case Qt::Key_F2:
        showDiagnostics();
        return;
    case Qt::Key_F6:
        ShowRawCard();
        return;
    case Qt::Key_F11:
        typedCardInfo();
        return;
    case Qt::Key_Escape:
        // An open panel closes first, keeping the board; only Escape on the
        // board leaves the screen.
        if (closeOpenPanel())
            return;
        break;
    default:
        break;
    }
    // F3 to F5 reach the guest panel only while it is shown. F3 is consumed even in modes that do
    // not focus the room number.
    if (boardArea->currentWidget() == Panel4) {
        switch (event->key()) {
        case Qt::Key_F3:
            if (curMenu == QLatin1String("WalkIn") || curMenu == QLatin1String("TeamIn")
                || curMenu == QLatin1String("Change"))
                Panel4->focusRoomNo();
            return;
        case Qt::Key_F4:
            Panel4->toggleRoomMemo();
            return;
        case Qt::Key_F5:
            Panel4->cmdIssueCardClick();
            return;
        default:
            break;
        }
    }
    QDialog::keyPressEvent(event);
}

bool TfrmReceiption::closeOpenPanel()
{
    QWidget *open = boardArea->currentWidget();
    // Each page closes through its own handler; the chart closes by toggling back to the board.
    if (open == Panel4)
        Panel4->cmdCloseGuestClick();
    else if (open == Panel3)
        Panel3->cmdCloseModiRoomStatusClick();
    else if (open == Chart1)
        cmdDispChartClick();
    else
        return false;
    return true;
}

void TfrmReceiption::showDiagnostics()
{
    const QSize screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->size() : QSize();
    // The room shown is aryRoom[ptrAryRoom] only when that index is in range, otherwise an empty
    // TRoomInfo.
    const bool hasRoom = ptrAryRoom >= 0 && ptrAryRoom < aryRoom.size();
    const TRoomInfo served = hasRoom ? aryRoom[ptrAryRoom] : TRoomInfo();
    if (!Panel4->memRoom->isVisible()) {
        // The room's memo and reservation time beside the box, for the look at the state.
        QStringList memo{curRoom.BeiZhu};
        // The reservation time is added only when it is later than DateTimeZero().
        if (curRoom.ReservCkIn > DateTimeZero())
            memo << m_texts.OTCkIn << QStringLiteral("    ") + dateTimeText(curRoom.ReservCkIn);
        Panel4->memRoom->setPlainText(memo.join(u'\n'));
        Panel4->memRoom->show();
    }
    const QStringList lines = {
        QStringLiteral("curMenu = ") + curMenu,
        QStringLiteral("curBld.BldNo = %1").arg(curBld.BldNo),
        QStringLiteral("curBldNoName = %1").arg(curBldNoName),
        QStringLiteral("curRoom.BldRoomNo = %1").arg(curRoom.BldRoomNo),
        QStringLiteral("curRoom.LockNo = %1").arg(curRoom.LockNo),
        QStringLiteral("curRoom.MaxCards = %1").arg(curRoom.MaxCards),
        QStringLiteral("ptrCurBldOfAryRoom = %1").arg(ptrCurBldOfAryRoom),
        QStringLiteral("ptrAryRoom = %1").arg(ptrAryRoom),
        QStringLiteral("ptrAryGuest = %1").arg(ptrAryGuest),
        QStringLiteral("lenAryGuest = %1").arg(lenAryGuest),
        QStringLiteral("curGuest.BldRoomNo = %1").arg(curGuest.BldRoomNo),
        QStringLiteral("curGuest.Name = %1").arg(curGuest.Name),
        QStringLiteral("curGuest.CardID = %1").arg(curGuest.CardID),
        QStringLiteral("Screen: %1 x %2").arg(screen.width()).arg(screen.height()),
        QStringLiteral("strQX = %1").arg(strQX),
        QStringLiteral("fDirectCardErase = %1").arg(boolText(fDirectCardErase)),
        QStringLiteral("isNeedRefreshRooms = %1").arg(boolText(isNeedRefreshRooms)),
        QStringLiteral("ReservCkIn = %1").arg(dateTimeText(served.ReservCkIn)),
        QStringLiteral("FirstCkOut = %1").arg(dateTimeText(served.FirstCkOut)),
        QStringLiteral("dlsCoID = $") + QString::number(settings.dlsCoID, 16).toUpper().rightJustified(6, u'0'),
    };
    ShowInfo(QStringLiteral("Var on Receiption"), lines.join(u'\n'));
}
