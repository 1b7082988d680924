// The peer video flow against the fake library: the relay login's requests, the peer slot
// rule, the own stream's thinning, frames stored and shown per seat, and the redraw timers.
#include "video/frame_flow.h"

#include "video/panels.h"
#include "video/video.h"
#include "video/zoom_window.h"
#include "video_fixture.h"

#include <QTimer>

namespace tavlo {
namespace {

using testing::TestFrame;
using testing::VideoTest;

class FrameFlow : public VideoTest {};

TEST_F(FrameFlow, SlotRule) {
    struct Slot {
        const char* user;
        int state;
    };
    struct Case {
        const char* what;
        Slot bound[3];
        int fallback;
        const char* expected;  // the request made, "" for none
    } cases[] = {
        {"bound to the name wins at once", {{"", 0}, {"left", 5}, {"", 0}}, 1, "request 2 left"},
        {"bound wins before a later free slot", {{"left", 1}, {"x", 12}, {"", 0}}, 2, "request 1 left"},
        {"the last free slot", {{"", 0}, {"", 0}, {"", 0}}, 1, "request 3 left"},
        {"none free: the fallback", {{"a", 5}, {"b", 12}, {"c", 12}}, 1, "request 1 left"},
        {"none free, fallback linked: nobody asked", {{"a", 5}, {"b", 12}, {"c", 12}}, 2, ""},
        {"already linked to the name", {{"", 0}, {"left", 12}, {"", 0}}, 1, ""},
    };
    for (const Case& c : cases) {
        relay().calls.clear();
        for (int k = 1; k <= 3; ++k) relay().bind(k, QString::fromLatin1(c.bound[k - 1].user), c.bound[k - 1].state);
        RequestPeerVideo("left", c.fallback);
        EXPECT_EQ(relay().calls.join(';'), QString::fromLatin1(c.expected)) << c.what;
    }
}

TEST_F(FrameFlow, FirstRelayLoginAsksForTheSeatedPlayersOnce) {
    hand().setSeatName(2, QString());
    P2PSocket1_LoginState(RelayLoggedIn);
    EXPECT_EQ(relay().calls, QStringList({"request 3 left", "request 2 right"}));
    EXPECT_TRUE(g_videoRequested);
    EXPECT_TRUE(g_videoLoggedIn);
    // Lost and back: nobody is asked again, nothing is closed.
    relay().calls.clear();
    P2PSocket1_LoginState(0);
    EXPECT_FALSE(g_videoLoggedIn);
    P2PSocket1_LoginState(RelayLoggedIn);
    EXPECT_TRUE(relay().calls.isEmpty());
}

TEST_F(FrameFlow, LoginBeforeAnyoneSitsThenSeatingAsks) {
    for (int s = 1; s <= 3; ++s) hand().setSeatName(s, QString());
    RequestSeatVideo(2);  // before the login: nothing
    P2PSocket1_LoginState(RelayLoggedIn);
    EXPECT_TRUE(relay().calls.isEmpty());
    EXPECT_TRUE(g_videoRequested);
    hand().setSeatName(2, "across");
    relay().bind(1, "a", 12);
    relay().bind(2, "b", 12);
    relay().bind(3, "c", 12);
    RequestSeatVideo(2);  // none free: the seat's own number is the fallback, but it is linked
    EXPECT_TRUE(relay().calls.isEmpty());
    relay().bind(3, "", 0);
    RequestSeatVideo(2);
    EXPECT_EQ(relay().calls, QStringList({"request 3 across"}));
}

TEST_F(FrameFlow, OwnStreamThinnedPerSlotState) {
    relay().bind(1, "left", 9);
    relay().bind(2, "across", 12);
    relay().bind(3, "right", PeerStateFullRate);
    InitCapture();  // wires the camera's frame event
    std::vector<int> sent[4];
    for (int n = 1; n <= 50; ++n) {
        relay().frames.clear();
        camera().capture(TestFrame(n));
        for (const auto& s : relay().frames) sent[s.slot].push_back(n);
    }
    EXPECT_TRUE(sent[1].empty());
    EXPECT_EQ(sent[2], (std::vector<int>{1, 2, 3, 24, 45}));
    EXPECT_EQ(sent[3].size(), 50u);
    EXPECT_EQ(g_frameLocal, TestFrame(50));
}

// Every captured frame goes to the own preview; a frame still coming after the table is
// gone is sent on but does not build the table again.
TEST_F(FrameFlow, OwnFramesReachThePreviewWhileTheTableIsThere) {
    relay().bind(3, "right", PeerStateFullRate);
    InitCapture();
    auto* preview = dynamic_cast<DisplayControl*>(f.vcap1.widget());
    ASSERT_NE(preview, nullptr);
    for (int n = 1; n <= 3; ++n) camera().capture(TestFrame(n));
    EXPECT_EQ(preview->FramesShown(), 3);

    destroyMainForm();
    relay().frames.clear();
    camera().capture(TestFrame(4));
    EXPECT_FALSE(mainFormExists());
    EXPECT_EQ(relay().frames.size(), 1u);
    EXPECT_EQ(g_frameLocal, TestFrame(4));
}

TEST_F(FrameFlow, PeerAskingGetsFormatSettingAndTheLastFrame) {
    SetCaptureOptions(true, true, 2, false);
    P2PSocket1_PeerNotify(2, 13);
    EXPECT_TRUE(relay().calls.isEmpty());
    P2PSocket1_PeerNotify(2, PeerStateWantsStream);  // before any frame: an empty one
    EXPECT_EQ(relay().calls, QStringList({"format 2 fmt", "setting 2 2", "frame 2"}));
    EXPECT_TRUE(relay().frames.at(0).frame.isEmpty());
}

TEST_F(FrameFlow, FirstFrameShowsThePanelAndIsRedrawnTwice) {
    relay().bind(2, "right", 12);  // seats are found by name, not by slot
    P2PSocket1_FrameArrival(2, TestFrame(1));
    EXPECT_TRUE(f.ImgKuang[3].Visible());
    EXPECT_TRUE(f.PicLocal[3].Visible());
    EXPECT_TRUE(f.vshow[3].Visible());
    EXPECT_TRUE(g_videoShown[3]);
    EXPECT_EQ(g_frameSeat[3], TestFrame(1));
    EXPECT_EQ(f.vshow[3].display()->FramesShown(), 1);
    ASSERT_TRUE(Timer_Vshow(3).isActive());
    EXPECT_EQ(Timer_Vshow(3).interval(), 30);
    Timer_Vshow_Timer(3);
    EXPECT_FALSE(Timer_Vshow(3).isActive());
    EXPECT_EQ(f.vshow[3].display()->FramesShown(), 3);
    P2PSocket1_FrameArrival(2, TestFrame(2));
    EXPECT_EQ(f.vshow[3].display()->FramesShown(), 4);
    EXPECT_FALSE(f.ImgKuang[1].Visible());
}

TEST_F(FrameFlow, BlockedOrUnlinkedSeatsStoreByTheirRule) {
    relay().bind(1, "left", 12);
    relay().bind(2, "across", 12);
    g_videoBlocked[1] = g_videoBlocked[2] = true;
    P2PSocket1_FrameArrival(1, TestFrame(1));
    P2PSocket1_FrameArrival(2, TestFrame(2));
    EXPECT_TRUE(g_frameSeat[1].isEmpty());         // seat 1 keeps only what it may show
    EXPECT_EQ(g_frameSeat[2], TestFrame(2));      // seats 2 and 3 keep every frame
    EXPECT_FALSE(f.vshow[1].Visible());
    EXPECT_FALSE(f.vshow[2].Visible());
    g_videoBlocked[1] = g_videoBlocked[2] = false;
    relay().bind(1, "left", 9);
    relay().bind(2, "across", 9);
    P2PSocket1_FrameArrival(1, TestFrame(3));
    P2PSocket1_FrameArrival(2, TestFrame(4));
    EXPECT_TRUE(g_frameSeat[1].isEmpty());
    EXPECT_EQ(g_frameSeat[2], TestFrame(4));
    EXPECT_FALSE(f.vshow[2].Visible());
}

TEST_F(FrameFlow, FrameOnASlotBoundToNobodyIsDropped) {
    hand().setSeatName(2, QString());  // an empty seat has an empty name, like a free slot
    relay().bind(1, "", 15);
    relay().bind(2, "stranger", 15);
    P2PSocket1_FrameArrival(1, TestFrame(1));
    P2PSocket1_FrameArrival(2, TestFrame(2));
    for (int n = 1; n <= 3; ++n) {
        EXPECT_TRUE(g_frameSeat[n].isEmpty()) << n;
        EXPECT_FALSE(f.vshow[n].Visible()) << n;
    }
}

TEST_F(FrameFlow, LeaverClearedThenANewPlayerStartsAfresh) {
    relay().bind(1, "left", 12);
    P2PSocket1_FrameArrival(1, TestFrame(1));
    ClearSeatVideo(1);
    hand().setSeatName(1, QString());
    P2PSocket1_FrameArrival(1, TestFrame(2));
    EXPECT_FALSE(f.vshow[1].Visible());
    hand().setSeatName(1, "newcomer");
    relay().bind(1, "newcomer", 12);
    P2PSocket1_FrameArrival(1, TestFrame(3));
    EXPECT_TRUE(f.ImgKuang[1].Visible());
    EXPECT_TRUE(Timer_Vshow(1).isActive());
}

TEST_F(FrameFlow, ZoomTimerDrawsTheStoredFrameIntoAnOpenWindowOnly) {
    g_frameSeat[2] = TestFrame(7);
    g_zoomSeat = 5;
    Timer_Zoom_Timer();  // no such window: nothing
    for (int i = 0; i < ZoomWindows; ++i) EXPECT_EQ(LoadedZoom(i), nullptr);

    ToggleZoom(2);
    ASSERT_TRUE(Timer_Zoom().isActive());
    EXPECT_EQ(Timer_Zoom().interval(), 100);
    Timer_Zoom_Timer();
    EXPECT_EQ(LoadedZoom(2)->vshow()->FramesShown(), 1);
    EXPECT_EQ(LoadedZoom(2)->vshow()->Picture(), DecodeFrame(TestFrame(7)));

    // Closed by its own button while the timer is armed: the tick brings back no window.
    ToggleZoom(2);
    ToggleZoom(2);
    LoadedZoom(2)->ImgCmd_Click(0);
    EXPECT_EQ(g_zoomSeat, 2);
    EXPECT_TRUE(Timer_Zoom().isActive());
    Timer_Zoom_Timer();
    EXPECT_EQ(LoadedZoom(2), nullptr);
}

TEST_F(FrameFlow, LiveFramesReachOpenZoomWindows) {
    InitCapture();
    ToggleZoom(0);
    camera().capture(TestFrame(1));
    EXPECT_EQ(LoadedZoom(0)->vshow()->FramesShown(), 1);
    relay().bind(3, "left", 12);
    ToggleZoom(1);
    P2PSocket1_FrameArrival(3, TestFrame(2));
    EXPECT_EQ(LoadedZoom(1)->vshow()->FramesShown(), 1);
}

}  // namespace
}  // namespace tavlo
