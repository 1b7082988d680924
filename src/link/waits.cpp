/*
 * Pauses the caller by turning the installed backend over until a deadline on the clock is
 * reached. A wait notes its start once and works out the time left anew on each turn, since the
 * backend may return early. SleepSeconds makes one blocking call instead.
 */
#include "link/waits.h"

#include "platform/clock.h"

#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace tavlo {

WaitBackend::~WaitBackend() = default;

namespace {

class EventLoopBackend final : public WaitBackend {
public:
    void processFor(std::int64_t ms) override {
        QEventLoop loop;
        // One turn lasts at most 1000 ms, which also fits the timer's int; the callers loop, so
        // 2500 ms left becomes turns of 1000, 1000 and 500.
        QTimer::singleShot(static_cast<int>(std::clamp<std::int64_t>(ms, 0, 1000)), &loop, &QEventLoop::quit);
        loop.exec();
    }
    void block(std::int64_t ms) override { QThread::msleep(static_cast<unsigned long>(std::max<std::int64_t>(ms, 0))); }
};

EventLoopBackend g_loopBackend;
WaitBackend* g_backend = &g_loopBackend;

// Waits until ms have passed since start; ms <= 0 returns before handling any event.
void waitUntilElapsed(std::int64_t start, std::int64_t ms) {
    for (;;) {
        const std::int64_t left = start + ms - clock().nowMs();
        if (left <= 0) return;
        g_backend->processFor(left);
    }
}

}  // namespace

void setWaitBackend(WaitBackend* b) { g_backend = b ? b : &g_loopBackend; }

void WaitMilliseconds(int milliseconds) { waitUntilElapsed(clock().nowMs(), milliseconds); }

void WaitSeconds(float seconds) {
    // "More than the given seconds": one millisecond past the length.
    const auto ms = static_cast<std::int64_t>(std::llround(static_cast<double>(seconds) * 1000.0));
    // 0.5 s rounds to 500 and waits for 501 ms; a length of 0 still waits 1 ms.
    waitUntilElapsed(clock().nowMs(), ms + 1);
}

void SleepSeconds(float seconds) {
    const auto ms = static_cast<std::int64_t>(std::llround(static_cast<double>(seconds) * 1000.0));
    if (ms > 0) g_backend->block(ms);
}

bool WaitUntil(const std::function<bool()>& done, std::int64_t timeoutMs) {
    const std::int64_t start = clock().nowMs();
    for (;;) {
        // Tested before the time, so a condition that already holds gives true even with a timeout
        // of 0.
        if (done()) return true;
        const std::int64_t left = start + timeoutMs - clock().nowMs();
        if (left <= 0) return false;
        // Short turns ask done() again within about 20 ms even when no event arrives.
        g_backend->processFor(std::min<std::int64_t>(left, 20));
    }
}

}  // namespace tavlo
