// The game connection through a SOCKS5 proxy: greeting, optional user/password
// authentication, IPv4 CONNECT. While it runs, received bytes go to a small proxy buffer
// and each reply is judged once it has fully arrived; then the socket switches to packets.
#pragma once

#include <cstdint>

namespace tavlo {

// How long the proxy's TCP connection may take.
inline constexpr int ProxyConnectWaitMs = 10000;

void ProxyConnect();
void ProxySend(int& step);
void ProxyReply(int& step);
void ResetProxyBuffer();
void ProxyDataArrival(const std::uint8_t* data, int size);

}  // namespace tavlo
