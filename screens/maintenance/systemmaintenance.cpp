/*
 * Builds a two-page maintenance dialog. The options page loads the hotel parameters from
 * CurrentHotelParameters into its fields and writes them back with SaveHotelParameters. The
 * operators page lists what ReadOperators returns in a grid and shows the selected operator's
 * role. The constructor builds both pages, then FormCreate fills every caption from the texts read
 * once into m_texts, and each non-spontaneous show runs FormShow, which applies rights and reloads
 * the options page. m_listed and selOperator are shared: RefreshGridOperators fills m_listed,
 * GetOprtInfoFromGridOperators copies the current row into selOperator, and the add, remove and
 * modify buttons act on it and then refresh the grid.
 */
#include "screens/maintenance/systemmaintenance.h"

#include "core/operatorport.h"
#include "core/state.h"
#include "operations/maintenance/hotelparameters.h"
#include "operations/maintenance/operatorcommands.h"
#include "operations/maintenance/serviceunlock.h"
#include "store/operators.h"
#include "ui/buttonrights.h"
#include "ui/enterkey.h"
#include "ui/fonts.h"
#include "ui/gridcolumns.h"
#include "ui/typinglimit.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {

// Most characters that can be typed into the backup folder field; it is applied through
// SetTypingLimit, while the hotel name uses setMaxLength.
constexpr int kPathLength = 60;
constexpr int kInitialWidth = 700;
constexpr int kInitialHeight = 520;
constexpr int kCommandWidth = 150;
constexpr int kMemoHeight = 90;
// Widths of the grid's four columns in order: the blank first column, then GongHao, Name and
// BeiZhu. They serve both as the starting widths and as the widths handed to FitColumnsToContents.
const QList<int> kOperatorColumnWidths = {9, 139, 218, 242};
// Both check-out pickers show hours and minutes only, on a 24-hour clock.
const QString kTimeFormat = QStringLiteral("HH:mm");
// The old role rows of a super administrator carried fifty "1"; that row is
// left as it is.
const QString kFixedSuperRights(50, u'1');

} // namespace

// The order matters. FormCreate sets text on widgets that the two build methods create, so it must
// run after them. The columns are fitted only once the header labels exist.
TfrmSystemMaintenance::TfrmSystemMaintenance(QWidget *parent)
    : QDialog(parent)
    , PageControl1(new QTabWidget(this))
    , TabSheet1(new QWidget)
    , TabSheet3(new QWidget)
    , cmdExit(new QPushButton(this))
    , m_texts(ReadMaintenanceTexts())
{
    setObjectName(QStringLiteral("frmSystemMaintenance"));
    resize(kInitialWidth, kInitialHeight);
    // addTab takes ownership of the two parentless page widgets.
    PageControl1->addTab(TabSheet1, QString());
    PageControl1->addTab(TabSheet3, QString());
    auto *screen = new QVBoxLayout(this);
    screen->addWidget(PageControl1, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(cmdExit);
    screen->addLayout(bottom);
    cmdExit->setMinimumWidth(kCommandWidth);
    // Exit always ends the dialog as rejected; only a successful save ends it with accept.
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);
    // Each tab switch reloads the page that becomes current. Unsaved edits on the options page are
    // replaced by the stored values when the user comes back to it.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
        if (PageControl1->widget(index) == TabSheet1)
            TabSheet1Show();
        else
            TabSheet3Show();
    });
    // Both pages are built before KeepEnterOffButtons runs on the dialog, so their fields and
    // buttons already exist when it is called.
    buildOptionsPage();
    buildOperatorsPage();
    // Enter in the hotel name, the backup folder or a time picker must not
    // put the lock options back to their defaults.
    KeepEnterOffButtons(this);
    FormCreate();
    FitColumnsToContents(GridOperators, kOperatorColumnWidths);
}

// Creates the options widgets on TabSheet1 and lays them out. The lock option group starts hidden
// and appears only after F5 (see keyPressEvent); whether it is visible later decides what
// cmdSaveClick asks SaveHotelParameters to store.
void TfrmSystemMaintenance::buildOptionsPage()
{
    QWidget *page = TabSheet1;
    lblHotelName = new QLabel(page);
    edtHotelName = new QLineEdit(page);
    edtHotelName->setMaxLength(kHotelNameLength);
    lblBakPath = new QLabel(page);
    edtBakPath = new QLineEdit(page);
    SetTypingLimit(edtBakPath, kPathLength);
    lblCheckOut = new QLabel(page);
    DateTimePicker1 = new QTimeEdit(page);
    lblVIPCheckOut = new QLabel(page);
    DateTimePicker2 = new QTimeEdit(page);
    for (QTimeEdit *picker : {DateTimePicker1, DateTimePicker2})
        picker->setDisplayFormat(kTimeFormat);
    rbCheckOutToVC = new QRadioButton(page);
    rbCheckOutToVD = new QRadioButton(page);
    chkGuestLLock = new QCheckBox(page);

    GroupBox1 = new QGroupBox(page);
    chkAlarm = new QCheckBox(GroupBox1);
    chkRemind = new QCheckBox(GroupBox1);
    chkNoDisturb = new QCheckBox(GroupBox1);
    chkKnob = new QCheckBox(GroupBox1);
    chkMusic = new QCheckBox(GroupBox1);
    chkCover = new QCheckBox(GroupBox1);
    cmdReturnToDefault = new QPushButton(GroupBox1);
    auto *lockOptions = new QGridLayout(GroupBox1);
    lockOptions->setHorizontalSpacing(20);
    // The six boxes fill two columns: box i goes to row i/2, column i%2, so chkKnob (i = 3) lands
    // at row 1, column 1. Rows 0 to 2 are used, which leaves row 3 for the reset button.
    const QList<QCheckBox *> boxes = {chkAlarm, chkRemind, chkNoDisturb, chkKnob, chkMusic, chkCover};
    for (int i = 0; i < boxes.size(); ++i)
        lockOptions->addWidget(boxes[i], i / 2, i % 2);
    lockOptions->addWidget(cmdReturnToDefault, 3, 0, Qt::AlignLeft);
    // The stretching third column keeps the two box columns packed to the left.
    lockOptions->setColumnStretch(2, 1);
    GroupBox1->hide();

    cmdSave = new QPushButton(page);
    cmdSave->setMinimumWidth(kCommandWidth);

    // The name and path fields span columns 1 to 4. The time row uses columns 1 to 3, and column 4
    // takes the extra width, so the pickers keep their natural size.
    auto *fields = new QGridLayout;
    fields->setHorizontalSpacing(10);
    fields->addWidget(lblHotelName, 0, 0);
    fields->addWidget(edtHotelName, 0, 1, 1, 4);
    fields->addWidget(lblBakPath, 1, 0);
    fields->addWidget(edtBakPath, 1, 1, 1, 4);
    fields->addWidget(lblCheckOut, 2, 0);
    fields->addWidget(DateTimePicker1, 2, 1);
    fields->addWidget(lblVIPCheckOut, 2, 2);
    fields->addWidget(DateTimePicker2, 2, 3);
    fields->setColumnStretch(4, 1);
    auto *checkOutTo = new QHBoxLayout;
    checkOutTo->setSpacing(20);
    checkOutTo->addWidget(rbCheckOutToVC);
    checkOutTo->addWidget(rbCheckOutToVD);
    checkOutTo->addStretch(1);
    auto *options = new QVBoxLayout(page);
    options->addLayout(fields);
    options->addLayout(checkOutTo);
    options->addWidget(chkGuestLLock);
    options->addWidget(GroupBox1);
    options->addStretch(1);
    options->addWidget(cmdSave, 0, Qt::AlignLeft);

    // SetTag attaches a number to each command button; FormShow calls ApplyRights on the whole
    // dialog every time it is shown.
    SetTag(cmdSave, 51);
    SetTag(cmdReturnToDefault, 56);
    connect(cmdSave, &QPushButton::clicked, this, &TfrmSystemMaintenance::cmdSaveClick);
    connect(cmdReturnToDefault, &QPushButton::clicked, this, &TfrmSystemMaintenance::cmdReturnToDefaultClick);
    // F2 in either field reaches edtHotelNameKeyDown through eventFilter.
    edtHotelName->installEventFilter(this);
    edtBakPath->installEventFilter(this);
}

// Creates the operators widgets on TabSheet3. The grid is read-only, selects whole rows and allows
// one selection, so the current row alone decides selOperator.
void TfrmSystemMaintenance::buildOperatorsPage()
{
    QWidget *page = TabSheet3;
    lblListOfOperators = new QLabel(page);
    // The grid starts with one row of four columns; RefreshGridOperators never fills column 0 and
    // always keeps at least one row.
    GridOperators = new QTableWidget(1, 4, page);
    GridOperators->verticalHeader()->hide();
    GridOperators->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridOperators->setSelectionMode(QAbstractItemView::SingleSelection);
    GridOperators->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int column = 0; column < 4; ++column)
        GridOperators->setColumnWidth(column, kOperatorColumnWidths[column]);
    // The selected row stands out in yellow with black text.
    QPalette selection = GridOperators->palette();
    selection.setColor(QPalette::Highlight, Qt::yellow);
    selection.setColor(QPalette::HighlightedText, Qt::black);
    GridOperators->setPalette(selection);
    // Key presses in the grid reach GridOperatorsKeyDown for the F5 role view.
    GridOperators->installEventFilter(this);
    // The first signal argument is the new current row, and it is -1 when the grid has no current
    // cell. That case is skipped, so selOperator keeps its last operator. RefreshGridOperators
    // calls GetOprtInfoFromGridOperators itself after setting the current cell.
    connect(GridOperators, &QTableWidget::currentCellChanged, this,
            [this](int row) {
                if (row >= 0)
                    GetOprtInfoFromGridOperators();
            });

    GroupBox5 = new QGroupBox(page);
    RadioSuperAdmin = new QRadioButton(GroupBox5);
    RadioAdmin = new QRadioButton(GroupBox5);
    RadioManager = new QRadioButton(GroupBox5);
    RadioGenOprt = new QRadioButton(GroupBox5);
    auto *roles = new QVBoxLayout(GroupBox5);
    for (QRadioButton *radio : {RadioSuperAdmin, RadioAdmin, RadioManager, RadioGenOprt}) {
        roles->addWidget(radio);
        // They show the selected operator's role; the role is changed with Modify.
        radio->setAttribute(Qt::WA_TransparentForMouseEvents);
        // Without focus, Tab never stops on a role radio.
        radio->setFocusPolicy(Qt::NoFocus);
    }

    cmdAddOprt = new QPushButton(page);
    cmdRemoveOprt = new QPushButton(page);
    cmdModiOprt = new QPushButton(page);
    Memo2 = new QPlainTextEdit(page);
    Memo2->setMaximumHeight(kMemoHeight);

    auto *commands = new QVBoxLayout;
    commands->addWidget(GroupBox5);
    commands->addSpacing(8);
    for (QPushButton *button : {cmdAddOprt, cmdRemoveOprt, cmdModiOprt})
        commands->addWidget(button);
    commands->addStretch(1);
    // Row 0 holds the caption, row 1 the grid with the command column beside it (this is the row
    // that stretches), and row 2 the memo across both columns.
    auto *operators = new QGridLayout(page);
    operators->addWidget(lblListOfOperators, 0, 0, 1, 2);
    operators->addWidget(GridOperators, 1, 0);
    operators->addLayout(commands, 1, 1);
    operators->addWidget(Memo2, 2, 0, 1, 2);
    operators->setColumnStretch(0, 1);
    operators->setRowStretch(1, 1);

    SetTag(cmdAddOprt, 53);
    SetTag(cmdRemoveOprt, 54);
    SetTag(cmdModiOprt, 55);
    connect(cmdAddOprt, &QPushButton::clicked, this, &TfrmSystemMaintenance::cmdAddOprtClick);
    connect(cmdRemoveOprt, &QPushButton::clicked, this, &TfrmSystemMaintenance::cmdRemoveOprtClick);
    connect(cmdModiOprt, &QPushButton::clicked, this, &TfrmSystemMaintenance::cmdModiOprtClick);
}

// Sets every caption and hint from m_texts, including both tab titles. Tabs are found by indexOf,
// not by position. The grid's first header is left blank. ApplyFontSettings runs last, once all
// texts are set.
void TfrmSystemMaintenance::FormCreate()
{
    const TMaintenanceTexts &t = m_texts;
    setWindowTitle(t.Title);
    cmdExit->setText(t.Exit);
    cmdExit->setToolTip(t.Exit_Hint);
    cmdSave->setText(t.Save);
    cmdSave->setToolTip(t.Save_Hint);
    cmdReturnToDefault->setText(t.ReturnToDefault);
    cmdReturnToDefault->setToolTip(t.ReturnToDefault_Hint);

    PageControl1->setTabText(PageControl1->indexOf(TabSheet1), t.OptionsTitle);
    lblHotelName->setText(t.HotelName);
    lblCheckOut->setText(t.CheckOut);
    lblVIPCheckOut->setText(t.VIPCheckOut);
    lblBakPath->setText(t.BakPath);
    rbCheckOutToVC->setText(t.CheckOutToVC);
    rbCheckOutToVC->setToolTip(t.CheckOutToVC_Hint);
    rbCheckOutToVD->setText(t.CheckOutToVD);
    rbCheckOutToVD->setToolTip(t.CheckOutToVD_Hint);
    chkGuestLLock->setText(t.GuestLLock);
    chkGuestLLock->setToolTip(t.GuestLLock_Hint);
    GroupBox1->setTitle(t.ExtraOptions);
    chkAlarm->setText(t.Alarm);
    chkRemind->setText(t.Remind);
    chkNoDisturb->setText(t.NoDisturb);
    chkKnob->setText(t.Knob);
    chkMusic->setText(t.Music);
    chkCover->setText(t.Cover);

    PageControl1->setTabText(PageControl1->indexOf(TabSheet3), t.OperatorsTitle);
    lblListOfOperators->setText(t.ListOfOperators);
    GridOperators->setHorizontalHeaderLabels({QString(), t.GongHao, t.Name, t.BeiZhu});
    GroupBox5->setTitle(t.OprtType);
    RadioSuperAdmin->setText(t.SuperAdmin);
    RadioAdmin->setText(t.Admin);
    RadioManager->setText(t.Manager);
    RadioGenOprt->setText(t.GenOprt);
    cmdAddOprt->setText(t.AddOprt);
    cmdAddOprt->setToolTip(t.AddOprt_Hint);
    cmdRemoveOprt->setText(t.RemoveOprt);
    cmdRemoveOprt->setToolTip(t.RemoveOprt_Hint);
    cmdModiOprt->setText(t.ModiOprt);
    cmdModiOprt->setToolTip(t.ModiOprt_Hint);
    ApplyFontSettings(this);
}

// Spontaneous show events come from the window system, for example when a minimized window is
// restored. Only shows started by the program run FormShow, so restoring the window does not
// overwrite the fields being edited.
void TfrmSystemMaintenance::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

// setCurrentWidget does nothing when the options page is already current, so in that case
// TabSheet1Show is called directly. Otherwise the tab switch fires the currentChanged lambda,
// which calls it. Either way the page is loaded once per show.
void TfrmSystemMaintenance::FormShow()
{
    ApplyRights(this);
    if (PageControl1->currentWidget() == TabSheet1)
        TabSheet1Show();
    else
        PageControl1->setCurrentWidget(TabSheet1);
}

// Reloads every option field from the stored parameters, which discards unsaved edits. Focus goes
// to the hotel name with nothing selected.
void TfrmSystemMaintenance::TabSheet1Show()
{
    const THotelParameters p = CurrentHotelParameters();
    edtHotelName->setText(p.HotelName);
    ShowProgramText(edtBakPath, p.DBBakPath);
    DateTimePicker1->setTime(p.CheckOutTime);
    DateTimePicker2->setTime(p.VIPCheckOutTime);
    // Any value but 0 and 1 leaves both radios unchosen.
    rbCheckOutToVC->setChecked(p.FlagCheckOut == 0);
    rbCheckOutToVD->setChecked(p.FlagCheckOut == 1);
    chkGuestLLock->setChecked(p.GuestLLock);
    // The lock boxes are reloaded even while their group is hidden, so revealing it with F5 shows
    // the stored values.
    showLockOptions();
    cmdSave->show();
    edtHotelName->setFocus();
    edtHotelName->deselect();
}

// Used both when the page is shown and after return-to-default, so the boxes always reflect the
// parameters as they are stored at that moment.
void TfrmSystemMaintenance::showLockOptions()
{
    const THotelParameters p = CurrentHotelParameters();
    chkAlarm->setChecked(p.Alarm);
    chkRemind->setChecked(p.Remind);
    chkNoDisturb->setChecked(p.NoDisturb);
    chkKnob->setChecked(p.Knob);
    chkMusic->setChecked(p.Music);
    chkCover->setChecked(p.Cover);
}

// F5 on the options page reveals the lock option group. Nothing in this dialog hides it again.
// Every other key, and F5 on the operators page, gets the normal dialog handling.
void TfrmSystemMaintenance::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F5 && PageControl1->currentWidget() == TabSheet1) {
        GroupBox1->show();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Only watches key presses. It always returns the base result, so the key still reaches the field
// or the grid afterwards.
bool TfrmSystemMaintenance::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (watched == edtHotelName || watched == edtBakPath)
            edtHotelNameKeyDown(key);
        else if (watched == GridOperators)
            GridOperatorsKeyDown(key);
    }
    return QDialog::eventFilter(watched, event);
}

// F2 in the hotel name or backup folder field calls UnlockDirectCardErase.
void TfrmSystemMaintenance::edtHotelNameKeyDown(int key)
{
    if (key == Qt::Key_F2)
        UnlockDirectCardErase();
}

// Builds a fresh parameter set from every field. FlagCheckOut is 1 only when the VD radio is
// checked, so a page shown with neither radio checked (a stored value other than 0 or 1) saves 0.
// The second argument is true only after F5 has revealed the lock group. When saving fails, no
// message is shown and the dialog stays open.
void TfrmSystemMaintenance::cmdSaveClick()
{
    THotelParameters p;
    p.HotelName = edtHotelName->text();
    p.DBBakPath = edtBakPath->text();
    p.CheckOutTime = DateTimePicker1->time();
    p.VIPCheckOutTime = DateTimePicker2->time();
    p.FlagCheckOut = rbCheckOutToVD->isChecked() ? 1 : 0;
    p.GuestLLock = chkGuestLLock->isChecked();
    p.Alarm = chkAlarm->isChecked();
    p.Remind = chkRemind->isChecked();
    p.NoDisturb = chkNoDisturb->isChecked();
    p.Knob = chkKnob->isChecked();
    p.Music = chkMusic->isChecked();
    p.Cover = chkCover->isChecked();
    if (!SaveHotelParameters(p, !GroupBox1->isHidden()))
        return;
    // Success is reported with a message code, then accept closes the dialog.
    ShowInfo(QStringLiteral("N9030"), m_texts.msgSaveSuccess);
    accept();
}

// After ReturnLockOptionsToDefault, showLockOptions rereads the current parameters, so the boxes
// show whatever that call left stored.
void TfrmSystemMaintenance::cmdReturnToDefaultClick()
{
    ReturnLockOptionsToDefault();
    showLockOptions();
}

// The operators page always opens in the plain list; the role view is reached only with F5 in the
// grid.
void TfrmSystemMaintenance::TabSheet3Show()
{
    RefreshGridOperators(false);
}

// m_listed is refilled first. clearContents keeps the header labels. With no operators the grid
// still shows one blank row; its row 0 is outside m_listed, so selOperator becomes an empty
// TOperatorInfo. Setting the current cell may emit no signal when (0, 1) is already current, so
// the selected operator is reloaded explicitly at the end.
void TfrmSystemMaintenance::RefreshGridOperators(bool showRoles)
{
    ReadOperators(showRoles, &m_listed);
    GridOperators->clearContents();
    GridOperators->setRowCount(std::max<int>(1, m_listed.size()));
    for (int row = 0; row < m_listed.size(); ++row) {
        const TOperatorInfo &op = m_listed[row];
        GridOperators->setItem(row, 1, new QTableWidgetItem(op.GongHao));
        GridOperators->setItem(row, 2, new QTableWidgetItem(op.Name));
        GridOperators->setItem(row, 3, new QTableWidgetItem(op.BeiZhu));
    }
    FitColumnsToContents(GridOperators, kOperatorColumnWidths);
    // The role view hides Remove, and cmdModiOprtClick later reads that state to keep the same
    // view.
    cmdRemoveOprt->setHidden(showRoles);
    // Column 1 is chosen because column 0 is always blank.
    GridOperators->setCurrentCell(0, 1);
    GetOprtInfoFromGridOperators();
}

// Copies the current row's operator into selOperator, or an empty one when the row has no
// operator. The role radio is then picked in order: "S", a super code or a role row code gives
// super administrator, then "A", then "M", and anything else, including the empty operator, gives
// general operator.
void TfrmSystemMaintenance::GetOprtInfoFromGridOperators()
{
    const int row = GridOperators->currentRow();
    selOperator = row >= 0 && row < m_listed.size() ? m_listed[row] : TOperatorInfo();
    const QString &role = selOperator.QuanXian;
    if (role == QLatin1String("S") || IsSuperCode(selOperator.GongHao) || IsRoleRowCode(selOperator.GongHao))
        RadioSuperAdmin->setChecked(true);
    else if (role == QLatin1String("A"))
        RadioAdmin->setChecked(true);
    else if (role == QLatin1String("M"))
        RadioManager->setChecked(true);
    else
        RadioGenOprt->setChecked(true);
    // Modify is hidden only when both conditions hold: the row is the super role row and its
    // BeiZhu is still the fixed fifty-character string. The same row with any other BeiZhu keeps
    // Modify visible.
    cmdModiOprt->setHidden(selOperator.GongHao == RoleRowCode(QStringLiteral("S"))
                           && selOperator.BeiZhu == kFixedSuperRights);
}

// F5 in the grid switches to the role view only when curOperator's QuanXian is "S"; for anyone
// else it does nothing.
void TfrmSystemMaintenance::GridOperatorsKeyDown(int key)
{
    if (key == Qt::Key_F5 && curOperator.QuanXian == QLatin1String("S"))
        RefreshGridOperators(true);
}

// The grid is refreshed only when the add succeeds, and always back to the plain list.
void TfrmSystemMaintenance::cmdAddOprtClick()
{
    if (AddOperator(cmdAddOprt->text(), m_texts))
        RefreshGridOperators(false);
}

// Removes selOperator, the operator of the current row; the button is hidden in the role view.
void TfrmSystemMaintenance::cmdRemoveOprtClick()
{
    if (RemoveOperator(selOperator, m_texts))
        RefreshGridOperators(false);
}

// The current row is saved because the refresh moves the selection to row 0. For example,
// modifying row 3 of five leaves row 3 selected again. If the list has shrunk below that row, the
// selection stays on row 0.
void TfrmSystemMaintenance::cmdModiOprtClick()
{
    const int row = GridOperators->currentRow();
    if (!ModifyOperator(selOperator, cmdModiOprt->text(), m_texts))
        return;
    // Whether Remove is hidden tells which view was showing, so the refresh keeps the plain list
    // or the role view.
    RefreshGridOperators(cmdRemoveOprt->isHidden());
    if (row < GridOperators->rowCount())
        GridOperators->setCurrentCell(row, 1);
}
