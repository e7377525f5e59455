#pragma once

#include "operations/frontdesk/desktexts.h"

// The front desk's card erase: reads the card on the encoder, asks (N9068,
// naming the card's kind, room and holder), erases it and marks it erased in
// the card register; a blank card is only reported (N9048). In the
// direct-erase service mode (fDirectCardErase) the card is erased without
// being read and the register is not touched. The guest register and the
// room stay as they are. True after the success box.
bool EraseCardAtDesk(const DeskTexts &texts);
