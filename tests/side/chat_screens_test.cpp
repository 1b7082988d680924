// Renders the chat windows and saves them under the build folder for a look by eye:
// screens/chat-talk.png, screens/chat-phrases.png, screens/chat-sound.png.
#include "commands/chat_receive.h"
#include "side/quick_phrases.h"
#include "side/side_windows.h"
#include "side/talk.h"
#include "side/vosset.h"
#include "side_fixture.h"

#include <QDir>
#include <QPixmap>

using namespace tavlo;
using namespace tavlo::testing;

namespace {

// QPixmap::save creates no folders and returns false when the target folder is missing, so the
// folder is made first.
void save(QWidget& w, const char* name) {
    const QString dir = qEnvironmentVariable("TAVLO_BUILD_DIR") + QStringLiteral("/screens");
    QDir().mkpath(dir);
    EXPECT_TRUE(w.grab().save(dir + QLatin1Char('/') + QLatin1String(name)));
}

// Builds an incoming chat packet: code 19, the sender and target bits, then the text in GBK from
// byte 16. The packet starts zeroed, so bytes behind the text stay 0; the text must be short
// enough to fit.
GamePacket line(std::uint8_t sender, std::uint8_t target, const QString& text) {
    GamePacket p{};
    p[3] = 19;
    p[6] = sender;
    p[11] = target;
    const QByteArray b = Gbk(text);
    for (int i = 0; i < b.size(); ++i) p[static_cast<std::size_t>(16 + i)] = static_cast<std::uint8_t>(b[i]);
    return p;
}

}  // namespace

TEST_F(ChatTable, ScreensOfTheChatWindows) {
    // Target 0 addresses everybody. The own seat's bit is 4 in this fixture, so the third line is
    // a private one sent by the player and the fourth a private one received.
    ReceiveChat(DecodeChat(line(0, 0, QStringLiteral("欢迎来到演示桌，祝大家玩得开心！"))));
    ReceiveChat(DecodeChat(line(8, 0, QStringLiteral("小红说道： 大家好！这局我们一定能赢，对家加油，看我的拖拉机。"))));
    ReceiveChat(DecodeChat(line(4, 8, QStringLiteral("收到，稍等"))));
    ReceiveChat(DecodeChat(line(2, 4, QStringLiteral("zorp 彘 good luck"))));
    ShowSideWindow(SideWindow::Talk);
    save(Talk(), "chat-talk.png");

    // The lists are filled by hand from the shipped file before the window is grabbed.
    const PhraseLists p = ReadPhrases(qEnvironmentVariable("TAVLO_DIST_DIR") + QStringLiteral("/games/tavlo/chat.ini"));
    huifu().List1->addItems(p.chat);
    huifu().List2->addItems(p.chat1);
    imgword_Click(1);
    save(huifu(), "chat-phrases.png");

    ShowSideWindow(SideWindow::VosSet);
    VosSet_Command2_Click(1);
    save(VosSet(), "chat-sound.png");
    save(*f, "chat-table.png");
}
