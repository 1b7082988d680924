// Monotonic millisecond clock. Waits, countdowns and pacing measure with it, so nothing
// stalls when the time of day jumps or restarts at midnight. Tests install a fake.
#pragma once

#include <cstdint>

namespace tavlo {

class Clock {
public:
    virtual ~Clock();
    virtual std::int64_t nowMs() const = 0;
};

// The clock in use; the steady system clock unless a test installed another.
Clock& clock();
void setClock(Clock* c);  // nullptr restores the system clock

}  // namespace tavlo
