// When the relay link hands a frame to its socket, and how long it waits before it logs
// in again.
#pragma once

#include <cstdint>

namespace tavlo {

// A slot's next frame goes to the socket only once all of the slot's last frame has left
// the socket's own buffer for the kernel: on a slow uplink at most one frame per slot
// waits there, and the one that goes out next is the newest, not a queue of stale ones.
// Positions count the connection's bytes handed to the socket: lastFrameEnd is where the
// slot's last frame ended (0 before its first), flushed how far the kernel has taken them.
constexpr bool FrameMayGo(std::int64_t lastFrameEnd, std::int64_t flushed) { return lastFrameEnd <= flushed; }

// The wait before the next login attempt: the growing wait plus a random part of up to
// half of it, so that the clients of a relay that restarts do not all come back in the
// same instant. draw is uniform over 32 bits; waitMs is at most minutes.
constexpr std::int64_t JitteredWaitMs(std::int64_t waitMs, std::uint32_t draw) {
    return waitMs + static_cast<std::int64_t>((static_cast<std::uint64_t>(waitMs) * draw) >> 33);
}

}  // namespace tavlo
