// The two rings of 272-byte packets. The connection carries no marker or length: the
// receive ring cuts the byte stream into packets purely by counting, so the count must
// survive ring resets and reconnections (a packet cut off by either is dropped whole).
// Qt-free: tests, benchmarks and fuzzers use it alone.
#pragma once

#include "common/state_link_pure.h"
#include "common/types.h"

#include <cstddef>
#include <cstdint>

namespace tavlo {

// Bytes waiting in each ring.
int RecvWaiting();
int SendWaiting();

// Appends received bytes. false when the ring became full (34815 bytes waiting): the
// caller hands the screen back to the hall and ends. Sets g_recvSeen and clears
// g_recvTicks once bytes were stored.
bool RecvRingStore(const std::uint8_t* data, std::size_t size);

// Copies the next whole packet into g_recvPacket; false when fewer than 272 bytes wait.
bool RecvRingTake();

// Appends a whole packet to the send ring and marks it pending; false (and nothing
// changes) when the ring has no room, which never reads as an empty ring.
bool SendRingPush(const GamePacket& packet);

// Removes the next whole packet; false when fewer than 272 bytes wait.
bool SendRingTake(GamePacket& out);

// The pump's pacing of the rings, counted in its ticks.
// A tick passed.
void RingsTicked();
// The next packet to send, one a tick at most: false when none is due. Finding the ring
// empty ends its pending mark.
bool SendRingTakeDue(GamePacket& out);
// A packet may be cut: bytes came and two ticks passed since they came or since the last
// cut (one when a whole packet still waited then).
bool RecvRingDue();
// The cut is done; with a whole packet still waiting the next one comes a tick sooner.
void RecvRingCutDone();
// Nothing waits to be sent or cut until a push or new bytes say so again.
void ClearRingMarks();

// Both rings empty. The rest of a received packet cut off here is dropped when it arrives.
void EmptyRings();

// A new connection: whatever part of a packet came on the old one is dropped.
void RecvRingNewConnection();

}  // namespace tavlo
