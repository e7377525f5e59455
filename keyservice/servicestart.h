#pragma once

#include "keyservice/servicesettings.h"

#include <QString>

// What must hold before the service takes a link: the database open with
// its rooms, and the operator of [KEYSERVICE] Operator existing with the
// rights of walk-in, issue card and check-out without card (curOperator is
// then that operator). False with the reason, for the standard error
// stream.
bool CheckServiceOperator(const ServiceSettings &settings, QString *reason);
