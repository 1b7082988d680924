/*
 * Snapshots the globals for level, trump and current lead into plain value structs.
 */
#include "cards/rulestate.h"

#include "common/state_rules.h"

namespace tavlo {

RuleContext CurrentRules() { return RuleContext{jipai, g_zhuhuase}; }

LeadState CurrentLead() {
    return LeadState{formernum, formerType, formerHS, formerZhu, g_leadShape, g_leadSingles};
}

}  // namespace tavlo
