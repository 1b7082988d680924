// The real client, tavlo-hall and tavlo-tableserver on 127.0.0.1, with the window link
// crowded: silent connections held on the hall's and on the table's socket keep no
// message out either way, a busy hall is not taken for a gone one, and the client's end
// because the hall has gone carries a status of its own and comes within a few seconds of
// the hall's going, while the client sits at the table with nothing else happening. Runs
// about 12 s of real time (the server drops the client after a keep-alive).
#include "child_process.h"
#include "platform/program_end.h"
#include "platform/window_link.h"
#include "support/window_sockets.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using tavlo::test::Child;
using tavlo::test::StartHall;
using tavlo::test::StartTableServer;

TEST(EndToEnd, ACrowdedHallIsNotAGoneHall) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QProcessEnvironment env = tavlo::test::PrivateEnvironment(dir.path());
    qputenv("XDG_RUNTIME_DIR", env.value("XDG_RUNTIME_DIR").toLocal8Bit());  // to find the children's sockets

    QFile scenario(dir.filePath("drops.scenario"));
    ASSERT_TRUE(scenario.open(QIODevice::WriteOnly));
    scenario.write("expect 18 within=20000\n"
                   "send 18 15=1 9=0\n"
                   "expect 24 within=20000\n"
                   "close\n"
                   "expect 18 within=60000\n"
                   "send 18 15=1 9=0\n");
    scenario.close();

    Child server(env);
    const QString port = StartTableServer(server, {"--scenario", scenario.fileName()});
    ASSERT_FALSE(port.isEmpty()) << server.lines.join('\n').toStdString();

    Child hall(env);
    StartHall(hall, port);
    ASSERT_TRUE(hall.waitFor(QRegularExpression("^restore table ok")).hasMatch()) << hall.lines.join('\n').toStdString();

    {
        // Far more silent connections than either listener's places and queue hold.
        tavlo::testing::SilentConnections onHall(tavlo::WindowLinkPath("Brannoch山庄"), 200, 500);
        tavlo::testing::SilentConnections onTable(tavlo::WindowLinkPath("velsk"), 200, 500);
        EXPECT_GT(onHall.opened(), tavlo::LocalWindowLink::MaxOpenConnections);
        EXPECT_GT(onTable.opened(), tavlo::LocalWindowLink::MaxOpenConnections);

        // The hall reaches the table, and the table's answer reaches the hall.
        hall.proc.write("send 0x465\n");
        EXPECT_TRUE(hall.waitFor(QRegularExpression("^sent 0x465 (ok|queued)")).hasMatch()) << hall.lines.join('\n').toStdString();
        EXPECT_TRUE(hall.waitFor(QRegularExpression("^msg t=\\d+ 0x400 ")).hasMatch()) << hall.lines.join('\n').toStdString();

        // The server drops the client between hands: the client looks the hall up, finds
        // it, and hands it the screen rather than ending.
        ASSERT_TRUE(server.waitFor(QRegularExpression("^disconnected"), 30000).hasMatch()) << server.lines.join('\n').toStdString();
        EXPECT_TRUE(hall.waitFor(QRegularExpression("^msg t=\\d+ 0x112 wparam=0xf120")).hasMatch())
            << hall.lines.join('\n').toStdString();
    }
    hall.drain();
    ASSERT_FALSE(hall.lines.filter(QRegularExpression("^client exit=")).size()) << hall.lines.join('\n').toStdString();

    // Seated again at the hall's request; then the hall window closes, and with the link to
    // the server standing and quiet the client ends with the status of a gone hall.
    hall.proc.write("send 0x16\n");
    hall.proc.waitForBytesWritten(5000);
    const bool seated = server.waitFor(QRegularExpression("^sent t=\\d+ cmd=18"), 30000).hasMatch();
    hall.drain();
    ASSERT_TRUE(seated) << server.lines.join('\n').toStdString() << hall.lines.join('\n').toStdString();
    hall.proc.write("close\n");
    ASSERT_TRUE(hall.waitFor(QRegularExpression("^hall closed")).hasMatch()) << hall.lines.join('\n').toStdString();
    const auto end = hall.waitFor(QRegularExpression("^client exit=(\\d+)"), 15000);
    ASSERT_TRUE(end.hasMatch()) << hall.lines.join('\n').toStdString() << server.lines.join('\n').toStdString();
    EXPECT_EQ(end.captured(1).toInt(), tavlo::ExitHallGone);
}

}  // namespace
