#pragma once

#include <functional>

// Waiting for the card a request needs to be laid on the encoder.
enum class CardWait { Laid, NoCard, EncoderFailed };
enum class WantedCard { Blank, Written };

// Polls the encoder until a card of the wanted kind lies on it (a blank card,
// or a card this system wrote) or seconds have passed. idle(ms) is called
// between the polls, so that the links go on being read meanwhile; the
// first wait is logged, for whoever lays the cards. An
// encoder that does not answer ends the wait at once (its box shown): it is
// opened again on the next wait.
CardWait WaitForCard(WantedCard wanted, int seconds, const std::function<void(int)> &idle);
