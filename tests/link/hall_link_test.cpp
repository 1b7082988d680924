/*
 * Checks the talk between the table and the hall window, which goes by posted messages in both
 * directions. A test sets the game, login and socket state, delivers a message as the hall would,
 * and reads what was posted back or what changed. The hall may be present, gone, or present but
 * taking nothing, and the three are told apart. Where the table cannot go on, the program's end
 * arrives as an exception whose code is compared.
 */
#include "link/hall_link.h"

#include "common/state_table.h"
#include "game/hand.h"
#include "link_fixture.h"

namespace tavlo {
namespace {

using testing::kHall;
using testing::LinkTest;

using Msgs = std::vector<std::uint32_t>;

// The base class has already built the window and entered the hall among the open ones, so the
// constructor can start the listening, which needs the window's title.
class HallLinkTest : public LinkTest {
protected:
    HallLinkTest() { InstallMainWindowProc(); }
    void fromHall(std::uint32_t m, std::uint32_t w = 0) { p.link.deliver(m, w); }
};

TEST_F(HallLinkTest, TheTableListensUnderItsCaption) {
    EXPECT_EQ(p.link.listeningAs, mainForm().windowTitle());
}

// A table that cannot listen would never hear the hall: it hands the screen back and ends.
TEST_F(HallLinkTest, ATableThatCannotListenEnds) {
    // The constructor's own call has succeeded by now; this second one is the call that fails.
    p.link.canListen = false;
    EXPECT_EQ(testing::EndCode([] { InstallMainWindowProc(); }), ExitLinkLost);
    ASSERT_EQ(p.link.posted.size(), 1u);
    EXPECT_EQ(p.link.posted[0], (testing::PostedMessage{kHall, WM_SYSCOMMAND, SC_RESTORE}));
}

TEST_F(HallLinkTest, InGameQuestion) {
    hand().setGameRunning(true);
    fromHall(HallMsgInGame);
    hand().setGameRunning(false);
    fromHall(HallMsgInGame);
    // HallMsgInGame comes back as the yes, HallMsgLeave as the no.
    EXPECT_EQ(toHall(), (Msgs{HallMsgInGame, HallMsgLeave}));
    p.link.windows.clear();
    fromHall(HallMsgInGame);
    // With the hall's window gone the question gets no answer, so the count stays at the two from
    // before.
    EXPECT_EQ(p.link.posted.size(), 2u);
}

TEST_F(HallLinkTest, StateQuestionWhileLoggingInChangesNothing) {
    // A login under way outranks the rest: without it, a connected socket and no game would make
    // the table leave.
    g_loginPending = true;
    g_linkWatch = true;
    p.socket.state = GameSocket::StateConnected;
    fromHall(HallMsgConnected);
    EXPECT_EQ(toHall(), Msgs{HallMsgLoggingIn});
    EXPECT_TRUE(g_linkWatch);
}

TEST_F(HallLinkTest, StateQuestionDuringAGameAnswersInGame) {
    hand().setGameRunning(true);
    fromHall(HallMsgConnected);
    EXPECT_EQ(toHall(), Msgs{HallMsgInGame});
}

TEST_F(HallLinkTest, StateQuestionWithoutAGameLeavesTheTable) {
    // Leaving closes the connection on purpose, so the watch over the link must be off and its
    // count back at 0.
    g_linkWatch = true;
    g_linkWatchTicks = 1;
    p.socket.state = GameSocket::StateConnected;
    fromHall(HallMsgConnected);
    EXPECT_FALSE(g_linkWatch);
    EXPECT_EQ(g_linkWatchTicks, 0);
    EXPECT_EQ(toHall(), Msgs{HallMsgLeave});
}

TEST_F(HallLinkTest, StateQuestionWithTheHallGoneChangesNothing) {
    p.link.windows.clear();
    g_linkWatch = true;
    p.socket.state = GameSocket::StateConnected;
    fromHall(HallMsgConnected);
    EXPECT_TRUE(g_linkWatch);
    EXPECT_TRUE(p.link.posted.empty());
}

TEST_F(HallLinkTest, LeaveRequestIsAnswered) {
    fromHall(HallMsgLeave);
    EXPECT_EQ(toHall(), Msgs{HallMsgLeave});
}

TEST_F(HallLinkTest, ConnectRequestDirectClosesTheOldSocketFirst) {
    g_proxyType = ProxyTypeDirect;
    g_server = {QStringLiteral("10.0.0.7"), 40001};
    // A socket that still stands must be closed before the new connect, so one close and one
    // connect are expected.
    p.socket.state = GameSocket::StateConnected;
    hand().setReadyLocked(true);
    fromHall(HallMsgConnect);
    EXPECT_EQ(p.socket.closes, 1);
    EXPECT_EQ(p.socket.connects, 1);
    EXPECT_EQ(p.socket.host, QStringLiteral("10.0.0.7"));
    EXPECT_EQ(p.socket.port, 40001);
    EXPECT_TRUE(g_connectPending);
    EXPECT_TRUE(PumpTimer().isActive());
    EXPECT_FALSE(hand().readyLocked());
    // The hall hears nothing yet: the connection's progress is reported from later pump ticks.
    EXPECT_TRUE(p.link.posted.empty());
}

TEST_F(HallLinkTest, ConnectRequestOfAnUnknownProxyTypeOnlyResetsTheButtons) {
    // The command line accepts 3 as a proxy type, so a table can really get here with it.
    g_proxyType = 3;
    hand().setReadyLocked(true);
    // The clock has to be visible first, or finding it hidden at the end would prove nothing.
    hand().declarationLaidOut();  // the clock showing
    ASSERT_TRUE(mainForm().Number->Visible() && mainForm().Time_Img->Visible());
    fromHall(HallMsgConnect);
    EXPECT_EQ(p.socket.connects, 0);
    EXPECT_FALSE(PumpTimer().isActive());
    EXPECT_FALSE(hand().readyLocked());
    EXPECT_FALSE(mainForm().Number->Visible());
    EXPECT_FALSE(mainForm().Time_Img->Visible());
}

TEST_F(HallLinkTest, RestoringAndMinimisingTheHall) {
    RestoreHall();
    MinimizeHall();
    ASSERT_EQ(p.link.posted.size(), 2u);
    EXPECT_EQ(p.link.posted[0], (testing::PostedMessage{kHall, WM_SYSCOMMAND, SC_RESTORE}));
    EXPECT_EQ(p.link.posted[1], (testing::PostedMessage{kHall, WM_SYSCOMMAND, SC_MINIMIZE}));
    p.link.windows.clear();
    // The window exists but refuses the message, which must not be taken for a hall that is gone.
    p.link.busy.insert(kHall);  // there, but taking nothing: no end
    RestoreHall();
    MinimizeHall();
    p.link.busy.clear();
    // Now the hall is really gone. An ordinary message is dropped quietly, while restoring or
    // minimising the hall ends the program.
    PostToHall(HallMsgHandStart);  // nothing, and no end
    EXPECT_EQ(testing::EndCode([] { RestoreHall(); }), ExitHallGone);
    EXPECT_EQ(testing::EndCode([] { MinimizeHall(); }), ExitHallGone);
}

TEST_F(HallLinkTest, TheHallRestoresAndMinimisesTheTable) {
    // The table starts out minimised so that the restore has something to undo.
    mainForm().showMinimized();
    fromHall(WM_SYSCOMMAND, SC_RESTORE);
    EXPECT_FALSE(mainForm().isMinimized());
    fromHall(WM_SYSCOMMAND, SC_MINIMIZE);
    EXPECT_TRUE(mainForm().isMinimized());
}

}  // namespace
}  // namespace tavlo
