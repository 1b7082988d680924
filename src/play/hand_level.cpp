#include "play/hand_level.h"

#include "common/types.h"
#include "common/state_rules.h"

namespace tavlo {

void SetHandLevel(int face) { jipai = face; }

void SetTrump(int code) { g_zhuhuase = code; }

void NormaliseTrump() {
    if (g_zhuhuase > 8) g_zhuhuase = ZhuNone;
}

}  // namespace tavlo
