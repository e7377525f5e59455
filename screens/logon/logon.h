#pragma once

#include "operations/logon/logonsteps.h"

#include <QWidget>

#include <functional>
#include <utility>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// The logon screen: the application's main window; closing it ends the program.
class TfrmLogon : public QWidget {
    Q_OBJECT
public:
    explicit TfrmLogon(QWidget *parent = nullptr);

    // The screen a successful entry opens.
    void setMainMenu(QWidget *mainMenu) { m_mainMenu = mainMenu; }
    // The same, made by make at the first successful entry: the menu's
    // pictures would otherwise hold up the logon screen at start.
    void setMainMenuMaker(std::function<QWidget *()> make) { m_makeMainMenu = std::move(make); }

    QLabel *Image1;
    QLabel *Label1;
    QComboBox *edtGongHao;
    QLabel *Label2;
    QLineEdit *edtMiMa;
    QToolButton *cmdModiMiMa;
    QLabel *Label3;
    QPushButton *cmdEntry;
    QPushButton *cmdExit;
    // Under the fields while "Super" has no password yet: how a new database is entered.
    QLabel *lblFirstLogon;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void readTexts();
    void FormShow();
    void edtGongHaoExit();
    void edtGongHaoReturn();
    void cmdEntryClick();
    void cmdModiMiMaClick();

    TLogonTexts m_texts;
    QWidget *m_mainMenu = nullptr;
    std::function<QWidget *()> m_makeMainMenu;
};
