// The real client against tavlo-tableserver and tavlo-hall on 127.0.0.1: the login,
// the hall messages around it, keep-alives every 5 s after the login reply, and the
// answer to the hall's "in game?" question. Runs about 12 s of real time (two
// keep-alive periods).
#include "child_process.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using tavlo::test::Child;
using tavlo::test::Dist;

TEST(EndToEnd, LoginKeepAliveAndHallMessages) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QProcessEnvironment env = tavlo::test::PrivateEnvironment(dir.path());

    QFile scenario(dir.filePath("login.scenario"));
    ASSERT_TRUE(scenario.open(QIODevice::WriteOnly));
    scenario.write("expect 18 6=0 16=\"alice\" 21=0 32=\"pw9\" 35=0 260=0 within=20000\n"
                   "send 18 15=1 9=0\n"
                   "expect 24 6=0 within=7000\n"
                   "expect 24 6=0 within=7000\n");
    scenario.close();

    Child server(env);
    server.proc.start(Dist() + "/tools/tavlo-tableserver",
                      {"--scenario", scenario.fileName(), "--port", "0", "--exit-at-end"});
    const auto listening = server.waitFor(QRegularExpression("^listening (\\d+)"));
    ASSERT_TRUE(listening.hasMatch()) << server.lines.join('\n').toStdString();

    Child hall(env);
    const QString args = QString("alice$pw9$127.0.0.1$%1$Loc$0$$0$$$0$$$").arg(listening.captured(1));
    hall.proc.start(Dist() + "/tools/tavlo-hall", {"--client", Dist() + "/games/tavlo/tavlo", "--args", args});
    const auto started = hall.waitFor(QRegularExpression("^started pid=(\\d+)"));
    ASSERT_TRUE(started.hasMatch()) << hall.lines.join('\n').toStdString();

    // Before the login packet: HallMsgConnect, then HallMsgConnected; after the accepted
    // login another HallMsgConnected, upon which the hall hands the screen to the table.
    ASSERT_TRUE(hall.waitFor(QRegularExpression("^restore table ok")).hasMatch()) << hall.lines.join('\n').toStdString();
    QStringList messages;
    for (const QString& l : hall.lines) {
        const auto m = QRegularExpression("^msg t=\\d+ (0x[0-9a-f]+) ").match(l);
        if (m.hasMatch() && m.captured(1) != "0x112") messages << m.captured(1);
    }
    EXPECT_EQ(messages, QStringList({"0x16", "0x303", "0x303"}));

    // The secrets are gone from the client's argument list.
    QFile cmdline("/proc/" + started.captured(1) + "/cmdline");
    ASSERT_TRUE(cmdline.open(QIODevice::ReadOnly));
    const QByteArray seen = cmdline.readAll();
    EXPECT_TRUE(seen.contains("alice$")) << seen.toStdString();
    EXPECT_FALSE(seen.contains("pw9")) << seen.toStdString();

    // No game runs: "in game?" is answered "left".
    hall.proc.write("send 0x465\n");
    EXPECT_TRUE(hall.waitFor(QRegularExpression("^msg t=\\d+ 0x400 ")).hasMatch()) << hall.lines.join('\n').toStdString();

    ASSERT_TRUE(server.proc.waitForFinished(20000)) << server.lines.join('\n').toStdString();
    while (server.proc.canReadLine()) server.lines << QString::fromUtf8(server.proc.readLine()).trimmed();
    EXPECT_EQ(server.proc.exitCode(), 0) << server.lines.join('\n').toStdString();
    EXPECT_TRUE(server.lines.contains("done mismatches=0")) << server.lines.join('\n').toStdString();

    // Keep-alives after the login reply, one per period. Only order and count are checked
    // here, with wide bounds: the exact period is a unit test's, and a busy machine may
    // delay a real timer by any amount.
    qint64 replySent = -1;
    std::vector<qint64> keepAlives;
    for (const QString& l : server.lines) {
        auto m = QRegularExpression("^sent t=(\\d+) cmd=18").match(l);
        if (m.hasMatch()) replySent = m.captured(1).toLongLong();
        m = QRegularExpression("^recv t=(\\d+) cmd=24").match(l);
        if (m.hasMatch()) keepAlives.push_back(m.captured(1).toLongLong());
    }
    ASSERT_GE(replySent, 0);
    ASSERT_EQ(keepAlives.size(), 2u);
    EXPECT_GE(keepAlives[0] - replySent, 2500);
    EXPECT_GE(keepAlives[1] - keepAlives[0], 2500);

    hall.proc.write("quit\n");
    EXPECT_TRUE(hall.waitFor(QRegularExpression("^client exit="), 5000).hasMatch());
}

// A credential that the login packet cannot hold before its server tag: the real client
// refuses its command line at start, says why in the hall's log and ends with the status of
// a bad command line, before it connects anywhere.
TEST(EndToEnd, ACredentialPastTheLoginFieldIsRefusedAtStart) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Child hall(tavlo::test::PrivateEnvironment(dir.path()));
    hall.proc.setProcessChannelMode(QProcess::MergedChannels);  // the client's standard error comes through the hall's
    const QString args = QString("alice$%1$127.0.0.1$9$Loc$0$$0$$$0$$$").arg(QString(229, 'c'));
    hall.proc.start(Dist() + "/tools/tavlo-hall", {"--client", Dist() + "/games/tavlo/tavlo", "--args", args});
    ASSERT_TRUE(hall.waitFor(QRegularExpression("^client exit=")).hasMatch()) << hall.lines.join('\n').toStdString();
    EXPECT_EQ(hall.lines.last(), "client exit=5");
    EXPECT_TRUE(hall.lines.contains("tavlo: bad command line: the credential (field 2) is longer than 228 bytes"))
        << hall.lines.join('\n').toStdString();
}

}  // namespace
