#pragma once

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <optional>

// The operator journal: one row for every operation that changes something or
// touches a card. Each row's Hash is the SHA-256 of the previous row's Hash and
// this row's fields, so a row changed, inserted or removed with SQL breaks the
// chain at that row.

struct JournalEntry {
    QString Operator;    // the operator code (for a failed logon: the code typed)
    QString Workstation; // the host name of the desk
    QString Program;     // "console", "admin" or "keyservice"
    QString Action;      // a fixed English word: "CheckIn", "CardIssued", ...
    QString Room;
    QString CardID;
    QString Detail;
};

struct JournalRow {
    qint64 ID = 0;
    QDateTime OpTime;
    JournalEntry entry;
    QString Hash;
};

// Appends entry at opTime (kept to the second) inside the transaction open on
// db: the row goes and comes back with it. On the server the journal is locked
// until the transaction ends, so that desks append one at a time and make one
// chain with IDs 1, 2, 3, ... False with the database's message.
bool AppendJournal(QSqlDatabase db, const JournalEntry &entry, const QDateTime &opTime, QString *error);

// The hash of a row after the row with previousHash (empty for the first row):
// lowercase hex.
QString JournalHash(const QString &previousHash, const JournalRow &row);

struct JournalCheck {
    bool intact = false;
    qint64 rows = 0;
    QString finding; // when not intact: the first row that breaks the chain and how
};

// Recomputes the chain from the first row. False with the database's message
// when it cannot be read.
bool VerifyJournal(QSqlDatabase db, JournalCheck *check, QString *error);

// Which rows a listing of the journal takes; an empty filter takes all.
struct JournalFilter {
    std::optional<QDateTime> from; // OpTime at or after
    std::optional<QDateTime> to;   // OpTime at or before
    std::optional<QString> Operator; // this operator code
    std::optional<QString> room;     // a Room containing this text
    std::optional<QString> action;   // this Action
};

// The rows the filter takes, in ID order. False with the database's message.
bool ReadJournal(QSqlDatabase db, const JournalFilter &filter, QList<JournalRow> *rows, QString *error);
