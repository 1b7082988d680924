/*
 * Checks what happens when the table is left: what goes to the server, how long the table waits
 * before it closes the socket, and which state is cleared. LeaveTable says goodbye and forgets the
 * other seats; a leave request from the hall goes on to a full reset that also gives up the own
 * seat. Time is the fake clock's, so the waits are measured exactly.
 */
#include "link/leave.h"

#include "common/state_table.h"
#include "game/hand.h"
#include "link/hall_link.h"
#include "link/send_queue.h"
#include "link_fixture.h"
#include "protocol/client_packets.h"
#include "protocol/rings.h"

namespace tavlo {
namespace {

using testing::LinkTest;

QByteArray Bytes(const GamePacket& pk) { return QByteArray(reinterpret_cast<const char*>(pk.data()), PktSize); }

class LeaveTest : public LinkTest {
protected:
    // Fills in what leaving has to clear: an own seat, a neighbour with a profile, a seated count
    // and two running timers.
    LeaveTest() {
        InstallMainWindowProc();
        hand().setSeatBit(0, 4);
        hand().setSeatName(1, QStringLiteral("left"));
        g_playerInfo[1].nickName = QStringLiteral("Li");
        g_playerInfo[1].account = QStringLiteral("li@hall");
        g_playerInfo[1].gold = 5000;
        g_seatedCount = 4;
        PumpTimer().start();
        KeepAliveTimer().start();
    }
};

TEST_F(LeaveTest, HallStateQuestionWithoutAGameLeavesBeforeQueuedPackets) {
    p.socket.state = GameSocket::StateConnected;
    // The ready packet is queued first but must never go out: the leave packet bypasses the queue,
    // which is then emptied.
    QueueSend(MakeReadyPacket(4));
    const auto start = p.clock.clock.nowMs();
    p.link.deliver(HallMsgConnected);
    ASSERT_EQ(p.socket.sent.size(), 1u);
    EXPECT_EQ(p.socket.sent[0], Bytes(MakeLeavePacket(4)));
    EXPECT_GE(p.clock.clock.nowMs() - start, 400);  // time for the packet to leave
    EXPECT_LT(p.clock.clock.nowMs() - start, 800);
    EXPECT_EQ(p.socket.closes, 1);
    EXPECT_EQ(SendWaiting(), 0);
    EXPECT_EQ(toHall(), std::vector<std::uint32_t>{HallMsgLeave});
    EXPECT_FALSE(PumpTimer().isActive());
    EXPECT_FALSE(KeepAliveTimer().isActive());
}

TEST_F(LeaveTest, AfterAReconnectionTheLeaveWaitsLonger) {
    p.socket.state = GameSocket::StateConnected;
    // After a reconnection the wait is at least 800 ms, where the plain leave stays below that.
    g_reconnected = true;
    const auto start = p.clock.clock.nowMs();
    LeaveTable();
    EXPECT_GE(p.clock.clock.nowMs() - start, 800);
    EXPECT_EQ(p.socket.sent.size(), 1u);
}

TEST_F(LeaveTest, LeavingForgetsTheOtherSeatsPlayersButNotTheOwnSeat) {
    hand().setSeatName(0, QStringLiteral("me"));
    hand().setSeatName(3, QStringLiteral("right"));
    LeaveTable();
    EXPECT_TRUE(hand().seat(1).gameusername.isEmpty());
    EXPECT_TRUE(hand().seat(3).gameusername.isEmpty());
    EXPECT_EQ(hand().seat(0).gameusername, QStringLiteral("me"));
    // The own seat bit survives LeaveTable; only the full reset sets it to 0.
    EXPECT_EQ(hand().seat(0).seatBit, 4);
}

TEST_F(LeaveTest, LeaveRequestWhileNotConnectedOnlyResets) {
    // The socket was never connected here, so there is no one to send a leave packet to.
    p.link.deliver(HallMsgLeave);
    EXPECT_TRUE(p.socket.sent.empty());
    EXPECT_EQ(g_seatedCount, 0);
    EXPECT_TRUE(hand().seat(1).gameusername.isEmpty());
    EXPECT_EQ(hand().seat(0).seatBit, 0);
    EXPECT_TRUE(g_playerInfo[1].nickName.isEmpty());
    EXPECT_EQ(g_playerInfo[1].gold, 0);
    EXPECT_EQ(g_playerInfo[1].account, QStringLiteral("li@hall"));  // kept
    EXPECT_TRUE(hand().readyLocked());
    EXPECT_TRUE(g_firstGame);
    EXPECT_TRUE(mainForm().isMinimized());
}

TEST_F(LeaveTest, AfterTheResetTheHallHearsThatNoGameRuns) {
    hand().setGameRunning(true);
    // The reset must clear the running game as well, or the answer below would be HallMsgInGame.
    ResetUnseated();
    p.link.deliver(HallMsgInGame);
    EXPECT_EQ(toHall(), std::vector<std::uint32_t>{HallMsgLeave});
}

}  // namespace
}  // namespace tavlo
