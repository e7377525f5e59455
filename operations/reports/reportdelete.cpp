/*
 * Deletes the rows of the cards or guests report that the operator marked for deletion, after one
 * confirmation. The ID in each marked row's last column goes to DeleteCardInfo or DeleteGuestInfo,
 * each inside its own journaled DeskTransaction.
 */
#include "operations/reports/reportdelete.h"

#include "core/operatorport.h"
#include "operations/common/desktransaction.h"
#include "operations/reports/reportstexts.h"
#include "operations/reports/reporttable.h"
#include "store/cardregister.h"
#include "store/guests.h"

bool DeleteMarkedRows(const ReportsTexts &texts, const ReportTable &table)
{
    const bool cards = table.kind == ReportKind::Cards;
    // An empty table or any other report kind returns false without asking.
    if (table.rows.isEmpty() || (!cards && table.kind != ReportKind::Guests))
        return false;
    const QString text = u'\n' + texts.msgDelRecord + QStringLiteral("\n\n") +
                         (cards ? texts.msgDelRecord1 : texts.msgDelRecord2);
    if (!AskOkCancel(cards ? QStringLiteral("N9057") : QStringLiteral("N9058"), text))
        return false;
    BusyCursor busy;
    for (const QStringList &row : table.rows) {
        if (row.first() != QLatin1String(kMarkDelete))
            continue;
        // The ID is the last column of both reports.
        const int id = row.last().toInt();
        const auto remove = [&] {
            QString error;
            if (cards ? DeleteCardInfo(id, &error) : DeleteGuestInfo(id, &error))
                return true;
            ShowError(QStringLiteral("E0050"), QStringLiteral("Delete GuestInfo Failure.\n\n") + row.last());
            return false;
        };
        // The result of journaled is not checked, so a failed row does not stop the loop. True is
        // still returned once the operator has confirmed.
        DeskTransaction::journaled({row.last()}, remove, QStringLiteral("RecordDeleted"), QString(),
                                   (cards ? QStringLiteral("CardInfo ID: %1") : QStringLiteral("GuestInfo ID: %1"))
                                       .arg(id));
    }
    return true;
}
