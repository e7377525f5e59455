/*
 * Builds the logon window, the program's first screen, and takes an operator in. The constructor
 * lays out the fields on the picture and loads the texts, fonts and skin, marking the start
 * phases. Each show the program asks for refills the code list from LogonChoice and opens the
 * encoder. Entering checks the code and password with CheckLogon, loads the rooms, hides this
 * window and shows the main menu, made at the first entry when a maker was given. Closing closes
 * the database, waits, and quits the application.
 */
#include "screens/logon/logon.h"

#include "cards/encodergreeting.h"
#include "core/clock.h"
#include "core/sharedtexts.h"
#include "core/startphases.h"
#include "core/state.h"
#include "store/database.h"
#include "store/rooms.h"
#include "ui/enterkey.h"
#include "ui/fonts.h"
#include "ui/looks.h"
#include "ui/skin.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kClientWidth = 706;
constexpr int kClientHeight = 482;
constexpr int kClosingWaitMs = 500;

} // namespace

TfrmLogon::TfrmLogon(QWidget *parent)
    : QWidget(parent)
    , Image1(new QLabel(this))
    , Label1(new QLabel(this))
    , edtGongHao(new QComboBox(this))
    , Label2(new QLabel(this))
    , edtMiMa(new QLineEdit(this))
    , cmdModiMiMa(new QToolButton(this))
    , Label3(new QLabel(this))
    , cmdEntry(new QPushButton(this))
    , cmdExit(new QPushButton(this))
    , lblFirstLogon(new QLabel(this))
{
    setObjectName(QStringLiteral("frmLogon"));
    resize(kClientWidth, kClientHeight);
    auto *frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(Image1);
    SetLook(Image1, Look::Picture);

    SetLook(Label3, Look::Welcome);
    Label3->setAlignment(Qt::AlignCenter);
    QFont welcome = Label3->font();
    welcome.setPointSize(24);
    welcome.setBold(true);
    Label3->setFont(welcome);

    // The entry fields lie on a plain panel in the middle of the picture.
    auto *panel = new QFrame(Image1);
    SetLook(panel, Look::Panel);
    auto *fields = new QGridLayout(panel);
    fields->setContentsMargins(24, 20, 24, 20);
    fields->setHorizontalSpacing(10);
    fields->setVerticalSpacing(14);
    for (QLabel *caption : {Label1, Label2})
        SetLook(caption, Look::FieldCaption);
    edtGongHao->setEditable(true);
    // A typed code is not added to the list of codes.
    edtGongHao->setInsertPolicy(QComboBox::NoInsert);
    edtGongHao->setMinimumWidth(200);
    edtMiMa->setEchoMode(QLineEdit::Password);
    cmdModiMiMa->setText(QStringLiteral("…"));
    fields->addWidget(Label1, 0, 0);
    fields->addWidget(edtGongHao, 0, 1);
    fields->addWidget(Label2, 1, 0);
    fields->addWidget(edtMiMa, 1, 1);
    fields->addWidget(cmdModiMiMa, 1, 2);
    auto *commands = new QHBoxLayout;
    commands->setSpacing(20);
    commands->addStretch(1);
    commands->addWidget(cmdEntry);
    commands->addWidget(cmdExit);
    commands->addStretch(1);
    fields->addLayout(commands, 2, 0, 1, 3);
    SetLook(lblFirstLogon, Look::FieldCaption);
    lblFirstLogon->setWordWrap(true);
    lblFirstLogon->setAlignment(Qt::AlignCenter);
    // FormShow shows it only while LogonChoice reports that Super awaits a password.
    lblFirstLogon->hide();
    fields->addWidget(lblFirstLogon, 3, 0, 1, 3);
    for (QPushButton *button : {cmdEntry, cmdExit})
        button->setMinimumWidth(110);

    auto *picture = new QVBoxLayout(Image1);
    picture->setContentsMargins(24, 24, 24, 24);
    picture->addStretch(2);
    picture->addWidget(Label3);
    picture->addStretch(2);
    picture->addWidget(panel, 0, Qt::AlignHCenter);
    picture->addStretch(3);

    // Enter in the password box enters through its own handler below.
    KeepEnterOffButtons(this);
    connect(cmdExit, &QPushButton::clicked, this, &QWidget::close);
    connect(cmdEntry, &QPushButton::clicked, this, &TfrmLogon::cmdEntryClick);
    connect(cmdModiMiMa, &QToolButton::clicked, this, &TfrmLogon::cmdModiMiMaClick);
    // Changing the code clears the password, so a password typed for one code is never entered
    // with another.
    connect(edtGongHao, &QComboBox::editTextChanged, edtMiMa, &QLineEdit::clear);
    connect(edtGongHao->lineEdit(), &QLineEdit::returnPressed, this, &TfrmLogon::edtGongHaoReturn);
    connect(edtMiMa, &QLineEdit::returnPressed, this, &TfrmLogon::cmdEntryClick);
    // The filters save the code when its box loses focus and catch F1 in the password box.
    edtGongHao->lineEdit()->installEventFilter(this);
    edtMiMa->installEventFilter(this);

    readTexts();
    EncoderMode = -1;
}

void TfrmLogon::readTexts()
{
    MarkStartPhase("logon widgets");
    m_texts = ReadLogonTexts();
    // The title carries the name of the system's language after three blanks.
    setWindowTitle(m_texts.Title + QStringLiteral("   ") + QLocale::languageToString(QLocale::system().language()));
    Label1->setText(m_texts.Code);
    Label2->setText(m_texts.Password);
    edtMiMa->setToolTip(m_texts.MiMa_Hint);
    cmdModiMiMa->setToolTip(m_texts.ModiMiMa_Hint);
    Label3->setText(m_texts.Welcome);
    cmdEntry->setText(m_texts.Entry);
    cmdExit->setText(m_texts.Exit + QStringLiteral(" [&X]"));
    // Escape clicks Exit, which closes this window and so ends the program.
    cmdExit->setShortcut(QKeySequence(Qt::Key_Escape));
    lblFirstLogon->setText(m_texts.msgFirstLogon);
    LoadSharedTexts();
    MarkStartPhase("texts");

    ApplyFontSettings(this);
    ApplySkin();
    MarkStartPhase("skin");
}

void TfrmLogon::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TfrmLogon::FormShow()
{
    fDirectCardErase = false;
    const TLogonChoice choice = LogonChoice();
    edtGongHao->clear();
    edtGongHao->addItems(choice.codes);
    // No code is chosen beforehand: the index is -1 and the edit text is empty, so the operator
    // picks or types a code.
    edtGongHao->setCurrentIndex(-1);
    edtGongHao->clearEditText();
    lblFirstLogon->setVisible(choice.superAwaitsPassword);
    // The entry panel lies on the picture at the width its texts ask for and
    // at the height they take wrapped to that width; the picture is a label,
    // whose least size is its picture's, so it is told the least size of what
    // lies on it. In a font with tall lines, such as a CJK one, the window
    // grows rather than squeezing the panel.
    QWidget *panel = lblFirstLogon->parentWidget();
    panel->setMinimumHeight(0);
    panel->setMinimumHeight(panel->layout()->totalHeightForWidth(panel->sizeHint().width()));
    Image1->setMinimumSize(Image1->layout()->totalMinimumSize());
    edtMiMa->clear();
    edtGongHao->setFocus();
    // This runs at every show, including the one that follows a return from the main menu.
    OpenEncoderAtLogon();
}

bool TfrmLogon::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == edtMiMa && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F1) {
        ShowPasswordHelp(m_texts);
        // The F1 key is swallowed so that the password box never receives it.
        return true;
    }
    // The focus event is not swallowed; the line edit still handles it.
    if (watched == edtGongHao->lineEdit() && event->type() == QEvent::FocusOut)
        edtGongHaoExit();
    return QWidget::eventFilter(watched, event);
}

void TfrmLogon::edtGongHaoExit()
{
    // The code is trimmed, so " 001 " is stored as "001" in the shared curOperator, which
    // CheckLogon and ModifyPassword read.
    curOperator.GongHao = edtGongHao->currentText().trimmed();
}

void TfrmLogon::edtGongHaoReturn()
{
    // Enter with an empty code leaves the focus in the code box.
    if (!edtGongHao->currentText().isEmpty())
        edtMiMa->setFocus();
}

void TfrmLogon::cmdEntryClick()
{
    // A click or Enter may come before the code box has reported its leaving.
    edtGongHaoExit();
    // On a failed check the window stays as it is, with both fields kept.
    if (!CheckLogon(curOperator.GongHao, edtMiMa->text(), m_texts))
        return;
    LoadAryRoom();
    hide();
    // The menu is made once and reused by every later entry.
    if (!m_mainMenu && m_makeMainMenu)
        m_mainMenu = m_makeMainMenu();
    if (m_mainMenu)
        m_mainMenu->show();
}

void TfrmLogon::cmdModiMiMaClick()
{
    // The code is saved first, so the password is changed for the code currently shown.
    edtGongHaoExit();
    ModifyPassword(curOperator.GongHao, m_texts);
}

void TfrmLogon::closeEvent(QCloseEvent *event)
{
    CloseDatabase();
    // kClosingWaitMs is 500, so the program waits half a second after the database is closed
    // before it quits.
    Clock().wait(kClosingWaitMs);
    event->accept();
    // The application quits even while the main menu is hidden, because this window is the main
    // one.
    qApp->quit();
}
