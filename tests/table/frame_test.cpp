// The painted window frame: its pieces, when start-up lays it out, the chrome's places and
// looks, the close and minimise buttons, and restoring the window after the boss key.
#include "table/frame.h"

#include "app/startup.h"
#include "cards/sound.h"
#include "chrome_fixture.h"
#include "common/state_commands.h"
#include "common/state_table.h"
#include "platform/screen.h"
#include "platform/sound_player.h"
#include "side/side_windows.h"
#include "table/handlers.h"
#include "table/layout.h"

#include <QCoreApplication>
#include <QDir>
#include <QMouseEvent>
#include <QTest>
#include <QWindow>

namespace tavlo {
namespace {

TEST(SkinPieces, TheEightPiecesOfAFramedWindow) {
    // The 1040 x 796 window of a 1280 x 1024 screen: 15600 x 11940 design units.
    struct Want {
        QRect window, skin;
    };
    const Want want[8] = {
        {{0, 0, 120, 300}, {0, 0, 120, 300}},
        {{120, 0, 15360, 300}, {120, 0, 120, 300}},
        {{15480, 0, 120, 300}, {570, 0, 120, 300}},
        {{0, 300, 120, 11520}, {0, 300, 120, 2880}},
        {{15480, 300, 120, 11520}, {570, 300, 120, 2880}},
        {{0, 11820, 120, 120}, {0, 3180, 120, 120}},
        {{120, 11820, 15360, 120}, {120, 3180, 120, 120}},
        {{15480, 11820, 120, 120}, {570, 3180, 120, 120}},
    };
    const auto pieces = SkinPieces(15600, 11940);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(pieces[static_cast<std::size_t>(i)].window, want[i].window) << i;
        EXPECT_EQ(pieces[static_cast<std::size_t>(i)].skin, want[i].skin) << i;
    }
    // The frame picture holds every piece it is painted from.
    const QRect picture(0, 0, 690, 3300);
    for (const SkinPiece& p : pieces) EXPECT_TRUE(picture.contains(p.skin)) << p.skin.x() << "," << p.skin.y();
}

// Start-up lays the frame out once per side on which the screen is larger than the design.
TEST(FrameAtStartUp, OncePerLargerSide) {
    struct Case {
        QSize screen;
        int calls;
    };
    const Case cases[] = {{{1024, 768}, 0}, {{800, 600}, 0},  {{1280, 1024}, 2}, {{1280, 720}, 2},
                          {{1152, 648}, 2}, {{1024, 600}, 1}, {{800, 1024}, 1}};
    for (const Case& c : cases) {
        testing::FakePlatform fake;
        fake.link.windows.insert(g_hallTitle);
        setScreenSizeOverride(c.screen);
        SetSoundPlayerFactory([] { return std::make_unique<FakeSoundPlayer>(); });
        const int before = DrawSkinCalls();
        Form_Load(QStringLiteral("abc$xy$127.0.0.1$40000$上海$0$$0$$$0$$$"));
        EXPECT_EQ(DrawSkinCalls() - before, c.calls) << c.screen.width() << "x" << c.screen.height();
        if (c.calls == 0) {
            EXPECT_LT(mainForm().ImgClose[0].Left(), 0) << "the buttons stay out of sight";
        }
        destroyMainForm();
        SetSoundPlayerFactory(nullptr);
    }
}

// The layout goes by the space the desktop leaves (a panel's strip taken out of the
// screen), the window stands inside it at a fixed size (min = max), and so does its bottom
// row of buttons. Without a panel the screen's rule holds as it stands.
TEST(FrameAtStartUp, TheWorkAreaChoosesTheLayoutAndHoldsTheFixedWindow) {
    struct Case {
        const char* name;
        QSize screen;
        QRect area;
        QRect window;
        bool small;
    };
    const Case cases[] = {
        {"1024x768, no panel", {1024, 768}, {0, 0, 1024, 768}, {0, 0, 1024, 768}, false},
        {"1024x768, taskbar below", {1024, 768}, {0, 0, 1024, 742}, {0, 0, 816, 628}, true},
        {"1024x768, panel above", {1024, 768}, {0, 26, 1024, 742}, {0, 26, 816, 628}, true},
        {"1366x768, taskbar below", {1366, 768}, {0, 0, 1366, 742}, {0, 0, 816, 628}, true},
        {"1280x800, taskbar below", {1280, 800}, {0, 0, 1280, 774}, {0, 0, 1040, 768}, false},  // no room for the frame's height
        {"1920x1080, taskbar below", {1920, 1080}, {0, 0, 1920, 1050}, {0, 0, 1040, 796}, false},
        {"1920x1080, panel left", {1920, 1080}, {48, 0, 1872, 1080}, {48, 0, 1040, 796}, false},
        {"1024x780, no panel", {1024, 780}, {0, 0, 1024, 780}, {0, 0, 1024, 768}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::FakePlatform fake;
        fake.link.windows.insert(g_hallTitle);
        setScreenSizeOverride(c.screen);
        setAvailableAreaOverride(c.area);
        SetSoundPlayerFactory([] { return std::make_unique<FakeSoundPlayer>(); });
        Form_Load(QStringLiteral("abc$xy$127.0.0.1$40000$上海$0$$0$$$0$$$"));
        MainForm& f = mainForm();
        EXPECT_EQ(f.geometry(), c.window);
        EXPECT_EQ(f.minimumSize(), c.window.size());
        EXPECT_EQ(f.maximumSize(), c.window.size());
        EXPECT_EQ(!IsFullLayout(), c.small);
        QWidget* exit = f.AnNiu[8].widget();
        const QRect exitOnScreen(exit->mapTo(&f, QPoint(0, 0)) + f.geometry().topLeft(), exit->size());
        EXPECT_TRUE(c.area.contains(exitOnScreen)) << exitOnScreen.x() << "," << exitOnScreen.y();
        destroyMainForm();
        SetSoundPlayerFactory(nullptr);
    }
}

class Frame : public testing::ChromeTest {
protected:
    void SetUp() override {
        build({1280, 1024});
        DrawSkin();
        DrawSkin();
    }
    // Which of the pictures 1 (normal), 2 (hover), 3 (pressed) the button shows; 0 none.
    static int look(PictureArray& a) {
        for (int i = 1; i <= 3; ++i)
            if (a[0].Picture().cacheKey() == a[i].Picture().cacheKey()) return i;
        return 0;
    }
    int closeLook() { return look(f->ImgClose); }
    // A pointer move as the window system delivers it to a widget.
    static void moveOver(QWidget* w, QPoint at) {
        QMouseEvent e(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
    int minLook() { return look(f->ImgMin); }
};

TEST_F(Frame, ChromePlaces) {
    auto& close = f->ImgClose[0];
    auto& min = f->ImgMin[0];
    EXPECT_DOUBLE_EQ(close.Left(), 1040 - close.Width() - 70 / 15.0);
    EXPECT_DOUBLE_EQ(close.Top(), 25 / 15.0);
    EXPECT_DOUBLE_EQ(min.Left(), close.Left() - min.Width() - 2);
    EXPECT_DOUBLE_EQ(min.Top(), 25 / 15.0);
    EXPECT_DOUBLE_EQ(f->LbMove->Left(), 290 / 15.0);
    EXPECT_DOUBLE_EQ(f->LbMove->Top(), 0);
    EXPECT_DOUBLE_EQ(f->LbMove->Width(), min.Left() - 290 / 15.0);
    EXPECT_DOUBLE_EQ(f->LbMove->Height(), close.Height() + 50 / 15.0);
    EXPECT_DOUBLE_EQ(f->lcaption->Left(), 20);
    EXPECT_DOUBLE_EQ(f->lcaption->Top(), 25 / 15.0);
    EXPECT_EQ(f->lcaption->ForeColor(), QColor(Qt::white));
    EXPECT_EQ(f->lcaption->Caption(), f->windowTitle());
    EXPECT_TRUE(f->ImgIcon->hasPicture());
    EXPECT_DOUBLE_EQ(f->ImgIcon->Width(), 16);
    // A caption set later (start-up's custom title) shows in the strip.
    f->setWindowTitle(QStringLiteral("二号桌"));
    EXPECT_EQ(f->lcaption->Caption(), QStringLiteral("二号桌"));
}

TEST_F(Frame, ButtonLooksFollowThePointer) {
    QWidget* close = f->ImgClose[0].widget();
    EXPECT_EQ(closeLook(), 1);
    moveOver(close, QPoint(5, 5));
    EXPECT_EQ(closeLook(), 2);
    EXPECT_FALSE(f->m_chromeReset);

    // Once per stay: another move inside the button loads nothing.
    f->ImgClose[0].setPicture(f->ImgClose[1].Picture());
    moveOver(close, QPoint(8, 6));
    EXPECT_EQ(closeLook(), 1);
    // Nor does the other button show its hover before the frame surface resets them.
    ImgMin_MouseMove({0, Qt::NoButton, 3, 3});
    EXPECT_EQ(minLook(), 1);

    QTest::mousePress(close, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(closeLook(), 3);
    QTest::mouseRelease(close, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(closeLook(), 2);
    HideSideWindow(SideWindow::frmExit);  // the click opened the exit dialog

    LbMove_MouseMove({});  // the drag bar brings both back
    EXPECT_EQ(closeLook(), 1);
    EXPECT_TRUE(f->m_chromeReset);

    ImgMin_MouseMove({0, Qt::NoButton, 3, 3});
    EXPECT_EQ(minLook(), 2);
    moveOver(f, QPoint(3, 400));  // the frame surface, left side
    EXPECT_EQ(minLook(), 1);
    EXPECT_TRUE(f->m_chromeReset);
}

TEST_F(Frame, CloseTogglesTheExitDialogAndMinimiseMinimises) {
    QTest::mouseClick(f->ImgClose[0].widget(), Qt::LeftButton);
    EXPECT_TRUE(SideWindowVisible(SideWindow::frmExit));
    QTest::mouseClick(f->ImgClose[0].widget(), Qt::LeftButton);
    EXPECT_FALSE(SideWindowVisible(SideWindow::frmExit));
    QTest::mouseClick(f->ImgMin[0].widget(), Qt::LeftButton);
    EXPECT_TRUE(f->isMinimized());
}

TEST_F(Frame, DragBarPutsTheChatLogAndPhrasesAway) {
    ShowSideWindow(SideWindow::Talk);
    ShowSideWindow(SideWindow::huifu);
    ShowSideWindow(SideWindow::Score);
    LbMove_MouseDown({0, Qt::RightButton, 1, 1});
    EXPECT_TRUE(SideWindowVisible(SideWindow::Talk));
    QTest::mousePress(f->LbMove->widget(), Qt::LeftButton, {}, QPoint(30, 5));
    EXPECT_FALSE(SideWindowVisible(SideWindow::Talk));
    EXPECT_FALSE(SideWindowVisible(SideWindow::huifu));
    EXPECT_TRUE(SideWindowVisible(SideWindow::Score));
    QTest::mouseRelease(f->LbMove->widget(), Qt::LeftButton, {}, QPoint(30, 5));
}

TEST_F(Frame, RestoreEndsTheBossKeyStateAndTakesTheScreen) {
    struct Case {
        bool hidden, sincePlay, wantSincePlay;
    };
    for (const Case& c : {Case{true, true, false}, Case{false, true, true}, Case{false, false, false}}) {
        f->showMinimized();
        fake.link.posted.clear();
        g_bossKeyHidden = c.hidden;
        g_bossKeySincePlay = c.sincePlay;
        g_timeoutCount = 2;
        f->showNormal();
        EXPECT_FALSE(g_bossKeyHidden);
        EXPECT_EQ(g_bossKeySincePlay, c.wantSincePlay) << c.hidden;
        EXPECT_EQ(g_timeoutCount, 0);
        EXPECT_EQ(hallCommands(), std::vector<std::uint32_t>{SC_MINIMIZE});
    }
    // Minimising leaves the hall and the flags alone.
    g_bossKeyHidden = true;
    fake.link.posted.clear();
    f->showMinimized();
    EXPECT_TRUE(g_bossKeyHidden);
    EXPECT_TRUE(hallCommands().empty());
}

// The window system reports other states of the window too (a window manager makes a
// borderless window as large as the screen full screen): only a restore from minimised
// takes the screen from the hall, once.
TEST_F(Frame, OnlyARestoreFromMinimisedMinimisesTheHall) {
    QWindow* w = f->windowHandle();
    ASSERT_NE(w, nullptr);
    fake.link.posted.clear();
    for (Qt::WindowStates s : {Qt::WindowStates(Qt::WindowFullScreen), Qt::WindowStates(Qt::WindowMaximized),
                               Qt::WindowStates(Qt::WindowNoState)}) {
        w->setWindowStates(s);
        QCoreApplication::processEvents();
    }
    EXPECT_TRUE(hallCommands().empty());
    w->setWindowStates(Qt::WindowMinimized);
    QCoreApplication::processEvents();
    w->setWindowStates(Qt::WindowFullScreen);
    QCoreApplication::processEvents();
    w->setWindowStates(Qt::WindowNoState);
    QCoreApplication::processEvents();
    EXPECT_EQ(hallCommands(), std::vector<std::uint32_t>{SC_MINIMIZE});
}

TEST_F(Frame, RestoreWithTheHallGoneEndsTheProgram) {
    fake.link.windows.clear();  // the window is shown: its resize handler runs the restore
    EXPECT_THROW(Form_Resize(), testing::ProgramEnded);
}

TEST_F(Frame, ActivationGivesTheChatBoxTheFocus) {
    Form_Activate();
    EXPECT_TRUE(f->Chat->edit()->hasFocus() || QApplication::focusWidget() == f->Chat->edit() ||
                f->focusWidget() == f->Chat->edit());
}

// The framed table at 1280 x 1024, saved for a look: screens/table-framed-1280.png.
TEST_F(Frame, FramedTableScreenshot) {
    for (int s = 0; s < 4; ++s) {
        f->Nid[s].setCaption(QStringLiteral("玩家%1").arg(s + 1));
        f->Cash[s].setCaption(QString::number(10000 + 500 * s));
    }
    const QImage shot = f->grab().toImage();
    ASSERT_EQ(shot.size(), QSize(1040, 796));
    // The frame is painted around the surface: title strip, sides and bottom edge differ
    // from the window's plain background.
    const QColor plain = f->palette().color(QPalette::Window);
    for (QPoint p : {QPoint(100, 10), QPoint(3, 400), QPoint(1036, 400), QPoint(500, 792)})
        EXPECT_NE(shot.pixelColor(p), plain) << p.x() << "," << p.y();
    const QString dir =
        qEnvironmentVariable("TAVLO_BUILD_DIR", QCoreApplication::applicationDirPath() + "/../..") + "/screens";
    QDir().mkpath(dir);
    EXPECT_TRUE(shot.save(dir + "/table-framed-1280.png"));
}

}  // namespace
}  // namespace tavlo
