#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

// One lock record as the collector hands it over, ready for RecordOpen.
struct LockRecord {
    int OrderFlag = 0;
    QString RecData;
    QDateTime OpenTime;
};

// The collector's data read: its records, or the number (from 1) of the first
// line that is no collector line.
struct RecordLines {
    QList<LockRecord> records;
    int badLine = 0;
};

// The records of the collector's data: lines of 74 hexadecimal characters,
// each holding four 16-character records from its 7th character. A line with
// any other character, or a shorter last line (the data shifted or cut), is
// refused as a whole, as its records would be read from the wrong places;
// only a data text that fills the library's whole buffer may end in part of a
// line, which is ignored. Records 0-18 are system records without a time
// (OrderFlag 1-19), 19-31 system records with one (20-32), the rest door
// openings (OrderFlag 0) with the packed time of characters 9-14 and the
// seconds of the last byte.
RecordLines ParseRecordLines(const QString &text);
