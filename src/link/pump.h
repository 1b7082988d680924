// The pump: every 50 ms one tick sends at most one queued packet, hands at most one
// received packet to the command handler, sends the login once a direct connection
// stands, blinks the chat-log button, runs the countdowns and watches the link. The tick
// switches its own timer off while it runs, so handlers that wait inside it never see a
// second tick; it switches the timer on again at its end, whatever happened meanwhile.
#pragma once

class QTimer;

namespace tavlo {

// Ticks a direct connection may take after the hall was told about it before the login
// step gives up and leaves the broken connection to the link watchdog (10 s).
inline constexpr int LoginWaitTicks = 200;

void TimerBong_Timer();
void TimerKeepAlive_Timer();

// The steps of a tick, in order (tests drive them through TimerBong_Timer).
void SendStep();
void DispatchStep();
void LoginStep();
void TalkBlinkStep();

// The pump's 50 ms timer and the keep-alive's 5 s one, made on first use and kept for the
// program's life; WireLinkTimers connects them to their handlers.
QTimer& PumpTimer();
QTimer& KeepAliveTimer();

// The pump started or stopped (its tick starts it again at its end), and the keep-alives
// started or stopped.
void StartPump();
void StopPump();
void StartKeepAlive();
void StopKeepAlive();

// A chat line came from another player: the chat-log button blinks `steps` times.
void StartTalkBlink(int steps);

// Connects the pump and keep-alive timers to their handlers (once; later calls do nothing).
void WireLinkTimers();

}  // namespace tavlo
