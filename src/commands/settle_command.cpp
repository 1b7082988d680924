/*
 * Ends a hand in two stages. The hand takes the settlement first and the last trick stays in view
 * for 1500 ms; then its cards are hidden, the score window's eight State fields are emptied and
 * SettleRound finishes.
 */
#include "commands/settle_command.h"

#include "common/state_link.h"
#include "common/state_play.h"
#include "game/hand.h"
#include "link/waits.h"
#include "play/settle.h"
#include "side/score_window.h"
#include "table/hand_view.h"
#include "table/table_view.h"

#include <algorithm>

namespace tavlo {

namespace {

constexpr int LastTrickShownMs = 1500;
constexpr int LastPictureOfHand = 24;

}  // namespace

void OnSettle(const SettleCommand& settle) {
    hand().settle(settle);

    // Taken after settle, so that a difference later can come only from a reset during the wait.
    const unsigned serial = g_handSerial;
    WaitMilliseconds(LastTrickShownMs);
    // The player may have left the table while the last trick was shown.
    if (g_handSerial != serial || !TableWindowExists()) return;

    for (int s = 0; s < SeatCount; ++s) {
        // The last element of a seat's row holds its card count; the cap keeps the loop from
        // reading that count as a card.
        const int count = std::min(hand().tableCards()[s][TrickLayerSize - 1], TrickLayerSize - 1);
        for (int j = 0; j < count; ++j) {
            const int v = hand().tableCards()[s][j];
            if (v >= 0 && v <= LastPictureOfHand) SetCardShown(s, v, false);
        }
    }
    ScoreForm& score = scoreForm();
    for (int i = 0; i < 4; ++i) {
        score.State[static_cast<std::size_t>(i)]->clear();
        score.State[static_cast<std::size_t>(i + 4)]->clear();
    }
    SettleRound(settle);
}

}  // namespace tavlo
