#pragma once

#include "store/journal.h"

// Prints the operator journal rows the filter takes, tab-separated, a header
// line first. Returns the exit code: 1 when the journal cannot be read.
int RunJournal(const JournalFilter &filter, bool server);

// Recomputes the journal's chain: prints the row count and returns 0 when every
// row holds, else names the first row changed, inserted or removed and returns 1.
int RunJournalVerify(bool server);
