// Server-link services whose own code comes later: the SOCKS5 negotiation.
#pragma once

#include "link/hall_link.h"
#include "link/leave.h"
#include "link/watchdogs.h"
#include "link/send_queue.h"

#include <cstdint>

namespace tavlo {

// Starts the SOCKS5 negotiation on the game socket.
void ProxyConnect();
// Bytes received while the proxy negotiation runs.
void ProxyDataArrival(const std::uint8_t* data, int size);

}  // namespace tavlo
