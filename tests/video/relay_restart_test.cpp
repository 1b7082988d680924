// End to end in one process: the table window on the real relay link and a real relay
// whose stand-ins play the three other seats, the login proving the hall's credential
// against an accounts file. The relay restarts while the players sit at the table; the
// link logs in again by itself and the seat panels show video again.
#include "common/state_link.h"
#include "relay_fixture.h"
#include "video/video.h"
#include "video_fixture.h"

#include <array>

namespace tavlo {
namespace {

using testing::WaitUntil;

class RelayRestartAtTheTable : public testing::VideoTest {
protected:
    RelayRestartAtTheTable() { setVideoControls(&p.video.capture, nullptr); }  // the real relay link
    ~RelayRestartAtTheTable() override { P2PSocket1().RelayLogout(); }
    // port 0: a port of its own that stays free while the relay is down.
    void startRelay(quint16 port) {
        relay = std::make_unique<RelayServer>();
        RelayAccounts accounts;
        QString error;
        ASSERT_TRUE(accounts.parse(RelayAccounts::Line("me", "me-credential", 64), error));
        relay->setAccounts(std::move(accounts));
        for (const char* name : {"left", "across", "right"}) relay->addStandIn(name);
        if (port)
            ASSERT_TRUE(relay->listen(QHostAddress::LocalHost, port));
        else
            ASSERT_NE(testing::ListenBelowEphemeralRange(*relay), 0);
    }
    int framesShown(int n) const { return f.vshow[n].display()->FramesShown(); }
    // Every seat's panel is shown and has painted a live frame other than the one it
    // painted last time: the stand-ins number their frames.
    bool allShowNewFrames(std::array<QByteArray, 4>& last) const {
        for (int n = 1; n <= 3; ++n) {
            const auto i = static_cast<std::size_t>(n);
            const QByteArray& now = g_frameSeat[i];
            if (!f.vshow[n].Visible() || now.isEmpty() || now == last[i] || framesShown(n) < 2) return false;
        }
        for (int n = 1; n <= 3; ++n) last[static_cast<std::size_t>(n)] = g_frameSeat[static_cast<std::size_t>(n)];
        return true;
    }
    std::unique_ptr<RelayServer> relay;
};

TEST_F(RelayRestartAtTheTable, TheSeatPanelsShowVideoAgainAfterTheRelayRestarts) {
    startRelay(0);
    const quint16 port = relay->port();
    m_credential = QStringLiteral("me-credential");
    RelayLogin(QStringLiteral("127.0.0.1"), port, 3, QStringLiteral("me"));  // as start-up does

    std::array<QByteArray, 4> last;
    testing::RealPace pace(p.clock.clock);
    ASSERT_TRUE(WaitUntil([&] {
        pace();
        return allShowNewFrames(last);
    }));
    EXPECT_TRUE(g_videoLoggedIn);

    relay.reset();
    ASSERT_TRUE(WaitUntil([&] { return !g_videoLoggedIn; }));
    startRelay(port);
    for (int n = 1; n <= 3; ++n) last[static_cast<std::size_t>(n)] = g_frameSeat[static_cast<std::size_t>(n)];
    auto& link = dynamic_cast<RelaySocket&>(P2PSocket1());
    ASSERT_GE(link.retryInMs(), RelaySocket::RetryFirstMs);
    ASSERT_LE(link.retryInMs(), RelaySocket::RetryFirstMs * 3 / 2);
    p.clock.clock.advance(link.retryInMs());
    link.tick();
    testing::RealPace paceAgain(p.clock.clock);
    ASSERT_TRUE(WaitUntil([&] {
        paceAgain();
        return allShowNewFrames(last);
    }));
    EXPECT_TRUE(g_videoLoggedIn);
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(link.SlotState(k), PeerStateFullRate) << k;
}

}  // namespace
}  // namespace tavlo
