/*
 * Builds the dialog in which an installer issues the cards that set up a door lock. Each kind
 * button, F1 and each group-operation menu action go through chooseKind. chooseKind records the
 * kind in m_kind and the shared curCard and starts the single-shot Timer1. Timer1Timer then
 * rebuilds the panel from LockPanelOf, drops any picked room, and for the clock kind starts Timer2
 * to refresh the time. cmdIssueCardClick gathers the panel, m_room and the cover box into
 * LockCardFields for IssueLockCard. done stops both timers so that neither fires after the dialog
 * closes.
 */
#include "screens/lockconfig/lockconfiguration.h"

#include "core/clock.h"
#include "core/settings.h"
#include "core/state.h"
#include "operations/keycards/keycardfields.h"
#include "screens/rooms/roomsdefination.h"
#include "ui/buttoncaptions.h"
#include "ui/buttonrights.h"
#include "ui/cardissuescreen.h"
#include "ui/enterkey.h"
#include "ui/fonts.h"
#include "ui/looks.h"
#include "ui/typinglimit.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Sizes in pixels. The picture height leaves room for the 48 by 48 pixmap that Timer1Timer sets.
constexpr int kPictureHeight = 56;
constexpr int kKindButtonHeight = 40;
constexpr int kClientWidth = 640;
constexpr int kClientHeight = 500;

// Any kind not listed here, the system card among them, shows the computer icon that the reset
// button also carries.
QStyle::StandardPixmap pictureOf(int kind)
{
    switch (kind) {
    case kRoomNoCard: return QStyle::SP_DirHomeIcon;
    case kClockCard: return QStyle::SP_BrowserReload;
    case kGroupNoCard: return QStyle::SP_FileDialogListView;
    default: return QStyle::SP_ComputerIcon;
    }
}

// Timer2 shows this text in Edit1 once a second while the clock kind is chosen.
QString clockText()
{
    return Clock().now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

} // namespace

TfrmLockConfiguration::TfrmLockConfiguration(QWidget *parent)
    : QDialog(parent)
    , grpNormalConfiguration(new QGroupBox(this))
    , grpExtraConfiguration(new QGroupBox(this))
    , cmdResetCard(CardKindButton(this, QStyle::SP_ComputerIcon))
    , cmdRoomNoSetting(CardKindButton(this, QStyle::SP_DirHomeIcon))
    , cmdClockSetting(CardKindButton(this, QStyle::SP_BrowserReload))
    , cmdGroupNoSetting(CardKindButton(this, QStyle::SP_FileDialogListView))
    , cmdExit(new QPushButton(this))
    , grpCards(new QGroupBox(this))
    , imgKind(new QLabel(this))
    , Label1(new QLabel(this))
    , edtHolder(new QLineEdit(this))
    , Label2(new QLabel(this))
    , Edit1(new QLineEdit(this))
    , cmdSearchRoomNo(new QPushButton(this))
    , Label3(new QLabel(this))
    , chkCover(new QCheckBox(this))
    , cmdIssueCard(new QPushButton(this))
    , grpGuide(new QGroupBox(this))
    , Memo1(new QPlainTextEdit(this))
    , PopupMenu1(new QMenu(this))
    , Timer1(new QTimer(this))
    , Timer2(new QTimer(this))
{
    resize(kClientWidth, kClientHeight);
    cmdExit->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    cmdIssueCard->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    cmdIssueCard->setMinimumHeight(kKindButtonHeight);
    cmdSearchRoomNo->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    SetTypingLimit(edtHolder, kMaxHolder);
    SetTypingLimit(Edit1, kMaxMemo);
    Memo1->setReadOnly(true);
    // The installer may tick the cover box wherever it shows: raising the
    // counter is the only way to retire a lost system or setting card, and
    // the box shows only while the locks honour the counter (or after F5).
    imgKind->setAlignment(Qt::AlignCenter);
    imgKind->setMinimumHeight(kPictureHeight);
    SetLook(imgKind, Look::Picture);
    SetLook(Label3, Look::FieldCaption);
    // Tracking sends move events with no mouse button held, so that eventFilter keeps m_lastMouse
    // current for placing the menu.
    cmdGroupNoSetting->setMouseTracking(true);
    cmdGroupNoSetting->installEventFilter(this);
    // Edit1's key presses pass through eventFilter first, so that the group-number kind can refuse
    // keys before the field takes them.
    Edit1->installEventFilter(this);

    // The exclusive action group keeps one operation checked. groupOperations is filled in
    // operation order and groupOperationClick indexes it by operation, so the operations must be
    // numbered from 0 with no gaps.
    auto *operations = new QActionGroup(this);
    for (int op = ClearOneGroup; op <= SetAllGroups; ++op) {
        QAction *action = PopupMenu1->addAction(GroupOpName(op));
        action->setCheckable(true);
        operations->addAction(action);
        groupOperations << action;
        connect(action, &QAction::triggered, this, [this, op] { groupOperationClick(op); });
    }

    auto *normal = new QVBoxLayout(grpNormalConfiguration);
    normal->addWidget(cmdResetCard);
    auto *extra = new QVBoxLayout(grpExtraConfiguration);
    for (QPushButton *button : {cmdRoomNoSetting, cmdClockSetting, cmdGroupNoSetting})
        extra->addWidget(button);
    auto *left = new QVBoxLayout;
    left->addWidget(grpNormalConfiguration);
    left->addWidget(grpExtraConfiguration);
    left->addStretch(1);
    left->addWidget(cmdExit);

    auto *field = new QHBoxLayout;
    field->addWidget(Edit1, 1);
    field->addWidget(cmdSearchRoomNo);
    auto *cards = new QVBoxLayout(grpCards);
    cards->addWidget(imgKind);
    cards->addWidget(Label1);
    cards->addWidget(edtHolder);
    cards->addWidget(Label3);
    cards->addWidget(Label2);
    cards->addLayout(field);
    cards->addWidget(chkCover);
    cards->addStretch(1);
    cards->addWidget(cmdIssueCard);
    auto *guide = new QVBoxLayout(grpGuide);
    guide->addWidget(Memo1);
    auto *right = new QVBoxLayout;
    right->addWidget(grpCards, 3);
    right->addWidget(grpGuide, 1);

    auto *body = new QHBoxLayout;
    body->addLayout(left);
    body->addLayout(right, 1);
    // The same StaBarPanels list is handed to ShowIssuedCard after each issued card.
    auto *StaBar1 = IssuedCardStatusBar(this, StaBarPanels);
    auto *screen = new QVBoxLayout(this);
    screen->setContentsMargins(8, 8, 8, 0);
    screen->addLayout(body, 1);
    screen->addWidget(StaBar1);
    KeepEnterOffButtons(this);

    SetTag(cmdResetCard, LockKindRight(kSystemCard));
    SetTag(cmdRoomNoSetting, LockKindRight(kRoomNoCard));
    SetTag(cmdClockSetting, LockKindRight(kClockCard));
    SetTag(cmdGroupNoSetting, LockKindRight(kGroupNoCard));
    SetTag(cmdIssueCard, kLockIssueRight);

    // The 1 ms single shot moves the panel rebuild into the event loop. A rebuild asked for during
    // the show therefore runs after the show has finished. Several chooseKind calls before it
    // fires give one rebuild, for the last kind, because start() restarts the timer.
    Timer1->setSingleShot(true);
    Timer1->setInterval(1);
    // Only Timer1Timer starts Timer2, and it stops Timer2 first, so Timer2 runs only while the
    // clock kind is chosen.
    Timer2->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &TfrmLockConfiguration::Timer1Timer);
    connect(Timer2, &QTimer::timeout, this, &TfrmLockConfiguration::Timer2Timer);
    connect(cmdResetCard, &QPushButton::clicked, this, [this] { chooseKind(kSystemCard, cmdResetCard->text()); });
    connect(cmdRoomNoSetting, &QPushButton::clicked, this,
            [this] { chooseKind(kRoomNoCard, cmdRoomNoSetting->text()); });
    connect(cmdClockSetting, &QPushButton::clicked, this, [this] { chooseKind(kClockCard, cmdClockSetting->text()); });
    // This button opens the operation menu rather than choosing a kind; the kind is chosen when an
    // operation is picked.
    connect(cmdGroupNoSetting, &QPushButton::clicked, this, &TfrmLockConfiguration::cmdGroupNoSettingClick);
    connect(cmdSearchRoomNo, &QPushButton::clicked, this, &TfrmLockConfiguration::cmdSearchRoomNoClick);
    connect(cmdIssueCard, &QPushButton::clicked, this, &TfrmLockConfiguration::cmdIssueCardClick);
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);

    // FormCreate runs last because it sets texts and fonts on widgets that must already exist.
    FormCreate();
}

void TfrmLockConfiguration::FormCreate()
{
    // These texts are kept for Timer1Timer's captions and for the message passed to IssueLockCard.
    m_texts = ReadLockConfigurationTexts();
    const LockConfigurationTexts &t = m_texts;
    setWindowTitle(t.Title);
    grpNormalConfiguration->setTitle(t.NormalConfiguration);
    grpNormalConfiguration->setToolTip(t.NormalConfiguration_Hint);
    grpExtraConfiguration->setTitle(t.ExtraConfiguration);
    grpExtraConfiguration->setToolTip(t.ExtraConfiguration_Hint);
    grpGuide->setTitle(t.Guide);
    Memo1->setPlainText(t.Memo);
    SetButtonCaptions({
        {cmdResetCard, t.ResetCard, t.ResetCard_Hint},
        {cmdRoomNoSetting, t.RoomNoCard, t.RoomNoCard_Hint},
        {cmdClockSetting, t.TimeCard, t.TimeCard_Hint},
        {cmdGroupNoSetting, t.GroupNoCard, t.GroupNoCard_Hint},
        {cmdSearchRoomNo, t.Search, t.Search_Hint},
        {cmdIssueCard, t.IssueCard, t.IssueCard_Hint},
    });
    // The "&X" makes Alt+X press Exit.
    cmdExit->setText(t.Exit + QStringLiteral("[&X]"));
    cmdExit->setToolTip(t.Exit_Hint);
    Label1->setText(t.Holder);
    // The fonts are applied before the size hint below is read, so the hint measures the caption
    // in its final font.
    ApplyFontSettings(this);
    // A face with tall lines, as the CJK ones are, needs more than the
    // designed height to show its caption whole.
    cmdIssueCard->setMinimumHeight(qMax(kKindButtonHeight, cmdIssueCard->sizeHint().height()));
}

void TfrmLockConfiguration::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A spontaneous show from the window system, such as restoring the window from minimised,
    // keeps the chosen kind and the typed fields.
    if (!event->spontaneous())
        FormShow();
}

void TfrmLockConfiguration::FormShow()
{
    // Every show the program asks for starts on the system card.
    chooseKind(kSystemCard, cmdResetCard->text());
    ApplyRights(this);
}

void TfrmLockConfiguration::done(int result)
{
    Timer1->stop();
    Timer2->stop();
    QDialog::done(result);
}

void TfrmLockConfiguration::chooseKind(int kind, const QString &typeName)
{
    // typeName is the pressed button's caption or, for the group card, the operation's name; it
    // reaches the card through curCard.TypeName.
    m_kind = kind;
    curCard.iType = kind;
    curCard.TypeName = typeName;
    Timer1->start();
}

// The operations open as a menu just right of where the mouse last was over the button.
void TfrmLockConfiguration::cmdGroupNoSettingClick()
{
    // m_lastMouse is in the button's coordinates, so the point is mapped from the button. After a
    // keyboard press with no mouse move it is still (0,0), and the menu opens 10 pixels right of
    // the button's top-left corner.
    PopupMenu1->popup(cmdGroupNoSetting->mapToGlobal(m_lastMouse + QPoint(10, 0)));
}

void TfrmLockConfiguration::groupOperationClick(int groupOp)
{
    // The operation is stored before chooseKind, so that the rebuild's LockPanelOf sees the new
    // operation.
    m_groupOp = groupOp;
    curCard.GroupOp = groupOp;
    // The action is checked here too, so the menu marks the current operation even when this is
    // reached by a route other than its own click.
    groupOperations[groupOp]->setChecked(true);
    Label3->setText(GroupOpName(groupOp));
    chooseKind(kGroupNoCard, GroupOpName(groupOp));
}

void TfrmLockConfiguration::Timer1Timer()
{
    // Timer2 is stopped on every rebuild; only the clock case below starts it again.
    Timer1->stop();
    Timer2->stop();
    // The panel decides which of the field, search button, operation caption and cover box show,
    // and whether Edit1 takes typing.
    const LockPanel panel = LockPanelOf(m_kind, m_groupOp, settings.TiShi);
    // A room picked under the earlier kind is dropped, so it cannot go onto a card of the new
    // kind.
    m_room = TRoomInfo();
    Edit1->clear();
    Edit1->setEnabled(panel.typing);
    Edit1->setVisible(panel.field);
    Label2->setVisible(panel.field);
    cmdSearchRoomNo->setVisible(panel.search);
    Label3->setVisible(panel.operation);
    chkCover->setVisible(panel.cover);
    // The cover box starts unticked for each kind, even after F5 has shown it.
    chkCover->setChecked(false);
    chkCover->setText(LockCoverCaption(m_texts, m_kind));
    grpCards->setTitle(LockKindCaption(m_texts, m_kind));
    imgKind->setPixmap(style()->standardIcon(pictureOf(m_kind)).pixmap(48, 48));
    switch (m_kind) {
    case kRoomNoCard:
        Label2->setText(m_texts.BldRoomNo);
        break;
    case kClockCard:
        Label2->setText(m_texts.CurrentTime);
        // The clock kind gets its time at once rather than a second later on Timer2's first tick.
        Edit1->setText(clockText());
        Timer2->start();
        break;
    case kGroupNoCard:
        Label2->setText(m_texts.GroupRange);
        break;
    default:
        Label2->setText(m_texts.CommonMemo);
        break;
    }
}

void TfrmLockConfiguration::Timer2Timer()
{
    // A tick can arrive after chooseKind has changed the kind but before Timer1Timer stops Timer2.
    // This check keeps that tick off the new kind's field.
    if (m_kind == kClockCard)
        Edit1->setText(clockText());
}

void TfrmLockConfiguration::cmdSearchRoomNoClick()
{
    // The shared flag is set only while the picker runs, so the rooms screen opened from the main
    // menu is not taken for a picker.
    isSearchLockNo = true;
    {
        // The buildings and rooms screen as a picker leaves its room in curRoom.
        TfrmRoomsDefination picker(this);
        // The picker is destroyed when this block ends, before the flag is cleared.
        picker.exec();
    }
    isSearchLockNo = false;
    // A building without rooms leaves no room to set a lock to.
    m_room = curRoom.LockNo.isEmpty() ? TRoomInfo() : curRoom;
    Edit1->setText(m_room.BldRoomNo);
}

bool TfrmLockConfiguration::eventFilter(QObject *watched, QEvent *event)
{
    // The position is kept in the button's coordinates, which cmdGroupNoSettingClick maps to the
    // screen.
    if (watched == cmdGroupNoSetting && event->type() == QEvent::MouseMove)
        m_lastMouse = static_cast<QMouseEvent *>(event)->position().toPoint();
    // Edit1KeyPress returns true to let a key through, while an event filter returns true to
    // swallow it, hence the negation.
    if (watched == Edit1 && event->type() == QEvent::KeyPress)
        return !Edit1KeyPress(static_cast<QKeyEvent *>(event));
    return QDialog::eventFilter(watched, event);
}

// The group number is typed as up to three digits; true lets the key through.
bool TfrmLockConfiguration::Edit1KeyPress(const QKeyEvent *key)
{
    // For every kind other than the group-number card, all keys pass.
    return m_kind != kGroupNoCard || GroupNumberKey(Edit1, key);
}

void TfrmLockConfiguration::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_F1:
        chooseKind(kSystemCard, cmdResetCard->text());
        return;
    case Qt::Key_F5:
        // F5 flips the box's visibility. The next rebuild sets it again from the kind's panel.
        chkCover->setVisible(chkCover->isHidden());
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void TfrmLockConfiguration::cmdIssueCardClick()
{
    // When rights leave the system-card button disabled, no system card is issued, even though
    // FormShow and F1 still choose that kind.
    if (!cmdResetCard->isEnabled() && m_kind == kSystemCard)
        return;
    LockCardFields fields;
    fields.kind = m_kind;
    fields.groupOp = m_groupOp;
    fields.typeName = curCard.TypeName;
    fields.holder = edtHolder->text();
    fields.field = Edit1->text();
    fields.room = m_room;
    // A box that was ticked and then hidden with F5 does not ask for cover, because only a box
    // shown in this dialog counts.
    fields.cover = chkCover->isVisibleTo(this) && chkCover->isChecked();
    fields.coverCaption = chkCover->text();
    const IssueOutcome outcome = IssueLockCard(fields, m_texts.msgSelectRoom);
    // A bad field puts the cursor back in Edit1 for correction. Any other outcome that is not
    // Issued leaves the screen as it is.
    if (outcome == IssueOutcome::BadField) {
        Edit1->setFocus();
        return;
    }
    if (outcome != IssueOutcome::Issued)
        return;
    ShowIssuedCard(StaBarPanels);
}
