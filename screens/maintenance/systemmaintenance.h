/*
 * Declares the system maintenance dialog. Its widgets are public pointers created in the
 * constructor and parented into the dialog, and m_texts and m_listed hold the captions and the
 * listed operators that the page code shares.
 */
#pragma once

#include "core/records.h"
#include "operations/maintenance/maintenancetexts.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;
class QTimeEdit;

// System maintenance: the hotel parameters (Options) and the operators with
// the rights of their roles (Operator Management).
class TfrmSystemMaintenance : public QDialog {
    Q_OBJECT
public:
    // Builds both pages and sets all captions; the fields are loaded later, when the dialog is
    // shown.
    explicit TfrmSystemMaintenance(QWidget *parent = nullptr);

    // Holds the two pages: TabSheet1 for the options and TabSheet3 for the operators.
    QTabWidget *PageControl1;
    QWidget *TabSheet1;
    QWidget *TabSheet3;
    QPushButton *cmdExit;

    // Options
    QLabel *lblHotelName;
    QLineEdit *edtHotelName;
    QLabel *lblBakPath;
    QLineEdit *edtBakPath;
    QLabel *lblCheckOut;
    QTimeEdit *DateTimePicker1;
    QLabel *lblVIPCheckOut;
    QTimeEdit *DateTimePicker2;
    QRadioButton *rbCheckOutToVC;
    QRadioButton *rbCheckOutToVD;
    QCheckBox *chkGuestLLock;
    // Hidden until F5 is pressed on the options page. Its visibility decides whether a save passes
    // the lock options on as shown.
    QGroupBox *GroupBox1;
    QCheckBox *chkAlarm;
    QCheckBox *chkRemind;
    QCheckBox *chkNoDisturb;
    QCheckBox *chkKnob;
    QCheckBox *chkMusic;
    QCheckBox *chkCover;
    QPushButton *cmdReturnToDefault;
    QPushButton *cmdSave;

    // Operator Management
    QLabel *lblListOfOperators;
    // Column 0 stays blank; columns 1 to 3 show each operator's GongHao, Name and BeiZhu.
    QTableWidget *GridOperators;
    QGroupBox *GroupBox5;
    QRadioButton *RadioSuperAdmin;
    QRadioButton *RadioAdmin;
    QRadioButton *RadioManager;
    QRadioButton *RadioGenOprt;
    QPushButton *cmdAddOprt;
    QPushButton *cmdRemoveOprt;
    QPushButton *cmdModiOprt;
    QPlainTextEdit *Memo2;

    // The operator of the selected grid row.
    TOperatorInfo selOperator;

    // With showRoles true the grid lists what ReadOperators returns for the role view, and Remove
    // is hidden.
    void RefreshGridOperators(bool showRoles);
    // Reads the grid's current row into selOperator and updates the role radios and the Modify
    // button.
    void GetOprtInfoFromGridOperators();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormCreate();
    void FormShow();
    void buildOptionsPage();
    void buildOperatorsPage();
    void TabSheet1Show();
    void TabSheet3Show();
    void showLockOptions();
    void cmdSaveClick();
    void cmdReturnToDefaultClick();
    void edtHotelNameKeyDown(int key);
    void GridOperatorsKeyDown(int key);
    void cmdAddOprtClick();
    void cmdRemoveOprtClick();
    void cmdModiOprtClick();

    // Read once at construction and passed on to the operator commands.
    TMaintenanceTexts m_texts;
    // The operators in grid row order; row i of the grid shows m_listed[i].
    QList<TOperatorInfo> m_listed;
};
