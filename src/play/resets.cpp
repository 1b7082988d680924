#include "play/resets.h"

#include "common/state_commands.h"
#include "common/state_link.h"
#include "common/state_play.h"
#include "common/state_table.h"
#include "game/hand.h"
#include "link/watchdogs.h"
#include "play/hand_geometry.h"
#include "protocol/rings.h"
#include "side/side_windows.h"
#include "table/board_view.h"
#include "table/hand_view.h"
#include "table/table_flags.h"

#include <algorithm>
#include "table/layout.h"

namespace tavlo {

namespace {

// Empties the seats' hands and stops a deal that has not started animating yet.
void clearTableBookkeeping() {
    StopDealTimer();
    for (int r = 0; r < SeatCount; ++r) {
        for (int i = 0; i < DealtCards; ++i) hand().setSlotImage(r, i, -1);
        hand().setCardCount(r, 0);
    }
}

void layoutDeclarationRow(double x0, double y0, double addend, double s) {
    const double w = DeclareButtonWidth();
    if (w < 0) return;
    const DeclarationRow row = ComputeDeclarationRow(x0, y0, w, addend, s);
    PlaceDeclareRow(row.offers, row.pass[0], row.pass[1]);
}

}  // namespace

void ResetForNewHand() {
    ++g_handSerial;
    const bool full = IsFullLayout();
    const double sx = g_scaleX, sy = g_scaleY;

    HideSideWindow(SideWindow::Talk);

    const HandPlaces places = ComputeHandPlaces(full, sx, sy);
    g_handTop = places.handTop;
    for (int s = 0; s < SeatCount; ++s) {
        hand().setRowAnchor(s, places.rows[static_cast<std::size_t>(s)][0], places.rows[static_cast<std::size_t>(s)][1]);
    }
    g_handLeft = places.handLeft;
    g_dealIndex = 0;

    ResetHandPictures({full, sx, sy});
    const double addend = full ? 0 : 0.25;
    layoutDeclarationRow(places.declLeft, places.declTop, addend, sx);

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
    hand().setGameRunning(false);
    g_dealIndex = 0;
}

void ResetSeatsAndRings() {
    ++g_handSerial;
    clearTableBookkeeping();
    g_dealAbort = true;
    g_seatInfoCount = 0;
    EmptyRings();  // unsent packets and undispatched bytes are dropped
    hand().setGameRunning(false);
}

void ResetSeatsAndHand() {
    ResetSeats();
    ResetForNewHand();
}

}  // namespace tavlo
