// The inputs every rule reads besides the cards: the hand's level and trump, and the lead
// of the current trick. Plain values, so that tests, benchmarks and fuzzers set them freely;
// the own hand's are hand().rules() and hand().lead().
#pragma once

namespace tavlo {

struct RuleContext {
    int level = 0;  // jipai
    int zhu = 0;    // g_zhuhuase
};

struct LeadState {
    int num = 0;      // formernum
    int type = 0;     // formerType
    int hs = 0;       // formerHS
    bool zhu = false; // formerZhu: the lead is trump
    int shape = 0;    // g_leadShape
    int singles = 0;  // g_leadSingles
};

}  // namespace tavlo
