#include "play/hand_level.h"

#include "common/types.h"
#include "game/hand.h"

namespace tavlo {

void SetHandLevel(int face) { hand().setJipai(face); }

void SetTrump(int code) { hand().setZhuhuase(code); }

void NormaliseTrump() {
    if (hand().zhuhuase() > 8) hand().setZhuhuase(ZhuNone);
}

}  // namespace tavlo
