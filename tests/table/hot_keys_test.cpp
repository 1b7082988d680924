// Esc, the boss key from the table surface and from the chat box, and Alt then C.
#include "table/hot_keys.h"

#include "chrome_fixture.h"
#include "common/state_cards.h"
#include "common/state_commands.h"
#include "common/state_play.h"
#include "common/state_table.h"
#include "game/hand.h"
#include "side/exit_dialogs.h"
#include "side/side_windows.h"
#include "side/talk.h"
#include "side/vosset.h"
#include "table/handlers.h"

#include <QTest>

#include <initializer_list>
#include <vector>

namespace tavlo {
namespace {

using testing::ProgramEnded;

// Drives the table's keyboard handling in two ways, by key events sent to real widgets and by
// direct calls to the key handlers, and reads the result from the side windows' visibility, the
// boss key flags and the commands sent to the hall. This array lists the windows that the boss key
// must hide. Flags and windows are shared state that outlasts a key press, so the tests that loop
// over key sequences put them back before each case.
constexpr SideWindow kBossKeyWindows[] = {SideWindow::Information, SideWindow::Talk,    SideWindow::huifu,
                                          SideWindow::VosSet,      SideWindow::frmExit, SideWindow::Hero,
                                          SideWindow::Score,       SideWindow::ChuPai};

class HotKeys : public testing::ChromeTest {
protected:
    // Value 0 of the information card serves as a marker: it turns empty when the card is closed
    // and survives when the card is only hidden.
    void showAll() {
        for (SideWindow w : kBossKeyWindows) ShowSideWindow(w);
        SetInformationValue(0, QStringLiteral("阿明"));
    }
    void expectBossKeyState() {
        for (SideWindow w : kBossKeyWindows) EXPECT_FALSE(SideWindowVisible(w)) << static_cast<int>(w);
        EXPECT_TRUE(g_bossKeySincePlay);
        EXPECT_TRUE(g_bossKeyHidden);
        EXPECT_TRUE(f->isMinimized());
        // Comparing with a one-element list also fails on a second or a different command, so the
        // hall must be told to minimize exactly once.
        EXPECT_EQ(hallCommands(), std::vector<std::uint32_t>{SC_MINIMIZE});
    }
};

TEST_F(HotKeys, BossKeyOnTheSurfaceHidesEverythingAndClosesTheCard) {
    showAll();
    QTest::keyClick(f->Pic1, Qt::Key_F1);
    expectBossKeyState();
    EXPECT_EQ(InformationValue(0), QString());  // closed: its next use starts afresh
}

TEST_F(HotKeys, BossKeyInTheChatBoxOnlyHides) {
    showAll();
    QTest::keyClick(f->Chat->edit(), Qt::Key_F1);
    expectBossKeyState();
    EXPECT_EQ(InformationValue(0), QStringLiteral("阿明"));
}

// The codes go straight to the chat box's handler; the same Alt then C on the surface would open
// the chat log.
TEST_F(HotKeys, TheChatBoxHandlesOnlyTheBossKey) {
    for (int key : {KeyEsc, KeyAlt, KeyC}) Chat_KeyDown(key, 0);
    EXPECT_FALSE(SideWindowVisible(SideWindow::frmExit));
    EXPECT_FALSE(SideWindowVisible(SideWindow::Talk));
    EXPECT_FALSE(g_bossKeyHidden);
    EXPECT_TRUE(hallCommands().empty());
}

// The surface's boss key closes the sound settings: rows changed before it are kept, and
// a Cancel in the window opened afresh has nothing to undo.
TEST_F(HotKeys, BossKeyOnTheSurfaceClosesTheSoundSettings) {
    QTest::mouseClick(f->AnNiu[3].widget(), Qt::LeftButton);
    ASSERT_TRUE(SideWindowVisible(SideWindow::VosSet));
    QTest::mouseClick(VosSet().Command2[1]->widget(), Qt::LeftButton);
    // An assertion, because the checks after the boss key prove something only if the switch has
    // really gone off.
    ASSERT_FALSE(g_systemSoundOn);

    QTest::keyClick(f->Pic1, Qt::Key_F1);
    EXPECT_FALSE(SideWindowVisible(SideWindow::VosSet));

    // The boss key left the form minimized, so it is brought back before the mouse is used on it
    // again.
    f->showNormal();
    QTest::mouseClick(f->AnNiu[3].widget(), Qt::LeftButton);
    ASSERT_TRUE(SideWindowVisible(SideWindow::VosSet));
    EXPECT_EQ(VosSet().Command2[1]->PictureId(), QString::number(PicSwitchOn));  // it shows the switch as it is
    // If the reopened window still held the values of its first opening, this cancel would switch
    // the sound on again.
    QTest::mouseClick(VosSet().Command1[1]->widget(), Qt::LeftButton);
    EXPECT_FALSE(g_systemSoundOn);
    EXPECT_FALSE(SideWindowVisible(SideWindow::VosSet));
}

TEST_F(HotKeys, BossKeyEndsTheProgramWhenTheHallIsGone) {
    fake.link.windows.clear();
    // A direct call lets the exception reach the test; Qt does not support throwing through its
    // event delivery.
    EXPECT_THROW(Pic1_KeyDown(KeyBoss, 0), ProgramEnded);
    EXPECT_TRUE(g_bossKeyHidden);  // everything before the hall was done
}

TEST_F(HotKeys, EscTogglesTheExitDialogWithItsWarning) {
    hand().setGameRunning(true);
    QTest::keyClick(f->Pic1, Qt::Key_Escape);
    EXPECT_TRUE(SideWindowVisible(SideWindow::frmExit));
    EXPECT_TRUE(ExitWarningVisible());
    QTest::keyClick(f->Pic1, Qt::Key_Escape);
    EXPECT_FALSE(SideWindowVisible(SideWindow::frmExit));
    hand().setGameRunning(false);
    // The warning is decided anew at each opening: with no game running, the same key shows the
    // dialog without it.
    Pic1_KeyDown(KeyEsc, 0);
    EXPECT_TRUE(SideWindowVisible(SideWindow::frmExit));
    EXPECT_FALSE(ExitWarningVisible());
}

TEST_F(HotKeys, AltThenCSequences) {
    constexpr int X = 65;  // any other key
    struct Case {
        std::initializer_list<int> keys;
        bool opens;
    };
    const Case cases[] = {
        {{KeyAlt, KeyC}, true},
        {{KeyC, KeyAlt}, true},
        {{KeyAlt, KeyAlt, KeyC}, true},
        {{KeyAlt, KeyEsc, KeyC}, true},  // Esc leaves the sequence alone
        {{KeyAlt, X, KeyC}, false},
        {{KeyC, KeyC}, false},
        {{KeyAlt}, false},
    };
    for (const Case& c : cases) {
        // C then Alt opens the log just as Alt then C does, so a C left over from one case could
        // pair with the next case's Alt and open it wrongly.
        g_altCKeys = {false, false};
        HideSideWindow(SideWindow::Talk);
        HideSideWindow(SideWindow::frmExit);
        for (int key : c.keys) Pic1_KeyDown(key, 0);
        EXPECT_EQ(SideWindowVisible(SideWindow::Talk), c.opens) << c.keys.size() << " keys from " << *c.keys.begin();
        if (c.opens) {
            EXPECT_EQ(g_altCKeys, (std::array<bool, 2>{false, false}));  // used up
        }
    }
}

TEST_F(HotKeys, AltThenCPressedOnTheSurfaceOpensThePlacedChatLog) {
    QTest::keyClick(f->Pic1, Qt::Key_Alt);
    QTest::keyClick(f->Pic1, Qt::Key_C, Qt::AltModifier);
    EXPECT_TRUE(SideWindowVisible(SideWindow::Talk));
    EXPECT_EQ(SideWindowPlace(SideWindow::Talk), AltCTalkPlacement(f->geometry(), f->Pic1->pos(), true));
}

// Real key presses on the table surface, the chat box and the chat log's list. Only Esc, F1,
// Alt and C have a code; any other key, whatever its number, only breaks Alt then C.
TEST_F(HotKeys, OnlyTheTablesKeysActWhereverTheyArePressed) {
    enum Target { Surface, ChatBox, ChatLog };
    struct Case {
        Target target;
        std::vector<Qt::Key> keys;
        bool boss, exitShown, talkShown;
    };
    // Qt's codes for VolumeDown, Left and F20 end in the bytes 0x70, 0x12 and 0x43, which are the
    // Windows virtual-key codes of F1, Alt and C, so a handler comparing the low byte alone would
    // take them for table keys. In the ChatLog cases the log starts out shown: Alt then C closes
    // it, and a true talkShown means that it was left open.
    const Case cases[] = {
        {Surface, {Qt::Key_Escape}, false, true, false},
        {Surface, {Qt::Key_F1}, true, false, false},
        {Surface, {Qt::Key_Alt, Qt::Key_C}, false, false, true},
        {Surface, {Qt::Key_VolumeDown}, false, false, false},
        {Surface, {Qt::Key_Left, Qt::Key_C}, false, false, false},
        {Surface, {Qt::Key_Alt, Qt::Key_F20}, false, false, false},
        {Surface, {Qt::Key_Alt, Qt::Key_Left, Qt::Key_C}, false, false, false},
        {Surface, {Qt::Key_F2, Qt::Key_A, Qt::Key_Return}, false, false, false},
        {ChatBox, {Qt::Key_F1}, true, false, false},
        {ChatBox, {Qt::Key_VolumeDown}, false, false, false},
        {ChatBox, {Qt::Key_Escape, Qt::Key_Alt, Qt::Key_C}, false, false, false},
        {ChatLog, {Qt::Key_Alt, Qt::Key_C}, false, false, false},
        {ChatLog, {Qt::Key_Left, Qt::Key_C}, false, false, true},
        {ChatLog, {Qt::Key_Alt, Qt::Key_F20}, false, false, true},
        {ChatLog, {Qt::Key_Alt, Qt::Key_Left, Qt::Key_C}, false, false, true},
    };
    for (const Case& c : cases) {
        f->showNormal();
        g_bossKeyHidden = false;
        g_altCKeys = {false, false};
        HideSideWindow(SideWindow::frmExit);
        if (c.target == ChatLog)
            ShowSideWindow(SideWindow::Talk);
        else
            HideSideWindow(SideWindow::Talk);
        // The casts give all branches of the conditional the one type QWidget*, which the
        // different widget classes would not yield by themselves.
        QWidget* to = c.target == Surface ? static_cast<QWidget*>(f->Pic1)
                      : c.target == ChatBox ? static_cast<QWidget*>(f->Chat->edit())
                                            : static_cast<QWidget*>(Talk().Text1);
        for (Qt::Key k : c.keys) QTest::keyClick(to, k);
        const QString what = QStringLiteral("target %1, first key %2").arg(c.target).arg(c.keys.front(), 0, 16);
        EXPECT_EQ(g_bossKeyHidden != 0, c.boss) << qPrintable(what);
        EXPECT_EQ(SideWindowVisible(SideWindow::frmExit), c.exitShown) << qPrintable(what);
        EXPECT_EQ(SideWindowVisible(SideWindow::Talk), c.talkShown) << qPrintable(what);
    }
}

// x is 0.3 of the window's width and y 0.66 of its height, rounded to the nearest pixel: 0.66 x
// 768 = 506.88 gives 507. The surface's offset is added in the full layout alone, so a window 1040
// wide gives 320 there and 312 in the small one.
TEST(AltCPlacement, FromTheWindowSizeAndTheSurfaceOnly) {
    struct Case {
        QRect window;
        QPoint surface;
        bool full;
        QPoint want;
    };
    const Case cases[] = {
        {{0, 0, 1040, 796}, {8, 20}, true, {320, 545}},      // framed: 8 + 312, 20 + 525.36
        {{100, 50, 1040, 796}, {8, 20}, true, {320, 545}},   // the window's own place is not added
        {{0, 0, 1024, 768}, {0, 0}, true, {307, 507}},
        {{0, 0, 800, 600}, {0, 0}, false, {240, 396}},
        {{0, 0, 1040, 600}, {8, 0}, false, {312, 396}},      // small layout: no surface offset
    };
    for (const Case& c : cases) EXPECT_EQ(AltCTalkPlacement(c.window, c.surface, c.full), c.want) << c.window.width();
}

}  // namespace
}  // namespace tavlo
