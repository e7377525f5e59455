#include "cards/countedissue.h"

#include "cards/cardwrite.h"
#include "core/sharedtexts.h"
#include "core/state.h"
#include "store/cardregister.h"

bool WriteCountedCard(bool cover, const QString &coverCaption, const std::function<bool()> &record)
{
    const int dai = ReadDai(curCard.iType);
    if (dai < 0)
        return false;
    curCard.Dai = dai;
    if (cover) {
        curCard.Dai = (dai + 1) & 255;
        curCard.Status = coverCaption;
    }
    if (!WritePendingCard())
        return false;
    if (record())
        return true;
    EraseWrittenCard(Common.reasonNotRegistered);
    return false;
}
