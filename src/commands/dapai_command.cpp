/*
 * Puts a play on the table and passes the turn on. OnDaPai hides the pictures of earlier tricks,
 * hands the packet to the hand state, draws the cards and lastly lets the state take the turn,
 * after a pause when the own seat is next.
 */
#include "commands/hand_commands.h"
#include "common/state_commands.h"
#include "common/state_link.h"
#include "common/state_play.h"
#include "common/state_table.h"
#include "game/hand.h"
#include "link/waits.h"
#include "play/seat.h"
#include "play/tricks.h"
#include "side/side_windows.h"
#include "table/board_view.h"
#include "table/hand_view.h"
#include "table/table_view.h"

namespace tavlo {
namespace {

constexpr int kLastHandPicture = 24;
constexpr int kLastSeatPicture = 32;

void hideLayer(const TrickLayers& layer, int s, int lastPicture) {
    // The row keeps its card count in slot TrickCountIndex, so the clamp stops the loop before
    // that slot is read as a card.
    const int count = std::clamp(layer[s][TrickCountIndex], 0, TrickCountIndex);
    for (int k = 0; k < count; ++k) {
        const int v = layer[s][k];
        if (v >= 0 && v <= lastPicture) SetCardShown(s, v, false);
    }
}

void hideTableCards() {
    for (int s = 0; s < SeatCount; ++s) hideLayer(hand().tableCards(), s, kLastHandPicture);
}

}  // namespace

void OnDaPai(const DaPaiCommand& play) {
    HideSideWindow(SideWindow::frmTishi);

    // The two earlier tricks go before the layers move on, which the play may do.
    for (int s = 0; s < SeatCount; ++s) {
        hideLayer(hand().olderTrickCards(), s, kLastSeatPicture);
        hideLayer(hand().lastTrickCards(), s, kLastSeatPicture);
    }
    // Read before play(), which may change the count: four plays here mean that this packet opens
    // the next trick.
    const bool trickDone = hand().trickPlays() == 4;
    hand().play(play);
    if (trickDone) hideTableCards();
    if (play.count != 0) DaPai(play);

    if ((play.nextSeat & 0x0F) == hand().seat(0).seatBit) {
        // The table may change during the pause; a different serial or a closed window abandons
        // the turn.
        const unsigned serial = g_handSerial;
        WaitMilliseconds(1000);
        if (g_handSerial != serial || !TableWindowExists()) return;
        if (hand().trickPlays() >= 4) hideTableCards();
    }
    hand().takeTurn(play);
}

}  // namespace tavlo
