#pragma once

// A daily backup that failed during a card issue leaves its journal row, in a
// transaction of its own: the backup is no part of the issue and stands
// whether the card was written or not.
void JournalFailedBackup();
