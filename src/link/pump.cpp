#include "link/pump.h"

#include "common/state_commands.h"
#include "common/state_link.h"
#include "game/hand.h"
#include "link/connection.h"
#include "link/hall_link.h"
#include "link/link_events.h"
#include "link/send_queue.h"
#include "link/services.h"
#include "platform/game_socket.h"
#include "protocol/client_packets.h"
#include "protocol/rings.h"
#include "table/table_view.h"
#include "table/window_view.h"

#include <QTimer>

namespace tavlo {

namespace {

constexpr int IdleLimit = 5000;  // receive checks without a packet during a game (~500 s)
constexpr int LoginAfterTicks = 4;
constexpr int BlinkEveryTicks = 8;

bool connected() { return Winsock1().State() == GameSocket::StateConnected; }

void setTalkButton(int element) {
    if (TableWindowExists()) ShowChatLogButtonPicture(element);
}

// Coarse timers may drift by 5 %: a keep-alive must come every 5 s, not every 4.75 to 5.25.
QTimer* preciseTimer(int intervalMs) {
    auto* timer = new QTimer;
    timer->setInterval(intervalMs);
    timer->setTimerType(Qt::PreciseTimer);
    return timer;
}

}  // namespace

void SendStep() {
    GamePacket p;
    // Not connected: the packet is dropped.
    if (SendRingTakeDue(p) && connected()) Winsock1().SendData(p.data(), PktSize);
}

void DispatchStep() {
    if (!RecvRingDue()) return;
    if (hand().gameRunning() && ++g_idleTicks >= IdleLimit) {
        OnIdleTimeout();
        g_idleTicks = 0;
    }
    if (RecvRingTake()) {
        emit linkEvents().packetReceived(g_recvPacket);
        if (hand().gameRunning()) g_idleTicks = 0;
    }
    RecvRingCutDone();
}

// Waits for the connection across ticks rather than inside one, and gives up after
// LoginWaitTicks; the order of what it does once connected stays the same.
void LoginStep() {
    if (!g_connectPending) {
        if (g_connectTicks >= LoginAfterTicks) g_connectTicks = 0;
        return;
    }
    if (g_connectTicks < LoginAfterTicks) return;
    if (!g_hallToldConnect) {
        PostToHall(HallMsgConnect);
        g_hallToldConnect = true;
    }
    if (!connected()) {
        if (g_connectTicks >= LoginAfterTicks + LoginWaitTicks) {
            g_connectPending = false;
            g_connectTicks = 0;
            g_linkWatch = true;  // the watchdog deals with the connection that never came
            g_linkWatchTicks = 0;
        }
        return;
    }
    g_loginPending = true;
    PostToHall(HallMsgConnected);
    SendLoginPacket();
    g_linkWatch = true;
    g_linkWatchTicks = 0;
    g_connectPending = false;
    g_connectTicks = 0;
}

void TalkBlinkStep() {
    if (!g_talkBlinkOn) {
        if (g_talkBlinkTicks > BlinkEveryTicks - 1) g_talkBlinkTicks = 0;
        return;
    }
    if (g_talkBlinkTicks < BlinkEveryTicks) return;
    g_talkBlinkTicks = 0;
    if (g_talkBlinkCount <= 0) {
        setTalkButton(2);
        g_talkBlinkOn = false;
        return;
    }
    setTalkButton(g_talkBlinkCount % 2 ? 2 : 3);
    --g_talkBlinkCount;
}

void StartTalkBlink(int steps) {
    g_talkBlinkCount = steps;
    g_talkBlinkOn = true;
    g_talkBlinkTicks = 0;
}

void TimerBong_Timer() {
    QTimer& pump = PumpTimer();
    pump.stop();
    RingsTicked();
    ++g_connectTicks;
    ++g_talkBlinkTicks;
    ++g_linkWatchTicks;
    SendStep();
    DispatchStep();
    LoginStep();
    TalkBlinkStep();
    emit linkEvents().ticked();
    RunLinkWatchdog();
    pump.start();
}

void TimerKeepAlive_Timer() {
    GamePacket p = MakeKeepAlivePacket(hand().seat(0).seatBit);
    QueueSend(p);
}

QTimer& PumpTimer() {
    static QTimer* t = preciseTimer(50);
    return *t;
}

QTimer& KeepAliveTimer() {
    static QTimer* t = preciseTimer(5000);
    return *t;
}

void StartPump() { PumpTimer().start(); }
void StopPump() { PumpTimer().stop(); }
void StartKeepAlive() { KeepAliveTimer().start(); }
void StopKeepAlive() { KeepAliveTimer().stop(); }

void WireLinkTimers() {
    // Once for the program: a second connection would run each tick twice.
    static bool wired = false;
    if (wired) return;
    wired = true;
    QObject::connect(&PumpTimer(), &QTimer::timeout, [] { TimerBong_Timer(); });
    QObject::connect(&KeepAliveTimer(), &QTimer::timeout, [] { TimerKeepAlive_Timer(); });
}

}  // namespace tavlo
