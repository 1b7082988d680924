// The table built for a screen with the hall window present, shown offscreen: the
// fixture of the keys, frame, hover and player-card tests.
#pragma once

#include "common/state_link.h"
#include "side/side_windows.h"
#include "support/fake_platform.h"
#include "table_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace tavlo::testing {

class ChromeTest : public ::testing::Test {
protected:
    void build(QSize screen) {
        fake.link.windows.insert(g_hallTitle);
        f = &BuildTableFor(screen);
        f->show();
    }
    void SetUp() override { build({1024, 768}); }

    // The system commands the hall received, in order.
    std::vector<std::uint32_t> hallCommands() const {
        std::vector<std::uint32_t> out;
        for (const auto& m : fake.link.posted)
            if (m.message == WM_SYSCOMMAND) out.push_back(m.wParam);
        return out;
    }

    FakePlatform fake;
    MainForm* f = nullptr;
};

}  // namespace tavlo::testing
