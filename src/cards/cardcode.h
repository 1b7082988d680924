// Card code fields, seat and suit bit conversions and card picture codes.
// Every field is taken by masking: an ind of 128 or more makes the code negative as a
// signed 32-bit value, and no field may depend on that.
#pragma once

#include <cstdint>

#include "common/types.h"

namespace tavlo {

inline constexpr std::uint32_t CardBits(CardCode c) { return static_cast<std::uint32_t>(c); }
// Suit bits (0-3): 1, 2, 4 or 8 for a suit, 0 for a joker.
inline constexpr int CardSuit(CardCode c) { return static_cast<int>(CardBits(c) & 0x0Fu); }
// Face (8-15): 2 to 14, 15 small joker, 16 big joker.
inline constexpr int CardFace(CardCode c) { return static_cast<int>((CardBits(c) >> 8) & 0xFFu); }
// The server's index of the card (24-31), the only card data sent back.
inline constexpr int CardInd(CardCode c) { return static_cast<int>((CardBits(c) >> 24) & 0xFFu); }

// A code combined from its four bytes.
inline constexpr CardCode MakeCard(std::uint8_t hs, std::uint8_t pm, std::uint8_t carried = 0,
                                   std::uint8_t ind = 0) {
    return static_cast<CardCode>(static_cast<std::uint32_t>(hs) | (static_cast<std::uint32_t>(pm) << 8) |
                                 (static_cast<std::uint32_t>(carried) << 16) |
                                 (static_cast<std::uint32_t>(ind) << 24));
}

inline constexpr bool IsJoker(CardCode c) { return CardFace(c) >= PmSmallJoker; }

// How often x halves while above 1: 0 for x <= 1, 1 for 2-3, 2 for 4-7, 3 for 8-15 ...
constexpr std::uint8_t BitToIndex(std::int16_t x) {
    std::uint8_t n = 0;
    while (x > 1) {
        x = static_cast<std::int16_t>(x / 2);
        ++n;
    }
    return n;
}

// 2 to the power n for 0..14, 1 for n <= 0 (and for n past the 16-bit range).
constexpr std::int16_t IndexToBit(std::int16_t n) {
    if (n <= 0 || n > 14) return 1;
    return static_cast<std::int16_t>(1 << n);
}

// The RelSeat (0 own, 1 left, 2 opposite, 3 right) of a seat byte against the own seat bit:
// the byte's low four bits hold a seat bit, the high four are ignored. Always 0 to 3.
constexpr int RelSeatFrom(std::uint8_t seatByte, std::uint8_t ownSeatBit) {
    const int seat = BitToIndex(static_cast<std::int16_t>(seatByte & 0x0F));
    const int own = BitToIndex(static_cast<std::int16_t>(ownSeatBit & 0x0F));
    return (seat + 4 - own) % 4;
}

// Trump: a level card, a joker, or a card of the trump suit.
constexpr bool IsZhu(CardCode c, int level, int zhu) {
    const int face = CardFace(c);
    return face == level || face >= PmSmallJoker || CardSuit(c) == zhu;
}
bool IsZhu(CardCode c);  // with jipai and g_zhuhuase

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

// One of the decks' 54 cards: a suit bit (1, 2, 4 or 8) with a face of 2 to ace, or no
// suit with a joker's face. Only these have a face picture of their own.
constexpr bool IsDeckCard(CardCode c) {
    const int suit = CardSuit(c), face = CardFace(c);
    if (suit == 0) return face == PmSmallJoker || face == PmBigJoker;
    return (suit == HsDiamond || suit == HsClub || suit == HsHeart || suit == HsSpade) && face >= 2 &&
           face <= PmAce;
}

// 5 counts 5, 10 and king count 10.
constexpr int CardPoints(CardCode c) {
    const int face = CardFace(c);
    if (face == 5) return 5;
    if (face == 10 || face == PmKing) return 10;
    return 0;
}

}  // namespace tavlo
