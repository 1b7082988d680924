/*
 * Checks waits and sleeps against a fake clock and wait backend, so lengths can be compared
 * exactly. The onWait hook runs inside a wait and stands in for events, while the backend's
 * counters tell waits that handle events from blocking sleeps. Text padding to a width is checked
 * at the end.
 */
#include "link/waits.h"

#include "link/text_helpers.h"
#include "support/fake_platform.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using testing::FakePlatform;

TEST(Waits, ZeroMillisecondsReturnsBeforeHandlingAnyEvent) {
    FakePlatform p;
    WaitMilliseconds(0);
    WaitMilliseconds(-5);
    EXPECT_EQ(p.waits.waits, 0);
}

TEST(Waits, EventsArriveDuringTheWaitNotAfterIt) {
    FakePlatform p;
    bool clicked = false;
    int clicksSeenInsideWait = 0;
    p.waits.onWait = [&](std::int64_t) {
        clicked = true;
        ++clicksSeenInsideWait;
    };
    const auto start = p.clock.clock.nowMs();
    WaitMilliseconds(1500);
    EXPECT_TRUE(clicked);
    EXPECT_GE(clicksSeenInsideWait, 1);
    EXPECT_EQ(p.clock.clock.nowMs() - start, 1500);
}

// The hook corrects the clock by 100 - asked: for a wait of 1000 ms that is -900 against the
// fake's own 1000, a net 100. Ten such returns fill the second.
TEST(Waits, EarlyWakeUpsKeepWaitingForTheFullLength) {
    FakePlatform p;
    // The backend returns after 100 ms each time (events were handled), the wait goes on.
    p.waits.onWait = [&](std::int64_t asked) { p.clock.clock.advance(100 - asked); };
    const auto start = p.clock.clock.nowMs();
    WaitMilliseconds(1000);
    EXPECT_EQ(p.clock.clock.nowMs() - start, 1000);
    EXPECT_EQ(p.waits.waits, 10);
}

TEST(Waits, ClockValuesPastTheOldWrapPointsMakeNoDifference) {
    FakePlatform p;
    // The first start is 256 ms short of 2^31 and the second 100 ms short of a full day, so a 400
    // ms wait crosses each point; the third is already beyond 32 bits.
    for (std::int64_t start : {std::int64_t{0x7FFFFF00}, std::int64_t{86'399'900}, std::int64_t{1} << 40}) {
        p.clock.clock.set(start);
        WaitMilliseconds(400);
        EXPECT_EQ(p.clock.clock.nowMs(), start + 400);
    }
}

TEST(Waits, WaitSecondsEndsJustPastTheLength) {
    FakePlatform p;
    const auto start = p.clock.clock.nowMs();
    WaitSeconds(0.4f);
    EXPECT_EQ(p.clock.clock.nowMs() - start, 401);
}

TEST(Waits, SleepSecondsBlocksWithoutHandlingEvents) {
    FakePlatform p;
    bool handled = false;
    p.waits.onWait = [&](std::int64_t) { handled = true; };
    SleepSeconds(2.0f);
    EXPECT_EQ(p.waits.blockedMs, 2000);
    EXPECT_FALSE(handled);
}

TEST(Waits, WaitUntilIsBounded) {
    FakePlatform p;
    int polls = 0;
    EXPECT_FALSE(WaitUntil([&] { ++polls; return false; }, 200));
    EXPECT_GT(polls, 1);
    bool ready = false;
    // Only the wait itself makes the condition true, so success needs a fresh check after it.
    p.waits.onWait = [&](std::int64_t) { ready = true; };
    EXPECT_TRUE(WaitUntil([&] { return ready; }, 200));
}

TEST(TextHelpers, PadLeftAlignsRightAndNeverCuts) {
    struct Case { const char* text; int width; const char* want; };
    const Case cases[] = {
        {"12345", 12, "       12345"},
        {"123456789012", 12, "123456789012"},
        {"12345678901234", 12, "12345678901234"},
        {"", 3, "   "},
        {"7", 0, "7"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PadLeft(QString::fromUtf8(c.text), c.width), QString::fromUtf8(c.want)) << c.text;
    // Width counts characters, not UTF-8 bytes: two characters in a width of 4 get two spaces.
    EXPECT_EQ(PadLeft(QStringLiteral("战绩"), 4), QStringLiteral("  战绩"));
}

}  // namespace
}  // namespace tavlo
