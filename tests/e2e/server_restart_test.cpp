// The real client on a private X server, dealt a hand at the demo table, when the game
// server is killed and started afresh on the same port: the client's reconnection reaches
// a server that holds no table, which refuses it; the client shows its refusal box, and
// once the person presses Enter on it, ends with status 1. Runs about 10 s of real time.
#include "child_process.h"
#include "desktop.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

using tavlo::test::Child;
using tavlo::test::Desktop;
using tavlo::test::Dist;

// xdotool on the test's display; its output.
QString Xdotool(const Desktop& desktop, const QStringList& args) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", desktop.display());
    p.setProcessEnvironment(env);
    p.start("xdotool", args);
    p.waitForFinished(10000);
    return QString::fromLatin1(p.readAllStandardOutput());
}

TEST(EndToEnd, ARestartedServerRefusesTheReconnectionAndTheClientEndsWithOne) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Desktop desktop;
    ASSERT_TRUE(desktop.start(QSize(1024, 768))) << "no Xvfb";
    const QProcessEnvironment env = desktop.programEnvironment(dir.path());
    const QStringList game = {"--game", "4", "--autostart", "--first-deal-ms", "0", "--declare-seconds", "120"};

    auto server = std::make_unique<Child>(env);
    server->proc.start(Dist() + "/tools/tavlo-tableserver", game + QStringList{"--port", "0"});
    const auto listening = server->waitFor(QRegularExpression("^listening (\\d+)"));
    ASSERT_TRUE(listening.hasMatch()) << server->lines.join('\n').toStdString();
    const QString port = listening.captured(1);

    Child hall(env);
    hall.proc.start(Dist() + "/tools/tavlo-hall",
                    {"--client", Dist() + "/games/tavlo/tavlo", "--args", QString("alice$pw9$127.0.0.1$%1$Loc$0$$0$$$0$$$").arg(port)});
    const auto started = hall.waitFor(QRegularExpression("^started pid=(\\d+)"));
    ASSERT_TRUE(started.hasMatch()) << hall.lines.join('\n').toStdString();
    // The client tells the hall of the hand it was dealt.
    ASSERT_TRUE(hall.waitFor(QRegularExpression("^msg t=\\d+ 0x467 "), 30000).hasMatch())
        << hall.lines.join('\n').toStdString() << server->lines.join('\n').toStdString();

    server.reset();  // killed
    Child again(env);
    again.proc.start(Dist() + "/tools/tavlo-tableserver", game + QStringList{"--port", port});
    ASSERT_TRUE(again.waitFor(QRegularExpression("^listening ")).hasMatch()) << again.lines.join('\n').toStdString();
    ASSERT_TRUE(again.waitFor(QRegularExpression("reconnect refused"), 30000).hasMatch()) << again.lines.join('\n').toStdString();

    // The box comes up over the table: the person presses Enter on it.
    const qint64 pid = started.captured(1).toLongLong();
    QString box;
    QElapsedTimer t;
    t.start();
    while (box.isEmpty() && t.elapsed() < 20000) {
        for (const QString& id : Xdotool(desktop, {"search", "--onlyvisible", "--pid", QString::number(pid)}).split('\n', Qt::SkipEmptyParts))
            if (Xdotool(desktop, {"getwindowname", id}).trimmed() != "velsk") box = id;
        if (box.isEmpty()) QThread::msleep(200);  // between searches while the box is being made
    }
    const QString shot = QDir(qEnvironmentVariable("TAVLO_BUILD_DIR")).absoluteFilePath("screens/reconnect-refused.png");
    QDir().mkpath(QFileInfo(shot).path());
    desktop.screenshot(shot);
    ASSERT_FALSE(box.isEmpty()) << "no box; the screen: " << shot.toStdString() << "\n" << hall.lines.join('\n').toStdString();
    hall.drain();
    EXPECT_TRUE(hall.lines.filter(QRegularExpression("^client exit=")).isEmpty()) << "ended before the box was answered";
    Xdotool(desktop, {"windowfocus", "--sync", box});
    Xdotool(desktop, {"key", "Return"});
    const auto end = hall.waitFor(QRegularExpression("^client exit=(\\d+)"), 20000);
    ASSERT_TRUE(end.hasMatch()) << hall.lines.join('\n').toStdString();
    EXPECT_EQ(end.captured(1).toInt(), 1);
}

}  // namespace
