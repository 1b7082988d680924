#include "link/watchdogs.h"

#include "common/state_commands.h"
#include "common/state_link.h"
#include "game/hand.h"
#include "link/connection.h"
#include "link/hall_link.h"
#include "link/leave.h"
#include "link/link_events.h"
#include "link/link_timer.h"
#include "link/pump.h"
#include "link/services.h"
#include "platform/game_socket.h"
#include "platform/program_end.h"
#include "protocol/client_packets.h"
#include "table/sysmsg.h"
#include "table/window_view.h"

namespace tavlo {

namespace {

bool connected() { return Winsock1().State() == GameSocket::StateConnected; }

// The timers of the reconnection's hidden window, created on first use.
QTimer& timerReconnect() {
    static QTimer* t = NewLinkTimer(1, TimerReconnect_Timer);
    return *t;
}

QTimer& timerCount() {
    static QTimer* t = NewLinkTimer(ReconnectEveryMs, TimerCount_Timer);
    return *t;
}

void backToHall() {
    MinimiseTableWindow();
    RestoreHall();
    GiveUpSeat();
}

// A link given up during a game: back to the hall, with word of why.
void linkLost() {
    backToHall();
    emit linkEvents().linkLost(QStringLiteral("网络已断开,请退出大厅重新登陆游戏"));
}

}  // namespace

void RunLinkWatchdog() {
    if (!g_linkWatch) {
        if (g_linkWatchTicks > 1) g_linkWatchTicks = 0;
        return;
    }
    if (g_linkWatchTicks < 2) return;
    g_linkWatchTicks = 0;
    // A server that took the connection but never answers the login is no server.
    if (LoginReplyOverdue()) Winsock1().Close();
    if (connected()) return;
    if (!HallExists()) EndProgram(ExitHallGone);
    if (!hand().gameRunning()) {
        backToHall();
        return;
    }
    // The loss of an accepted link starts the attempts afresh. A loss after an attempt's
    // connection stood but before the server answered it goes on with the attempts, that
    // one counted; a loss while they run changes nothing.
    const bool afresh = g_loggedIn;
    if (!afresh && ReconnectionRunning()) return;
    g_loggedIn = false;  // freezes the countdowns and the player's plays
    g_linkWatch = false;
    g_linkWatchTicks = 0;
    StartKeepAlive();
    if (afresh) {
        StartReconnection();
    } else {
        ResumeReconnection();
    }
}

void DisarmLinkWatch() {
    g_linkWatch = false;
    g_linkWatchTicks = 0;
}

void ResetReconnectTries() {
    g_reconnectTries = 0;
    g_reconnectCountdown = 0;
}

void OnIdleTimeout() {
    if (!HallExists()) EndProgram(ExitHallGone);
    linkLost();
}

// Every loss of an accepted link during a game starts the attempts afresh.
void StartReconnection() {
    g_reconnectTries = 0;
    ResumeReconnection();
}

void ResumeReconnection() {
    g_reconnectCountdown = 0;
    timerCount().stop();
    timerReconnect().start();
}

void TimerReconnect_Timer() {
    --g_reconnectCountdown;
    if (g_reconnectCountdown > 0) return;
    timerReconnect().stop();
    g_reconnectCountdown = 0;
    timerCount().start();
}

// An attempt is judged at the next tick: the server has taken it back by then, or it
// failed, whether its connection never stood, the proxy stalled or refused, or the server
// stayed silent. So every way of failing keeps the same timeline.
void TimerCount_Timer() {
    if (g_loggedIn) {
        timerCount().stop();
        return;
    }
    if (g_reconnectTries < ReconnectAttempts) {
        if (hand().gameRunning()) {
            ++g_reconnectTries;
            ReconnectServer();
        } else {
            timerCount().stop();
        }
        return;
    }
    timerCount().stop();
    linkLost();
}

void ReconnectServer() {
    ClearSysmsgLines();
    SetSysmsgLine(0, QStringLiteral("正在重新连接服务器..."));
    MakeReconnectRequest(g_loginPacket, g_serverTag[0], g_serverTag[1]);
    g_recvDirect = true;
    Winsock1().Close();
    ConnectByProxyType();
}

bool ReconnectionRunning() { return timerReconnect().isActive() || timerCount().isActive(); }

}  // namespace tavlo
