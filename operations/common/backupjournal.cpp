/*
 * Journals a pending backup failure, if any, as BackupFailed in its own transaction under the
 * current operator.
 */
#include "operations/common/backupjournal.h"

#include "cards/dailybackup.h"
#include "core/state.h"
#include "operations/common/desktransaction.h"

void JournalFailedBackup()
{
    if (const std::optional<QString> failure = TakeBackupFailure())
        DeskTransaction::journalAlone(curOperator.GongHao, QStringLiteral("BackupFailed"), *failure);
}
