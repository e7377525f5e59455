#pragma once

#include <QString>

// The row an operation leaves in the operator journal: the operator logged on
// at this desk, the desk's host name and the program, with what the operation
// names. Actions are fixed English words (the README lists them).

// The program the journal names: "console" unless set, "admin" in the admin tool.
void SetJournalProgram(const QString &program);

// Appends the row of operatorCode on the shared connection, inside the
// operation's open transaction. False with the database's message.
bool AppendOperationRow(const QString &operatorCode, const QString &action, const QString &room,
                        const QString &cardId, const QString &detail, QString *error);
