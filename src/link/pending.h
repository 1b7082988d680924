// Server-link services whose own code comes later: the SOCKS5 negotiation and the link
// and idle watchdogs.
#pragma once

#include "link/hall_link.h"
#include "link/leave.h"
#include "link/send_queue.h"

#include <cstdint>

namespace tavlo {

// Starts the SOCKS5 negotiation on the game socket.
void ProxyConnect();
// Bytes received while the proxy negotiation runs.
void ProxyDataArrival(const std::uint8_t* data, int size);

// The link watchdog: the last step of every pump tick.
void RunLinkWatchdog();
// About 500 s without a packet during a game.
void OnIdleTimeout();

}  // namespace tavlo
