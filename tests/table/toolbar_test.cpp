// The toolbar: the ready press with its packet and locks, the chat line, and the window
// toggles, driven by mouse clicks on the buttons.
#include "table/toolbar.h"

#include "common/state_cards.h"
#include "common/state_commands.h"
#include "common/state_link_pure.h"
#include "common/state_play.h"
#include "common/state_side.h"
#include "common/state_table.h"
#include "game/hand.h"
#include "platform/screen.h"
#include "platform/url_opener.h"
#include "protocol/client_packets.h"
#include "side/exit_dialogs.h"
#include "side/side_windows.h"
#include "support/sent_packets.h"
#include "support/window_input.h"
#include "support/without_connections.h"
#include "table/layout.h"
#include "table/table_events.h"
#include "table_fixture.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace tavlo;
using tavlo::testing::BuildTableFor;

namespace {

class Toolbar : public ::testing::Test {
protected:
    void SetUp() override {
        f = &BuildTableFor({1024, 768});
        f->show();
        hand().setSeatBit(0, 4);
        g_firstGame = true;
    }
    void click(int i) { QTest::mouseClick(f->AnNiu[i].widget(), Qt::LeftButton); }
    std::vector<GamePacket> queued() { return testing_support::QueuedPackets(); }
    MainForm* f = nullptr;
};

}  // namespace

TEST_F(Toolbar, ReadyIsLockedAfterStartUpAndOnlyClearsTheFirstGameFlag) {
    click(2);
    EXPECT_FALSE(g_firstGame);
    EXPECT_FALSE(f->OK[0].Visible());
    EXPECT_TRUE(queued().empty());
    EXPECT_FALSE(hand().handPrepared());
}

TEST_F(Toolbar, ReadyPressSendsTheReadyPacketOnceAndLocks) {
    hand().openReady(15);  // the ready countdown's clock showing, the button free
    ASSERT_TRUE(f->Time_Img->Visible() && f->Number->Visible());
    click(2);
    click(2);  // locked now
    const auto packets = queued();
    ASSERT_EQ(packets.size(), 1u);
    GamePacket want{};
    want[3] = 16;
    want[6] = 4;
    want[15] = 1;
    EXPECT_EQ(packets[0], want);
    EXPECT_TRUE(f->OK[0].Visible());
    EXPECT_TRUE(hand().readyLocked());
    EXPECT_TRUE(hand().handPrepared());
    EXPECT_FALSE(hand().cdReadyOn());
    EXPECT_FALSE(f->Time_Img->Visible());
    EXPECT_FALSE(f->Number->Visible());
    EXPECT_EQ(f->AnNiu[kReadyButton].PictureId(), "156");  // the continue picture
}

TEST_F(Toolbar, ReadyPressDuringAHandSendsNothing) {
    hand().setReadyLocked(false);
    hand().setGameRunning(true);
    hand().setHandPrepared(true);
    click(2);
    EXPECT_TRUE(queued().empty());
    EXPECT_TRUE(f->OK[0].Visible());
    EXPECT_TRUE(hand().readyLocked());
}

TEST_F(Toolbar, ReadyStartPictureOnlyBeforeTheFirstPressOfTheFirstHand) {
    juNum = 0;
    EXPECT_TRUE(ReadyShowsStart());
    click(2);  // even a locked press ends the start form
    EXPECT_FALSE(ReadyShowsStart());
    g_firstGame = true;
    juNum = 1;
    EXPECT_FALSE(ReadyShowsStart());
}

TEST_F(Toolbar, SendButtonQueuesThePrivateLineAndClearsThePrefix) {
    g_whisperPrefix = QStringLiteral("你对小红说 ：");
    g_whisperBit = 8;
    f->Chat->setText(g_whisperPrefix + "hi");
    click(0);
    const auto packets = queued();
    ASSERT_EQ(packets.size(), 1u);
    EXPECT_EQ(packets[0][3], 19);
    EXPECT_EQ(packets[0][6], 4);
    EXPECT_EQ(packets[0][11], 8);
    EXPECT_TRUE(g_whisperPrefix.isEmpty());
    EXPECT_TRUE(f->Chat->Text().isEmpty());
}

TEST_F(Toolbar, SendButtonWithAnEmptyLineSendsNothing) {
    f->Chat->setText("");
    click(0);
    EXPECT_TRUE(queued().empty());
}

TEST_F(Toolbar, ExitDialogTogglesWithTheWarningWhileAHandRuns) {
    hand().setGameRunning(true);
    click(8);
    EXPECT_TRUE(SideWindowVisible(SideWindow::frmExit));
    EXPECT_TRUE(ExitWarningVisible());
    const QRect w = f->geometry();
    const QSize d = SideWindowSize(SideWindow::frmExit);
    EXPECT_EQ(SideWindowPlace(SideWindow::frmExit),
              QPoint(w.left() + (w.width() - d.width()) / 2, w.top() + (w.height() - d.height()) / 2));
    click(8);
    EXPECT_FALSE(SideWindowVisible(SideWindow::frmExit));
    hand().setGameRunning(false);
    click(8);
    EXPECT_FALSE(ExitWarningVisible());
    click(8);
}

// A hand that ends (or starts) under the open dialog takes its warning along.
TEST_F(Toolbar, TheOpenExitDialogsWarningFollowsTheHand) {
    hand().setGameRunning(true);
    click(8);
    ASSERT_TRUE(ExitWarningVisible());
    hand().gameOver();
    EXPECT_FALSE(ExitWarningVisible());
    hand().setGameRunning(true);
    EXPECT_TRUE(ExitWarningVisible());
    click(8);
    hand().setGameRunning(false);
}

TEST_F(Toolbar, CloseButtonTogglesTheExitDialog) {
    f->ImgClose[0].setVisible(true);
    f->ImgClose[0].ZOrderFront();
    QTest::mouseClick(f->ImgClose[0].widget(), Qt::LeftButton);
    EXPECT_TRUE(SideWindowVisible(SideWindow::frmExit));
    QTest::mouseClick(f->ImgClose[0].widget(), Qt::LeftButton);
    EXPECT_FALSE(SideWindowVisible(SideWindow::frmExit));
}

TEST_F(Toolbar, WindowTogglesAndHide) {
    click(6);
    EXPECT_TRUE(SideWindowVisible(SideWindow::Hero));
    click(6);
    EXPECT_FALSE(SideWindowVisible(SideWindow::Hero));
    click(5);
    EXPECT_TRUE(SideWindowVisible(SideWindow::Score));
    click(1);
    EXPECT_TRUE(SideWindowVisible(SideWindow::Talk));
    click(3);
    EXPECT_TRUE(SideWindowVisible(SideWindow::VosSet));
    click(4);
    for (SideWindow w : {SideWindow::Hero, SideWindow::Score, SideWindow::Talk, SideWindow::VosSet})
        EXPECT_FALSE(SideWindowVisible(w));
    EXPECT_TRUE(f->windowState() & Qt::WindowMinimized);
}

TEST(ToolbarPlacement, ChatLogAndSoundSettings) {
    const QRect window(0, 0, 1024, 768);
    EXPECT_EQ(TalkPlacement(window, {0, 0}, false), QPoint(307, 492));   // 0.30 W, 0.64 H
    EXPECT_EQ(TalkPlacement({0, 0, 800, 600}, {0, 0}, true), QPoint(176, 360));  // 0.22 W, 0.60 H
    const QSize vos(200, 100);
    EXPECT_EQ(VosSetPlacement(window, {0, 0}, vos, true, false, 654), QPoint(804, 633));
    // Framed window on a wide screen: the bar's Top counts as 654 window units, 43.6 pixels.
    EXPECT_EQ(VosSetPlacement({100, 0, 1040, 796}, {8, 20}, vos, true, true, 654), QPoint(928, 149));
    EXPECT_EQ(VosSetPlacement({0, 0, 800, 600}, {0, 0}, vos, false, false, 510.9375), QPoint(580, 465));
}

// Opened by a click on its button, the sound settings window stands at its own place, on
// the screen, in both layouts and framed or not.
TEST(ToolbarPlacement, SoundSettingsStayOnTheScreen) {
    struct Case {
        QSize screen;
        QPoint want;  // null: the place the formula gives for the window as it is laid out
    };
    const Case cases[] = {
        {{1024, 768}, {791, 355}},
        {{800, 600}, {567, 188}},
        {{1280, 1024}, {815, 323}},  // over the table's lower half
        {{1280, 720}, {}},
    };
    for (const Case& c : cases) {
        MainForm& f = BuildTableFor(c.screen);
        f.show();
        QWidget* button = f.AnNiu[3].widget();
        tavlo::testing::ClickWindowAt(f, button->mapTo(&f, button->rect().center()));
        ASSERT_TRUE(SideWindowVisible(SideWindow::VosSet)) << c.screen.width();
        const QRect placed(SideWindowPlace(SideWindow::VosSet), SideWindowSize(SideWindow::VosSet));
        EXPECT_TRUE(QRect(QPoint(0, 0), c.screen).contains(placed)) << c.screen.width() << "x" << c.screen.height();
        const QPoint own = VosSetPlacement(f.geometry(), f.Pic1->pos(), placed.size(), g_scaleX == 1.0f,
                                           c.screen.width() > 1024, f.imgLocation->Top());
        EXPECT_EQ(placed.topLeft(), c.want.isNull() ? own : c.want) << c.screen.width() << "x" << c.screen.height();
        HideSideWindow(SideWindow::VosSet);
        destroyMainForm();
    }
}

// The available area may leave out a panel at any edge of the screen.
TEST(ToolbarPlacement, KeptInsideTheAvailableArea) {
    const QRect area(0, 30, 1280, 994);  // a panel along the top
    const QSize box(212, 305);
    struct Case {
        QPoint place, want;
    };
    const Case cases[] = {
        {{815, 400}, {815, 400}},    // fits: kept
        {{815, 933}, {815, 719}},    // below the bottom
        {{1200, 10}, {1068, 30}},    // right of the screen and under the panel
        {{-40, -40}, {0, 30}},
    };
    for (const Case& c : cases) EXPECT_EQ(KeptInside(area, c.place, box), c.want) << c.place.x() << "," << c.place.y();
    EXPECT_EQ(KeptInside({0, 0, 200, 200}, {50, 50}, box), QPoint(0, 0));  // larger than the area: its top-left corner
}

namespace {
struct FakeOpener : UrlOpener {
    bool open(const QUrl& url) override {
        opened.push_back(url);
        return true;
    }
    std::vector<QUrl> opened;
};
}  // namespace

TEST_F(Toolbar, RulesButtonOpensTheRulesPage) {
    FakeOpener opener;
    setUrlOpener(&opener);
    click(7);
    setUrlOpener(nullptr);
    ASSERT_EQ(opener.opened.size(), 1u);
    EXPECT_EQ(opener.opened[0].path(), "/gameinfo/velsktable/index.php");
    EXPECT_EQ(opener.opened[0].host(), QString::fromLatin1(PlatformWebHost));
}

TEST(ToolbarPictures, AMissingPictureLeavesAWorkingButton) {
    MainForm& f = BuildTableFor({1024, 768}, [] { g_gifAnNiu[18] = QStringLiteral("99999"); });
    f.show();
    EXPECT_FALSE(f.AnNiu[8].hasPicture());
    EXPECT_TRUE(f.AnNiu[8].Visible());
    EXPECT_DOUBLE_EQ(f.AnNiu[8].Width(), 60);
    QTest::mouseClick(f.AnNiu[8].widget(), Qt::LeftButton);
    EXPECT_TRUE(SideWindowVisible(SideWindow::frmExit));
}

// Without start-up's connections the table runs on alone: it builds and binds its own
// controls and reports what happens at it, and the side windows it opens are kept in the
// registry, shown and placed, as if they were there.
TEST(TableAlone, ReportsWhatHappensAndKeepsTheSideWindowsItOpens) {
    const tavlo::testing::WithoutConnections alone;
    QObject listener;
    std::vector<QString> seen;
    TableEvents& table = tableEvents();
    QObject::connect(&table, &TableEvents::controlsBound, &listener, [&](MainForm&) { seen.push_back("bound"); });
    QObject::connect(&table, &TableEvents::playAreaBuilt, &listener, [&] { seen.push_back("built"); });
    QObject::connect(&table, &TableEvents::readyPressed, &listener, [&] { seen.push_back("ready"); });
    QObject::connect(&table, &TableEvents::sideWindowAsked, &listener, [&](SideWindow w) {
        seen.push_back(QStringLiteral("asked %1").arg(static_cast<int>(w)));
    });
    MainForm& f = BuildTableFor({1024, 768});
    f.show();
    hand().setReadyLocked(false);
    QTest::mouseClick(f.AnNiu[kReadyButton].widget(), Qt::LeftButton);
    EXPECT_TRUE(f.OK[0].Visible());
    EXPECT_TRUE(testing_support::QueuedPackets().empty());  // the ready packet is not the table's
    EXPECT_FALSE(hand().handPrepared());

    QTest::mouseClick(f.AnNiu[1].widget(), Qt::LeftButton);
    EXPECT_TRUE(SideWindowVisible(SideWindow::Talk));
    EXPECT_EQ(SideWindowPlace(SideWindow::Talk), TalkPlacement(f.geometry(), f.Pic1->pos(), false));
    QTest::mouseClick(f.AnNiu[1].widget(), Qt::LeftButton);
    EXPECT_FALSE(SideWindowVisible(SideWindow::Talk));
    // Talk is asked for as it is shown and as it is placed; nothing builds it.
    EXPECT_EQ(seen, (std::vector<QString>{"bound", "built", "ready", "asked 0", "asked 0"}));
}
