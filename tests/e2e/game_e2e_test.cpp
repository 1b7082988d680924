// The real client at the demo table: tavlo-tableserver in its game mode, tavlo-hall and
// the client on 127.0.0.1. The client is seated and dealt, and answers the declaration,
// and its turns, by its own countdowns; the server checks every packet it sends. The first
// test runs about half a minute of real time (the client's countdowns), the second, a whole
// hand with a lost link, about two minutes.
#include "child_process.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <utility>

namespace {

using tavlo::test::Child;
using tavlo::test::StartHall;
using tavlo::test::StartTableServer;

TEST(EndToEnd, ClientIsSeatedDealtAndPlaysTheFirstTrick) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QProcessEnvironment env = tavlo::test::PrivateEnvironment(dir.path());

    Child server(env);
    const QString port = StartTableServer(server, {"--game", "4", "--seat", "2", "--autostart", "--declare-seconds", "2",
                                                   "--bury-seconds", "2", "--bot-delay", "100"});
    ASSERT_FALSE(port.isEmpty()) << server.lines.join('\n').toStdString();

    Child hall(env);
    StartHall(hall, port);
    ASSERT_TRUE(hall.waitFor(QRegularExpression("^started pid=")).hasMatch()) << hall.lines.join('\n').toStdString();

    // The stages in their order, each within a generous time: the declaration takes the
    // client's 2 s and, after a server player's declaration, its fixed 10 s; each own
    // turn takes the 10 s of the turn countdown.
    const QStringList stages = {"^stage seated", "^stage dealt",   "^stage declared",     "^stage kitty",
                                "^stage playing", "^play seat=2 ", "^stage trick 1 done"};
    for (const QString& line : stages) {
        const auto m = server.waitFor(QRegularExpression(line), 90000);
        hall.drain();
        ASSERT_TRUE(m.hasMatch()) << "no " << line.toStdString() << "\n" << server.lines.join('\n').toStdString()
                                  << "\n--- hall and client\n" << hall.lines.join('\n').toStdString();
    }
    // The client's own packets: its pass (the declaration) after the deal, its play
    // before the echo of it, and nothing the server's rules refused.
    const auto at = [&](const QString& re) {
        const QRegularExpression e(re);
        for (qsizetype i = 0; i < server.lines.size(); ++i)
            if (e.match(server.lines[i]).hasMatch()) return i;
        return qsizetype{-1};
    };
    EXPECT_LT(at("^stage dealt"), at("^recv t=\\d+ cmd=2 seat=2$"));
    EXPECT_LT(at("^stage playing"), at("^recv t=\\d+ cmd=7 seat=2$"));
    EXPECT_LT(at("^recv t=\\d+ cmd=7 seat=2$"), at("^play seat=2 "));
    EXPECT_EQ(at("^MISMATCH"), -1) << server.lines.join('\n').toStdString();

    hall.proc.write("quit\n");
    EXPECT_TRUE(hall.waitFor(QRegularExpression("^client exit="), 10000).hasMatch());
}

// The server drops the client's link once, after the kitty, while its own players go on
// with the hand: the client reconnects, the server sends what it missed after the reconnect
// reply, and the hand reaches its settlement. Then the server takes the client's player off
// the table, and the client ends as a closed table does, with status 0 (in the sanitizer
// build: after a clean leak check). After its first own turn times out, the client hides
// its table and plays each later turn within a second.
TEST(EndToEnd, AfterALostLinkTheHandGoesOnToItsSettlement) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QProcessEnvironment env = tavlo::test::PrivateEnvironment(dir.path());

    Child server(env);
    const QString port = StartTableServer(server, {"--game", "4", "--seat", "2", "--autostart", "--declare-seconds", "2",
                                                   "--bury-seconds", "2", "--bot-delay", "100", "--hands", "1",
                                                   "--timeout-limit", "1", "--drop-after", "kitty", "--commands"});
    ASSERT_FALSE(port.isEmpty()) << server.lines.join('\n').toStdString();

    Child hall(env);
    StartHall(hall, port);
    ASSERT_TRUE(hall.waitFor(QRegularExpression("^started pid=")).hasMatch()) << hall.lines.join('\n').toStdString();

    const auto report = [&] {
        server.drain();
        hall.drain();
        return (server.lines.join('\n') + "\n--- hall and client\n" + hall.lines.join('\n')).toStdString();
    };
    // Generous bounds: 25 own turns, each within a few seconds once the table is hidden.
    const std::pair<QString, int> stages[] = {{"^stage kitty", 90000},
                                              {"^dropping the seat's link", 10000},
                                              {"^sent t=\\d+ cmd=29 reconnect reply", 60000},
                                              {"^stage playing", 30000},
                                              {"^stage settled", 400000}};
    for (const auto& [line, ms] : stages)
        ASSERT_TRUE(server.waitFor(QRegularExpression(line), ms).hasMatch()) << "no " << line.toStdString() << "\n" << report();
    server.drain();
    EXPECT_TRUE(server.lines.filter(QRegularExpression("^(MISMATCH|no client for|dropped cmd)")).isEmpty()) << report();
    EXPECT_FALSE(server.lines.filter(QRegularExpression("^holding \\d+ packets")).isEmpty()) << report();
    // The client played once in every trick, the tricks after the loss too.
    const auto tricks = server.lines.filter(QRegularExpression("^stage trick \\d+ done")).size();
    EXPECT_GT(tricks, 0);
    EXPECT_EQ(server.lines.filter(QRegularExpression("^play seat=2 ")).size(), tricks) << report();

    server.proc.write("remove\n");
    ASSERT_TRUE(server.waitFor(QRegularExpression("^stage removed"), 10000).hasMatch()) << report();
    const auto end = hall.waitFor(QRegularExpression("^client exit=(\\d+)"), 60000);
    ASSERT_TRUE(end.hasMatch()) << report();
    EXPECT_EQ(end.captured(1).toInt(), 0) << report();
}

}  // namespace
