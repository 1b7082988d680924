// The fixed order of the own hand: jokers, level cards, then the suits spades, hearts,
// clubs, diamonds, each from ace down (sortbyhs); sortbyval then brings the trump suit's
// cards to the front of the level block and of the plain cards.
// These work on the slots' card codes only; pictures stay where they are.
#pragma once

#include "cards/cardcode.h"

namespace tavlo {

inline constexpr int SuitOrder[4] = {HsSpade, HsHeart, HsClub, HsDiamond};

void sortbyhs(CardCode* codes, int count, int level);
void sortbyval(CardCode* codes, int count, int level, int zhu);

}  // namespace tavlo
