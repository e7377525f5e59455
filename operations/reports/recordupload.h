#pragma once

#include <functional>

class QString;
struct ReportsTexts;

// What the screen shows while records come in: the device's text (status
// panel), and the records written so far of all.
struct UploadDisplay {
    std::function<void(const QString &)> deviceText;
    std::function<void(int done, int total)> progress;
};

// Reads the opening records from the record collector and puts them in place
// of the last upload, after two confirmations (N9060, N9061). A device that
// does not answer (E0051), is no collector (E0052), cannot be read or hands
// over lines that are no collector lines (E0053) ends it before anything is
// deleted. The previous upload is replaced in one transaction: when an insert
// fails (E0054) it stays as it was. True when RecordOpen holds the new upload.
bool UploadLockRecords(const ReportsTexts &texts, const UploadDisplay &display);
