/*
 * Changes the shared table marks in named groups, so that callers do not set the globals
 * themselves. The boss key mark decides whether NoteTurnTimedOut counts.
 */
#include "table/table_flags.h"

#include "common/state_table.h"
#include "common/types.h"

namespace tavlo {

void ResetTableFlags() {
    g_advertFailed = false;
    g_bossKeySincePlay = false;
    g_bossKeyHidden = false;
    g_firstGame = true;
}

// g_advertFailed and g_bossKeyHidden are left as they are, unlike at start-up.
void ResetTableOnLeave() {
    g_timeoutCount = 0;
    g_bossKeySincePlay = false;
    g_word1Hover = g_word2Hover = false;
    g_firstGame = true;
}

void NoteOwnActivity() { g_timeoutCount = 0; }

void NoteOwnPlayAttempt() {
    g_timeoutCount = 0;
    g_bossKeySincePlay = false;
}

void ForgetBossKeyPress() { g_bossKeySincePlay = false; }

void NoteDeal() { ++g_dealCount; }

void ForgetDeals() { g_dealCount = 0; }

bool NoteTurnTimedOut() {
    if (g_bossKeySincePlay) return false;
    ++g_timeoutCount;
    return true;
}

}  // namespace tavlo
