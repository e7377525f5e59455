/*
 * Carries out the operator-management commands. Each command asks for its fields in input boxes
 * through the operator port, checks them, then writes the change inside a DeskTransaction together
 * with a journal row. The journal row and the commit are chained, so the commit runs only when the
 * journal row was written. The local ask and askRole helpers turn Cancel into nullopt, so a
 * command that is given up returns false before any transaction begins. Once a transaction has
 * been started, the command returns true whatever the database answered. operatorExists rereads
 * the list only to explain an insert that failed.
 */
#include "operations/maintenance/operatorcommands.h"

#include "core/operatorport.h"
#include "core/sharedtexts.h"
#include "operations/common/desktransaction.h"
#include "store/dbfailure.h"
#include "store/operators.h"

#include <algorithm>
#include <optional>

namespace {

// These are the only letters the role prompt accepts. RoleLetterOf wants exactly one of them, so
// their order here does not change what matches.
const QString kRoleLetters = QStringLiteral("SAMG");

// The answer trimmed and cut to length, which is all the box lets be typed;
// nullopt when the operator cancels.
std::optional<QString> ask(const QString &caption, const QString &prompt, const QString &value, int length)
{
    const std::optional<QString> answer = Operator().inputBox(caption, prompt, value, false, length);
    if (!answer)
        return std::nullopt;
    // Trimming comes before cutting, so leading spaces do not use up the length: "  abc" with
    // length 2 gives "ab".
    return answer->trimmed().left(length);
}

// A role row's code as an operator's code would let the operator stand in for a role.
bool refuseRoleRowCode(const QString &code)
{
    // A code that is not a role-row code passes untouched, and the caller goes on to the next
    // prompt.
    if (!IsRoleRowCode(code))
        return false;
    // The refused code is shown under the shared ErrInput text. The caller then returns false, so
    // nothing is written.
    ShowError(QStringLiteral("N9026"), Common.ErrInput + u'\n' + code);
    return true;
}

// The role letter asked for, or nullopt after an empty answer or the warning.
std::optional<QString> askRole(const QString &caption, const QString &value, const QString &warningCaption,
                               const TMaintenanceTexts &texts)
{
    // Unlike ask, no length limit is passed here; the answer is checked against the role letters
    // instead.
    const std::optional<QString> answer = Operator().inputBox(caption, texts.InputQuanXian, value);
    if (!answer)
        return std::nullopt;
    const QString typed = answer->trimmed().toUpper();
    // A blank answer gives up silently, like Cancel, with no warning.
    if (typed.isEmpty())
        return std::nullopt;
    // "a" becomes "A" and is accepted. "AM" or "X" gives an empty role and the warning under
    // warningCaption: N9027 when adding, N9028 when modifying.
    const QString role = RoleLetterOf(typed);
    if (role.isEmpty()) {
        ShowWarning(warningCaption, Common.ErrInput + u'\n' + typed);
        return std::nullopt;
    }
    return role;
}

// Codes are told apart without regard to letter case, as the database does.
bool operatorExists(const QString &code)
{
    QList<TOperatorInfo> rows;
    // If the list cannot be read, the result is false, so the error leaves out the "exists" line
    // rather than guessing it.
    return ReadOperators(true, &rows)
           && std::any_of(rows.cbegin(), rows.cend(), [&](const TOperatorInfo &op) {
               // "abc" and "ABC" count as the same code.
               return op.GongHao.compare(code, Qt::CaseInsensitive) == 0;
           });
}

} // namespace

QString RoleLetterOf(const QString &answer)
{
    // Trimming and upper-casing here as well lets the function take raw answers: " m " gives "M".
    const QString letter = answer.trimmed().toUpper();
    // The size check stops a longer text such as "SA" from matching through contains.
    return letter.size() == 1 && kRoleLetters.contains(letter) ? letter : QString();
}

// Asks for the code, name, memo and role in that order. Cancel or a blank value at the code, name
// or role returns false before any transaction begins.
bool AddOperator(const QString &caption, const TMaintenanceTexts &texts)
{
    TOperatorInfo op;
    const std::optional<QString> code = ask(caption, texts.InputGongHao, QString(), kCodeLength);
    if (!code || code->isEmpty() || refuseRoleRowCode(*code))
        return false;
    const std::optional<QString> name = ask(caption, texts.InputName, QString(), kNameLength);
    if (!name || name->isEmpty())
        return false;
    // The memo may be empty, so Cancel there is no reason to give up.
    const QString memo = ask(caption, texts.InputBeiZhu, QString(), kMemoLength).value_or(QString());
    const std::optional<QString> role = askRole(caption, QString(), QStringLiteral("N9027"), texts);
    if (!role)
        return false;
    op.GongHao = *code;
    op.Name = *name;
    op.BeiZhu = memo;
    op.QuanXian = *role;
    QString error;
    {
        // The transaction is given the row's four fields, the same ones shown in the error text
        // below.
        DeskTransaction transaction({op.GongHao, op.Name, op.BeiZhu, op.QuanXian});
        // A failed begin still counts as having reached the database, so true is returned and the
        // caller rereads the list.
        if (!transaction.begin())
            return true;
        // If the journal row fails, the commit is skipped. The chain's result is discarded and
        // true is returned either way.
        if (InsertOperator(op, &error)) {
            transaction.journal(QStringLiteral("OperatorAdded"), QString(), QString(),
                                QStringLiteral("Code: %1; Name: %2; Role: %3").arg(op.GongHao, op.Name, op.QuanXian))
                && transaction.commit();
            return true;
        }
    }
    // Asked once the refused insert is rolled back: the server reads nothing
    // more in a transaction that failed.
    const QString exists = operatorExists(op.GongHao) ? texts.ErrOprtExists + u'\n' : QString();
    // The text is ErrAddOprt, then ErrOprtExists when the code is already listed, then what
    // DbFailureText adds from error and the four fields.
    ShowError(QStringLiteral("E0014"), DbFailureText(texts.ErrAddOprt + u'\n' + exists, error,
                                                     {op.GongHao, op.Name, op.BeiZhu, op.QuanXian}));
    return true;
}

bool RemoveOperator(const TOperatorInfo &selected, const TMaintenanceTexts &texts)
{
    // An empty code means no row is selected. That case and Cancel at the confirmation both return
    // false with nothing written.
    if (selected.GongHao.isEmpty()
        || !AskOkCancel(QStringLiteral("N9029"), texts.msgDelOprt + u'\n' + selected.GongHao + u'\n' + selected.Name))
        return false;
    DeskTransaction transaction({selected.GongHao, selected.Name});
    if (!transaction.begin())
        return true;
    QString error;
    // On a failed delete, the error is shown and the function returns before the journal row and
    // the commit.
    if (!DeleteOperator(selected.GongHao, &error)) {
        ShowError(QStringLiteral("E0015"), DbFailureText(QStringLiteral("Remove Operator Failure.\n"), error,
                                                         {selected.GongHao, selected.Name}));
        return true;
    }
    // The journal detail keeps the removed operator's role, which the confirmation does not show.
    transaction.journal(QStringLiteral("OperatorRemoved"), QString(), QString(),
                        QStringLiteral("Code: %1; Name: %2; Role: %3")
                            .arg(selected.GongHao, selected.Name, selected.QuanXian))
        && transaction.commit();
    return true;
}

bool ModifyOperator(const TOperatorInfo &selected, const QString &caption, const TMaintenanceTexts &texts)
{
    if (selected.GongHao.isEmpty())
        return false;
    TOperatorInfo op = selected;
    // For a role row, the code, name and role prompts are skipped. op keeps the selected values,
    // and only BeiZhu can change.
    const bool roleRow = IsRoleRowCode(selected.GongHao);
    if (!roleRow) {
        // The current code is offered as the default. The prompt is the field's label followed by
        // a newline.
        const std::optional<QString> code = ask(caption, texts.GongHao + u'\n', selected.GongHao, kCodeLength);
        // Changing a code into a role-row code is refused, just as for a new operator.
        if (!code || code->isEmpty() || refuseRoleRowCode(*code))
            return false;
        const std::optional<QString> name = ask(caption, texts.Name + u'\n', selected.Name, kNameLength);
        if (!name || name->isEmpty())
            return false;
        op.GongHao = *code;
        op.Name = *name;
    }
    // A blank memo is accepted here, but Cancel gives up the whole change.
    const std::optional<QString> memo = ask(caption, texts.BeiZhu + u'\n', selected.BeiZhu, kMemoLength);
    if (!memo)
        return false;
    op.BeiZhu = *memo;
    if (!roleRow) {
        const std::optional<QString> role = askRole(caption, selected.QuanXian, QStringLiteral("N9028"), texts);
        if (!role)
            return false;
        op.QuanXian = *role;
    }
    // The transaction text shows the old and the new code, for example "K01 --> K02"; for a role
    // row both sides are the same.
    DeskTransaction transaction({selected.GongHao + QStringLiteral(" --> ") + op.GongHao});
    if (!transaction.begin())
        return true;
    QString error;
    // The selected code is passed apart from op, whose code may differ from it.
    if (!UpdateOperator(selected.GongHao, op, &error)) {
        ShowError(QStringLiteral("E0017"), DbFailureText(texts.ErrModiOprt + u'\n', error,
                                                         {selected.GongHao + QStringLiteral(" --> ") + op.GongHao}));
        return true;
    }
    // Every pair is written even when unchanged, for example "Name: Ann -> Ann".
    transaction.journal(QStringLiteral("OperatorChanged"), QString(), QString(),
                        QStringLiteral("Code: %1 -> %2; Name: %3 -> %4; Role: %5 -> %6")
                            .arg(selected.GongHao, op.GongHao, selected.Name, op.Name, selected.QuanXian,
                                 op.QuanXian))
        && transaction.commit();
    return true;
}

bool ResetOperatorPassword(const QString &code, QString *error)
{
    DeskTransaction transaction({code});
    // Each step runs only if the one before it succeeded. QString() is stored as the password, and
    // the first failing step ends the chain with false.
    return transaction.begin() && StorePassword(code, QString(), error)
           && transaction.journal(QStringLiteral("PasswordReset"), QString(), QString(),
                                  QStringLiteral("Code: ") + code)
           && transaction.commit();
}
