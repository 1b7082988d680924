// The table built on the fake platform (its video library included), three other players
// seated as "left", "across" and "right", and a few distinct frames.
#pragma once

#include "../table/table_fixture.h"
#include "common/state_video.h"
#include "game/hand.h"
#include "platform/video_library.h"
#include "support/fake_platform.h"

#include <gtest/gtest.h>

namespace tavlo::testing {

inline QByteArray TestFrame(int n) { return EncodeFrame(PaintTestPicture(n, QStringLiteral("t"), QSize(32, 24))); }

class VideoTest : public ::testing::Test {
protected:
    VideoTest() : f(BuildTableFor({1024, 768})) {
        const char* names[4] = {"me", "left", "across", "right"};
        for (int s = 0; s < 4; ++s) hand().setSeatName(s, QString::fromLatin1(names[s]));
    }
    ~VideoTest() override { destroyMainForm(); }
    FakeRelay& relay() { return p.video.relay; }
    FakeCapture& camera() { return p.video.capture; }

    FakePlatform p;
    MainForm& f;
};

}  // namespace tavlo::testing
