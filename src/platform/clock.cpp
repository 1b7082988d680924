/*
 * Reads milliseconds from the steady clock's own starting point, so differences between readings
 * matter, not single values; an installed replacement is used but not owned.
 */
#include "platform/clock.h"

#include <chrono>

namespace tavlo {

Clock::~Clock() = default;

namespace {

class SteadyClock final : public Clock {
public:
    std::int64_t nowMs() const override {
        using namespace std::chrono;
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    }
};

SteadyClock g_steady;
Clock* g_current = &g_steady;

}  // namespace

Clock& clock() { return *g_current; }
void setClock(Clock* c) { g_current = c ? c : &g_steady; }

}  // namespace tavlo
