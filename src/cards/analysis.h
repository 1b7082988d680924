// Structure of a set of cards: ranks inside a suit or the trumps, singles, pairs and
// tractors (runs of consecutive pairs), the set's common suit and its play type.
#pragma once

#include "cards/cardcode.h"
#include "cards/rulestate.h"

#include <array>
#include <cstdint>

namespace tavlo {

inline constexpr int RankLow = 2;
inline constexpr int RankHigh = 20;
inline constexpr int RankSlots = RankHigh + 1;  // indexed by rank directly

// One analysis. Ranks outside 2..20 (cards with faces the game does not deal) are not
// counted, so no table is ever indexed out of range.
struct PaiDetail {
    std::array<std::int16_t, RankSlots> count{};      // cards of the set at this rank
    std::array<std::int16_t, RankSlots> first{};      // position of the first of them
    std::array<std::int16_t, RankSlots> second{};     // position of the second
    std::array<std::int16_t, RankSlots> structure{};  // 0, 1 single, 2 lone pair, >=4 tractor length
    // For a rank holding one of a tractor's pairs: the tractor's lowest rank, else 0.
    std::array<std::int8_t, RankSlots> tractorStart{};
    int LDlength = 0;  // longest run of pairs in cards (a lone pair is 2)
    int paiShape = 0;  // ChuPaiShape bits present
};

inline constexpr bool SameCard(CardCode a, CardCode b) {
    return CardFace(a) == CardFace(b) && CardSuit(a) == CardSuit(b);
}

// A card the game can deal: a face 2..14 of one suit, or a joker without suit bits.
constexpr bool IsValidCard(CardCode c) {
    const int face = CardFace(c), suit = CardSuit(c);
    if (face >= 2 && face <= PmAce) return suit == 1 || suit == 2 || suit == 4 || suit == 8;
    return (face == PmSmallJoker || face == PmBigJoker) && suit == 0;
}

// Analyses the first count cards; suit is a suit bit, the trump code or HsMixed.
void newchupaidetail(const CardCode* cards, int count, int suit, const RuleContext& rules, PaiDetail& out);

// Common suit of the set, the trump code when all are trump, else HsMixed.
int GetHuaSe(const CardCode* cards, int count, const RuleContext& rules);

// True only for count 2 with equal cards at i and i + 1.
bool IsPairAt(const CardCode* cards, int count, int i);

// ChuPaiType of a play; the analysis it runs for 4 or more cards is left in detail.
int ClassifyChuPai(int count, const CardCode* cards, const RuleContext& rules, PaiDetail& detail);

}  // namespace tavlo
