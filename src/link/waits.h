// Waits. WaitMilliseconds and WaitSeconds keep the event loop running, so sockets, timers,
// the hall's messages and clicks are handled while a handler pauses; SleepSeconds blocks.
// All measure on the monotonic clock. Code after a wait must expect changed state.
//
// The backend does the actual pausing: a nested event loop quit by a timer in the program,
// a fake in tests that advances the fake clock (and may simulate events) without sleeping.
#pragma once

#include <cstdint>
#include <functional>

namespace tavlo {

class WaitBackend {
public:
    virtual ~WaitBackend();
    // Handle events for up to ms milliseconds (returns earlier when events were handled).
    virtual void processFor(std::int64_t ms) = 0;
    // Block the thread for ms milliseconds; nothing is handled meanwhile.
    virtual void block(std::int64_t ms) = 0;
};

void setWaitBackend(WaitBackend* b);  // nullptr restores the event-loop backend

void WaitMilliseconds(int milliseconds);
void WaitSeconds(float seconds);
void SleepSeconds(float seconds);

// Handles events until done() holds or timeoutMs have passed; true when done() held.
bool WaitUntil(const std::function<bool()>& done, std::int64_t timeoutMs);

}  // namespace tavlo
