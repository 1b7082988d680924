// The link and idle watchdogs, and the automatic reconnection. A lost connection outside
// a game quietly returns the player to the hall; during a game it starts up to 21
// reconnection attempts, 3 s apart, each sending the reconnect request on a new
// connection. Nothing is shown meanwhile: the window that holds the two timers of the
// reconnection stays hidden.
#pragma once

namespace tavlo {

inline constexpr int ReconnectAttempts = 21;
inline constexpr int ReconnectEveryMs = 3000;

// The last step of every pump tick.
void RunLinkWatchdog();
// The player is leaving on purpose: the watchdog stops looking at the link.
void DisarmLinkWatch();
// A new deal: the attempts of an earlier loss no longer count.
void ResetReconnectTries();

// About 500 s without a packet during a game.
void OnIdleTimeout();

// The reconnection (the hidden window's load, its two timers, one attempt).
void StartReconnection();
// Goes on with the attempts without counting them afresh: an attempt whose connection
// was lost before the server answered it was one of them.
void ResumeReconnection();
void TimerReconnect_Timer();
void TimerCount_Timer();
void ReconnectServer();
bool ReconnectionRunning();  // one of its timers is on

}  // namespace tavlo
