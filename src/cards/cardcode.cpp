/*
 * Tests a card for trump against the shared jipai and g_zhuhuase.
 */
#include "cards/cardcode.h"

#include "common/state_rules.h"

namespace tavlo {

bool IsZhu(CardCode c) { return IsZhu(c, jipai, g_zhuhuase); }

}  // namespace tavlo
