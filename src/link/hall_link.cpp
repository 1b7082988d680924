/*
 * Answers the hall's window messages and ends the table once the hall has gone.
 * InstallMainWindowProc registers MainWindowProc as the listener and then starts the watch timer;
 * RemoveMainWindowProc undoes both. A request from the hall gets a reply, changes the table's
 * state, or does both. Replies depend on g_loginPending and on whether a game runs.
 */
#include "link/hall_link.h"

#include "common/state_commands.h"
#include "common/state_link.h"
#include "common/state_table.h"
#include "game/hand.h"
#include "link/connection.h"
#include "link/link_timer.h"
#include "link/services.h"
#include "platform/game_socket.h"
#include "platform/program_end.h"
#include "platform/window_link.h"
#include "table/still_view.h"
#include "table/table_view.h"
#include "table/toolbar.h"
#include "table/window_view.h"

namespace tavlo {

bool HallExists() {
    const bool found = windowLink().exists(g_hallTitle);
    g_hallWnd = found;
    return found;
}

namespace {

void sysCommandToHall(std::uint32_t command) {
    // A busy hall is still there: only a hall that has gone ends the table.
    if (windowLink().post(g_hallTitle, WM_SYSCOMMAND, command) == WindowReach::Gone) EndProgram(ExitHallGone);
}

bool connected() { return Winsock1().State() == GameSocket::StateConnected; }

QTimer& hallWatch() {
    static QTimer* t = NewLinkTimer(HallWatchEveryMs, HallWatch_Timer);
    return *t;
}

// The pump's tick counts g_linkWatchTicks up whether or not the watch is on, so the count is
// zeroed along with the flag.
void disarmLinkWatch() {
    g_linkWatch = false;
    g_linkWatchTicks = 0;
}

// The hall's leave request, and its state query when no game runs.
void leaveForHall() {
    // The leave needs the open socket that ResetUnseated closes, so it comes first; without a
    // connection only the reset runs.
    if (connected()) {
        disarmLinkWatch();
        LeaveTable();
    }
    ResetUnseated();
}

void hallAsksConnect() {
    // Set before connecting, because ProxyConnect turns it false for its negotiation; in the
    // reverse order the proxy's replies would land in the receive ring.
    g_recvDirect = true;
    ReleaseTableStill();
    ConnectGameServer();
    hand().hallConnects();
    if (!TableWindowExists()) return;
    ShowReadyButtonStart();
}

}  // namespace

void RestoreHall() { sysCommandToHall(SC_RESTORE); }

void MinimizeHall() { sysCommandToHall(SC_MINIMIZE); }

void PostToHall(std::uint32_t message) { windowLink().post(g_hallTitle, message, 0); }

void MainWindowProc(std::uint32_t message, std::uint32_t wParam) {
    switch (message) {
    case HallMsgInGame:
        if (!HallExists()) return;
        PostToHall(hand().gameRunning() ? HallMsgInGame : HallMsgLeave);
        return;
    case HallMsgConnected:
        if (!HallExists()) return;
        // Tested before the game state: with no game running yet, the last branch would drop the
        // connection that is still logging in.
        if (g_loginPending) {
            PostToHall(HallMsgLoggingIn);
        } else if (hand().gameRunning()) {
            PostToHall(HallMsgInGame);
        } else {
            leaveForHall();
            PostToHall(HallMsgLeave);
        }
        return;
    case HallMsgLeave:
        leaveForHall();
        PostToHall(HallMsgLeave);  // the hall learns that the table was left
        return;
    case HallMsgConnect:
        hallAsksConnect();
        return;
    case WM_SYSCOMMAND:
        if (!TableWindowExists()) return;
        if (wParam == SC_RESTORE) ShowTableWindowNormal();
        if (wParam == SC_MINIMIZE) MinimiseTableWindow();
        return;
    default:
        return;
    }
}

void InstallMainWindowProc() {
    // The window's present title wins; g_tableCaption serves only while there is no table window.
    const QString caption = TableWindowExists() ? TableWindowTitle() : g_tableCaption;
    // Without its listener the table would never hear the hall again: a start-up error.
    if (!windowLink().listen(caption, [](std::uint32_t m, std::uint32_t w) { MainWindowProc(m, w); })) {
        RestoreHall();
        EndProgram(ExitLinkLost);
    }
    hallWatch().start();
}

void RemoveMainWindowProc() {
    hallWatch().stop();
    windowLink().stopListening();
}

void HallWatch_Timer() {
    if (!HallExists()) EndProgram(ExitHallGone);
}

}  // namespace tavlo
