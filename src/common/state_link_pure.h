// Qt-free state of the server link: the packet rings, the pump's counters, the
// connection flags and the layout factors. The packet frame code,
// its tests and its fuzzers use it alone.
#pragma once

#include "common/types.h"

#include <array>
#include <cstdint>

namespace tavlo {

// ---- Rings -------------------------------------------------------------------------
inline constexpr int PktRingSize = 34816;  // 128 packets
using PacketRing = std::array<std::uint8_t, PktRingSize>;

extern PacketRing g_recvRing;
extern std::int32_t g_recvRead;    // always a multiple of PktSize
extern std::int32_t g_recvWrite;
extern GamePacket g_recvPacket;    // the packet being handled
extern bool g_recvSeen;            // bytes were stored since the last reset
extern std::int32_t g_recvTicks;   // pump ticks since bytes last arrived
extern std::int32_t g_recvSkip;    // bytes still to drop: the rest of a packet cut by a ring reset

extern PacketRing g_sendRing;
extern std::int32_t g_sendRead;
extern std::int32_t g_sendWrite;
extern bool g_sendPending;
extern std::int32_t g_sendTicks;

// Built once at start-up; a reconnection attempt turns it into a reconnect request.
extern GamePacket g_loginPacket;

// ---- Pump ----------------------------------------------------------------------------
extern bool g_connectPending;       // direct connect requested, login not sent yet
extern std::int32_t g_connectTicks;
extern bool g_hallToldConnect;      // the hall was told about the pending connect request
extern bool g_loginPending;         // connected, login reply not yet in
extern bool g_linkWatch;            // link watchdog armed
extern std::int32_t g_linkWatchTicks;
extern bool g_talkBlinkOn;
extern int g_talkBlinkCount;
extern std::int32_t g_talkBlinkTicks;
extern std::int32_t g_idleTicks;

// ---- Connection ------------------------------------------------------------------------
extern bool g_loggedIn;
extern bool g_reconnected;
extern int g_timeoutLimit;          // turn time-outs in a row before the boss key; 0 = never
extern bool g_recvDirect;           // bytes go to the receive ring, else to the proxy buffer
extern int g_proxyType;
extern bool g_customTitle;
extern int g_reconnectTries;
extern int g_reconnectCountdown;
extern int g_socksStep;
extern std::array<std::uint8_t, 1024> g_proxyBuf;
extern int g_proxyBufPos;

inline constexpr int ProxyTypeDirect = 0;
inline constexpr int ProxyTypeSocks5 = 5;

// ---- Layout factors ------------------------------------------------------------------------
extern float g_scaleX;
extern float g_scaleY;

}  // namespace tavlo
