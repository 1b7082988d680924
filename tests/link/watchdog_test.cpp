/*
 * Drives the link watchdogs by ticking a fake platform and calling the reconnect timers by hand,
 * then reads the outcome from globals, posted window messages and socket traffic. A link lost
 * during a hand leads to counted reconnect attempts; between hands it leads straight back to the
 * hall. When the attempts run out, or the server stays silent too long during a hand, the hall is
 * restored and a notice tells the player. TimerReconnect_Timer ends the start delay and so comes
 * before the first TimerCount_Timer, which makes the attempts.
 */
#include "game/hand.h"
#include "link/watchdogs.h"
#include "link_fixture.h"
#include "protocol/client_packets.h"
#include "side/exit_dialogs.h"
#include "side/notices.h"
#include "side/side_windows.h"
#include "table/side_window_registry.h"
#include "video/frame_flow.h"
#include "video/video_fixture.h"

#include <ostream>

namespace tavlo {
namespace {

using testing::kHall;
using testing::LinkTest;

// Starts each test logged in, seated and watching the link, with the socket already closed, so the
// loss is there from the first tick. Tests that need a standing link set the socket state
// themselves.
class WatchdogTest : public LinkTest {
protected:
    WatchdogTest() {
        g_server = {QStringLiteral("127.0.0.1"), 40000};
        const std::uint8_t name[] = {'a'}, cred[] = {'b'};
        BuildLoginPacket(g_loginPacket, name, 1, cred, 1);
        g_linkWatch = true;
        g_loggedIn = true;
        g_seatedCount = 4;
        p.socket.state = GameSocket::StateClosed;  // the server went away
    }
    bool restoredHall() const {
        for (const auto& m : p.link.posted)
            if (m.title == kHall && m.message == WM_SYSCOMMAND && m.wParam == SC_RESTORE) return true;
        return false;
    }
};

TEST_F(WatchdogTest, LossBetweenHandsQuietlyReturnsToTheHall) {
    hand().setGameRunning(false);
    ticks(2);
    EXPECT_TRUE(restoredHall());
    EXPECT_EQ(g_seatedCount, 0);
    EXPECT_TRUE(mainForm().isMinimized());
    EXPECT_FALSE(ReconnectionRunning());
    EXPECT_TRUE(p.dialogs.shown.empty());
}

// The first tick passes without ending the program; the second acts on the loss, finds no hall to
// restore and ends with a code of its own. Other tests run two ticks after a loss for the same
// reason.
TEST_F(WatchdogTest, NoHallWindowEndsTheProgram) {
    p.link.windows.clear();
    tick();
    EXPECT_EQ(testing::EndCode([&] { tick(); }), ExitHallGone);
}

TEST_F(WatchdogTest, LossDuringAHandReconnectsWithTheReconnectRequest) {
    hand().setGameRunning(true);
    g_serverTag = {0x12, 0x34};
    ticks(2);
    EXPECT_FALSE(g_loggedIn);
    EXPECT_FALSE(g_linkWatch);
    EXPECT_TRUE(KeepAliveTimer().isActive());
    EXPECT_TRUE(ReconnectionRunning());
    EXPECT_FALSE(restoredHall());

    TimerReconnect_Timer();  // the start delay
    TimerCount_Timer();      // first attempt fails
    EXPECT_EQ(g_reconnectTries, 1);
    EXPECT_EQ(p.socket.connects, 1);
    p.socket.state = GameSocket::StateClosed;
    p.socket.connectResult = GameSocket::StateConnected;
    TimerCount_Timer();      // second attempt connects
    EXPECT_EQ(g_reconnectTries, 2);
    ticks(4);
    // Two attempts were made but one request is expected, since the first never connected.
    ASSERT_EQ(p.socket.sent.size(), 1u);
    EXPECT_EQ(static_cast<std::uint8_t>(p.socket.sent[0][CmdCodeByte]), CmdReconnect);
    EXPECT_EQ(static_cast<std::uint8_t>(p.socket.sent[0][ServerTagOffset]), 0x12);
    EXPECT_EQ(static_cast<std::uint8_t>(p.socket.sent[0][ServerTagOffset + 1]), 0x34);
    g_loggedIn = true;  // the server's reply accepted it
    // With the login accepted, this call stops the attempts instead of making another, so connects
    // stays at 2.
    TimerCount_Timer();
    EXPECT_FALSE(ReconnectionRunning());
    EXPECT_EQ(p.socket.connects, 2);
}

// However an attempt fails, the next one follows at the next tick, and the notice after
// the 21st: the connection refused, never standing, standing with the server silent, or
// dropped by the server before it answered.
struct FailingAttempt {
    // Serves as the test's name suffix as well as in failure output, so it has to be unique among
    // the cases and made of characters GoogleTest allows in names.
    const char* name;
    // The state the fake socket takes when an attempt connects.
    int connectResult;
    bool dropAfterRequest;
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the struct's
// raw bytes.
void PrintTo(const FailingAttempt& c, std::ostream* os) { *os << c.name; }

class AttemptFailure : public WatchdogTest, public ::testing::WithParamInterface<FailingAttempt> {};

TEST_P(AttemptFailure, TwentyOneAttemptsThreeSecondsApartThenTheNotice) {
    const FailingAttempt c = GetParam();
    hand().setGameRunning(true);
    mainForm().WebBrowser1.setVisible(true);  // an advert was shown
    ticks(2);
    TimerReconnect_Timer();
    const std::int64_t start = p.clock.clock.nowMs();
    for (int i = 0; i < ReconnectAttempts; ++i) {
        ASSERT_TRUE(ReconnectionRunning()) << i;
        p.socket.connectResult = c.connectResult;
        TimerCount_Timer();
        ticks(ReconnectEveryMs / 50);  // the pump runs until the next tick
        if (c.dropAfterRequest) {
            p.socket.state = GameSocket::StateClosed;
            // Two ticks give the watchdog time to see the drop; the running attempts must go on
            // without being restarted.
            ticks(2);
        }
    }
    EXPECT_EQ(p.socket.connects, ReconnectAttempts);
    // A request needs a connected socket, so the refused and never-standing cases expect none.
    const std::size_t requests = c.connectResult == GameSocket::StateConnected ? ReconnectAttempts : 0;
    ASSERT_EQ(p.socket.sent.size(), requests);
    for (const QByteArray& sent : p.socket.sent) EXPECT_EQ(static_cast<std::uint8_t>(sent[CmdCodeByte]), CmdReconnect);
    EXPECT_FALSE(restoredHall());
    EXPECT_FALSE(otherExitFormLoaded());

    // One call past the last attempt: it connects nothing, gives up, restores the hall and shows
    // the notice.
    TimerCount_Timer();
    // Between the first and the last of 21 attempts lie 20 gaps, hence the - 1.
    EXPECT_GE(p.clock.clock.nowMs() - start, (ReconnectAttempts - 1) * ReconnectEveryMs);
    EXPECT_EQ(p.socket.connects, ReconnectAttempts);
    EXPECT_TRUE(restoredHall());
    EXPECT_FALSE(ReconnectionRunning());
    ASSERT_TRUE(otherExitFormLoaded());
    EXPECT_EQ(otherExitForm().Label1->text().remove(QLatin1Char('\n')), QStringLiteral("网络已断开,请退出大厅重新登陆游戏"));
    EXPECT_EQ(g_seatedCount, 0);
    EXPECT_FALSE(mainForm().WebBrowser1.Visible());  // cleared with the seats, no empty box left
}

INSTANTIATE_TEST_SUITE_P(Ways, AttemptFailure,
                         ::testing::Values(FailingAttempt{"Refused", GameSocket::StateClosed, false},
                                           FailingAttempt{"NeverStands", GameSocket::StateConnecting, false},
                                           FailingAttempt{"SilentServer", GameSocket::StateConnected, false},
                                           FailingAttempt{"DroppedUnanswered", GameSocket::StateConnected, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WatchdogTest, ALossWhileTheAttemptsRunStartsNothingNew) {
    hand().setGameRunning(true);
    ticks(2);
    TimerReconnect_Timer();
    TimerCount_Timer();
    EXPECT_EQ(g_reconnectTries, 1);
    g_linkWatch = true;  // as if an attempt's connection had armed it, then dropped
    ticks(2);
    // A restart would begin the count again; an unchanged 1 shows that the running attempts were
    // left alone.
    EXPECT_EQ(g_reconnectTries, 1);
    EXPECT_TRUE(ReconnectionRunning());
}

// A loss after the server accepted a reconnection starts a fresh count.
TEST_F(WatchdogTest, ALossAfterAnAcceptedReconnectionCountsAfresh) {
    hand().setGameRunning(true);
    ticks(2);
    // Running the start timer again does not reset the count, which reaches 3 here. Only the loss
    // after the accepted login does, so the last check expects 1.
    for (int i = 0; i < 3; ++i) {
        TimerReconnect_Timer();
        TimerCount_Timer();
    }
    EXPECT_EQ(g_reconnectTries, 3);
    p.socket.state = GameSocket::StateConnected;
    TimerCount_Timer();
    g_loggedIn = true;  // the server's reply accepted it
    g_linkWatch = true;
    p.socket.state = GameSocket::StateClosed;
    ticks(2);
    TimerReconnect_Timer();
    TimerCount_Timer();
    EXPECT_EQ(g_reconnectTries, 1);
}

// At 50 ms a tick, 500 s are 10000 ticks: nothing may happen after 9998, and the hall must be back
// after two more. The socket stays connected, so silence is the only cause.
TEST_F(WatchdogTest, FiveHundredSecondsOfSilenceDuringAHandReturnToTheHall) {
    p.socket.state = GameSocket::StateConnected;
    hand().setGameRunning(true);
    g_recvSeen = true;
    ticks(2 * 4999);
    EXPECT_FALSE(restoredHall());
    ticks(2);
    EXPECT_TRUE(restoredHall());
    EXPECT_EQ(g_idleTicks, 0);
    // As when the attempts run out, the player learns why.
    ASSERT_TRUE(otherExitFormLoaded());
    EXPECT_EQ(otherExitForm().Label1->text().remove(QLatin1Char('\n')), QStringLiteral("网络已断开,请退出大厅重新登陆游戏"));
    EXPECT_TRUE(otherExitForm().isVisible());
}

// The link given up, while the bury's waiting notice stands and the peers' video runs both
// ways: the table is emptied, so no video comes or goes any more, and during a game the
// notice offers the hall alone and the waiting notice goes.
class LinkGivenUp : public WatchdogTest {
protected:
    // Seats 1 to 3 are the peers. Each is bound to the relay and delivers one frame, which makes
    // its picture visible, so the later checks have something to see cleared.
    LinkGivenUp() : f(testing::BuildTableFor({1024, 768})) {
        hand().setGameRunning(true);
        const char* names[4] = {"me", "left", "across", "right"};
        for (int s = 1; s < 4; ++s) {
            hand().setSeatName(s, QString::fromLatin1(names[s]));
            p.video.relay.bind(s, QString::fromLatin1(names[s]), PeerStateFullRate);
            P2PSocket1_FrameArrival(s, testing::TestFrame(s));
        }
        SetTishiLine(0, QStringLiteral("庄家正在埋底牌，请等待……"));
        ShowSideWindow(SideWindow::frmTishi);
    }
    void expectLeftForGood() {
        EXPECT_TRUE(restoredHall());
        ASSERT_TRUE(otherExitFormLoaded());
        OtherExitForm& box = otherExitForm();
        EXPECT_TRUE(box.isVisible());
        EXPECT_FALSE(box.imgCancel->isVisible());  // no 查看牌局 over an empty table
        EXPECT_TRUE(box.imgOK->isVisible());
        // With the cancel button hidden, OK stands in the middle. The later game-over box must put
        // it back at (48, 112), or this notice's layout would carry over into the next one.
        EXPECT_NEAR(box.imgOK->geometry().center().x(), box.width() / 2, 1);
        EXPECT_FALSE(SideWindowVisible(SideWindow::frmTishi));
        EXPECT_FALSE(tishiFormLoaded());
        expectVideoStopped();

        // A later game-over box offers both again.
        ShowOtherExitNotice(QStringLiteral("游戏结束"));
        EXPECT_TRUE(box.imgCancel->isVisible());
        EXPECT_EQ(box.imgOK->pos(), QPoint(48, 112));
    }
    // Checks both directions after the seats are closed: a late frame from seat 1 must be neither
    // counted nor shown, and a newly captured one must add nothing to the relay's frames.
    void expectVideoStopped() {
        for (int s = 1; s < 4; ++s) {
            EXPECT_TRUE(p.video.relay.calls.contains(QStringLiteral("close %1").arg(s))) << s;
            EXPECT_FALSE(f.vshow[s].Visible()) << s;
        }
        const int shown = f.vshow[1].display()->FramesShown();
        P2PSocket1_FrameArrival(1, testing::TestFrame(9));
        EXPECT_EQ(f.vshow[1].display()->FramesShown(), shown);
        EXPECT_FALSE(f.vshow[1].Visible());
        const std::size_t sent = p.video.relay.frames.size();
        p.video.capture.capture(testing::TestFrame(8));
        EXPECT_EQ(p.video.relay.frames.size(), sent);
    }
    MainForm& f;
};

TEST_F(LinkGivenUp, TheAttemptsRunOut) {
    ASSERT_TRUE(f.vshow[1].Visible());
    ASSERT_TRUE(SideWindowVisible(SideWindow::frmTishi));
    ticks(2);
    TimerReconnect_Timer();
    // Runs once more than ReconnectAttempts, because the extra call is the one that gives up.
    for (int i = 0; i <= ReconnectAttempts; ++i) TimerCount_Timer();
    expectLeftForGood();
}

TEST_F(LinkGivenUp, BetweenHandsQuietly) {
    // Undoes the fixture's running game, so the loss takes the quiet path: hall restored and video
    // stopped, but no exit box.
    hand().setGameRunning(false);
    ticks(2);
    EXPECT_TRUE(restoredHall());
    EXPECT_FALSE(otherExitFormLoaded());
    expectVideoStopped();
}

TEST_F(LinkGivenUp, TheServerStaysSilent) {
    // The link must stand here, or the closed socket would start the reconnect attempts long
    // before the silence counts.
    p.socket.state = GameSocket::StateConnected;
    g_recvSeen = true;
    ticks(2 * 5000);
    expectLeftForGood();
}

}  // namespace
}  // namespace tavlo
