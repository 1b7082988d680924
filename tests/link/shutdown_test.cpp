#include "link_fixture.h"

#include "common/state_table.h"
#include "link/hall_link.h"
#include "link/shutdown.h"
#include "platform/video_library.h"

namespace tavlo {
namespace {

using testing::LinkTest;
using testing::ProgramEnded;

struct RecordingCapture final : CaptureControl {
    void InitCapture() override {}
    void SetOptions(bool, bool, int, bool) override {}
    int StartCapture() override { return 0; }
    void StopCapture() override { calls << "stop"; }
    void CloseCapture() override { calls << "close"; }
    QStringList calls;
};

struct RecordingRelay final : P2PSocketControl {
    void RelayLogin(const QString&, int, int, const QString&) override {}
    void RelayLogout() override { ++logouts; }
    void CloseSlot(int) override {}
    int logouts = 0;
};

class ShutdownTest : public LinkTest {
protected:
    ShutdownTest() { setVideoControls(&capture, &relay); }
    ~ShutdownTest() override { setVideoControls(nullptr, nullptr); }
    RecordingCapture capture;
    RecordingRelay relay;
};

TEST_F(ShutdownTest, ClosingDuringAGameSendsNoLeavePacketAndEnds) {
    p.socket.state = GameSocket::StateConnected;
    g_cameraOn = VbTrue;
    InstallMainWindowProc();
    WireShutdown();
    ASSERT_TRUE(mainForm().onFormUnload);
    EXPECT_THROW(mainForm().onFormUnload(), ProgramEnded);
    EXPECT_TRUE(p.socket.sent.empty());
    EXPECT_EQ(relay.logouts, 1);
    EXPECT_EQ(capture.calls, QStringList({"stop", "close"}));
    EXPECT_FALSE(p.link.handler);  // no more window messages
}

TEST_F(ShutdownTest, WithoutTheCameraNoCaptureCallIsMade) {
    g_cameraOn = VbFalse;
    EXPECT_THROW(Form_Unload(), ProgramEnded);
    EXPECT_TRUE(capture.calls.isEmpty());
}

}  // namespace
}  // namespace tavlo
