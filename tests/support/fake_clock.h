// Test helpers shared by the test folders live under tests/support/.
//
// FakeClock: a monotonic clock that moves only when a test advances it. Install it with
// ScopedFakeClock so nothing in a test waits through real time.
#pragma once

#include "platform/clock.h"

#include <cstdint>

namespace tavlo::testing {

class FakeClock final : public Clock {
public:
    explicit FakeClock(std::int64_t start = 1'000'000) : now_(start) {}
    std::int64_t nowMs() const override { return now_; }
    void advance(std::int64_t ms) { now_ += ms; }
    void set(std::int64_t ms) { now_ = ms; }

private:
    std::int64_t now_;
};

class ScopedFakeClock {
public:
    ScopedFakeClock() { setClock(&clock); }
    ~ScopedFakeClock() { setClock(nullptr); }
    ScopedFakeClock(const ScopedFakeClock&) = delete;
    ScopedFakeClock& operator=(const ScopedFakeClock&) = delete;
    FakeClock clock;
};

}  // namespace tavlo::testing
