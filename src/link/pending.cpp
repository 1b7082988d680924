#include "link/pending.h"

#include "link/packet_frame.h"

namespace tavlo {

// Until the queue exists the packet goes straight into the send ring.
void QueueSend(const GamePacket& packet) { SendRingPush(packet); }
void ProxyConnect() {}
void ProxyDataArrival(const std::uint8_t*, int) {}
void LeaveTable() {}
void ResetUnseated() {}
void RunLinkWatchdog() {}
void OnIdleTimeout() {}

}  // namespace tavlo
