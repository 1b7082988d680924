// What the rules and the pictures make of a card code: trump, points and picture codes.
// The code's fields and the seat and suit bit conversions are in common/types.h.
#pragma once

#include "common/types.h"

#include <cstdint>

namespace tavlo {

// Trump: a level card, a joker, or a card of the trump suit.
constexpr bool IsZhu(CardCode c, int level, int zhu) {
    const int face = CardFace(c);
    return face == level || face >= PmSmallJoker || CardSuit(c) == zhu;
}

// Picture code: suit row times 16 plus the column (the face for 3 to ace, 15 for a 2,
// 16 small joker, 17 big joker).
constexpr int CardPicCode(CardCode c) {
    const int row = BitToIndex(static_cast<std::int16_t>(CardSuit(c)));
    const int face = CardFace(c);
    int column = face;
    if (face == 2) column = 15;
    else if (face == PmSmallJoker) column = 16;
    else if (face == PmBigJoker) column = 17;
    return row * 16 + column;
}

// The 55 codes that have a picture: the four suit rows, both jokers and the back (18).
constexpr bool IsValidPicCode(int code) {
    if (code >= 3 && code <= 18) return true;
    const int row = code / 16, column = code % 16;
    return code > 0 && row >= 1 && row <= 3 && column >= 3;
}

// 5 counts 5, 10 and king count 10.
constexpr int CardPoints(CardCode c) {
    const int face = CardFace(c);
    if (face == 5) return 5;
    if (face == 10 || face == PmKing) return 10;
    return 0;
}

}  // namespace tavlo
