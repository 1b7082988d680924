// tavlo-relay itself on its fixed port, with a stand-in peer: a client that logs in and
// asks for the stand-in's video receives its test picture.
#include "platform/video_real.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

namespace tavlo {
namespace {

TEST(RelayProgram, StandInVideoReachesAClientOnTheFixedPort) {
    QProcess relay;
    relay.start(qEnvironmentVariable("TAVLO_DIST_DIR") + "/tools/tavlo-relay", {"--peers", "bob,carol"});
    ASSERT_TRUE(relay.waitForReadyRead(10000));
    const QByteArray first = relay.readLine();
    // The lock holds within one test run only; another program on this machine may own the port.
    if (first.startsWith("cannot listen")) GTEST_SKIP() << "port 8888 is in use";
    ASSERT_TRUE(first.startsWith("listening 8888")) << first.toStdString();

    RelaySocket alice;
    QByteArray last;
    int slotSeen = 0;
    alice.onFrameArrival = [&](int slot, const QByteArray& f) {
        slotSeen = slot;
        last = f;
    };
    // Clients of other tests on this machine log in to port 8888 again and again (as
    // "alice", say) until a relay is there: a name of its own.
    alice.RelayLogin("127.0.0.1", 8888, 3, QStringLiteral("port-test-%1").arg(QCoreApplication::applicationPid()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return alice.loginState() == RelayLoggedIn; }, 10000));
    alice.RequestVideo(3, "carol");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !last.isEmpty(); }, 10000));
    EXPECT_EQ(slotSeen, 3);
    EXPECT_EQ(DecodeFrame(last).size(), QSize(FrameWidth, FrameHeight));
    relay.kill();
    relay.waitForFinished(5000);
}

}  // namespace
}  // namespace tavlo
