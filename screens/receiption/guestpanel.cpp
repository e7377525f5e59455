/*
 * Runs the front-desk guest panel, one frame reused for every room, group, reservation and card
 * operation. OpenGuestPanel clears every field and uses the PanelMode of the mode string to decide
 * which controls show; the Open entry points then load a room, a group or a card's stay. Data
 * passes through shared state (curRoom, ptrAryRoom, aryRoom, curGuest, aryGuest): ShowRoom fills
 * the centre panel from a room, loadRoomGuests and ShowRoomGuests fill the name list, and
 * cmbNameSelect copies one guest into the fields. applyStayRule keeps the stay length, check-out
 * pickers and price in step, and signal blockers ensure that only the operator's own edits
 * recalculate the stay or empty the room lists. The action buttons gather the fields into requests
 * for the desk operations and refresh the panel when those succeed, while status and closing are
 * signalled to the owner.
 */
#include "screens/receiption/guestpanel.h"

#include "core/clock.h"
#include "core/state.h"
#include "operations/frontdesk/checkout.h"
#include "operations/frontdesk/deskrights.h"
#include "operations/frontdesk/groups.h"
#include "operations/frontdesk/guestcard.h"
#include "operations/frontdesk/stayrules.h"
#include "screens/receiption/guestpanelmodes.h"
#include "screens/rooms/roomsdefination.h"
#include "store/guests.h"
#include "store/rooms.h"
#include "ui/buttonrights.h"
#include "ui/elidedlabel.h"
#include "ui/fieldwidth.h"
#include "ui/typinglimit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QStyle>
#include <QTimeEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Date range allowed in the check-out and reservation date pickers.
const QDate kFirstDate(2009, 1, 1);
const QDate kLastDate(2048, 12, 31);

// Sets both WindowText and Text, so the colour holds for labels as well as for text fields.
void setTextColour(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::Text, colour);
    widget->setPalette(palette);
}

// Red text, readable on the light panel of the operations.
void markRed(QWidget *widget, bool red)
{
    // The style sheet matches on the alert property. Unpolish and polish make the style read that
    // property again; without them a changed property would not change the colour.
    widget->setProperty("alert", red);
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
}

// The centre panel in the operation's light colour, its texts dark on it
// whatever the skin: the operation's caption yellow on blue, the card count
// purple, an alert red, a ticked box filled dark in a white square.
QString centrePanelSheet(const QColor &colour)
{
    // The placeholder becomes the colour's name. The selectors depend on the object names Panel5,
    // lblMenu and lblCardCount2 set in the constructor.
    return QStringLiteral("#Panel5 { background-color: %1; }"
                          " #Panel5 QLabel, #Panel5 QCheckBox { color: black; background: transparent; }"
                          " #Panel5 QLabel#lblMenu { color: yellow; background-color: darkblue; }"
                          " #Panel5 QLabel#lblCardCount2 { color: purple; }"
                          " #Panel5 *[alert=\"true\"] { color: #900000; }"
                          " #Panel5 QCheckBox::indicator { width: 12px; height: 12px; border: 1px solid black;"
                          " background: white; }"
                          " #Panel5 QCheckBox::indicator:checked { background: #202020; }")
        .arg(colour.name());
}

// Base is the background of an editable field; hour-rate mode uses it to grey the check-out
// pickers.
void setBaseColour(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Base, colour);
    widget->setPalette(palette);
}

// Amounts are typed as digits and a point only.
void acceptAmountsOnly(QLineEdit *edit)
{
    // An empty field and any run of digits and points are accepted, so "12.50" can be typed but
    // "-5" or "12,50" cannot.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), edit));
}

bool validRoomIndex(int index)
{
    // Guards every read of aryRoom by ptrAryRoom, which can hold a failed lookup's result.
    return index >= 0 && index < aryRoom.size();
}

} // namespace

// Creates every widget, builds three equal columns (room allocation, centre panel, guest details)
// under the building name, and connects the signals. The centre panel starts in the walk-in look
// until OpenGuestPanel applies the real mode.
GuestPanel::GuestPanel(QWidget *parent)
    : QFrame(parent)
    , pnlBuildingName(new ElidedLabel(this))
    , GroupBox3(new QGroupBox(this))
    , lblAllVCRooms(new QLabel(this))
    , ListBox1(new QListWidget(this))
    , cmdSelect(new QPushButton(this))
    , cmdUnSelect(new QPushButton(this))
    , lblRoomsSelected(new QLabel(this))
    , ListBox2(new QListWidget(this))
    , Panel5(new QFrame(this))
    , lblRoomNo(new QLabel(this))
    , edtRoomNo(new QLineEdit(this))
    , cmdSearchRoomNo(new QPushButton(this))
    , lblMenu(new QLabel(this))
    , lblRoomType(new ElidedLabel(this))
    , lblRoomStatus(new ElidedLabel(this))
    , chkCover(new QCheckBox(this))
    , chkHourRate(new QCheckBox(this))
    , lblReservationCheckIn(new QLabel(this))
    , DateTimePicker3(new QDateEdit(this))
    , DateTimePicker4(new QTimeEdit(this))
    , lblDays(new QLabel(this))
    , sedtDays(new QSpinBox(this))
    , cmdDetail(new QPushButton(this))
    , lblExpiredDate(new QLabel(this))
    , DateTimePicker1(new QDateEdit(this))
    , DateTimePicker2(new QTimeEdit(this))
    , chkVIP(new QCheckBox(this))
    , lblCardCount1(new QLabel(this))
    , lblCardCount2(new QLabel(this))
    , cmdIssueCard(new QPushButton(this))
    , cmdCheckOutNoCard(new QPushButton(this))
    , cmdCloseGuest(new QPushButton(this))
    , GroupBox2(new QGroupBox(this))
    , cmbName(new QComboBox(this))
    , cmbSex(new QComboBox(this))
    , cmbCType(new QComboBox(this))
    , edtCNo(new QLineEdit(this))
    , edtPrice(new QLineEdit(this))
    , edtDeposit(new QLineEdit(this))
    , edtMemo(new QLineEdit(this))
    , edtCheckIn(new QLineEdit(this))
    , edtCheckOut(new QLineEdit(this))
    , memRoom(new QPlainTextEdit(this))
    , m_menuBesideLabel(new QHBoxLayout)
    , m_menuBesideField(new QHBoxLayout)
    , m_texts(ReadGuestPanelTexts())
    , m_deskTexts(ReadDeskTexts())
{
    const GuestPanelTexts &t = m_texts;
    setFrameShape(QFrame::StyledPanel);
    QFont bold = font();
    bold.setBold(true);
    pnlBuildingName->setFont(bold);
    pnlBuildingName->setAlignment(Qt::AlignCenter);
    setTextColour(pnlBuildingName, QColor(0x00, 0x60, 0x00));
    lblRoomNo->setText(QStringLiteral("[F3]") + t.RoomNo);
    lblMenu->setFont(bold);
    lblMenu->setWordWrap(true);
    lblMenu->setObjectName(QStringLiteral("lblMenu"));
    cmdSearchRoomNo->setText(t.Search);
    cmdSearchRoomNo->setToolTip(t.Search_Hint);
    chkCover->setText(t.NewCheckIn);
    chkHourRate->setText(t.HourRate);
    chkVIP->setText(t.VIP);
    lblDays->setText(t.Days);
    lblReservationCheckIn->setText(t.tReservCkIn);
    DateTimePicker3->setDateRange(kFirstDate, kLastDate);
    DateTimePicker3->setCalendarPopup(true);
    DateTimePicker4->setDisplayFormat(QStringLiteral("HH:mm"));
    GroupBox3->setTitle(t.RoomsAllocation);
    lblAllVCRooms->setText(t.AllVCRooms);
    lblRoomsSelected->setText(t.RoomsSelected);
    cmdSelect->setToolTip(t.SelectRoom_Hint);
    cmdUnSelect->setToolTip(t.unSelectRoom_Hint);
    // The same spin box counts hours instead of days while the hour-rate box is ticked.
    sedtDays->setRange(0, 3000);
    cmdDetail->setToolTip(t.GuestDetail_Hint);
    lblExpiredDate->setText(t.ExpiredDate);
    DateTimePicker1->setDateRange(kFirstDate, kLastDate);
    DateTimePicker1->setCalendarPopup(true);
    DateTimePicker2->setDisplayFormat(QStringLiteral("HH:mm"));
    lblCardCount1->setText(t.CardCount + QStringLiteral(": "));
    lblCardCount2->setObjectName(QStringLiteral("lblCardCount2"));
    lblCardCount2->setFont(bold);
    cmdIssueCard->setText(QStringLiteral("[F5] ") + t.IssueCard);
    cmdIssueCard->setToolTip(t.IssueCard_Hint);
    cmdCloseGuest->setText(t.CloseGuest);
    cmdCloseGuest->setToolTip(t.CloseGuest_Hint);
    GroupBox2->setTitle(t.GuestInfo);
    // NoInsert keeps a typed name from being added to the list of loaded guests.
    cmbName->setEditable(true);
    cmbName->setInsertPolicy(QComboBox::NoInsert);
    SetTypingLimit(cmbName->lineEdit(), kMaxGuestName);
    SetTypingLimit(edtMemo, kMaxGuestMemo);
    // Editable, so that a stored text outside the lists ("Auto") shows too.
    for (QComboBox *list : {cmbSex, cmbCType}) {
        list->setEditable(true);
        list->setInsertPolicy(QComboBox::NoInsert);
    }
    cmbSex->addItems(t.sexes);
    cmbCType->addItems(t.credentialTypes);
    acceptAmountsOnly(edtPrice);
    acceptAmountsOnly(edtDeposit);
    // The check-in and check-out fields are only filled from a stored guest, never typed.
    edtCheckIn->setReadOnly(true);
    edtCheckOut->setReadOnly(true);
    // The stay's times show whole at every font; the widest digits stand in for any.
    const QString widestTime = DateTimeText(QDateTime(QDate(2888, 8, 28), QTime(18, 58, 58)));
    KeepWideEnoughFor(edtCheckIn, widestTime);
    KeepWideEnoughFor(edtCheckOut, widestTime);
    memRoom->setReadOnly(true);
    memRoom->setToolTip(t.hintMemRoom);
    memRoom->setStyleSheet(QStringLiteral("QPlainTextEdit { background: silver; color: blue; }"));

    // The rooms to choose from above the chosen ones, so that the box stays
    // narrow at large fonts; the buttons between them point the way a room goes.
    cmdSelect->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    cmdUnSelect->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    auto *moves = new QHBoxLayout;
    moves->addWidget(cmdSelect);
    moves->addWidget(cmdUnSelect);
    auto *allocation = new QVBoxLayout(GroupBox3);
    allocation->addWidget(lblAllVCRooms);
    allocation->addWidget(ListBox1, 1);
    allocation->addLayout(moves);
    allocation->addWidget(lblRoomsSelected);
    allocation->addWidget(ListBox2, 1);

    Panel5->setObjectName(QStringLiteral("Panel5"));
    Panel5->setFrameShape(QFrame::StyledPanel);
    // Only the first look; OpenGuestPanel sets the sheet again for each mode.
    Panel5->setStyleSheet(centrePanelSheet(PanelModeOf(QStringLiteral("WalkIn")).colour));
    auto *centre = new QGridLayout(Panel5);
    // lblMenu starts beside the room label; placeMenuCaption can move it beside the room field.
    m_menuBesideLabel->addWidget(lblRoomNo);
    m_menuBesideLabel->addWidget(lblMenu, 1);
    centre->addLayout(m_menuBesideLabel, 0, 0, 1, 3);
    // The operation's caption moves beside the room field where the field
    // is not typed into.
    centre->addWidget(edtRoomNo, 1, 0);
    centre->addLayout(m_menuBesideField, 1, 1);
    centre->addWidget(cmdSearchRoomNo, 1, 2);
    centre->addWidget(lblRoomType, 2, 0);
    centre->addWidget(lblRoomStatus, 2, 1, 1, 2);
    // The reservation check-in takes the place of the cover and hour-rate boxes.
    centre->addWidget(chkCover, 3, 0, 1, 3);
    // Shares row 3 with chkCover; the mode's visibility flags decide which one shows.
    centre->addWidget(lblReservationCheckIn, 3, 0, 1, 3);
    centre->addWidget(chkHourRate, 4, 0, 1, 3);
    // The reservation pickers sit in the same row as chkHourRate, which is hidden whenever they
    // are shown.
    centre->addWidget(DateTimePicker3, 4, 1);
    centre->addWidget(DateTimePicker4, 4, 2);
    centre->addWidget(lblDays, 5, 0);
    centre->addWidget(sedtDays, 5, 1);
    centre->addWidget(cmdDetail, 5, 2);
    centre->addWidget(lblExpiredDate, 6, 0);
    centre->addWidget(DateTimePicker1, 6, 1);
    centre->addWidget(DateTimePicker2, 6, 2);
    centre->addWidget(chkVIP, 7, 0, 1, 3);
    auto *count = new QHBoxLayout;
    count->addWidget(lblCardCount1);
    count->addWidget(lblCardCount2, 1);
    centre->addLayout(count, 8, 0, 1, 3);
    centre->addWidget(cmdIssueCard, 9, 0, 1, 3);
    centre->addWidget(cmdCheckOutNoCard, 10, 0, 1, 3);
    centre->addWidget(cmdCloseGuest, 11, 0, 1, 3);
    centre->setRowStretch(12, 1);

    auto *guest = new QFormLayout(GroupBox2);
    // At large fonts a label goes above its field rather than widen the panel.
    guest->setRowWrapPolicy(QFormLayout::WrapLongRows);
    guest->addRow(t.GuestName, cmbName);
    guest->addRow(t.Sex, cmbSex);
    guest->addRow(t.CType, cmbCType);
    guest->addRow(t.CNo, edtCNo);
    guest->addRow(t.Price, edtPrice);
    guest->addRow(t.Deposit, edtDeposit);
    guest->addRow(t.Memo, edtMemo);
    guest->addRow(t.lblCheckIn, edtCheckIn);
    guest->addRow(t.lblCheckOut, edtCheckOut);

    auto *right = new QVBoxLayout;
    right->addWidget(GroupBox2);
    right->addWidget(memRoom, 1);
    // The right column keeps its place while the guest box or the memo is hidden.
    for (QWidget *kept : std::initializer_list<QWidget *>{GroupBox2, memRoom}) {
        QSizePolicy keep = kept->sizePolicy();
        keep.setRetainSizeWhenHidden(true);
        kept->setSizePolicy(keep);
    }
    // Wrapping the right column in a widget lets it take the same stretch as the other two
    // columns.
    auto *rightColumn = new QWidget(this);
    rightColumn->setLayout(right);

    auto *body = new QHBoxLayout;
    body->addWidget(GroupBox3, 1);
    body->addWidget(Panel5, 1);
    body->addWidget(rightColumn, 1);
    auto *panel = new QVBoxLayout(this);
    panel->addWidget(pnlBuildingName);
    panel->addLayout(body, 1);

    // Watches the room field's focus, double-clicks on the room memo and Enter in the days box;
    // see eventFilter.
    edtRoomNo->installEventFilter(this);
    memRoom->viewport()->installEventFilter(this);
    sedtDays->installEventFilter(this);
    connect(edtRoomNo, &QLineEdit::returnPressed, this, &GuestPanel::edtRoomNoEnter);
    connect(cmdSearchRoomNo, &QPushButton::clicked, this, &GuestPanel::cmdSearchRoomNoClick);
    // setStayLength blocks this signal, so only the operator's own changes to the spin box reach
    // sedtDaysChange.
    connect(sedtDays, &QSpinBox::valueChanged, this, &GuestPanel::sedtDaysChange);
    connect(DateTimePicker1, &QDateEdit::userDateChanged, this, &GuestPanel::DateTimePicker1Change);
    // A new check-out or reservation time changes the period that a free-room search covered, so
    // both room lists are emptied.
    connect(DateTimePicker2, &QTimeEdit::userTimeChanged, this, &GuestPanel::clearRoomLists);
    connect(DateTimePicker3, &QDateEdit::userDateChanged, this, &GuestPanel::DateTimePicker3Change);
    connect(DateTimePicker4, &QTimeEdit::userTimeChanged, this, &GuestPanel::clearRoomLists);
    connect(chkHourRate, &QCheckBox::clicked, this, &GuestPanel::chkHourRateClick);
    connect(chkVIP, &QCheckBox::clicked, this, &GuestPanel::chkVIPClick);
    // toggled, unlike clicked, also fires for setChecked, so the box is recoloured whenever the
    // code ticks or unticks it.
    connect(chkCover, &QCheckBox::toggled, this, &GuestPanel::chkCoverClick);
    // activated fires only for the operator's choice; ShowRoomGuests and the group loaders call
    // cmbNameSelect directly.
    connect(cmbName, &QComboBox::activated, this, &GuestPanel::cmbNameSelect);
    connect(cmdDetail, &QPushButton::clicked, this, &GuestPanel::cmdDetailClick);
    connect(cmdIssueCard, &QPushButton::clicked, this, &GuestPanel::cmdIssueCardClick);
    connect(cmdCheckOutNoCard, &QPushButton::clicked, this, &GuestPanel::cmdCheckOutNoCardClick);
    connect(ListBox1, &QListWidget::itemClicked, this, &GuestPanel::ListBox1Click);
    connect(ListBox2, &QListWidget::itemClicked, this, &GuestPanel::ListBox2Click);
    // A double-click moves a room between the lists just like the arrow buttons.
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, &GuestPanel::cmdSelectClick);
    connect(ListBox2, &QListWidget::itemDoubleClicked, this, &GuestPanel::cmdUnSelectClick);
    connect(cmdSelect, &QPushButton::clicked, this, &GuestPanel::cmdSelectClick);
    connect(cmdUnSelect, &QPushButton::clicked, this, &GuestPanel::cmdUnSelectClick);
    ListBox1->installEventFilter(this);
    ListBox2->installEventFilter(this);
    connect(cmdCloseGuest, &QPushButton::clicked, this, &GuestPanel::cmdCloseGuestClick);
    // The screen enables them by the operator's rights when it is shown.
    SetTag(cmdIssueCard, kIssueCardRight);
    SetTag(cmdCheckOutNoCard, kCheckOutNoCardRight);
    // The cover box starts ticked and, through chkCoverClick, red.
    chkCover->setChecked(true);
    showDetail();
}

// Resets the whole panel before applying the mode's look. m_cardStay is cleared, so only
// OpenForGuestCard sets a card-based stay. Callers that need curRoom shown must set it first,
// because the room number field is filled from curRoom here.
void GuestPanel::OpenGuestPanel(const QString &mode, const QString &menuCaption)
{
    m_mode = mode;
    m_cardStay = TGuestInfo();
    const GuestPanelTexts &t = m_texts;
    GroupBox3->hide();
    edtRoomNo->setEnabled(false);
    for (QWidget *control : std::initializer_list<QWidget *>{cmdSearchRoomNo, chkCover, chkHourRate,
                                                             lblReservationCheckIn, DateTimePicker3, DateTimePicker4,
                                                             cmdDetail, cmdIssueCard, cmdCheckOutNoCard, memRoom})
        control->hide();
    const QDateTime now = Clock().now();
    // The reservation check-in is proposed ten minutes ahead: opened at 21:40 it shows 21:50, and
    // opened at 23:55 it shows 00:05 on the next day.
    setReservationCheckIn(now.addSecs(10 * 60));
    ListBox1->clear();
    ListBox2->clear();
    edtRoomNo->clear();
    lblRoomType->clear();
    lblRoomStatus->clear();
    lblCardCount2->setText(QStringLiteral("0"));
    chkVIP->setChecked(false);
    // Check-out is proposed for tomorrow at the ordinary, non-VIP check-out time.
    setCheckOut(QDateTime(now.date().addDays(1), CheckOutTimeOf(false)));
    cmbName->clear();
    cmbSex->setEditText(QString());
    cmbCType->setEditText(QString());
    for (QLineEdit *edit : {edtCNo, edtPrice, edtDeposit, edtMemo, edtCheckIn, edtCheckOut})
        edit->clear();
    pnlBuildingName->setText(curBld.BldName);
    m_roomNoValid = false;

    const PanelMode &look = PanelModeOf(mode);
    Panel5->setStyleSheet(centrePanelSheet(look.colour));
    edtRoomNo->setEnabled(look.roomNoEnabled);
    if (look.roomText)
        edtRoomNo->setText(curRoom.BldRoomNo);
    chkCover->setVisible(look.coverShown);
    chkHourRate->setVisible(look.coverShown);
    lblReservationCheckIn->setVisible(look.reservationShown);
    DateTimePicker3->setVisible(look.reservationShown);
    DateTimePicker4->setVisible(look.reservationShown);
    // Recomputes check-out and price from the reservation check-in for a one-day stay.
    if (look.reservationShown)
        setStayLength(1);
    cmdSearchRoomNo->setVisible(look.searchShown);
    cmdDetail->setVisible(look.detailShown);
    // Remembers whether this mode has a detail button; showDetail reads it.
    m_detailToggles = look.detailShown;
    cmdIssueCard->setVisible(look.issue != IssueButton::Hidden);
    if (look.issue == IssueButton::MakeReservation) {
        cmdIssueCard->setText(t.NewReservation);
        cmdIssueCard->setToolTip(QString());
    } else {
        cmdIssueCard->setText(QStringLiteral("[F5] ") + t.IssueCard);
        cmdIssueCard->setToolTip(t.IssueCard_Hint);
    }
    // The entries are indexed by the numeric value of look.second, so their order must follow
    // SecondButton's. The first two entries share the no-card check-out text.
    const struct {
        const QString &caption;
        const QString &hint;
    } second[] = {{t.CheckOutNoCard, t.CheckOutNoCard_Hint},
                  {t.CheckOutNoCard, t.CheckOutNoCard_Hint},
                  {t.CheckOutByCard, t.CheckOutByCard_Hint},
                  {t.TeamCheckOut, t.TeamCheckOut_Hint},
                  {t.CancelReservation, t.hintCancelReservation}};
    const auto &secondText = second[static_cast<int>(look.second)];
    cmdCheckOutNoCard->setText(secondText.caption);
    cmdCheckOutNoCard->setToolTip(secondText.hint);
    cmdCheckOutNoCard->setVisible(look.second != SecondButton::Hidden);
    GroupBox2->setTitle(look.teamLeader ? t.TeamLeader : t.GuestInfo);
    cmbName->setEnabled(look.namesEnabled);
    // BothLists shows the vacant-room list and the arrows; any other visible allocation shows only
    // the chosen-room list.
    GroupBox3->setVisible(look.allocation != Allocation::Hidden);
    const bool bothLists = look.allocation == Allocation::BothLists;
    for (QWidget *control : std::initializer_list<QWidget *>{lblAllVCRooms, ListBox1, cmdSelect, cmdUnSelect})
        control->setVisible(bothLists);
    lblMenu->setText(menuCaption);
    // The caption text is set before the caption is placed in its row.
    placeMenuCaption(look.menuBesideRoomLabel);
    showDetail();
}

// Adding lblMenu to the other layout moves it there with stretch 1, so only one row holds the
// caption at a time.
void GuestPanel::placeMenuCaption(bool besideRoomLabel)
{
    (besideRoomLabel ? m_menuBesideLabel : m_menuBesideField)->addWidget(lblMenu, 1);
}

// WalkInRoomIndex chooses the room. When the index is valid it becomes curRoom before
// OpenGuestPanel, so its number shows in the room field. The stay length is set after opening
// because OpenGuestPanel resets check-out.
void GuestPanel::OpenWalkIn(const QString &menuCaption)
{
    ptrAryRoom = WalkInRoomIndex();
    if (validRoomIndex(ptrAryRoom))
        curRoom = aryRoom[ptrAryRoom];
    OpenGuestPanel(QStringLiteral("WalkIn"), menuCaption);
    setStayLength(1);
    if (ShowRoom(edtRoomNo->text()))
        loadRoomGuests();
    edtRoomNo->setFocus();
}

// TeamIn starts from the vacant rooms and a one-day stay. Every other mode loads the stored
// guests: TeamView by the team flag, any other mode by the reservation flag. When none are found
// the panel stays empty; otherwise the first guest is selected.
void GuestPanel::OpenGroupOperation(const QString &mode, const QString &menuCaption)
{
    // A reservation is made by the day.
    if (mode == QLatin1String("Reservation"))
        chkHourRate->setChecked(false);
    OpenGuestPanel(mode, menuCaption);
    if (mode == QLatin1String("TeamIn")) {
        ListBox1->addItems(ListVacantRooms());
        setStayLength(1);
        edtRoomNo->setFocus();
        return;
    }
    const QString flag = mode == QLatin1String("TeamView") ? QLatin1String(kFlagTeamIn) : QLatin1String(kFlagReservation);
    if (LoadGuestsByFlag(flag) <= 0)
        return;
    for (int i = 0; i < lenAryGuest; ++i)
        cmbName->addItem(aryGuest[i].Name);
    cmbName->setCurrentIndex(0);
    cmbNameSelect(0);
}

// The card data and curGuest are captured before OpenGuestPanel, which clears m_cardStay, and
// stored after it. In Change mode the old guest, room, index and card data are kept in m_change
// for the later issue.
void GuestPanel::OpenForGuestCard(const QString &mode, const QString &menuCaption)
{
    const QString cardData = CardDataOfBufCard();
    const TGuestInfo stay = curGuest;
    OpenGuestPanel(mode, menuCaption);
    m_cardData = cardData;
    m_cardStay = stay;
    if (ShowRoom(curRoom.BldRoomNo)) {
        ShowRoomGuests();
        emit status(0, QStringLiteral("Room: %1, Guests: %2").arg(curRoom.BldRoomNo).arg(lenAryGuest));
        if (mode == QLatin1String("Change")) {
            oldGuest = curGuest;
            m_change = RoomChange{curRoom, ptrAryRoom, cardData};
        }
        // One more day, or hour, after the stay's check-out is proposed.
        if (mode == QLatin1String("Postpone"))
            setStayLength(1);
    }
    if (edtRoomNo->isEnabled())
        edtRoomNo->setFocus();
}

// Looks up the trimmed room number. On a miss it clears the room labels, unticks hour rate and
// returns false, leaving curRoom as it was while ptrAryRoom holds the failed index. On a hit it
// fills the labels from curRoom; in TeamView the card count reads room/team, for example "2 / 7".
bool GuestPanel::ShowRoom(const QString &bldRoomNo)
{
    ptrAryRoom = GetPointerOfAryRoom(ByBldRoomNo, bldRoomNo.trimmed());
    if (!validRoomIndex(ptrAryRoom)) {
        lblRoomType->clear();
        lblRoomStatus->clear();
        lblCardCount2->clear();
        chkHourRate->setChecked(false);
        return false;
    }
    curRoom = aryRoom[ptrAryRoom];
    lblRoomType->setText(curRoom.sType);
    lblRoomStatus->setText(curRoom.Status);
    lblCardCount2->setText(m_mode == QLatin1String("TeamView")
                               ? QStringLiteral("%1 / %2").arg(curRoom.CardCount).arg(m_teamCardTotal)
                               : QString::number(curRoom.CardCount));
    chkCover->setChecked(CoverTickedFor(curRoom));
    if (!isMode({"Reservation", "ReservationCheckIn"})) {
        chkHourRate->setChecked(HourRateTickedFor(curRoom));
        // setChecked does not emit clicked, so the hour-rate rule is applied by hand.
        chkHourRateClick();
    }
    QStringList memo;
    if (!curRoom.BeiZhu.isEmpty())
        memo << curRoom.BeiZhu;
    if (isMode({"WalkIn", "TeamIn", "Change", "Postpone"})) {
        // The room's first reservation marks it on the board.
        const QDateTime firstReservation = FirstReservationTime(curRoom.BldRoomNo);
        if (curRoom.ReservCkIn != firstReservation) {
            curRoom.ReservCkIn = firstReservation;
            SaveRoomReservation(curRoom, ptrAryRoom);
            isNeedRefreshRooms = true;
        }
        // Each reservation adds two memo lines, the name and its period, under a single heading
        // line.
        const int reservations = LoadRoomReservations(curRoom.BldRoomNo);
        if (reservations > 0)
            memo << QStringLiteral("Reservation List:");
        for (int i = 0; i < reservations; ++i) {
            memo << aryReservation[i].Name;
            memo << DateTimeText(aryReservation[i].ComeTime) + QStringLiteral("  -->  ")
                        + DateTimeText(aryReservation[i].GoTime);
        }
    }
    memRoom->setPlainText(memo.join(u'\n'));
    // The memo is hidden when the room has neither a remark nor reservations.
    memRoom->setVisible(!memo.isEmpty());
    emit status(3, QStringLiteral("Dai: %1").arg(curRoom.Dai));
    return true;
}

// The status shows lenAryGuest and the number LoadRoomGuests returned, as "Guests: a / b".
void GuestPanel::loadRoomGuests()
{
    const int rows = LoadRoomGuests(curRoom.BldRoomNo);
    emit status(0, QStringLiteral("Room: %1, Guests: %2 / %3").arg(curRoom.BldRoomNo).arg(lenAryGuest).arg(rows));
    ShowRoomGuests();
}

// With guests, the first one is selected and shown. Without any, the fields are cleared and the
// price is proposed from aryRoom[ptrAryRoom], so ptrAryRoom must be valid; callers reach this only
// after ShowRoom has succeeded.
void GuestPanel::ShowRoomGuests()
{
    cmbName->clear();
    if (lenAryGuest > 0) {
        for (int i = 0; i < lenAryGuest; ++i)
            cmbName->addItem(aryGuest[i].Name);
        cmbName->setCurrentIndex(0);
        cmbNameSelect(0);
        return;
    }
    cmbSex->setEditText(QString());
    cmbCType->setEditText(QString());
    edtCNo->clear();
    edtPrice->setText(OfferedPrice(aryRoom[ptrAryRoom], chkHourRate->isChecked()).toString());
    for (QLineEdit *edit : {edtDeposit, edtMemo, edtCheckIn, edtCheckOut})
        edit->clear();
}

// An index outside the loaded guests, such as -1 from a cleared list, is ignored. In
// ReservationCheckIn mode the check-in becomes now, but only in curGuest, not in aryGuest.
void GuestPanel::cmbNameSelect(int index)
{
    if (index < 0 || index >= lenAryGuest)
        return;
    ptrAryGuest = index;
    curGuest = aryGuest[index];
    cmbName->setEditText(curGuest.Name);
    cmbSex->setEditText(curGuest.Sex);
    cmbCType->setEditText(curGuest.CType);
    edtCNo->setText(curGuest.CNo);
    edtPrice->setText(curGuest.Price.toString());
    edtDeposit->setText(curGuest.YaJin.toString());
    edtMemo->setText(curGuest.BeiZhu);
    if (m_mode == QLatin1String("ReservationCheckIn"))
        curGuest.ComeTime = Clock().now();
    edtCheckIn->setText(DateTimeText(curGuest.ComeTime));
    edtCheckOut->setText(DateTimeText(curGuest.GoTime));
    // A name or memo longer than its field shows how it begins, as it was
    // typed, not its last letters.
    for (QLineEdit *edit : {cmbName->lineEdit(), cmbSex->lineEdit(), cmbCType->lineEdit(), edtCNo, edtMemo})
        edit->setCursorPosition(0);
    // setStayLength runs applyStayRule, which overwrites the price and the check-out. For a
    // reservation the stored price is therefore written back afterwards, and setCheckOut then
    // restores the stored departure.
    setStayLength(StayDays(curGuest.ComeTime, curGuest.GoTime));
    // A reservation shown or checked in early is still the period it was
    // reserved for, at its price: not the nights from now to its departure,
    // nor at the price of whichever room was shown last.
    if (isMode({"Reservation", "ReservationCheckIn"}))
        edtPrice->setText(curGuest.Price.toString());
    setCheckOut(curGuest.GoTime);
    if (DateTimePicker3->isVisibleTo(this))
        setReservationCheckIn(curGuest.ComeTime);
    emit status(2, QStringLiteral("GuestID: %1 , %2").arg(curGuest.ID).arg(curGuest.Flag));
    if (isMode({"TeamView", "Reservation", "ReservationCheckIn"}))
        listGroupRooms();
}

// Shows a group's or a reservation's rooms in the chosen list. For a group the card count becomes
// the team total; for a reservation the vacant list is emptied and the count reads 0. The room
// fields are cleared because no single room is selected.
void GuestPanel::listGroupRooms()
{
    const bool group = m_mode == QLatin1String("TeamView");
    QStringList rooms;
    ListGroupRooms(group ? QLatin1String(kFlagTeamIn) : QLatin1String(kFlagReservation), curGuest, &rooms);
    ListBox2->clear();
    ListBox2->addItems(rooms);
    if (group) {
        m_teamCardTotal = TeamCardTotal(rooms);
        lblCardCount2->setText(QString::number(m_teamCardTotal));
    } else {
        ListBox1->clear();
        lblCardCount2->setText(QStringLiteral("0"));
    }
    edtRoomNo->clear();
    lblRoomType->clear();
    lblRoomStatus->clear();
    emit status(0, QStringLiteral("Group Rooms Count:  %1").arg(rooms.size()));
}

// Builds a four-line tooltip: type, price, hour-rate start-up and hour-rate price. It is empty
// when no room has that number.
QString GuestPanel::roomDescription(const QString &bldRoomNo) const
{
    for (const TRoomInfo &room : std::as_const(aryRoom)) {
        if (room.BldRoomNo == bldRoomNo)
            return QStringList{room.sType, m_texts.priceLabels.price + QStringLiteral(": ") + room.Price.toString(),
                               m_texts.priceLabels.hourRateStartup + QStringLiteral(": ")
                                   + room.HourRateStartup.toString(),
                               m_texts.priceLabels.hourRatePrice + QStringLiteral(": ") + room.HourRatePrice.toString()}
                .join(u'\n');
    }
    return QString();
}

void GuestPanel::ListBox1Click()
{
    emit status(0, QStringLiteral("For Select Index/Count:   %1 / %2").arg(ListBox1->currentRow()).arg(ListBox1->count()));
    const QListWidgetItem *item = ListBox1->currentItem();
    ListBox1->setToolTip(item ? roomDescription(item->text()) : QString());
}

void GuestPanel::ListBox2Click()
{
    emit status(0, QStringLiteral("Selected Index/Count:   %1 / %2").arg(ListBox2->currentRow()).arg(ListBox2->count()));
    const QListWidgetItem *item = ListBox2->currentItem();
    if (!item)
        return;
    // The clicked room is the one the issue button works on.
    curRoom.BldRoomNo = item->text();
    edtRoomNo->setText(item->text());
    ListBox2->setToolTip(roomDescription(item->text()));
    ShowRoom(item->text());
}

// takeItem moves the item itself to the chosen list. The vacant list keeps a nearby selection:
// taking row 4 of five leaves four rows and selects row 3.
void GuestPanel::cmdSelectClick()
{
    const int row = ListBox1->currentRow();
    if (row < 0)
        return;
    ListBox2->addItem(ListBox1->takeItem(row));
    if (ListBox1->count() > 0)
        ListBox1->setCurrentRow(std::min(row, ListBox1->count() - 1));
    emit status(0, QStringLiteral("Selected Index/Count:   %1 / %2").arg(ListBox2->currentRow()).arg(ListBox2->count()));
}

// Rooms can be moved back only in TeamIn and Reservation. When the chosen list becomes empty the
// room field is cleared; otherwise the neighbouring room is selected and shown through
// ListBox2Click.
void GuestPanel::cmdUnSelectClick()
{
    const int row = ListBox2->currentRow();
    if (row < 0 || !isMode({"TeamIn", "Reservation"}))
        return;
    ListBox1->addItem(ListBox2->takeItem(row));
    if (ListBox2->count() == 0) {
        edtRoomNo->clear();
        return;
    }
    ListBox2->setCurrentRow(std::min(row, ListBox2->count() - 1));
    ListBox2Click();
}

// Searches from the reservation check-in to the check-out pickers. On failure both lists stay as
// they were; on success the search result replaces them.
void GuestPanel::searchFreeRooms()
{
    QStringList rooms;
    if (!SearchFreeRooms(reservationCheckIn(), QDateTime(DateTimePicker1->date(), DateTimePicker2->time()),
                         m_deskTexts, &rooms))
        return;
    clearRoomLists();
    ListBox1->addItems(rooms);
}

// The panel closes only when the reservation is made.
void GuestPanel::makeReservation()
{
    ReservationRequest request{chosenRooms(), guestFields(), reservationCheckIn(),
                               QDateTime(DateTimePicker1->date(), DateTimePicker2->time())};
    if (MakeReservation(request, m_deskTexts))
        cmdCloseGuestClick();
}

// The blocker keeps sedtDaysChange, and with it the clearing of the room lists, from running for a
// value set by the code. Its scope ends before applyStayRule. setValue clamps to the 0 to 3000
// range.
void GuestPanel::setStayLength(int n)
{
    {
        const QSignalBlocker quiet(sedtDays);
        sedtDays->setValue(n);
    }
    applyStayRule();
}

void GuestPanel::sedtDaysChange()
{
    applyStayRule();
    if (DateTimePicker3->isVisibleTo(this))
        clearRoomLists();
}

// ProposedStay takes the mode, count, hour-rate and VIP boxes, the start, the card stay and
// curRoom, and both the check-out pickers and the price are overwritten with its result.
void GuestPanel::applyStayRule()
{
    const StayEnd stay = ProposedStay(m_mode, sedtDays->value(), chkHourRate->isChecked(), chkVIP->isChecked(),
                                      stayStart(), m_cardStay, curRoom);
    setCheckOut(stay.checkOut);
    edtPrice->setText(stay.price.toString());
}

QDateTime GuestPanel::reservationCheckIn() const
{
    return QDateTime(DateTimePicker3->date(), DateTimePicker4->time());
}

// A reservation counts from its own check-in pickers; every other mode counts from the current
// time.
QDateTime GuestPanel::stayStart() const
{
    return m_mode == QLatin1String("Reservation") ? reservationCheckIn() : Clock().now();
}

void GuestPanel::setReservationCheckIn(const QDateTime &time)
{
    const QSignalBlocker quietDate(DateTimePicker3);
    const QSignalBlocker quietTime(DateTimePicker4);
    DateTimePicker3->setDate(time.date());
    DateTimePicker4->setTime(time.time());
}

void GuestPanel::clearRoomLists()
{
    ListBox1->clear();
    ListBox2->clear();
}

// Moves the check-out date to keep the stay length. With 3 days, moving check-in to the 10th puts
// check-out on the 13th, with the check-out time unchanged. The blocker stops
// DateTimePicker1Change from recomputing the length.
void GuestPanel::DateTimePicker3Change()
{
    const QSignalBlocker quiet(DateTimePicker1);
    DateTimePicker1->setDate(DateTimePicker3->date().addDays(sedtDays->value()));
    clearRoomLists();
}

bool GuestPanel::isMode(std::initializer_list<const char *> modes) const
{
    for (const char *mode : modes) {
        if (m_mode == QLatin1String(mode))
            return true;
    }
    return false;
}

void GuestPanel::setCheckOut(const QDateTime &checkOut)
{
    // Only a date or time the operator picks changes the stay length or
    // empties the room lists: showing a room or a guest sets them too.
    const QSignalBlocker quietDate(DateTimePicker1);
    const QSignalBlocker quietTime(DateTimePicker2);
    DateTimePicker1->setDate(checkOut.date());
    DateTimePicker2->setTime(checkOut.time());
}

// The new length is the number of days from the StayBase date to the picked date: a base on the
// 5th and a pick on the 8th give 3. A date before the base gives a negative count, which the spin
// box clamps to 0.
void GuestPanel::DateTimePicker1Change()
{
    const QDate from = StayBase(m_mode, stayStart(), m_cardStay).date();
    setStayLength(static_cast<int>(from.daysTo(DateTimePicker1->date())));
    if (DateTimePicker3->isVisibleTo(this))
        clearRoomLists();
}

// In hours mode the VIP box is hidden, the count label reads Hours in red and the check-out
// pickers turn grey; the stay is then recomputed. ShowRoom also calls this after setting the box.
void GuestPanel::chkHourRateClick()
{
    const bool hours = chkHourRate->isChecked();
    chkVIP->setVisible(!hours);
    lblDays->setText(hours ? m_texts.Hours : m_texts.Days);
    markRed(lblDays, hours);
    const QColor pickers = hours ? QColor(Qt::lightGray) : palette().color(QPalette::Base);
    setBaseColour(DateTimePicker1, pickers);
    setBaseColour(DateTimePicker2, pickers);
    applyStayRule();
}

// Only the check-out time changes, to the VIP or ordinary time.
void GuestPanel::chkVIPClick()
{
    DateTimePicker2->setTime(CheckOutTimeOf(chkVIP->isChecked()));
}

void GuestPanel::chkCoverClick()
{
    markRed(chkCover, chkCover->isChecked());
}

void GuestPanel::cmdDetailClick()
{
    m_guestDetailShown = !m_guestDetailShown;
    showDetail();
}

void GuestPanel::showDetail()
{
    // Where the mode has no detail button the guest box is always shown: the
    // group and reservation operations need the leader or holder.
    GroupBox2->setVisible(m_guestDetailShown || !m_detailToggles);
    // The arrows point the way the next click will go: "<<" when the detail is shown.
    cmdDetail->setText(m_guestDetailShown ? QStringLiteral("<< ") + m_texts.GuestDetail
                                          : m_texts.GuestDetail + QStringLiteral(" >>"));
}

// An empty field is ignored. Focus moves to the days box, or back to the room field when the
// number was not valid.
void GuestPanel::edtRoomNoEnter()
{
    if (edtRoomNo->text().isEmpty())
        return;
    edtRoomNoExit();
    sedtDays->setFocus();
    if (!m_roomNoValid)
        edtRoomNo->setFocus();
}

// The modified flag is cleared first so that the focus-out filter does not run this a second time
// when focus moves on. An empty key from EnteredRoomKey leaves the field and the panel as they
// are; otherwise the field shows the key.
void GuestPanel::edtRoomNoExit()
{
    edtRoomNo->setModified(false);
    m_roomNoValid = false;
    const QString key = EnteredRoomKey(edtRoomNo->text(), curBld.BldNo);
    if (key.isEmpty())
        return;
    edtRoomNo->setText(key);
    m_roomNoValid = ShowRoom(key);
    // A room change and a group check-in keep the guest of the box; a
    // reservation's room is searched, not served.
    if (!m_roomNoValid || isMode({"Change", "TeamIn", "Reservation"}))
        return;
    setStayLength(1);
    loadRoomGuests();
}

// In Reservation mode this runs the free-room search. Otherwise it opens the rooms screen as a
// modal picker, and when the building changed, buildingChosen is emitted before the panel shows
// the picked room.
void GuestPanel::cmdSearchRoomNoClick()
{
    if (m_mode == QLatin1String("Reservation")) {
        searchFreeRooms();
        return;
    }
    const int bldNo = curBld.BldNo;
    isSearchLockNo = true;
    {
        // The buildings and rooms screen as a picker leaves its room in
        // curRoom and ptrAryRoom and its building in curBld.
        TfrmRoomsDefination picker(this);
        picker.exec();
    }
    if (curBld.BldNo != bldNo)
        emit buildingChosen();
    pnlBuildingName->setText(curBld.BldName);
    edtRoomNo->setText(curRoom.BldRoomNo);
    if (!ShowRoom(edtRoomNo->text())) {
        if (edtRoomNo->isEnabled())
            edtRoomNo->setFocus();
        return;
    }
    if (!isMode({"Change", "TeamIn"}))
        loadRoomGuests();
}

// The guard lets a direct call, such as the F5 shortcut, do nothing while the button is hidden or
// disabled. After a successful issue the fields are refreshed from curGuest, a walk-in reselects
// the issued guest, and cover is unticked.
void GuestPanel::cmdIssueCardClick()
{
    if (!cmdIssueCard->isVisible() || !cmdIssueCard->isEnabled())
        return;
    // A room number typed but not yet left (F5 in the field) is looked up
    // first, so that the card is for the room the field names.
    if (edtRoomNo->isModified()) {
        edtRoomNoExit();
        if (!m_roomNoValid)
            return;
    }
    if (m_mode == QLatin1String("Reservation")) {
        makeReservation();
        return;
    }
    IssueRequest request;
    request.roomNoText = edtRoomNo->text();
    request.guest = guestFields();
    request.checkOut = QDateTime(DateTimePicker1->date(), DateTimePicker2->time());
    request.hourRate = chkHourRate->isChecked();
    request.cover = chkCover->isChecked();
    request.chosenRooms = ListBox2->count();
    request.change = m_change;
    if (!IssueGuestCard(request, m_deskTexts))
        return;
    // The fields as the issue took them: a leader without a credential
    // number keeps the one made for the group's first card, so that the
    // group's other rooms join the same group.
    cmbName->setEditText(curGuest.Name);
    cmbCType->setEditText(curGuest.CType);
    edtCNo->setText(curGuest.CNo);
    if (m_mode == QLatin1String("WalkIn"))
        selectIssuedGuest();
    lblRoomStatus->setText(curRoom.Status);
    lblCardCount2->setText(QString::number(curRoom.CardCount));
    chkCover->setChecked(false);
    emit status(3, QStringLiteral("Dai: %1").arg(curRoom.Dai));
    emit status(2, QStringLiteral("GuestID: %1").arg(curGuest.ID));
}

// The name is kept before loadRoomGuests, which selects the first guest and replaces curGuest.
void GuestPanel::selectIssuedGuest()
{
    const QString name = curGuest.Name;
    loadRoomGuests();
    const int issued = RoomGuestIndex(name);
    if (issued < 0)
        return;
    cmbName->setCurrentIndex(issued);
    cmbNameSelect(issued);
}

// listedGuest is true only when the current index is a loaded guest whose name has not been
// edited. Choosing a guest and then typing a different name makes it false.
GuestFields GuestPanel::guestFields() const
{
    GuestFields guest;
    guest.name = cmbName->currentText();
    guest.sex = cmbSex->currentText();
    guest.cType = cmbCType->currentText();
    guest.cNo = edtCNo->text();
    guest.price = edtPrice->text();
    guest.deposit = edtDeposit->text();
    guest.memo = edtMemo->text();
    guest.checkIn = edtCheckIn->text();
    const int listed = cmbName->currentIndex();
    guest.listedGuest = listed >= 0 && listed < lenAryGuest && guest.name == aryGuest[listed].Name;
    return guest;
}

QStringList GuestPanel::chosenRooms() const
{
    QStringList rooms;
    for (int i = 0; i < ListBox2->count(); ++i)
        rooms.append(ListBox2->item(i)->text());
    return rooms;
}

// Dispatches on the mode: walk-in no-card check-out, check-out by card, group check-out or
// reservation cancel. Any other mode does nothing.
void GuestPanel::cmdCheckOutNoCardClick()
{
    if (!cmdCheckOutNoCard->isVisible() || !cmdCheckOutNoCard->isEnabled())
        return;
    if (m_mode == QLatin1String("WalkIn")) {
        if (CheckOutWithoutCard(edtRoomNo->text(), cmbName->currentText(), m_deskTexts))
            showRoomAgain();
        else if (edtRoomNo->isEnabled())
            edtRoomNo->setFocus();
    } else if (m_mode == QLatin1String("CheckOutWithCard")) {
        if (!CheckOutWithCard(m_cardData, m_deskTexts))
            return;
        // The card is blank now: a second press must not erase another card.
        cmdCheckOutNoCard->hide();
        showRoomAgain();
    } else if (m_mode == QLatin1String("TeamView")) {
        if (CheckOutGroup(chosenRooms(), cmbName->currentText(), m_deskTexts))
            cmdCloseGuestClick();
    } else if (m_mode == QLatin1String("Reservation")) {
        if (CancelReservation(chosenRooms(), cmbName->currentText(), m_deskTexts))
            cmdCloseGuestClick();
    }
}

// Redisplays the room and its guests after a check-out, or returns focus to the room field when
// the room is no longer found.
void GuestPanel::showRoomAgain()
{
    if (!ShowRoom(edtRoomNo->text())) {
        if (edtRoomNo->isEnabled())
            edtRoomNo->setFocus();
        return;
    }
    loadRoomGuests();
}

// Sets curMenu back to "Receiption" and re-enables the room field before the owner is told to
// close the panel.
void GuestPanel::cmdCloseGuestClick()
{
    curMenu = QStringLiteral("Receiption");
    edtRoomNo->setEnabled(true);
    emit closed();
}

void GuestPanel::focusRoomNo()
{
    edtRoomNo->setFocus();
    edtRoomNo->selectAll();
}

void GuestPanel::toggleRoomMemo()
{
    memRoom->setVisible(!memRoom->isVisible());
}

// Handles four cases: selecting the room field's text on focus and looking the room up on
// focus-out, hiding the memo on a double-click, moving rooms with Enter in either list, and
// jumping from the days box to the issue button with Enter. Consumed events return true.
bool GuestPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == edtRoomNo) {
        if (event->type() == QEvent::FocusIn)
            QTimer::singleShot(0, edtRoomNo, &QLineEdit::selectAll);
        else if (event->type() == QEvent::FocusOut && edtRoomNo->isModified())
            edtRoomNoExit();
    } else if (watched == memRoom->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        memRoom->hide();
        return true;
    } else if ((watched == ListBox1 || watched == ListBox2) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == ListBox1)
                cmdSelectClick();
            else
                cmdUnSelectClick();
            return true;
        }
    } else if (watched == sedtDays && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            cmdIssueCard->setFocus();
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}
