/*
 * Takes the player off the table and stops the link. LeaveTable tells the server while the socket
 * is open; ResetUnseated closes the socket, then clears the seats, rings and window. Each calls
 * stopLink itself, so ResetUnseated also works alone, as in GiveUpSeat.
 */
#include "link/leave.h"

#include "common/state_commands.h"
#include "common/state_link.h"
#include "common/state_table.h"
#include "game/hand.h"
#include "link/link_events.h"
#include "link/pump.h"
#include "link/socks5.h"
#include "link/waits.h"
#include "platform/game_socket.h"
#include "protocol/client_packets.h"
#include "protocol/rings.h"
#include "table/board_view.h"
#include "table/seat_view.h"
#include "table/sysmsg.h"
#include "table/table_flags.h"
#include "table/table_view.h"
#include "table/window_view.h"

namespace tavlo {

namespace {

constexpr int CloseWaitMs = 2000;

bool connected() { return Winsock1().State() == GameSocket::StateConnected; }

void stopLink() {
    ClearRingMarks();
    g_connectPending = g_talkBlinkOn = false;
    g_linkWatch = false;
    g_linkWatchTicks = 0;
    // Within a pump tick this stop lasts only until the tick ends, when TimerBong_Timer starts the
    // timer again.
    StopPump();
    StopKeepAlive();
}

}  // namespace

void LeaveTable() {
    hand().leave();  // no hand runs through the wait for the leave to go out
    const GamePacket leave = MakeLeavePacket(hand().seat(0).seatBit);
    emit linkEvents().leavingTable();
    stopLink();
    // Sent past the queue, since the pump that would empty it has just been stopped.
    if (connected()) Winsock1().SendData(leave.data(), PktSize);
    WaitSeconds(g_reconnected ? 0.8f : 0.4f);
}

void ResetUnseated(TableAfterReset table) {
    hand().unseat();
    stopLink();
    ClearSysmsgLines();

    AbandonProxyNegotiation();  // the table is left: a negotiation under way ends unreported
    Winsock1().Close();
    g_loginPending = false;
    // Goes on as soon as the socket is no longer connected, or after 2000 ms at the latest.
    WaitUntil([] { return !connected(); }, CloseWaitMs);

    for (int i = 0; i < SeatCount; ++i) ClearSeatPanel(i);
    HideBubbles();
    HideAdvertPage();  // the next login's advert shows it again

    EmptyRings();
    if (table == TableAfterReset::Minimised) MinimiseTableWindow();
    ResetTableOnLeave();
    ShowReadyButtonStart();
    emit linkEvents().unseated();
}

void GiveUpSeat() {
    hand().seatLost();
    ResetUnseated();
    emit linkEvents().seatGivenUp();
}

}  // namespace tavlo
