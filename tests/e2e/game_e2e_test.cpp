// The real client at the demo table: tavlo-tableserver in its game mode, tavlo-hall and
// the client on 127.0.0.1. The client is seated and dealt, and answers the declaration,
// and its turns in the first trick, by its own countdowns; the server checks every packet
// it sends. Runs about half a minute of real time (the client's countdowns).
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "child_process.h"

namespace {

using tavlo::test::Child;
using tavlo::test::Dist;

TEST(EndToEnd, ClientIsSeatedDealtAndPlaysTheFirstTrick) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QProcessEnvironment env = tavlo::test::PrivateEnvironment(dir.path());

    Child server(env);
    server.proc.start(Dist() + "/tools/tavlo-tableserver",
                      {"--game", "4", "--seat", "2", "--autostart", "--declare-seconds", "2", "--bury-seconds", "2",
                       "--bot-delay", "100", "--port", "0"});
    const auto listening = server.waitFor(QRegularExpression("^listening (\\d+)"));
    ASSERT_TRUE(listening.hasMatch()) << server.lines.join('\n').toStdString();

    Child hall(env);
    const QString args = QString("alice$pw9$127.0.0.1$%1$Loc$0$$0$$$0$$$").arg(listening.captured(1));
    hall.proc.start(Dist() + "/tools/tavlo-hall", {"--client", Dist() + "/games/tavlo/tavlo", "--args", args});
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

}  // namespace
