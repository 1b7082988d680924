// The music-box stand-in program: it blanks the credential in its own argument list,
// listens as "musicbox" on the window link and shows itself when told to.
#include "platform/window_link.h"

#include <QFile>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

namespace tavlo {
namespace {

TEST(MusicBoxProgram, BlanksTheCredentialAndAnswersTheShowMessage) {
    QProcess box;
    box.start(qEnvironmentVariable("TAVLO_DIST_DIR") + "/plugin/music.exe", {"alice$pw9$www.tavlo.example$"});
    ASSERT_TRUE(box.waitForStarted(10000));
    QStringList lines;
    auto waitLine = [&](const QString& wanted) {
        return QTest::qWaitFor([&] {
            box.waitForReadyRead(50);
            while (box.canReadLine()) lines << QString::fromUtf8(box.readLine()).trimmed();
            return lines.contains(wanted);
        }, 10000);
    };
    ASSERT_TRUE(waitLine("listening")) << lines.join('\n').toStdString();
    QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(box.processId()));
    ASSERT_TRUE(cmdline.open(QIODevice::ReadOnly));
    const QByteArray seen = cmdline.readAll();
    EXPECT_TRUE(seen.contains("alice$***$www.tavlo.example$")) << seen.toStdString();

    LocalWindowLink link;
    ASSERT_TRUE(link.exists("musicbox"));
    lines.clear();
    ASSERT_EQ(link.post("musicbox", 0x46F, 0), WindowReach::Delivered);
    EXPECT_TRUE(waitLine("shown")) << lines.join('\n').toStdString();
    box.kill();
    box.waitForFinished(5000);
}

}  // namespace
}  // namespace tavlo
