/*
 * Resets a trump code above 8 to ZhuNone; 8 itself stays.
 */
#include "play/hand_level.h"

#include "common/types.h"
#include "game/hand.h"

namespace tavlo {

void NormaliseTrump() {
    if (hand().zhuhuase() > 8) hand().setZhuhuase(ZhuNone);
}

}  // namespace tavlo
