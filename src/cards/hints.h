// Play hints: the lead to suggest, and the follow that matches the trick lead. They say
// which hand slots to raise; the hand is taken as all lowered (the hint button lowers it).
#pragma once

#include "cards/analysis.h"
#include "cards/rulestate.h"

#include <cstdint>

namespace tavlo {

using SlotMask = std::uint64_t;  // bit i: hand slot i

// The last pair of the hand, else its last card; with one or two cards the first.
SlotMask ChuPaiTishi(const CardCode* hand, int count);

// A follow of the lead: the whole hand when it holds exactly the lead's count, else the
// led cards the lead's type asks for, filled up from the hand's lowest cards.
SlotMask YaPaiTishi(const CardCode* hand, int count, const LeadState& lead, const RuleContext& rules);

}  // namespace tavlo
