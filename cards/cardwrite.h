#pragma once

#include <QString>

// Writes curCard, prepared by the issuing screen, on the card lying on the
// encoder: reads it, asks before overwriting a card that is not blank when
// CheckBlank is set, makes the daily backup, caps the expiry, registers it as
// pending under a card ID no other card has, writes it with the library call
// of its kind and reads it back. True when the card was written and verified:
// curCard.CardData is then its card data, and its register row (curCard.ID)
// is still pending, for the caller to complete together with what the card
// is for. Every failure is shown here; a card written but not verified is
// erased again and its pending row removed, so that no card leaves the desk
// without its register row.
bool WritePendingCard();

// WritePendingCard, and the register row completed at once: for the cards
// that nothing else records. A card whose row cannot be completed is erased.
bool WriteCardOnEncoder();

// Erases curCard, just written, from the card on the encoder because of what
// went wrong after the write (reason, as "not registered"), and removes its
// pending register row. False (E0046) when the card could not be erased and
// still opens its doors: its pending row then stays.
bool EraseWrittenCard(const QString &reason);
