/*
 * Checks, in order, that the operator is named, the database and its rooms load, the operator
 * exists and holds the three rights the service needs, stopping at the first failure with its
 * reason.
 */
#include "keyservice/servicestart.h"

#include "core/rights.h"
#include "core/state.h"
#include "operations/frontdesk/deskrights.h"
#include "store/connection.h"
#include "store/operators.h"
#include "store/rooms.h"

bool CheckServiceOperator(const ServiceSettings &settings, QString *reason)
{
    if (settings.operatorCode.isEmpty()) {
        *reason = QStringLiteral("[KEYSERVICE] Operator is not set: name the operator who writes the keys");
        return false;
    }
    if (!Db().isOpen() || !LoadAryRoom()) {
        *reason = QStringLiteral("the database cannot be opened or its rooms read");
        return false;
    }
    if (!LoadOperator(settings.operatorCode)) {
        *reason = QStringLiteral("[KEYSERVICE] Operator %1 is not an operator").arg(settings.operatorCode);
        return false;
    }
    // curOperator is set before the rights are checked and stays set even when one is missing.
    curOperator.GongHao = settings.operatorCode;
    const struct {
        int right;
        const char *what;
    } needed[] = {{kWalkInRight, "walk-in"}, {kIssueCardRight, "issue card"}, {kCheckOutNoCardRight, "check-out"}};
    for (const auto &need : needed) {
        if (!HasRight(need.right)) {
            *reason = QStringLiteral("the role of operator %1 has no right of %2")
                          .arg(settings.operatorCode, QLatin1String(need.what));
            return false;
        }
    }
    return true;
}
