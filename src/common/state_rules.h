// Qt-free bookkeeping of the own play for the card rules. The level, the trump and the
// lead of the current trick are Hand's (game/hand.h).
#pragma once

#include <array>

namespace tavlo {

// Pictures of the own cards of the last play sent, in hand order.
inline constexpr int MaxPlayCards = 25;
extern std::array<int, MaxPlayCards> chupaiind;

}  // namespace tavlo
