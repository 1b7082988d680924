// The deal: the dealt cards into the own seat record, then the animation that turns them
// up one by one while the declaration offers follow each card.
#pragma once

#include "protocol/server_commands.h"

namespace tavlo {

// Handles one CmdFaPai's cards: stores the list, pairs every seat's slot i with picture i,
// sets the card counts and arms the deal timer. A count above the 33 slots is refused
// before anything changes.
void JiePai(const CardList& dealt);

// The deal timer's handler: runs the animation once.
void tmrJiePai_Timer();

// The animation: turns up n cards (first is ignored), 200 ms apart, with the sort every
// third card, the offers and the deal sound after each; then the closing sort and state.
// A reset during one of its waits ends it without touching the cleared hand.
void firstfapai(int first, int n);

inline constexpr int DealTimerMs = 350;
inline constexpr int DealStepMs = 200;

}  // namespace tavlo
