#include "operations/keycards/keycardfields.h"

#include "core/operatorport.h"
#include "core/sharedtexts.h"
#include "core/state.h"
#include "store/rooms.h"

namespace {

constexpr int kIgnoreOverwriteBit = 2;

} // namespace

bool CoverAllowed(int tiShi)
{
    return !GetBit(tiShi, kIgnoreOverwriteBit);
}

bool TakeGroupNo(const QString &text, const QString &code)
{
    bool number = false;
    const int groupNo = text.toInt(&number);
    if (!number || groupNo < 0 || groupNo > 255) {
        ShowWarning(code, Common.errGroupNo + u'\n' + text);
        return false;
    }
    curCard.GroupNo = groupNo;
    return true;
}
