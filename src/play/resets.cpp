/*
 * Brings the table back to an empty state between hands, in two parts that callers combine: the
 * per-hand rules and display, and the seats with their dealt pictures. Each reset raises
 * g_handSerial, so code that was waiting, such as the failed throw, can tell that its hand is
 * gone. The last reset called decides g_dealAbort.
 */
#include "play/resets.h"

#include "common/state_commands.h"
#include "common/state_link.h"
#include "common/state_play.h"
#include "common/state_table.h"
#include "game/hand.h"
#include "link/watchdogs.h"
#include "protocol/rings.h"
#include "side/side_windows.h"
#include "table/board_view.h"
#include "table/hand_layout.h"
#include "table/hand_view.h"
#include "table/table_flags.h"

#include <algorithm>

namespace tavlo {

namespace {

// Empties the seats' hands and stops a deal that has not started animating yet.
void clearTableBookkeeping() {
    StopDealTimer();
    for (int r = 0; r < SeatCount; ++r) {
        // -1 marks a slot without a picture; the row drawing skips such slots.
        for (int i = 0; i < DealtCards; ++i) hand().setSlotImage(r, i, -1);
        hand().setCardCount(r, 0);
    }
}

}  // namespace

void ResetForNewHand() {
    ++g_handSerial;

    HideSideWindow(SideWindow::Talk);

    g_dealIndex = 0;
    LayOutFreshHand();

    for (int r = 0; r < SeatCount; ++r) hand().setCardCount(r, 0);

    hand().clearForNewHand();
    ResetReconnectTries();

    g_deFenCount = 0;

    hand().clearTrickLayers();

    g_deFen = 0;
    for (int i = 0; i < 6; ++i) SetMingXiCaption(i, QString());
    ForgetBossKeyPress();

    g_dealAbort = false;
}

void ResetSeats() {
    ++g_handSerial;
    clearTableBookkeeping();
    g_dealAbort = true;
    g_seatInfoCount = 0;
    hand().seatsCleared();
    g_dealIndex = 0;
}

void ResetSeatsAndRings() {
    ++g_handSerial;
    clearTableBookkeeping();
    g_dealAbort = true;
    g_seatInfoCount = 0;
    EmptyRings();  // unsent packets and undispatched bytes are dropped
    hand().seatsCleared();
}

void ResetSeatsAndHand() {
    // This order leaves g_dealAbort false, because ResetForNewHand clears what ResetSeats has just
    // set.
    ResetSeats();
    ResetForNewHand();
}

}  // namespace tavlo
