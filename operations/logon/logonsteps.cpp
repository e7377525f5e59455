/*
 * Runs the logon screen's work apart from its widgets: the code list, the password check, a first
 * password, a password change and the logoff. LoadOperator fills the shared curOperator, which the
 * checks read and which takes each newly stored hash. Logons, failed logons, logoffs and password
 * changes are journaled through DeskTransaction, so LogonChoice first makes sure the journal
 * exists.
 */
#include "operations/logon/logonsteps.h"

#include "core/operatorport.h"
#include "core/state.h"
#include "core/texts.h"
#include "operations/common/desktransaction.h"
#include "store/dbfailure.h"
#include "store/migration.h"
#include "store/operators.h"
#include "store/passwords.h"

#include <optional>

namespace {

std::optional<QString> askPassword(const TLogonTexts &texts, const QString &prompt)
{
    return Operator().inputBox(texts.msgModiMiMa, prompt + u'\n', QString(), true);
}

void upgradeToHash(const QString &code, const QString &typed)
{
    // The preset message is what the error shows when HashPassword itself fails, since
    // StorePassword never runs then to fill error.
    QString error = QStringLiteral("The password cannot be hashed.");
    const std::optional<QString> hash = HashPassword(typed);
    if (hash && StorePassword(code, *hash, &error)) {
        // The in-memory record follows the stored hash only when the store succeeded. On failure
        // the plain text stays in both places and the logon still goes ahead.
        curOperator.MiMa = *hash;
        return;
    }
    ShowError(QStringLiteral("E0073"), DbFailureText(QStringLiteral("Update OperatorInfo Failure\n"), error, {code}));
}

// The new password, asked twice and trimmed; nullopt after a Cancel or N9022.
// An empty one is refused: it would let anyone in under this code.
std::optional<QString> askNewPassword(const TLogonTexts &texts)
{
    // Both entries are asked before either is checked, so a Cancel at either prompt ends the
    // change with no message.
    std::optional<QString> first = askPassword(texts, texts.InputNewMiMa);
    if (!first)
        return std::nullopt;
    std::optional<QString> second = askPassword(texts, texts.InputNewMiMa2);
    if (!second)
        return std::nullopt;
    *first = first->trimmed();
    *second = second->trimmed();
    // The check runs after trimming, so a password of spaces alone counts as empty. Example: "abc
    // " and "abc" both become "abc" and are accepted.
    if (first->isEmpty()) {
        ShowWarning(QStringLiteral("N9022"), texts.errEmptyMiMa);
        return std::nullopt;
    }
    if (*first != *second || first->size() > kMaxPasswordLength) {
        ShowWarning(QStringLiteral("N9022"), texts.errModiMiMa + u'\n' + *first + u'\n' + *second);
        return std::nullopt;
    }
    return first;
}

// action: PasswordSet or PasswordChanged, journaled with the password stored.
bool storeNewPassword(const QString &code, const QString &typed, const TLogonTexts &texts, const QString &action)
{
    // The hash is made before the transaction so the lambda only stores it. A failed hash leaves
    // stored empty, and the lambda then reports E0013 with the preset message.
    const std::optional<QString> stored = HashPassword(typed);
    const auto store = [&] {
        QString error = QStringLiteral("The password cannot be hashed.");
        if (stored && StorePassword(code, *stored, &error))
            return true;
        ShowError(QStringLiteral("E0013"), texts.errModiMiMa + QStringLiteral("\nUpdate DataBase\n") + error);
        return false;
    };
    if (!DeskTransaction::journaled({code}, store, action, QString(), QString()))
        return false;
    // curOperator takes the new hash only after the journaled store succeeded, so a failure leaves
    // memory matching the old stored password.
    curOperator.MiMa = *stored;
    ShowInfo(QStringLiteral("SUCCESS"), texts.okModiMiMa);
    return true;
}

// A new operator, or one whose password was reset, has none yet: whoever
// stands at the desk would have every right of the code.
bool setFirstPassword(const QString &code, const TLogonTexts &texts)
{
    const std::optional<QString> typed = askNewPassword(texts);
    return typed && storeNewPassword(code, *typed, texts, QStringLiteral("PasswordSet"));
}

} // namespace

TLogonTexts ReadLogonTexts()
{
    const InterfaceTexts logon = InterfaceTexts::section("LOGON");
    TLogonTexts t;
    t.Title = logon("Title", "Logon");
    t.Code = logon("Code", "Code");
    t.Password = logon("Password", "Password");
    t.MiMa_Hint = logon("MiMa_Hint", "Press F1 For Help");
    t.ModiMiMa_Hint = logon("ModiMiMa_Hint", "Modify Your Password");
    t.Welcome = logon("Welcome", "Welcome to use Zumerak");
    t.Entry = logon("Entry", "OK");
    t.Exit = logon("Exit", "Exit");
    t.errMiMa = logon("errMiMa", "Password Error, Please try again");
    t.msgSelectGongHao = logon("msgSelectGongHao", "Please Select Your Code");
    t.msgModiMiMa = logon("msgModiMiMa", "Change Password");
    t.errModiMiMa = logon("errModiMiMa", "The password you typed do not match. Please retype the new password "
                                         "in the both boxes.");
    t.okModiMiMa = logon("okModiMiMa", "Changed password successfully.");
    t.InputOldMiMa = logon("InputOldMiMa", "Type your current password.");
    t.InputNewMiMa = logon("InputNewMiMa", "Type a new password.");
    t.InputNewMiMa2 = logon("InputNewMiMa2", "Type the new password again to confirm.");
    t.msgHelp = logon("msgHelp", "Ask a super administrator to reset your password.");
    t.errEmptyMiMa = logon("errEmptyMiMa", "The new password is empty. Please type a password.");
    t.msgFirstLogon = logon("msgFirstLogon", "No password is set yet: log on with the code Super and choose its "
                                             "password.");
    return t;
}

TLogonChoice LogonChoice()
{
    // Logons are journaled: a database made before the journal gains it
    // before the first one, or every logon would fail.
    QString journalError;
    if (!AddOperatorJournal(&journalError))
        ShowError(QStringLiteral("E0095"),
                  DbFailureText(QStringLiteral("Add OperatorJournal Failure\n"), journalError, {}));
    TLogonChoice choice;
    // A true result means the list is usable as read. Otherwise the Super operator is inserted and
    // the codes are read a second time, whatever that insert's result.
    if (LoadOperatorCodes(choice.codes, &choice.superAwaitsPassword))
        return choice;
    QString error;
    if (!InsertSuperOperator(&error))
        ShowError(QStringLiteral("E0016"), DbFailureText(QStringLiteral("Add Super Administrator Failure\n"), error, {}));
    LoadOperatorCodes(choice.codes, &choice.superAwaitsPassword);
    return choice;
}

bool CheckLogon(const QString &code, const QString &typed, const TLogonTexts &texts)
{
    // The empty-password test and PasswordMatches below read the record of code that LoadOperator
    // just loaded. An empty stored password ignores the typed one and goes to setting a first
    // password.
    const bool found = LoadOperator(code);
    if (found && curOperator.MiMa.isEmpty())
        return setFirstPassword(code, texts) && DeskTransaction::journalAlone(code, QStringLiteral("Logon"));
    if (!found || !PasswordMatches(curOperator.MiMa, typed)) {
        ShowError(QStringLiteral("E0002"), texts.errMiMa);
        // The failed attempt is journaled under the typed code even when no operator has it. The
        // journal's result does not change the false returned.
        DeskTransaction::journalAlone(code, QStringLiteral("LogonFailed"));
        return false;
    }
    if (NeedsRehash(curOperator.MiMa))
        upgradeToHash(code, typed);
    return DeskTransaction::journalAlone(code, QStringLiteral("Logon"));
}

void ModifyPassword(const QString &code, const TLogonTexts &texts)
{
    if (code.isEmpty()) {
        ShowWarning(QStringLiteral("N9021"), texts.msgSelectGongHao);
        return;
    }
    const std::optional<QString> current = askPassword(texts, texts.InputOldMiMa);
    if (!current)
        return;
    const std::optional<QString> typed = askNewPassword(texts);
    if (!typed)
        return;
    // The current password is checked only after the new one has been typed twice, so a wrong
    // current password throws the new entry away with E0012.
    if (!LoadOperator(code) || !PasswordMatches(curOperator.MiMa, *current)) {
        ShowError(QStringLiteral("E0012"), texts.errMiMa);
        return;
    }
    storeNewPassword(code, *typed, texts, QStringLiteral("PasswordChanged"));
}

void ShowPasswordHelp(const TLogonTexts &texts)
{
    ShowInfo(QStringLiteral("N9001"), texts.msgHelp);
}

bool LogOff()
{
    // Journals under curOperator's code, so it must run before the next logon replaces
    // curOperator.
    return DeskTransaction::journalAlone(curOperator.GongHao, QStringLiteral("Logoff"));
}
