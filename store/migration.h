#pragma once

#include <QSqlDatabase>
#include <QString>

// Brings an older RoomInfo up to date: adds ReservCkIn, FirstCkOut,
// HourRateStartUp and HourRatePrice when missing, each with its notice
// (N9086..N9089). False with the database's message when a statement fails.
bool MigrateRoomInfo(QSqlDatabase &db, QString *error);

// Brings an older CardInfo up to date: adds the index on the card ID when
// missing. False with the database's message when the statement fails.
bool MigrateCardInfo(QSqlDatabase &db, QString *error);

// Adds the operator journal to a database made before it had one; nothing when
// it is there. False with the database's message.
bool AddOperatorJournal(QSqlDatabase &db, QString *error);
// The same on the shared connection.
bool AddOperatorJournal(QString *error);
