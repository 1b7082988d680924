// The game connection through a SOCKS5 proxy: greeting, optional user/password
// authentication, IPv4 CONNECT. While it runs, received bytes go to a small proxy buffer
// and each reply is judged once it has fully arrived; then the socket switches to packets.
#pragma once

#include <cstdint>

namespace tavlo {

// How long a negotiation may take, from the connect request to the proxy's CONNECT reply.
// A proxy that is not reached, stays silent or closes the connection within that time fails
// the negotiation as a refusal of the step it stopped at does.
inline constexpr int ProxyNegotiationWaitMs = 10000;
// How often a running negotiation looks at its connection and its time.
inline constexpr int ProxyWatchEveryMs = 50;

// Starts a negotiation and returns at once; its watch goes on with it.
void ProxyConnect();
// The watch: sends the greeting once the proxy's connection stands, fails the negotiation
// when the connection is gone or the time is up.
void ProxyWatch_Timer();
bool ProxyNegotiating();
// Ends a running negotiation without a word (the table is left meanwhile).
void AbandonProxyNegotiation();
void ProxySend(int& step);
void ProxyReply(int& step);
void ResetProxyBuffer();
void ProxyDataArrival(const std::uint8_t* data, int size);

}  // namespace tavlo
