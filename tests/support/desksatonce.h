#pragma once

#include "store/connection.h"

#include <QSqlDatabase>

#include <functional>

// Several desks working at once on the database MakeDeliveredDatabase made:
// each its own thread and connection, doing work(db, desk, row) rowsEach times.
// Returns the number of failures: a connection that would not open, a work
// that returned false, or a desk that did not finish within two minutes.
int RunDesksAtOnce(Engine engine, int desks, int rowsEach,
                   const std::function<bool(QSqlDatabase &db, int desk, int row)> &work);
