#include "table/clock_view.h"
#include "commands/hand_commands.h"
#include "game/hand.h"
#include "play/seat.h"
#include "common/state_commands.h"
#include "common/state_link.h"
#include "common/state_play.h"
#include "common/state_table.h"
#include "link/waits.h"
#include "play/tricks.h"
#include "side/side_windows.h"
#include "play/hand_input.h"
#include "table/board_view.h"
#include "table/hand_view.h"
#include "table/table_view.h"

namespace tavlo {
namespace {

constexpr int TurnFlagNewTrick = 1;
constexpr int TurnFlagNoButtons = 10;
constexpr int kTurnSeconds = 10;
constexpr int kLastHandPicture = 24;
constexpr int kLastSeatPicture = 32;

void hideLayer(const TrickLayers& layer, int s, int lastPicture) {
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
    hand().play();
    HideClock();
    HideSideWindow(SideWindow::frmTishi);

    hand().setMyTurn(false);
    hand().setAutoPlayDue(false);
    hand().setCanPlay(false);
    hand().setCdBuryOn(false);
    hand().setPlayed(true);
    const int turnFlag = play.turnFlag;
    hand().setChuPaiQuan(turnFlag == TurnFlagNewTrick);
    if (turnFlag == TurnFlagNewTrick) {
        hand().setTrickStep(0);
    }
    hand().setTrickStep(hand().trickStep() + 1);

    const std::uint8_t next = play.nextSeat & 0x0F;
    PlaceClockAtSeat(ClockTable::Turn, RelSeat(next));
    if (RelSeat(next) == 0) {
        hand().setAutoPlayDue(true);
        hand().setMyTurn(true);
    }

    for (int s = 0; s < SeatCount; ++s) {
        hideLayer(hand().olderTrickCards(), s, kLastSeatPicture);
        hideLayer(hand().lastTrickCards(), s, kLastSeatPicture);
    }
    if (hand().trickPlays() == 4) {
        hand().shiftTrickLayers();
        hideTableCards();
        hand().setTrickPlays(0);
    }
    if (play.count != 0) {
        DaPai(play);
        hand().setTrickPlays(hand().trickPlays() + 1);
    }

    if (next == hand().seat(0).seatBit) {
        const unsigned serial = g_handSerial;
        WaitMilliseconds(1000);
        if (g_handSerial != serial || !TableWindowExists()) return;
        if (hand().trickPlays() >= 4) {
            hideTableCards();
            hand().shiftTrickLayers();
            hand().setTrickPlays(0);
        }
        if (turnFlag < TurnFlagNoButtons) {
            for (int op : {OpPlay, OpHint}) ShowPlayButton(op, true);
            hand().setCanPlay(true);
            hand().setPlayed(false);
        }
    }

    hand().setCdTurnOn(true);
    hand().setCdTurnLen(g_bossKeyHidden ? 1 : kTurnSeconds);
    hand().setCdSeconds(hand().cdTurnLen());
    ShowClock(hand().cdSeconds());
}

}  // namespace tavlo
