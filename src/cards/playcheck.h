// The check of the own play against the trick lead and the hand, and the CmdChuPai packet
// that encodes an accepted play (through the protocol's encoder). Plain data in, plain data
// out.
#pragma once

#include "cards/analysis.h"
#include "cards/rulestate.h"
#include "common/state_rules.h"
#include "common/types.h"

#include <array>
#include <cstdint>
#include <span>

namespace tavlo {

// Highest rank FormatSend walks: the trumps reach the big joker, a side suit the ace.
inline constexpr int FormatTopTrump = 20;
inline constexpr int FormatTopSide = 14;

struct PlayRequest {
    const CardCode* hand = nullptr;  // the own hand in slot order
    int handCount = 0;
    std::uint64_t raised = 0;        // bit i: slot i is raised
    bool leads = false;              // g_ChuPaiQuan
    std::uint8_t seatBit = 0;
    LeadState lead;
    RuleContext rules;
};

enum class PlayOutcome { NothingRaised, Refused, Legal };

struct PlayVerdict {
    PlayOutcome outcome = PlayOutcome::NothingRaised;
    int count = 0;                              // raised cards
    std::array<std::int8_t, MaxPlayCards> played{};  // hand slots of the raised cards, in order
    GamePacket packet{};                        // CmdChuPai when Legal
    bool legal() const { return outcome == PlayOutcome::Legal; }
};

PlayVerdict CheckPlay(const PlayRequest& request);

// Writes the throw elements of the analysis of cards into out (the play's card bytes),
// walking the ranks 2 to top: 4, pairs, the pairs' indexes, 0 for a tractor; 2, ind, ind, 0
// for a pair; 1, ind, 0 for a single. Returns the number of cards written, or -1 when they
// would pass the end of out.
int FormatSend(std::span<std::uint8_t> out, const CardCode* cards, const PaiDetail& detail, int top);

}  // namespace tavlo
