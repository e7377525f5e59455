#pragma once

// Cards whose register row is still pending: a desk stopped between
// registering a card and recording what the card is for, perhaps after the
// card was written. Such a card may exist and open its door while no stay
// holds its room.

// Lists the pending rows in one box (N9091) when there are any: at program
// start, so that they are looked for.
void ShowPendingCards();

enum class PendingCheckOut {
    NotPending, // the card on the encoder is no pending card: nothing done, nothing shown
    Cleared,    // it was: erased and its pending row removed (N9092)
    Failed,     // after the failing step's box
};

// Check-out with card, for the card on the encoder whose register row is
// pending: no stay was recorded, so none is closed; the card is erased and
// its row removed.
PendingCheckOut CheckOutPendingCard();
