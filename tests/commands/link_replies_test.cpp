/*
 * Sends login, reconnect and chat packets through DispatchCommand and checks the login flags, the
 * keep-alive timer, the message rows, the advert view and the messages posted to the hall. Byte 15
 * carries the result: 1 accepts, and the other values tried end the program, which the fake
 * platform reports by throwing ProgramEnded. An accepted login goes through the whole welcome each
 * time, while an accepted reconnect restores the login flags and leaves the advert and the timer
 * alone.
 */
#include "commands/dispatch.h"
#include "common/state_table.h"
#include "game/hand.h"
#include "link/hall_link.h"
#include "link/pump.h"
#include "packet_builder.h"
#include "platform/advert_view.h"
#include "state_snapshot.h"
#include "support/fake_advert_view.h"
#include "support/fake_platform.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace tavlo {
namespace {

using test::CaptureState;
using test::MakePacket;
using test::PutBytes;
using test::SeedState;

class LinkReplies : public ::testing::Test {
protected:
    void SetUp() override {
        fake_.link.windows.insert(g_hallTitle);
        auto view = std::make_unique<testing::FakeAdvertView>();
        // Taken before the move, since setAdvertView then owns the view. The pointer serves the
        // tests until TearDown replaces the view with null.
        view_ = view.get();
        setAdvertView(std::move(view));
    }
    void TearDown() override { setAdvertView(nullptr); }

    // Byte 9 carries the timeout limit, byte 11 the seconds of a turn, byte 15 the result, and the
    // advert address starts at byte 16.
    static GamePacket Login(std::uint8_t result, std::uint8_t timeoutLimit = 3, std::uint8_t turnSeconds = 20,
                            const char* url = "") {
        GamePacket p = MakePacket(CmdLogin, {{9, timeoutLimit}, {11, turnSeconds}, {15, result}});
        PutBytes(p, 16, url);
        return p;
    }
    // Runs a packet that must end the program; returns the exit status.
    static int DispatchUntilEnd(const GamePacket& p) {
        try {
            DispatchCommand(p);
        } catch (const testing::ProgramEnded& e) {
            return e.code;
        }
        // Reached only if DispatchCommand returns. The -1 would pass a caller's check for a
        // non-zero status, so the failure is recorded here.
        ADD_FAILURE() << "the program did not end";
        return -1;
    }
    static QString Line(int i) { return mainForm().Sysmsg[i].List(0); }
    static int Lines(int i) { return mainForm().Sysmsg[i].ListCount(); }

    // Messages the hall window received, in order.
    std::vector<testing::PostedMessage> hall() const { return fake_.link.posted; }
    static testing::PostedMessage Msg(std::uint32_t message, std::uint32_t wParam = 0) {
        return {g_hallTitle, message, wParam};
    }

    testing::FakePlatform fake_;
    testing::FakeAdvertView* view_ = nullptr;
};

TEST_F(LinkReplies, AcceptedLoginLogsInAndWritesTheWelcome) {
    g_loginPending = true;
    // The limit and the turn length differ from the defaults of Login, so the checks below can
    // tell that they came from this packet.
    DispatchCommand(Login(1, /*timeoutLimit=*/4, /*turnSeconds=*/25, "https://ads.example/x?a=1"));

    EXPECT_TRUE(g_loggedIn);
    EXPECT_FALSE(g_loginPending);
    EXPECT_TRUE(KeepAliveTimer().isActive());
    EXPECT_EQ(g_timeoutLimit, 4);
    EXPECT_EQ(hand().cdTurnLen(), 25);
    ASSERT_EQ(Lines(0), 1);
    ASSERT_EQ(Lines(1), 1);
    EXPECT_EQ(Line(0), QStringLiteral("连接服务器成功！"));
    EXPECT_EQ(Line(1), QStringLiteral("欢迎进入www.tavlo.example 、bbs.tavlo.example"));
    EXPECT_EQ(g_advertUrl, QStringLiteral("https://ads.example/x?a=1"));
    EXPECT_EQ(view_->navigateCount(), 1);
    EXPECT_EQ(view_->lastUrl(), QUrl(QStringLiteral("https://ads.example/x?a=1")));
    EXPECT_FALSE(mainForm().WebBrowser1.Visible());  // until its page completes
    EXPECT_EQ(hall(), std::vector{Msg(HallMsgConnected)});
}

TEST_F(LinkReplies, EveryAcceptedReplyRepeatsTheWholeStep) {
    // Must be gone afterwards: the rows are emptied before the welcome is written, so two logins
    // still leave one line in each.
    mainForm().Sysmsg[0].AddItem(QStringLiteral("old"));
    DispatchCommand(Login(1, 4, 25, "http://a.example/"));
    DispatchCommand(Login(1, 0, 9, "http://b.example/"));
    EXPECT_EQ(Lines(0), 1);
    EXPECT_EQ(Lines(1), 1);
    EXPECT_EQ(Line(0), QStringLiteral("连接服务器成功！"));
    EXPECT_EQ(g_timeoutLimit, 0);  // 0 switches the automatic hiding off
    EXPECT_EQ(hand().cdTurnLen(), 9);
    EXPECT_EQ(view_->navigateCount(), 2);
    EXPECT_EQ(view_->lastUrl().host(), QStringLiteral("b.example"));
}

TEST_F(LinkReplies, EmptyAdvertLeavesTheBrowserAlone) {
    // An empty address replaces the earlier one but starts no navigation.
    g_advertUrl = QStringLiteral("http://earlier.example/");
    DispatchCommand(Login(1));
    EXPECT_EQ(g_advertUrl, QString());
    EXPECT_EQ(view_->navigateCount(), 0);
    EXPECT_FALSE(mainForm().WebBrowser1.Visible());
}

TEST_F(LinkReplies, OnlyWebAdvertsAreLoaded) {
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "ftp://x.example/", "data:text/html,hi",
                            "www.example.com", "http://"}) {
        // The view is the same throughout the loop, so a single navigation by any of these
        // addresses would show in the count from then on.
        DispatchCommand(Login(1, 3, 20, url));
        EXPECT_EQ(g_advertUrl, QString::fromLatin1(url)) << url;  // kept as the server sent it
        EXPECT_EQ(view_->navigateCount(), 0) << url;
        EXPECT_FALSE(mainForm().WebBrowser1.Visible()) << url;
        EXPECT_TRUE(g_advertFailed) << url;  // a navigation error
    }
}

TEST_F(LinkReplies, AdvertAddressIsAtMostHundredBytes) {
    GamePacket p = Login(1);
    // The 17 characters of the prefix and 83 letters fill bytes 16 to 115 completely, leaving no
    // terminating zero inside the field. The X at 116 would join the address if reading went on to
    // the next zero.
    const QString url = QStringLiteral("http://a.example/") + QString(83, QChar('p'));  // 100 characters
    PutBytes(p, 16, url.toLatin1().constData());
    p[116] = 'X';  // past the field
    DispatchCommand(p);
    EXPECT_EQ(g_advertUrl, url);
    EXPECT_EQ(view_->lastUrl(), QUrl(url));
}

TEST_F(LinkReplies, RefusedLoginEndsTheProgramWithItsReason) {
    struct Case {
        std::uint8_t result;
        const char* text;
    };
    const Case cases[] = {
        {2, "启动游戏失败，请重新在大厅就座后进入游戏！"},
        {0, "验证错误，请重新在大厅就座后进入游戏！"},
        {3, "验证错误，请重新在大厅就座后进入游戏！"},
        {255, "验证错误，请重新在大厅就座后进入游戏！"},
    };
    for (const Case& c : cases) {
        // Set again for each case, because the refusal before it cleared the pending flag and
        // started the timer. Stopping the timer shows that a refusal starts it too.
        g_loggedIn = false;
        g_loginPending = true;
        KeepAliveTimer().stop();
        mainForm().Sysmsg[0].AddItem(QStringLiteral("earlier"));
        mainForm().Sysmsg[1].AddItem(QStringLiteral("kept"));
        fake_.link.posted.clear();

        EXPECT_NE(DispatchUntilEnd(Login(c.result, 5, 20, "http://ads.example/")), 0);
        EXPECT_TRUE(KeepAliveTimer().isActive());
        EXPECT_FALSE(g_loginPending);
        EXPECT_FALSE(g_loggedIn);
        // The limit of 5 in the refused packet is not taken over.
        EXPECT_EQ(g_timeoutLimit, 0);
        ASSERT_EQ(Lines(0), 1);
        EXPECT_EQ(Line(0), QString::fromUtf8(c.text));
        EXPECT_EQ(view_->navigateCount(), 0);
        // The hall hears the refusal and gets the screen back.
        EXPECT_EQ(hall(), (std::vector{Msg(HallMsgConnect), Msg(WM_SYSCOMMAND, SC_RESTORE)}));
        mainForm().Sysmsg[1].Clear();
    }
}

TEST_F(LinkReplies, RefusedLoginEndsAlsoWhenTheHallIsGone) {
    // With no hall window there is nobody to post to, and the program must end all the same.
    fake_.link.windows.clear();
    DispatchUntilEnd(Login(2));
    EXPECT_TRUE(fake_.end.ended);
    EXPECT_TRUE(hall().empty());
}

TEST_F(LinkReplies, AcceptedReconnectRestoresTheLoginOnly) {
    SeedState();
    // The two flags that a reconnect sets start out false. The pending flag and the stopped timer
    // are what a login reply would change, so they reveal whether login steps run here as well.
    g_loggedIn = false;
    g_reconnected = false;
    g_loginPending = true;
    KeepAliveTimer().stop();
    const QString advert = g_advertUrl;

    // In a login reply byte 16 would begin an advert address; here the letter must have no effect
    // on g_advertUrl.
    DispatchCommand(MakePacket(CmdReconnectReply, {{15, 1}, {16, 'h'}}));

    EXPECT_TRUE(g_loggedIn);
    EXPECT_TRUE(g_reconnected);
    EXPECT_TRUE(g_loginPending);
    EXPECT_FALSE(KeepAliveTimer().isActive());
    EXPECT_EQ(g_advertUrl, advert);
    EXPECT_EQ(view_->navigateCount(), 0);
    ASSERT_EQ(Lines(0), 1);
    EXPECT_EQ(Line(0), QStringLiteral("已重新连接服务器！"));  // the link is back, no more waiting
    EXPECT_EQ(Lines(1), 0);
    EXPECT_TRUE(fake_.dialogs.shown.empty());
    EXPECT_TRUE(hall().empty());
}

TEST_F(LinkReplies, RefusedReconnectShowsTheBoxThenEnds) {
    g_loggedIn = false;
    for (std::uint8_t result : {0, 2, 255}) {
        fake_.dialogs.shown.clear();
        fake_.link.posted.clear();
        EXPECT_NE(DispatchUntilEnd(MakePacket(CmdReconnectReply, {{15, result}})), 0);
        // The box is recorded although the dispatch ended in an exception, so it was shown before
        // the program end.
        ASSERT_EQ(fake_.dialogs.shown.size(), 1u);
        EXPECT_EQ(fake_.dialogs.shown[0].text, QStringLiteral("重连服务器失败，退出后请重新入座！"));
        EXPECT_EQ(fake_.dialogs.shown[0].title, QString());
        EXPECT_FALSE(g_loggedIn);
        EXPECT_FALSE(g_reconnected);
        // Only the restore is posted, whereas a refused login posts HallMsgConnect before it.
        EXPECT_EQ(hall(), std::vector{Msg(WM_SYSCOMMAND, SC_RESTORE)});
    }
}

TEST_F(LinkReplies, ChatChangesNoTableState) {
    SeedState();
    const auto before = CaptureState(false);
    GamePacket p = MakePacket(CmdChat);
    // The text travels as GBK, two bytes for each of the two characters.
    PutBytes(p, 16, "\xC4\xE3\xBA\xC3");
    DispatchCommand(p);
    // Only the message area takes the line.
    EXPECT_EQ(CaptureState(false).numbers, before.numbers);
    auto& lines = mainForm().Sysmsg;
    // The area fills row 0 first and then row 1, so the newest line is in row 1 if that row holds
    // anything.
    EXPECT_EQ(lines[lines[1].ListCount() ? 1 : 0].List(0), QStringLiteral("你好"));
    EXPECT_TRUE(hall().empty());
}

}  // namespace
}  // namespace tavlo
