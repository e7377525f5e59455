/*
 * Runs the dialog that issues staff cards. A kind button calls chooseKind, which stores the kind
 * in m_kind and in the shared curCard and restarts Timer1. Timer1Timer then shows, hides and
 * presets the right-hand fields for that kind, following StaffPanelOf. The constructor builds the
 * widgets and ends with FormCreate, which sets every caption from m_texts. Each show started by
 * the program runs FormShow, which reloads the buildings and picks the floor kind. Issue Card
 * gathers the visible fields in collectFields, hands them to IssueStaffCard and, on success, shows
 * the written card in the StaBarPanels status panels.
 */
#include "screens/staffcards/keysforstaff.h"

#include "core/clock.h"
#include "core/settings.h"
#include "core/state.h"
#include "operations/keycards/keycardfields.h"
#include "screens/reports/cardpicker.h"
#include "store/rooms.h"
#include "ui/buttoncaptions.h"
#include "ui/buttonrights.h"
#include "ui/cardissuescreen.h"
#include "ui/enterkey.h"
#include "ui/fonts.h"
#include "ui/looks.h"
#include "ui/typinglimit.h"
#include "ui/tenminutetime.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStatusBar>
#include <QStyle>
#include <QTimeEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kPictureHeight = 56;
constexpr int kKindButtonHeight = 40;
constexpr int kClientWidth = 640;
constexpr int kClientHeight = 540;

// The picture that marks the group of the chosen kind.
QStyle::StandardPixmap pictureOf(int kind)
{
    // Kinds 1 and 7 are the record and check-out kinds of the constructor's kinds table, and
    // kBlackNameCard is the black-name kind. Each of these gets the icon of its own button. Every
    // other kind falls back to the building card's home icon.
    switch (kind) {
    case 1: return QStyle::SP_FileDialogDetailedView;
    case kBlackNameCard: return QStyle::SP_MessageBoxCritical;
    case 7: return QStyle::SP_BrowserStop;
    default: return QStyle::SP_DirHomeIcon;
    }
}

} // namespace

TfrmKeysForStaff::TfrmKeysForStaff(QWidget *parent)
    : QDialog(parent)
    , grpKeysForOpenDoor(new QGroupBox(this))
    , grpFunctionCards(new QGroupBox(this))
    , cmdFloorCard(CardKindButton(this, QStyle::SP_ArrowUp))
    , cmdBuildingCard(CardKindButton(this, QStyle::SP_DirHomeIcon))
    , cmdMasterCard(CardKindButton(this, QStyle::SP_DialogYesButton))
    , cmdEmergencyCard(CardKindButton(this, QStyle::SP_MessageBoxWarning))
    , cmdGroupCard(CardKindButton(this, QStyle::SP_FileDialogListView))
    , cmdRecordCard(CardKindButton(this, QStyle::SP_FileDialogDetailedView))
    , cmdBlackNameCard(CardKindButton(this, QStyle::SP_MessageBoxCritical))
    , cmdCheckOutCard(CardKindButton(this, QStyle::SP_BrowserStop))
    , cmdExit(new QPushButton(this))
    , grpCards(new QGroupBox(this))
    , imgKind(new QLabel(this))
    , lblHolder(new QLabel(this))
    , edtHolder(new QLineEdit(this))
    , lblBuildingName(new QLabel(this))
    , cmbBuildingName(new QComboBox(this))
    , lblFloorNo(new QLabel(this))
    , cmbFloorNo(new QComboBox(this))
    , lblExpiredDate(new QLabel(this))
    , DateTimePicker1(new QDateEdit(this))
    , lblTime(new QLabel(this))
    , lblTimeDash(new QLabel(QStringLiteral("-"), this))
    , DateTimePicker2(new TenMinuteTimeEdit(this))
    , DateTimePicker3(new QTimeEdit(this))
    , lblMemo(new QLabel(this))
    , edtMemo(new QLineEdit(this))
    , cmdSearchCardNo(new QPushButton(this))
    , grpOptions(new QGroupBox(this))
    , chkCoverCardsBefore(new QCheckBox(this))
    , chkOpenPublicDoor(new QCheckBox(this))
    , chkAccessBolt(new QCheckBox(this))
    , cmdIssueCard(new QPushButton(this))
    , Timer1(new QTimer(this))
{
    // Only the starting size; the layouts built below may still enlarge the dialog.
    resize(kClientWidth, kClientHeight);
    cmdExit->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    cmdIssueCard->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    cmdIssueCard->setMinimumHeight(kKindButtonHeight);
    cmdSearchCardNo->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    // The limits are the lengths the card register keeps for holder and memo, so typed text is
    // never cut when the row is stored.
    SetTypingLimit(edtHolder, kMaxHolder);
    SetTypingLimit(edtMemo, kMaxMemo);
    cmbBuildingName->setEditable(false);
    cmbFloorNo->setEditable(false);
    DateTimePicker1->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    DateTimePicker1->setCalendarPopup(true);
    // Lower and upper bounds of the expiry picker; Timer1Timer's computed expiry date is held to
    // this range.
    DateTimePicker1->setDateRange(QDate(2009, 1, 1), QDate(2048, 12, 31));
    DateTimePicker2->setDisplayFormat(QStringLiteral("HH:mm"));
    DateTimePicker3->setDisplayFormat(QStringLiteral("HH:mm"));
    imgKind->setAlignment(Qt::AlignCenter);
    imgKind->setMinimumHeight(kPictureHeight);
    SetLook(imgKind, Look::Picture);

    // The five door-opening kinds stack in the upper group and the three function kinds in the
    // lower one. The exit button sits under a stretch, so it stays at the bottom.
    auto *doors = new QVBoxLayout(grpKeysForOpenDoor);
    for (QPushButton *button : {cmdFloorCard, cmdBuildingCard, cmdMasterCard, cmdEmergencyCard, cmdGroupCard})
        doors->addWidget(button);
    auto *functions = new QVBoxLayout(grpFunctionCards);
    for (QPushButton *button : {cmdRecordCard, cmdBlackNameCard, cmdCheckOutCard})
        functions->addWidget(button);
    auto *left = new QVBoxLayout;
    left->addWidget(grpKeysForOpenDoor);
    left->addWidget(grpFunctionCards);
    left->addStretch(1);
    left->addWidget(cmdExit);

    // Building, floor, expiry and times share one grid so that their fields line up.
    auto *place = new QGridLayout;
    place->addWidget(lblBuildingName, 0, 0);
    place->addWidget(cmbBuildingName, 0, 1, 1, 3);
    place->addWidget(lblFloorNo, 1, 0);
    place->addWidget(cmbFloorNo, 1, 1, 1, 3);
    place->addWidget(lblExpiredDate, 2, 0);
    place->addWidget(DateTimePicker1, 2, 1, 1, 3);
    place->addWidget(lblTime, 3, 0);
    place->addWidget(DateTimePicker2, 3, 1);
    place->addWidget(lblTimeDash, 3, 2);
    place->addWidget(DateTimePicker3, 3, 3);
    place->setColumnStretch(1, 1);
    place->setColumnStretch(3, 1);
    auto *memo = new QHBoxLayout;
    memo->addWidget(edtMemo, 1);
    memo->addWidget(cmdSearchCardNo);
    // The options box is shown or hidden as a whole by Timer1Timer, and its three boxes are also
    // shown or hidden one by one.
    auto *options = new QVBoxLayout(grpOptions);
    options->addWidget(chkCoverCardsBefore);
    options->addWidget(chkOpenPublicDoor);
    options->addWidget(chkAccessBolt);
    auto *cards = new QVBoxLayout(grpCards);
    cards->addWidget(imgKind);
    cards->addWidget(lblHolder);
    cards->addWidget(edtHolder);
    cards->addLayout(place);
    cards->addWidget(lblMemo);
    cards->addLayout(memo);
    cards->addWidget(grpOptions);
    cards->addStretch(1);
    cards->addWidget(cmdIssueCard);

    auto *body = new QHBoxLayout;
    body->addLayout(left);
    body->addWidget(grpCards, 1);
    // cmbBuildingNameChange writes into the first entry of StaBarPanels, and ShowIssuedCard uses
    // the whole list, so both depend on the panels that go with this bar.
    auto *StaBar1 = IssuedCardStatusBar(this, StaBarPanels);
    auto *screen = new QVBoxLayout(this);
    screen->setContentsMargins(8, 8, 8, 0);
    screen->addLayout(body, 1);
    screen->addWidget(StaBar1);
    KeepEnterOffButtons(this);

    // Pairs each kind button with its kind number. The button is tagged with the right of that
    // kind, and its click calls chooseKind with the pair, so the button's caption becomes the
    // card's type name.
    const struct {
        QPushButton *button;
        int kind;
    } kinds[] = {{cmdFloorCard, 13}, {cmdBuildingCard, 12}, {cmdMasterCard, 11}, {cmdEmergencyCard, 10},
                 {cmdGroupCard, 8},  {cmdRecordCard, 1},    {cmdBlackNameCard, 4}, {cmdCheckOutCard, 7}};
    for (const auto &kind : kinds) {
        SetTag(kind.button, StaffKindRight(kind.kind));
        connect(kind.button, &QPushButton::clicked, this,
                [this, button = kind.button, k = kind.kind] { chooseKind(k, button); });
    }
    SetTag(cmdIssueCard, kStaffIssueRight);

    // Single shot, so each chooseKind leads to one rebuild. Clicks made before it fires restart
    // the timer, and only the last kind chosen is rebuilt.
    Timer1->setSingleShot(true);
    Timer1->setInterval(1);
    connect(Timer1, &QTimer::timeout, this, &TfrmKeysForStaff::Timer1Timer);
    // activated fires only on a user's choice, so FormShow's setCurrentIndex(-1) does not load
    // floors.
    connect(cmbBuildingName, &QComboBox::activated, this, &TfrmKeysForStaff::cmbBuildingNameChange);
    // clicked fires only on a user's click, not on the setChecked calls in Timer1Timer.
    connect(chkOpenPublicDoor, &QCheckBox::clicked, this, &TfrmKeysForStaff::chkOpenPublicDoorClick);
    connect(cmdIssueCard, &QPushButton::clicked, this, &TfrmKeysForStaff::cmdIssueCardClick);
    connect(cmdSearchCardNo, &QPushButton::clicked, this, &TfrmKeysForStaff::cmdSearchCardNoClick);
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);
    // Routes edtMemo's key presses through eventFilter, which lets edtMemoKeyPress reject keys for
    // the group kind.
    edtMemo->installEventFilter(this);

    // Called last, so every widget it captions already exists.
    FormCreate();
}

void TfrmKeysForStaff::FormCreate()
{
    // Kept in a member because Timer1Timer later reads the group-box title, memo label and cover
    // caption from it at each kind change.
    m_texts = ReadKeysForStaffTexts();
    const KeysForStaffTexts &t = m_texts;
    setWindowTitle(t.Title);
    grpKeysForOpenDoor->setTitle(t.KeysForOpenDoor);
    grpKeysForOpenDoor->setToolTip(t.KeysForOpenDoor_Hint);
    grpFunctionCards->setTitle(t.FunctionCard);
    grpFunctionCards->setToolTip(t.FunctionCard_Hint);
    SetButtonCaptions({
        {cmdFloorCard, t.FloorCard, t.FloorCard_Hint},
        {cmdBuildingCard, t.BuildingCard, t.BuildingCard_Hint},
        {cmdMasterCard, t.MasterCard, t.MasterCard_Hint},
        {cmdEmergencyCard, t.EmergencyCard, t.EmergencyCard_Hint},
        {cmdGroupCard, t.GroupCard, t.GroupCard_Hint},
        {cmdRecordCard, t.RecordCard, t.RecordCard_Hint},
        {cmdBlackNameCard, t.BlackNameCard, t.BlackNameCard_Hint},
        {cmdCheckOutCard, t.CheckOutCard, t.CheckOutCard_Hint},
        {cmdIssueCard, t.IssueCard, t.IssueCard_Hint},
    });
    cmdSearchCardNo->setText(t.Search);
    cmdSearchCardNo->setToolTip(t.Search_Hint);
    // The "&X" in the added text makes Alt+X press the exit button.
    cmdExit->setText(t.Exit + QStringLiteral("[&X]"));
    cmdExit->setToolTip(t.Exit_Hint);
    lblHolder->setText(t.Holder);
    lblBuildingName->setText(t.BuildingName);
    lblFloorNo->setText(t.FloorNo);
    lblExpiredDate->setText(t.ExpiredDate);
    lblTime->setText(t.Time);
    chkOpenPublicDoor->setText(t.OpenPublicDoor);
    chkAccessBolt->setText(t.AccessBolt);
    // Timer1Timer never shows this box, so it stays hidden for every kind. Its ticked state, which
    // Timer1Timer sets from panel.boltTicked, still goes into the collected fields.
    chkOpenPublicDoor->hide();
    // Starts disabled; F6 in keyPressEvent toggles it.
    chkCoverCardsBefore->setEnabled(false);
    ApplyFontSettings(this);
}

void TfrmKeysForStaff::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, such as a restore from minimized, so
    // the list reload and kind reset only run when the program itself shows the dialog.
    if (!event->spontaneous())
        FormShow();
}

void TfrmKeysForStaff::FormShow()
{
    QStringList names;
    // cmbBuildingNameChange and collectFields turn a combo index into a building number through
    // aryBldNo, so these names must be listed in aryBldNo's order.
    LoadBuildings(names);
    cmbBuildingName->clear();
    cmbBuildingName->addItems(names);
    // No building is chosen after each show. A visible building combo left like this is collected
    // as -1.
    cmbBuildingName->setCurrentIndex(-1);
    // Each show starts on the floor kind, whether or not the floor button is enabled;
    // cmdIssueCardClick handles the disabled case.
    chooseKind(kFloorCard, cmdFloorCard);
    ApplyRights(this);
}

void TfrmKeysForStaff::chooseKind(int kind, QPushButton *button)
{
    m_kind = kind;
    curCard.iType = kind;
    // The caption that FormCreate set on the button is what the card records as its type name.
    curCard.TypeName = button->text();
    Timer1->start();
}

void TfrmKeysForStaff::Timer1Timer()
{
    Timer1->stop();
    // The panel description decides every visibility and preset below. It is rebuilt from scratch,
    // so nothing from the previous kind is kept except the holder text and, for memo kinds, the
    // memo text.
    const StaffPanel panel = StaffPanelOf(m_kind, settings.TiShi);
    grpCards->setTitle(StaffKindCaption(m_texts, m_kind));
    imgKind->setPixmap(style()->standardIcon(pictureOf(m_kind)).pixmap(48, 48));
    // The memo field is reused. For a group kind it takes the group number, for a card-number kind
    // it takes the card to act on, and otherwise it is a free memo.
    lblMemo->setText(panel.memo == StaffMemo::GroupNo  ? m_texts.GroupNo
                     : panel.memo == StaffMemo::CardNo ? m_texts.LimitNo
                                                       : m_texts.Memo);
    // Clears the field when it is given a numbered use, so a memo or a number typed for another
    // kind cannot carry over.
    if (panel.memo != StaffMemo::Memo)
        edtMemo->clear();
    cmdSearchCardNo->setVisible(panel.memo == StaffMemo::CardNo);
    for (QWidget *building : std::initializer_list<QWidget *>{lblBuildingName, cmbBuildingName})
        building->setVisible(panel.building);
    for (QWidget *floor : std::initializer_list<QWidget *>{lblFloorNo, cmbFloorNo})
        floor->setVisible(panel.floor);
    for (QWidget *date : std::initializer_list<QWidget *>{lblExpiredDate, DateTimePicker1, lblTime, DateTimePicker2,
                                                          lblTimeDash, DateTimePicker3})
        date->setVisible(panel.doorKind);
    chkAccessBolt->setVisible(panel.doorKind);
    grpOptions->setVisible(panel.options);
    chkCoverCardsBefore->setVisible(panel.cover);
    // Unticked at every kind change, so a cover choice never follows the operator to another kind.
    chkCoverCardsBefore->setChecked(false);
    chkCoverCardsBefore->setText(StaffCoverCaption(m_texts, m_kind));
    chkOpenPublicDoor->setChecked(panel.boltTicked);
    chkAccessBolt->setChecked(panel.boltTicked);
    // The time window resets to the whole day, 00:00 to 23:59, at each kind change.
    DateTimePicker2->setTime(QTime(0, 0));
    DateTimePicker3->setTime(QTime(23, 59));
    // Only kinds with dates get a new expiry, today plus the panel's days. For example, with 30
    // days on 5 March the picker shows 4 April. Other kinds leave the picker as it was, but it is
    // hidden for them.
    if (panel.doorKind)
        DateTimePicker1->setDate(Clock().now().date().addDays(panel.expiryDays));
}

void TfrmKeysForStaff::cmbBuildingNameChange()
{
    const int selected = cmbBuildingName->currentIndex();
    // An index outside aryBldNo, including -1 for no choice, gives building 0. For example, with
    // aryBldNo {1, 3, 7}, index 2 gives building 7.
    const int bldNo = selected >= 0 && selected < aryBldNo.size() ? aryBldNo[selected] : 0;
    StaBarPanels[0]->setText(QString::number(bldNo));
    QStringList floors;
    LoadFloors(bldNo, floors);
    cmbFloorNo->clear();
    cmbFloorNo->addItems(floors);
    // No floor is chosen after the list changes, so a floor from the previous building cannot stay
    // selected.
    cmbFloorNo->setCurrentIndex(-1);
}

bool TfrmKeysForStaff::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == edtMemo && event->type() == QEvent::KeyPress)
        return !edtMemoKeyPress(static_cast<QKeyEvent *>(event));
    return QDialog::eventFilter(watched, event);
}

// The group number is typed as up to three digits; true lets the key through.
bool TfrmKeysForStaff::edtMemoKeyPress(const QKeyEvent *key)
{
    // For every kind except the group kind, each key is let through.
    return m_kind != kGroupCard || GroupNumberKey(edtMemo, key);
}

void TfrmKeysForStaff::cmdSearchCardNoClick()
{
    // The reports screen's card list picks the card to bar; closed without a
    // pick, the field keeps what it holds.
    const QString cardId = PickCardFromReports(this);
    // An empty result, from a closed picker, leaves the field unchanged.
    if (!cardId.isEmpty())
        edtMemo->setText(cardId);
}

void TfrmKeysForStaff::chkOpenPublicDoorClick()
{
    // Kinds 10 and 11 are the emergency and master kinds of the constructor's table. A click can
    // never untick the box for them because it is ticked again at once.
    if (m_kind == 10 || m_kind == 11)
        chkOpenPublicDoor->setChecked(true);
}

void TfrmKeysForStaff::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F6) {
        // The key is consumed here and not passed to QDialog, so F6 only flips whether the cover
        // box can be used.
        chkCoverCardsBefore->setEnabled(!chkCoverCardsBefore->isEnabled());
        return;
    }
    QDialog::keyPressEvent(event);
}

StaffCardFields TfrmKeysForStaff::collectFields() const
{
    StaffCardFields fields;
    fields.kind = m_kind;
    fields.typeName = curCard.TypeName;
    fields.holder = edtHolder->text();
    fields.memo = edtMemo->text();
    fields.bldNo = 0;
    // isVisibleTo reads the visibility that Timer1Timer set on the panel, even while the dialog
    // itself is not on screen. A hidden combo gives 0 (not used) and a visible one with no choice
    // gives -1.
    if (cmbBuildingName->isVisibleTo(this)) {
        const int selected = cmbBuildingName->currentIndex();
        fields.bldNo = selected >= 0 && selected < aryBldNo.size() ? aryBldNo[selected] : -1;
    }
    fields.flrNo = 0;
    if (cmbFloorNo->isVisibleTo(this))
        fields.flrNo = cmbFloorNo->currentText().isEmpty() ? -1 : cmbFloorNo->currentText().toInt();
    fields.expiry = DateTimePicker1->date();
    // A start still being typed is taken as the field will show it.
    DateTimePicker2->interpretText();
    fields.start = DateTimePicker2->time();
    fields.end = DateTimePicker3->time();
    fields.publicDoor = chkOpenPublicDoor->isChecked();
    fields.accessBolt = chkAccessBolt->isChecked();
    // A ticked box that the current kind hides does not count.
    fields.cover = chkCoverCardsBefore->isVisibleTo(this) && chkCoverCardsBefore->isChecked();
    fields.coverCaption = chkCoverCardsBefore->text();
    return fields;
}

void TfrmKeysForStaff::cmdIssueCardClick()
{
    // Blocks issuing the floor kind that FormShow picks on its own when the operator cannot press
    // the floor button.
    if (!cmdFloorCard->isEnabled() && m_kind == kFloorCard)
        return;
    const IssueOutcome outcome = IssueStaffCard(collectFields());
    // A field rejected by IssueStaffCard sends the focus to the memo field. Other outcomes that
    // are not a written card end here without showing anything further.
    if (outcome == IssueOutcome::BadField) {
        edtMemo->setFocus();
        return;
    }
    if (outcome != IssueOutcome::Issued)
        return;
    // The status panels show the card only after it was written.
    ShowIssuedCard(StaBarPanels);
}
