// A table window with fake platform layers, and a pump that tests tick by hand.
#pragma once

#include "common/state_commands.h"
#include "common/state_link.h"
#include "common/state_play.h"
#include "link/connection.h"
#include "link/pump.h"
#include "support/fake_platform.h"
#include "table/mainform.h"

#include <gtest/gtest.h>

namespace tavlo::testing {

inline const QString kHall = QStringLiteral("Brannoch山庄");

// The status f ends the program with; -1 when it does not end it.
template <class F>
int EndCode(F f) {
    try {
        f();
    } catch (const ProgramEnded& e) {
        return e.code;
    }
    return -1;
}

class LinkTest : public ::testing::Test {
protected:
    LinkTest() {
        p.link.windows.insert(kHall);
        g_hallTitle = kHall;
        g_recvDirect = true;
        mainForm();
        WireGameSocket();
    }
    ~LinkTest() override { destroyMainForm(); }

    // One pump tick, 50 ms after the previous one.
    void tick() {
        p.clock.clock.advance(50);
        TimerBong_Timer();
    }
    void ticks(int n) {
        for (int i = 0; i < n; ++i) tick();
    }
    std::vector<std::uint32_t> toHall() const { return p.link.postedTo(kHall); }

    FakePlatform p;
};

}  // namespace tavlo::testing
