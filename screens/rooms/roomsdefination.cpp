/*
 * Keeps the hotel's buildings in the upper grid and the rooms of the selected building in the
 * lower grid. It offers commands to add, remove and change either, set public-door flags, edit a
 * second index and export lock IDs. Choosing a building row sets curBld and refills the rooms, and
 * choosing a room row copies its m_rooms entry into curRoom. Rooms are read from the store when
 * curMenu is "RoomsDefination", and otherwise from the building's run in aryRoom. In picker mode
 * (m_picker) the commands are hidden and Enter or a double-click accepts. Closing the editor
 * reloads the registry.
 */
#include "screens/rooms/roomsdefination.h"

#include "core/operatorport.h"
#include "core/sharedtexts.h"
#include "core/state.h"
#include "operations/property/lockidexport.h"
#include "operations/property/roombatch.h"
#include "operations/property/roomcommands.h"
#include "store/buildings.h"
#include "store/rooms.h"
#include "ui/elidedlabel.h"
#include "ui/enterkey.h"
#include "ui/fonts.h"
#include "ui/gridcolumns.h"
#include "ui/looks.h"
#include "ui/statusbarpanel.h"

#include <QDesktopServices>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace {

constexpr int kClientWidth = 854;
constexpr int kClientHeight = 626;
// Building names up to this many characters get a 16-point rooms heading, longer ones 10 points.
constexpr int kLongBuildingName = 32;
constexpr int kRowPanelWidth = 200;
// Each list sets both the column count and the starting widths of its grid through makeGrid, so
// the room list must keep one entry per header label set in FormCreate, ten in all; column 0 of
// each grid is the narrow mark column.
const QList<int> kBuildingColumnWidths = {15, 135, 372};
const QList<int> kRoomColumnWidths = {15, 89, 104, 132, 100, 126, 115, 120, 106, 85};

// A cell that was never set, such as one in the blank placeholder row, yields an empty string, so
// toInt on it gives 0.
QString cellText(const QTableWidget *grid, int row, int column)
{
    const QTableWidgetItem *item = grid->item(row, column);
    return item ? item->text() : QString();
}

// The flags leave out ItemIsEditable, so no cell can be typed into; every change goes through the
// command dialogs. Each call replaces the item at that cell.
void setCell(QTableWidget *grid, int row, int column, const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    grid->setItem(row, column, item);
}

// One grid row. The floor is shown as stored, so that a row whose floor is no
// number shows what it holds.
void fillRoomRow(QTableWidget *grid, int row, const RoomRow &listed)
{
    const TRoomInfo &room = listed.room;
    setCell(grid, row, ColMark, PublicDoorMark(room.PublicDoor));
    setCell(grid, row, ColFloor, listed.key.FlrNo.toString());
    setCell(grid, row, ColRoomNo, room.RoomNo);
    setCell(grid, row, ColType, room.sType);
    setCell(grid, row, ColPrice, room.Price.toString());
    setCell(grid, row, ColHourStartup, room.HourRateStartup.toString());
    setCell(grid, row, ColHourPrice, room.HourRatePrice.toString());
    setCell(grid, row, ColStatus, room.Status);
    setCell(grid, row, ColCards, QString::number(room.MaxCards));
    setCell(grid, row, ColLockNo, room.LockNo);
}

// The column count comes from the width list: three columns for buildings, ten for rooms.
QTableWidget *makeGrid(QWidget *parent, const QList<int> &widths)
{
    auto *grid = new QTableWidget(parent);
    grid->setColumnCount(int(widths.size()));
    for (int i = 0; i < widths.size(); ++i)
        grid->setColumnWidth(i, widths[i]);
    grid->verticalHeader()->hide();
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    return grid;
}

// Only the selection colours change; selected text is forced to black so it stays readable on the
// yellow and light-blue highlights.
void highlight(QTableWidget *grid, const QColor &colour)
{
    QPalette palette = grid->palette();
    palette.setColor(QPalette::Highlight, colour);
    palette.setColor(QPalette::HighlightedText, Qt::black);
    grid->setPalette(palette);
}

} // namespace

// m_picker is taken from isSearchLockNo once, here, so the mode is fixed for the dialog's whole
// life.
TfrmRoomsDefination::TfrmRoomsDefination(QWidget *parent)
    : QDialog(parent)
    , Label1(new QLabel(this))
    , GridBlds(makeGrid(this, kBuildingColumnWidths))
    , Label2(new ElidedLabel(this))
    , GridRooms(makeGrid(this, kRoomColumnWidths))
    , GroupBox1(new QGroupBox(this))
    , cmdAddBld(new QPushButton(GroupBox1))
    , cmdDelBld(new QPushButton(GroupBox1))
    , cmdModiBld(new QPushButton(GroupBox1))
    , cmdAddRoom(new QPushButton(GroupBox1))
    , cmdDelRoom(new QPushButton(GroupBox1))
    , cmdModiRoom(new QPushButton(GroupBox1))
    , SpeedButton1(new QPushButton(GroupBox1))
    , cmdExit(new QPushButton(this))
    , StaBar1(new QStatusBar(this))
    , StaBarPanel0(AddStatusBarPanel(StaBar1, kRowPanelWidth))
    , StaBarPanel1(AddStatusBarPanel(StaBar1, 0, 1))
    , m_picker(isSearchLockNo)
{
    resize(kClientWidth, kClientHeight);
    QFont heading(QStringLiteral("Arial"));
    heading.setPixelSize(21);
    for (QLabel *label : {Label1, Label2}) {
        label->setFont(heading);
        SetLook(label, Look::Heading);
    }
    auto *commands = new QVBoxLayout(GroupBox1);
    for (QPushButton *button : {cmdAddBld, cmdDelBld, cmdModiBld, cmdAddRoom, cmdDelRoom, cmdModiRoom, SpeedButton1})
        commands->addWidget(button);
    commands->addStretch(1);
    // This caption is fixed here; FormCreate does not set text on this button.
    SpeedButton1->setText(QStringLiteral("LOCKID-->>Ini File"));

    // The buildings with the command panel beside them, the rooms below
    // across the whole width.
    auto *screen = new QGridLayout(this);
    // Row 1 (buildings) stretches 1 and row 3 (rooms) stretches 2, so the room grid gets
    // two-thirds of any spare height, e.g. 300 extra pixels split 100 and 200.
    screen->setContentsMargins(8, 4, 8, 0);
    screen->addWidget(Label1, 0, 0);
    screen->addWidget(GridBlds, 1, 0);
    screen->addWidget(GroupBox1, 0, 1, 2, 1);
    screen->addWidget(Label2, 2, 0);
    screen->addWidget(cmdExit, 2, 1);
    screen->addWidget(GridRooms, 3, 0, 1, 2);
    screen->addWidget(StaBar1, 4, 0, 1, 2);
    screen->setColumnStretch(0, 1);
    screen->setRowStretch(1, 1);
    screen->setRowStretch(3, 2);
    KeepEnterOffButtons(this);

    // Buildings are always picked by whole row; the room grid's selection behaviour is set per
    // mode in FormCreate.
    GridBlds->setSelectionBehavior(QAbstractItemView::SelectRows);
    highlight(GridBlds, Qt::yellow);
    highlight(GridRooms, QColor(0xA6, 0xCA, 0xF0));
    // The filters let eventFilter see key presses before the grids do, so Delete, Enter and F8 to
    // F10 reach the screen's handlers instead of the grid's own key handling.
    GridBlds->installEventFilter(this);
    GridRooms->installEventFilter(this);

    // currentCellChanged also fires on arrow-key moves, so these handlers follow the keyboard too;
    // the refresh methods block these signals while refilling.
    connect(GridBlds, &QTableWidget::currentCellChanged, this, [this] { GridBldsClick(); });
    connect(GridRooms, &QTableWidget::currentCellChanged, this, [this] { GridRoomsClick(); });
    connect(GridRooms, &QTableWidget::cellDoubleClicked, this, [this] { GridRoomsDblClick(); });
    connect(cmdAddBld, &QPushButton::clicked, this, &TfrmRoomsDefination::cmdAddBldClick);
    connect(cmdDelBld, &QPushButton::clicked, this, &TfrmRoomsDefination::cmdDelBldClick);
    connect(cmdModiBld, &QPushButton::clicked, this, &TfrmRoomsDefination::cmdModiBldClick);
    connect(cmdAddRoom, &QPushButton::clicked, this, &TfrmRoomsDefination::cmdAddRoomClick);
    connect(cmdDelRoom, &QPushButton::clicked, this, &TfrmRoomsDefination::cmdDelRoomClick);
    connect(cmdModiRoom, &QPushButton::clicked, this, &TfrmRoomsDefination::cmdModiRoomClick);
    connect(SpeedButton1, &QPushButton::clicked, this, &TfrmRoomsDefination::SpeedButton1Click);
    // Exit goes through done, which reloads the registry in editor mode.
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::accept);

    // The grids are fitted after FormCreate has labelled their headers; they hold no rows until
    // the first show.
    FormCreate();
    FitColumnsToContents(GridBlds, kBuildingColumnWidths);
    FitColumnsToContents(GridRooms, kRoomColumnWidths);
}

void TfrmRoomsDefination::FormCreate()
{
    m_texts = ReadRoomsDefinationTexts();
    const RoomsDefinationTexts &t = m_texts;
    // The picker gets its own title, an OK icon on a double-height exit button, no command panel
    // and whole-row room selection. The editor selects single cells, because cmdModiRoomClick uses
    // the current column to choose the field to change.
    if (m_picker) {
        setWindowTitle(t.Title2);
        cmdExit->setText(t.Exit2);
        cmdExit->setToolTip(t.Exit_Hint2);
        cmdExit->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
        cmdExit->setMinimumHeight(cmdExit->sizeHint().height() * 2);
        GroupBox1->hide();
        GridRooms->setSelectionBehavior(QAbstractItemView::SelectRows);
    } else {
        setWindowTitle(t.Title1);
        // "[&X]" adds Alt+X as the exit accelerator.
        cmdExit->setText(t.Exit1 + QStringLiteral("[&X]"));
        cmdExit->setToolTip(t.Exit_Hint1);
        GridRooms->setSelectionBehavior(QAbstractItemView::SelectItems);
    }
    GridBlds->setHorizontalHeaderLabels({QString(), t.BldNo, t.BldName});
    GridRooms->setHorizontalHeaderLabels(
        {QString(), t.FlrNo, t.RoomNo, t.Type, t.Price, t.HourRateStartup, t.HourRatePrice, t.Status, t.CardNum, t.LockNo});
    // The captions and hints are references into m_texts, which outlives this loop.
    const struct {
        QPushButton *button;
        const QString &caption;
        const QString &hint;
    } commands[] = {
        {cmdAddBld, t.AddBld, t.AddBld_Hint},    {cmdDelBld, t.DelBld, t.DelBld_Hint},
        {cmdModiBld, t.ModiBld, t.ModiBld_Hint}, {cmdAddRoom, t.AddRoom, t.AddRoom_Hint},
        {cmdDelRoom, t.DelRoom, t.DelRoom_Hint}, {cmdModiRoom, t.ModiRoom, t.ModiRoom_Hint},
    };
    for (const auto &command : commands) {
        command.button->setText(command.caption);
        command.button->setToolTip(command.hint);
    }
    Label1->setText(t.ListOfBuildings);
    StaBarPanel1->clear();
    ApplyFontSettings(this);
}

void TfrmRoomsDefination::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimized window is
    // restored; they do not reload the grids.
    if (event->spontaneous())
        return;
    RefreshGridBlds();
    // With no building there is nothing to list, so the room grid gets a single blank row.
    if (hasBuilding())
        RefreshGridRooms();
    else
        GridRooms->setRowCount(1);
}

void TfrmRoomsDefination::done(int result)
{
    // The registry learns what was edited here once, when the editor closes.
    if (!m_picker)
        LoadAryRoom();
    // The picker skips the reload, since it edits nothing.
    QDialog::done(result);
}

bool TfrmRoomsDefination::hasBuilding() const
{
    // curBldNoName is cleared at the start of RefreshGridBlds and set only once a building row has
    // been taken, so it is empty after a failed read or when there are no buildings.
    return !curBldNoName.isEmpty();
}

bool TfrmRoomsDefination::buildingSelected(const QString &caption)
{
    if (hasBuilding())
        return true;
    // After a failed read nobody knows whether there are buildings: read them
    // again rather than ask the operator to add some.
    if (!m_buildingsRead) {
        RefreshGridBlds();
        if (hasBuilding())
            RefreshGridRooms();
        // The command is not carried out even if the reread found buildings; the operator presses
        // it again.
        return false;
    }
    ShowWarning(caption, m_texts.msgAddBld);
    return false;
}

void TfrmRoomsDefination::RefreshGridBlds()
{
    // Blocking signals keeps setCurrentCell below from calling GridBldsClick; each caller decides
    // whether to refill the rooms.
    const QSignalBlocker blocker(GridBlds);
    GridBlds->setRowCount(0);
    curBldNoName.clear();
    QList<TBuildingInfo> buildings;
    QString error;
    m_buildingsRead = ReadBuildings(&buildings, &error);
    if (!m_buildingsRead) {
        // Nothing is known about the buildings: the label must not say there are none.
        ShowError(QStringLiteral("E0068"), QStringLiteral("Read BuildingInfo Failure\n") + error);
        Label1->setText(m_texts.ListOfBuildings);
        return;
    }
    // Column 0 is left empty for the mark. With buildings 3 and 7 the rows read "3" and "7", and
    // the first row becomes curBld with BldNo 3.
    for (const TBuildingInfo &building : buildings) {
        const int row = GridBlds->rowCount();
        GridBlds->insertRow(row);
        setCell(GridBlds, row, 1, QString::number(building.BldNo));
        setCell(GridBlds, row, 2, building.BldName);
    }
    if (GridBlds->rowCount() == 0) {
        Label1->setText(m_texts.msgAddBld);
        return;
    }
    Label1->setText(m_texts.ListOfBuildings);
    FitColumnsToContents(GridBlds, kBuildingColumnWidths);
    GridBlds->setCurrentCell(0, 1);
    curBld.BldNo = cellText(GridBlds, 0, 1).toInt();
    curBld.BldName = cellText(GridBlds, 0, 2);
    curBldNoName = BuildingNoName(curBld);
}

void TfrmRoomsDefination::RefreshGridRooms()
{
    Label2->setText(m_texts.ListOfRooms + QStringLiteral("---") + curBld.BldName);
    QFont font = Label2->font();
    // A name of 40 characters exceeds kLongBuildingName and is shown at 10 points; one of 20
    // characters at 16.
    font.setPointSize(curBld.BldName.size() <= kLongBuildingName ? 16 : 10);
    Label2->setFont(font);

    // The blocker stops setCurrentCell from calling GridRoomsClick; the current room is taken
    // explicitly at the end instead.
    const QSignalBlocker blocker(GridRooms);
    GridRooms->setRowCount(0);
    m_rooms.clear();
    // Only the RoomsDefination menu reads the store. Other menus take the building's rooms from
    // aryRoom, starting at the index GetPointerOfAryRoom returns and walking while BldNo matches,
    // so that building's entries must sit next to each other. The walk leaves ptrAryRoom one past
    // the run.
    if (curMenu == QLatin1String("RoomsDefination")) {
        QString error;
        if (!ReadRoomRows(curBld.BldNo, &m_rooms, &error))
            ShowError(QStringLiteral("E0069"), QStringLiteral("Read RoomInfo Failure\n") + error);
        else if (m_rooms.isEmpty())
            ShowWarning(QStringLiteral("N9002"), Common.msgAddRoom + u'\n' + curBldNoName);
    } else {
        ptrCurBldOfAryRoom = GetPointerOfAryRoom(3, QString::number(curBld.BldNo));
        if (ptrCurBldOfAryRoom >= 0 && ptrCurBldOfAryRoom < aryRoom.size()) {
            for (ptrAryRoom = ptrCurBldOfAryRoom; ptrAryRoom < aryRoom.size() && aryRoom[ptrAryRoom].BldNo == curBld.BldNo;
                 ++ptrAryRoom)
                m_rooms.append({aryRoom[ptrAryRoom], RoomKeyOf(aryRoom[ptrAryRoom])});
        }
    }
    for (const RoomRow &listed : std::as_const(m_rooms)) {
        GridRooms->insertRow(GridRooms->rowCount());
        fillRoomRow(GridRooms, GridRooms->rowCount() - 1, listed);
    }
    // A blank row keeps the grid from being empty. m_rooms stays empty, so hasRoomRow is false on
    // it.
    if (GridRooms->rowCount() == 0)
        GridRooms->setRowCount(1);
    FitColumnsToContents(GridRooms, kRoomColumnWidths);
    // The current column survives a refill so repeated edits stay in one field; with none yet it
    // starts at column 1, the floor.
    GridRooms->setCurrentCell(0, GridRooms->currentColumn() < 0 ? 1 : GridRooms->currentColumn());
    GetCurRoomInfoFromGridRooms();
}

void TfrmRoomsDefination::GetCurRoomInfoFromGridRooms()
{
    const int row = GridRooms->currentRow();
    // Only BldNo and LockNo are reset; the other curRoom fields keep whatever they held before.
    if (!hasRoomRow()) {
        curRoom.BldNo = curBld.BldNo;
        curRoom.LockNo.clear();
        return;
    }
    curRoom = m_rooms[row].room;
    // The picker's rows are the building's run of registry entries.
    if (m_picker)
        ptrAryRoom = ptrCurBldOfAryRoom + row;
}

bool TfrmRoomsDefination::hasRoomRow() const
{
    const int row = GridRooms->currentRow();
    // The placeholder row is row 0 while m_rooms is empty, so it counts as no room.
    return row >= 0 && row < m_rooms.size();
}

const RoomKey &TfrmRoomsDefination::currentKey() const
{
    // Precondition: hasRoomRow is true. Every caller in this file checks it first.
    return m_rooms[GridRooms->currentRow()].key;
}

void TfrmRoomsDefination::GridBldsClick()
{
    const int row = GridBlds->currentRow();
    // Shows e.g. "Building Row: 2 / 5". When the grid is emptied the row is -1, so it shows "0 /
    // n" and nothing else changes.
    StaBarPanel0->setText(QStringLiteral("Building Row: %1 / %2").arg(row + 1).arg(GridBlds->rowCount()));
    if (row < 0)
        return;
    curBld.BldNo = cellText(GridBlds, row, 1).toInt();
    curBld.BldName = cellText(GridBlds, row, 2);
    curBldNoName = BuildingNoName(curBld);
    RefreshGridRooms();
}

void TfrmRoomsDefination::GridRoomsClick()
{
    // On the placeholder row this reads "Room Row: 1 / 1".
    StaBarPanel0->setText(QStringLiteral("Room Row: %1 / %2").arg(GridRooms->currentRow() + 1).arg(GridRooms->rowCount()));
    GetCurRoomInfoFromGridRooms();
}

void TfrmRoomsDefination::GridRoomsDblClick()
{
    if (m_picker)
        accept();
    else
        cmdModiRoomClick();
}

void TfrmRoomsDefination::selectRoomRow(int row)
{
    // Clamping keeps the selection near a removed room. Deleting row 4 of 5 leaves 4 rows, so row
    // 3 is selected. The placeholder keeps at least one row, so the upper bound is never below 0.
    GridRooms->setCurrentCell(qBound(0, row, GridRooms->rowCount() - 1), qMax(GridRooms->currentColumn(), 0));
    GetCurRoomInfoFromGridRooms();
}

void TfrmRoomsDefination::cmdAddBldClick()
{
    // Adding needs no selected building, so buildingSelected is not checked.
    if (!AddBuilding(m_texts, cmdAddBld->text()))
        return;
    // RefreshGridBlds selects the first building again, and the rooms follow it; the same happens
    // after removing or renaming.
    RefreshGridBlds();
    RefreshGridRooms();
}

void TfrmRoomsDefination::cmdDelBldClick()
{
    if (!buildingSelected(QStringLiteral("N9003")))
        return;
    if (!RemoveBuilding(m_texts, curBld))
        return;
    RefreshGridBlds();
    RefreshGridRooms();
}

void TfrmRoomsDefination::cmdModiBldClick()
{
    if (!buildingSelected(QStringLiteral("N9006")))
        return;
    if (!RenameBuilding(m_texts, cmdModiBld->text(), curBld))
        return;
    RefreshGridBlds();
    RefreshGridRooms();
}

void TfrmRoomsDefination::cmdAddRoomClick()
{
    if (!buildingSelected(QStringLiteral("N9007")))
        return;
    // The prompts reuse the room grid's hour-rate headers, so the dialog's labels match the grid
    // columns.
    const RoomBatchPrompts prompts{cmdAddRoom->text(), GridRooms->horizontalHeaderItem(ColHourStartup)->text(),
                                   GridRooms->horizontalHeaderItem(ColHourPrice)->text()};
    if (InsertNewRooms(m_texts, prompts, curBld, curRoom))
        RefreshGridRooms();
}

void TfrmRoomsDefination::cmdDelRoomClick()
{
    if (!buildingSelected(QStringLiteral("N9013")))
        return;
    if (!hasRoomRow())
        return;
    // The row is taken before the refill so that selectRoomRow can return to the same place
    // afterwards.
    const int row = GridRooms->currentRow();
    if (!RemoveRoom(m_texts, curBld, curRoom, currentKey()))
        return;
    RefreshGridRooms();
    selectRoomRow(row);
}

void TfrmRoomsDefination::cmdModiRoomClick()
{
    const int column = GridRooms->currentColumn();
    // The status column cannot be changed here. The command returns before any warning.
    if (column == ColStatus)
        return;
    if (!buildingSelected(QStringLiteral("N9015")))
        return;
    if (!hasRoomRow())
        return;
    const int row = GridRooms->currentRow();
    const QTableWidgetItem *header = GridRooms->horizontalHeaderItem(column);
    // The column picks which field ModifyRoom edits; a missing header item gives an empty caption.
    if (!ModifyRoom(m_texts, cmdModiRoom->text(), column, header ? header->text() : QString(), curBld, curRoom,
                    currentKey()))
        return;
    RefreshGridRooms();
    selectRoomRow(row);
}

void TfrmRoomsDefination::SpeedButton1Click()
{
    // An empty path means there is nothing to open.
    const QString path = ExportLockIds(m_texts);
    if (!path.isEmpty())
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void TfrmRoomsDefination::GridBldsKeyDown(int key)
{
    // Buildings can be removed from the keyboard only in the editor.
    if (key == Qt::Key_Delete && !m_picker)
        cmdDelBldClick();
}

void TfrmRoomsDefination::GridRoomsKeyDown(int key)
{
    // Enter behaves like a double-click: the picker accepts, and the editor modifies the current
    // cell.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        GridRoomsDblClick();
        return;
    }
    // The picker only picks: its list comes from the registry, so an edit made
    // here would not even show in it.
    if (m_picker)
        return;
    if (key == Qt::Key_Delete) {
        cmdDelRoomClick();
        return;
    }
    if (key != Qt::Key_F8 && key != Qt::Key_F9 && key != Qt::Key_F10)
        return;
    // The public-door hint shows for F8, F9 and F10 even when no room is selected.
    StaBarPanel1->setText(m_texts.msgPublicDoor);
    if (!hasRoomRow())
        return;
    const int row = GridRooms->currentRow();
    // F8 sets the mark kPublicDoorSet, F9 sets kPublicDoorOpens, and F10 edits the second index.
    const bool saved = key == Qt::Key_F10
        ? EditSecondIndex(m_texts, cmdModiRoom->text(), curRoom, currentKey())
        : TogglePublicDoor(m_texts, key == Qt::Key_F8 ? kPublicDoorSet : kPublicDoorOpens, curBld, curRoom,
                           currentKey());
    // Only the stored row and its mark and lock-number cells are updated, without a full refill,
    // so the selection and scroll position stay.
    if (saved) {
        m_rooms[row].room = curRoom;
        setCell(GridRooms, row, ColMark, PublicDoorMark(curRoom.PublicDoor));
        setCell(GridRooms, row, ColLockNo, curRoom.LockNo);
    }
    GridRooms->setFocus();
}

void TfrmRoomsDefination::showDiagnostics()
{
    // Shows the shared selection state, which helps trace how curBld, curRoom and the registry
    // pointers moved.
    ShowInfo(QStringLiteral("Var on Receiption"),
             QStringLiteral("curMenu = %1\ncurBldNo = %2\ncurBldNoName = %3\ncurBldRoomNo = %4-%5\n"
                            "ptrCurBldOfAryRoom = %6\nptrAryRoom = %7")
                 .arg(curMenu)
                 .arg(curBld.BldNo)
                 .arg(curBldNoName)
                 .arg(curRoom.BldNo)
                 .arg(curRoom.RoomNo)
                 .arg(ptrCurBldOfAryRoom)
                 .arg(ptrAryRoom));
}

bool TfrmRoomsDefination::eventFilter(QObject *watched, QEvent *event)
{
    // Keys other than those listed below go on to the grids, so arrow keys and paging still move
    // the selection.
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    // F2 is caught here for either grid; keyPressEvent handles it when another widget passes the
    // key on to the dialog.
    if (key == Qt::Key_F2) {
        showDiagnostics();
        return true;
    }
    if (watched == GridBlds && key == Qt::Key_Delete) {
        GridBldsKeyDown(key);
        return true;
    }
    if (watched == GridRooms && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Delete
                                 || key == Qt::Key_F8 || key == Qt::Key_F9 || key == Qt::Key_F10)) {
        GridRoomsKeyDown(key);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmRoomsDefination::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F2) {
        showDiagnostics();
        return;
    }
    QDialog::keyPressEvent(event);
}
