// Card logic of the demo table server: the two-deck shuffle, the plays on the wire in
// both directions, the trick winner and the bots' choices. Qt-free.
#pragma once

#include "cards/playcheck.h"
#include "cards/rulestate.h"
#include "common/types.h"
#include "protocol/layout.h"

#include <cstdint>
#include <random>
#include <vector>

namespace tavlo::tablegame {

inline constexpr int DeckCards = 108;

// The 108 cards, ind 0..107, in a seeded order (a Fisher-Yates pass of its own, so the
// order does not depend on the standard library's distributions).
std::vector<CardCode> ShuffledDeck(std::mt19937& rng);

// The hand in the client's display order (sortbyhs, then sortbyval).
void SortHand(std::vector<CardCode>& hand, const RuleContext& rules);

// One play as CmdChuPai carries it: the cards in packet order and, for the element form,
// the element codes (1 single, 2 pair, 4 tractor) with their card counts.
struct Element {
    int code = 0;
    int cards = 0;
};
struct Play {
    int count = 0, type = 0, suit = 0, trump = 0, shape = 0;
    std::vector<int> inds;
    std::vector<Element> elements;  // empty for the plain form
};

// True when a play of this type and suit travels as elements rather than plain bytes.
constexpr bool ElementForm(int type, int suit) { return type == CpThrow && suit != HsMixed; }

// Reads a client's CmdChuPai; false when its count or elements do not fit the packet.
bool ReadChuPai(const GamePacket& p, Play& out);

// Writes a play into CmdDaPai from byte 17, each ind turned into its face and suit.
void WriteDaPai(GamePacket& p, const Play& play, const std::vector<CardCode>& byInd);

// The lead a follower must match, as the client records it from the lead's CmdDaPai.
LeadState LeadOf(const Play& play);

// A bot's play for its sorted hand, encoded as the client would send it: the lowest pair
// or card when it leads; otherwise as many led pairs as it holds, then led cards, then any,
// lowest first (the hint's choice when that is refused by the play check).
Play BotPlay(const std::vector<CardCode>& hand, bool leads, const LeadState& lead, const RuleContext& rules);

// The play check of a seat's cards against its whole (sorted) hand.
PlayVerdict Judge(const std::vector<CardCode>& hand, const std::vector<int>& inds, bool leads, const LeadState& lead,
                  const RuleContext& rules);

// Index (0..3 in play order) of the play that wins the trick: the lead unless a follower
// beats it with the led structure in the led suit or in trumps (a ruff of a side throw
// must hold as many pairs and as long a tractor); the first of equals wins.
int TrickWinner(const std::vector<std::vector<CardCode>>& plays, const RuleContext& rules);

int Points(const std::vector<CardCode>& cards);

}  // namespace tavlo::tablegame
