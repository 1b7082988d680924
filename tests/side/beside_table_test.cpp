// The windows the table opens beside it: each is transient for the table window, which is
// what a window manager reads to keep it above the table, is fixed in size, the topmost
// ones stay topmost, and the boss key works from each of them.
#include "common/state_table.h"
#include "platform/dialogs.h"
#include "side/exit_dialogs.h"
#include "side/hero_window.h"
#include "side/notices.h"
#include "side/player_card.h"
#include "side/quick_phrases.h"
#include "side/score_window.h"
#include "side/talk.h"
#include "side/vosset.h"
#include "table/chrome_fixture.h"
#include "table/side_window_registry.h"
#include "video/zoom_window.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QWindow>

#include <functional>

namespace tavlo {
namespace {

class BesideTable : public testing::ChromeTest {
protected:
    static QWidget* shownSide(SideWindow w, QWidget& window) {
        ShowSideWindow(w);
        return &window;
    }
    QWidget* clickButton(int i, QWidget& window) {
        QTest::mouseClick(f->AnNiu[i].widget(), Qt::LeftButton);
        return &window;
    }
    static QWidget* openMessageBox() {
        dialogs().notice(QStringLiteral("网络已断开"), QStringLiteral("提示"));
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<QMessageBox*>(w) && w->isVisible()) return w;
        return nullptr;
    }

    struct Opened {
        const char* name;
        std::function<QWidget*()> open;
        bool topmost;
    };
    // Every window beside the table, opened as the program opens it.
    std::vector<Opened> everyWindow() {
        return {
            {"score board", [this] { return clickButton(5, scoreForm()); }, false},
            {"list of hands", [this] { return clickButton(6, heroForm()); }, false},
            {"exit dialog",
             [this] {
                 QTest::keyClick(f->Pic1, Qt::Key_Escape);
                 return static_cast<QWidget*>(&exitForm());
             },
             false},
            {"chat log", [this] { return clickButton(1, Talk()); }, true},
            {"sound settings", [this] { return clickButton(3, VosSet()); }, true},
            {"notice",
             [] {
                 SetTishiLine(0, QStringLiteral("请等待！"));
                 return static_cast<QWidget*>(&tishiForm());
             },
             true},
            {"illegal play", [] { return shownSide(SideWindow::ChuPai, chuPaiForm()); }, true},
            {"player card", [] { return shownSide(SideWindow::Information, informationForm()); }, true},
            {"hand detail", [] { return shownSide(SideWindow::frmMingXi, mingXiForm()); }, true},
            {"quick phrases", [] { return shownSide(SideWindow::huifu, huifu()); }, true},
            {"game-over box",
             [] {
                 ShowOtherExitNotice(QStringLiteral("网络已断开,请退出大厅重新登陆游戏"));
                 return static_cast<QWidget*>(&otherExitForm());
             },
             true},
            {"zoom video",
             [] {
                 frm_Zoom(1).show();
                 return static_cast<QWidget*>(&frm_Zoom(1));
             },
             true},
            {"message box", [] { return openMessageBox(); }, false},
        };
    }
};

TEST_F(BesideTable, EveryWindowIsTransientForTheTableFixedInSizeAndTheTopmostStayTopmost) {
    setDialogs(nullptr);  // the real message boxes
    for (const Opened& o : everyWindow()) {
        QWidget* w = o.open();
        ASSERT_TRUE(w && w->isVisible()) << o.name;
        ASSERT_NE(w->windowHandle(), nullptr) << o.name;
        EXPECT_EQ(w->windowHandle()->transientParent(), f->windowHandle()) << o.name;
        EXPECT_EQ(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint), o.topmost) << o.name;
        // Fixed: no window manager stretches it (min = max in its size hints).
        EXPECT_EQ(w->minimumSize(), w->size()) << o.name;
        EXPECT_EQ(w->maximumSize(), w->size()) << o.name;
    }
    dialogs().closeNotice(QStringLiteral("网络已断开"));
    setDialogs(&fake.dialogs);
}

// F1 pressed in a window beside the table, the focus there: the table and the hall go away
// at once, as from the chat box.
TEST_F(BesideTable, TheBossKeyWorksFromEveryWindow) {
    for (const Opened& o : everyWindow()) {
        if (std::string(o.name) == "message box") continue;  // the fake boxes open no window
        f->showNormal();
        QCoreApplication::processEvents();  // the window system's report of the restore
        g_bossKeyHidden = false;
        QWidget* w = o.open();
        ASSERT_TRUE(w && w->isVisible()) << o.name;
        fake.link.posted.clear();
        QTest::keyClick(w->windowHandle(), Qt::Key_F1);
        QCoreApplication::processEvents();
        EXPECT_TRUE(f->isMinimized()) << o.name;
        EXPECT_TRUE(g_bossKeyHidden) << o.name;
        EXPECT_EQ(hallCommands(), std::vector<std::uint32_t>{SC_MINIMIZE}) << o.name;
    }
}

}  // namespace
}  // namespace tavlo
