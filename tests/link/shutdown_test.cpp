/*
 * Ends the program by closing the main form or by calling Form_Unload, then checks on the fakes
 * what was called before the end.
 */
#include "link/shutdown.h"

#include "common/state_table.h"
#include "link/hall_link.h"
#include "link_fixture.h"

namespace tavlo {
namespace {

using testing::LinkTest;
using testing::ProgramEnded;

class ShutdownTest : public LinkTest {
protected:
    testing::FakeCapture& capture = p.video.capture;
    testing::FakeRelay& relay = p.video.relay;
};

TEST_F(ShutdownTest, ClosingDuringAGameSendsNoLeavePacketAndEnds) {
    p.socket.state = GameSocket::StateConnected;
    g_cameraOn = true;
    InstallMainWindowProc();
    // The end arrives as an exception, so the test can go on to inspect the state left behind.
    EXPECT_THROW(mainForm().close(), ProgramEnded);
    EXPECT_TRUE(p.socket.sent.empty());
    EXPECT_EQ(relay.calls, QStringList({"logout"}));
    // The comparison covers order too: stop must come before close.
    EXPECT_EQ(capture.calls, QStringList({"stop", "close"}));
    EXPECT_FALSE(p.link.handler);  // no more window messages
}

TEST_F(ShutdownTest, WithoutTheCameraNoCaptureCallIsMade) {
    g_cameraOn = false;
    EXPECT_THROW(Form_Unload(), ProgramEnded);
    EXPECT_TRUE(capture.calls.isEmpty());
}

}  // namespace
}  // namespace tavlo
