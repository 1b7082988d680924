/*
 * Buffers received bytes and outgoing packets in two rings, whose positions, marks and tick counts
 * are shared globals. Received bytes enter in pieces of any size and leave as whole packets
 * through g_recvPacket; outgoing packets enter and leave whole. RingsTicked must run regularly,
 * since the two Due functions answer by the ticks counted.
 */
#include "protocol/rings.h"

#include <algorithm>

namespace tavlo {

namespace {

// Adding the ring size keeps a wrapped distance positive: read 34544 and write 272 give 544, two
// packets. Equal positions count as empty.
int waiting(std::int32_t read, std::int32_t write) { return (write - read + PktRingSize) % PktRingSize; }

}  // namespace

int RecvWaiting() { return waiting(g_recvRead, g_recvWrite); }
int SendWaiting() { return waiting(g_sendRead, g_sendWrite); }

bool RecvRingStore(const std::uint8_t* data, std::size_t size) {
    std::size_t i = 0;
    const std::size_t skip = std::min<std::size_t>(size, static_cast<std::size_t>(g_recvSkip));
    i += skip;
    g_recvSkip -= static_cast<std::int32_t>(skip);
    bool stored = false;
    for (; i < size; ++i) {
        g_recvRing[static_cast<std::size_t>(g_recvWrite)] = data[i];
        g_recvWrite = (g_recvWrite + 1) % PktRingSize;
        stored = true;
        if (g_recvWrite == g_recvRead) return false;  // full: write caught up with read
    }
    // Skipped bytes alone neither set the mark nor restart the wait.
    if (stored) {
        g_recvSeen = true;
        g_recvTicks = 0;
    }
    return true;
}

bool RecvRingTake() {
    if (RecvWaiting() < PktSize) return false;
    // Reads start at multiples of 272 and 34816 = 128 x 272: a packet never wraps.
    std::copy_n(g_recvRing.begin() + g_recvRead, PktSize, g_recvPacket.begin());
    g_recvRead = (g_recvRead + PktSize) % PktRingSize;
    return true;
}

bool SendRingPush(const GamePacket& packet) {
    // One packet's room stays free: a ring of 128 packets would read as empty.
    if (SendWaiting() + PktSize >= PktRingSize) return false;
    // Whole packets from position 0 of a ring of whole packets: never across the end.
    std::copy_n(packet.begin(), PktSize, g_sendRing.begin() + g_sendWrite);
    g_sendWrite = (g_sendWrite + PktSize) % PktRingSize;
    g_sendPending = true;
    g_sendTicks = 0;
    return true;
}

bool SendRingTake(GamePacket& out) {
    if (SendWaiting() < PktSize) return false;
    std::copy_n(g_sendRing.begin() + g_sendRead, PktSize, out.begin());
    g_sendRead = (g_sendRead + PktSize) % PktRingSize;
    return true;
}

void RingsTicked() {
    ++g_sendTicks;
    ++g_recvTicks;
}

// Gives at most one packet per tick. The mark falls only when a due take finds the ring empty.
bool SendRingTakeDue(GamePacket& out) {
    if (!g_sendPending || g_sendTicks < 1) return false;
    g_sendTicks = 0;
    if (SendRingTake(out)) return true;
    g_sendPending = false;
    return false;
}

bool RecvRingDue() {
    if (!g_recvSeen) {
        if (g_recvTicks >= 2) g_recvTicks = 0;
        return false;
    }
    return g_recvTicks >= 2;
}

// With a whole packet still waiting the count starts at 1, so the next one is due after one tick
// instead of two.
void RecvRingCutDone() { g_recvTicks = RecvWaiting() >= PktSize ? 1 : 0; }

void ClearRingMarks() { g_sendPending = g_recvSeen = false; }

void EmptyRings() {
    const int partial = RecvWaiting() % PktSize;
    // The rest of a cut packet is still to come on this connection: with 100 bytes held, the next
    // 172 are dropped to meet the following packet's start.
    if (partial) g_recvSkip = PktSize - partial;
    g_recvRead = g_recvWrite = 0;
    g_sendRead = g_sendWrite = 0;
}

// A new connection starts at a packet's first byte, so the old partial packet is taken back and
// whole ones stay: of 644 bytes, 544 remain.
void RecvRingNewConnection() {
    const int partial = RecvWaiting() % PktSize;
    g_recvWrite = (g_recvWrite - partial + PktRingSize) % PktRingSize;
    g_recvSkip = 0;
}

}  // namespace tavlo
