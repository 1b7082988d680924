// The declaration offers: which of the sixteen declare buttons the own hand allows now,
// and what each button declares.
#pragma once

#include "common/types.h"
#include "game/hand.h"

#include <array>

namespace tavlo {

inline constexpr int JiaoZhuButtons = 16;

// One declare button: cards shown, the face declared and the trump code named.
struct JiaoZhuOption {
    int cards;      // 1 single, 2 pair
    bool jokers;    // a joker pair (face 16 or 15) rather than level cards
    int face;       // for joker pairs: 16 or 15; level pairs and singles declare jipai
    int trumpCode;  // suit bit or ZhuBigJokers / ZhuSmallJokers
    int first;      // first button of the option (a pair has two)
    int last;       // last button of the option
};

// Button index (0..15) to its declaration; nullptr outside 0..15.
const JiaoZhuOption* JiaoZhuOptionOf(int index);

// The single button of a suit row (BitToIndex of the suit bit: diamond 0 .. spade 3);
// the pair is the next two buttons.
constexpr int JiaoZhuSingleButton(int row) { return 3 * (3 - row); }

struct JiaoZhuSituation {
    int level = 0;        // jipai
    int zhu = 0;          // zhuhuase: trump code of the standing declaration, 0 none
    int declarerRel = 0;  // hand().jiaoZhuRel(): 0 means the own player declared last
    int count = 0;        // hand().jiaoZhuCount()
    int face = 0;         // hand().jiaoZhuFace()
};

// The picture code each button is offered with, -1 where it is not offered, for the first
// n cards of the hand (n is clamped to the hand's 33 slots).
std::array<int, JiaoZhuButtons> ComputeJiaoZhuOffers(const CardCode* codes, int n,
                                                     const JiaoZhuSituation& s);

}  // namespace tavlo
