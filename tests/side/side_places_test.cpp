// Places of the controls of the exit and game-over dialogs, the illegal-play notice, the
// score board and the list of hands, in pixels of their windows,
// and the close spots and the look-at-the-table button reached by a click at their place.
#include "common/state_commands.h"
#include "common/state_link.h"
#include "platform/screen.h"
#include "side/exit_dialogs.h"
#include "side/hero_window.h"
#include "side/notices.h"
#include "side/score_window.h"
#include "side/side_windows.h"
#include "support/fake_platform.h"
#include "table/table_fixture.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <array>
#include <functional>

namespace tavlo {
namespace {

struct PlaceRow {
    const char* name;
    std::function<QWidget*()> control;
    QPoint at;
    QSize size;  // empty: the size is the program's own choice
};

class SidePlaces : public ::testing::Test {
protected:
    void SetUp() override { testing::BuildTableFor({1024, 768}).show(); }
    void TearDown() override { destroyMainForm(); }
    testing::FakePlatform platform;
};

TEST_F(SidePlaces, ControlsStandAtTheirDesignPlaces) {
    const PlaceRow rows[] = {
        {"frmExit.Label2", [] { return exitForm().Label2; }, {32, 32}, {}},
        {"frmExit.Label1", [] { return exitForm().Label1; }, {48, 64}, {}},
        {"frmExit.pbCloseMe", [] { return exitForm().pbCloseMe; }, {56, 112}, {65, 30}},
        {"frmExit.pbCancel", [] { return exitForm().pbCancel; }, {192, 112}, {65, 30}},
        {"frmOtherExit.Label1", [] { return otherExitForm().Label1; }, {32, 38}, {257, 66}},
        {"frmOtherExit.imgOK", [] { return otherExitForm().imgOK; }, {48, 112}, {70, 30}},
        {"frmOtherExit.imgCancel", [] { return otherExitForm().imgCancel; }, {168, 112}, {70, 30}},
        {"ChuPai.Label2", [] { return chuPaiForm().Label2; }, {24, 24}, {}},
        {"ChuPai.Label1", [] { return chuPaiForm().Label1; }, {136, 0}, {41, 17}},
        {"Score.Image1(0)", [] { return scoreForm().Image1[0]; }, {592, 8}, {25, 25}},
        {"Score.Image1(1)", [] { return scoreForm().Image1[1]; }, {616, 8}, {25, 25}},
        {"Score.Tou(0)", [] { return scoreForm().Tou[0]; }, {}, {45, 41}},
        {"Score.Tou(3)", [] { return scoreForm().Tou[3]; }, {}, {45, 41}},
        {"Hero.Tou(0)", [] { return heroForm().Tou[0]; }, {}, {41, 41}},
        {"Hero.Tou(3)", [] { return heroForm().Tou[3]; }, {}, {41, 41}},
    };
    for (const PlaceRow& r : rows) {
        SCOPED_TRACE(r.name);
        const QWidget* w = r.control();
        if (!r.at.isNull()) {
            EXPECT_EQ(w->pos(), r.at);
        }
        if (!r.size.isEmpty()) {
            EXPECT_EQ(w->size(), r.size);
        }
        // Every control shows in its window (the score board's second close spot passes
        // the window's right edge by two pixels, as designed).
        EXPECT_TRUE(w->window()->rect().contains(w->geometry().center()));
    }
}

// The game-over box breaks its text only after a pause (a comma, an exclamation mark), so
// that no word is cut across two lines, and every line shows whole inside the box.
TEST_F(SidePlaces, GameOverBoxBreaksItsTextBetweenWords) {
    const QString texts[] = {
        QStringLiteral("网络已断开,请退出大厅重新登陆游戏"),
        QStringLiteral("玩家小红退出了游戏！游戏结束！"),
        QStringLiteral("玩家Brannoch退出了游戏！游戏结束！"),
        QStringLiteral("小红，老王以及您的金币不够，退出游戏！游戏结束！"),
        QStringLiteral("本桌游戏结束，欢迎再来！"),
    };
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        ShowOtherExitNotice(text);
        const QLabel& label = *otherExitForm().Label1;
        const QStringList lines = label.text().split(QLatin1Char('\n'));
        EXPECT_EQ(lines.join(QString()), text);
        const QFontMetrics metrics(label.font());
        for (qsizetype i = 0; i < lines.size(); ++i) {
            EXPECT_LE(metrics.horizontalAdvance(lines[i]), label.width()) << lines[i].toStdString();
            if (i + 1 < lines.size()) {
                EXPECT_TRUE(QStringView(u"，！,").contains(lines[i].back())) << lines[i].toStdString();
            }
        }
        EXPECT_LE(lines.size() * metrics.lineSpacing(), label.height());
        EXPECT_LE(label.geometry().bottom(), otherExitForm().imgOK->geometry().top());
    }
}

// A click at the centre of each spot, given to the window as the window system gives it,
// closes the window.
TEST_F(SidePlaces, AClickAtEachCloseSpotClosesItsWindow) {
    struct Row {
        const char* name;
        SideWindow window;
        std::function<QWidget*()> spot;
    };
    const Row rows[] = {
        {"ChuPai.Label1", SideWindow::ChuPai, [] { return chuPaiForm().Label1; }},
        {"Score.Image1(0)", SideWindow::Score, [] { return scoreForm().Image1[0]; }},
        {"Score.Image1(1)", SideWindow::Score, [] { return scoreForm().Image1[1]; }},
        {"Hero.Image1(1)", SideWindow::Hero, [] { return heroForm().Image1[1]; }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        ShowSideWindow(r.window);
        QWidget* spot = r.spot();
        QWidget* window = spot->window();
        ASSERT_TRUE(window->isVisible());
        const QPoint at = spot->geometry().center();
        ASSERT_EQ(window->childAt(at), spot);
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, at);
        EXPECT_FALSE(SideWindowVisible(r.window));
    }
    ShowOtherExitNotice(QStringLiteral("游戏结束！"));
    OtherExitForm& box = otherExitForm();
    const QPoint at = box.imgCancel->geometry().center();
    ASSERT_EQ(box.childAt(at), box.imgCancel);
    QTest::mouseClick(box.windowHandle(), Qt::LeftButton, {}, at);
    EXPECT_FALSE(otherExitFormLoaded());
}

// Where each window opens beside the framed table of a wide screen, from the formulas of
// the table window's place and size in window units (15 to a pixel), converted once: the
// sound settings' place counts the location bar's Top (654 table pixels) as window units,
// which keeps the box on the table's lower half. The second screen has a panel above, so
// that the table window's own Top shows in every place that counts it.
TEST(SideWindowPlaces, BesideTheFramedTableOfWideScreens) {
    struct Screen {
        const char* name;
        QSize size;
        QRect area;
    };
    const Screen screens[] = {
        {"1920x1080", {1920, 1080}, {0, 0, 1920, 1080}},
        {"2560x1440, panel above", {2560, 1440}, {0, 40, 2560, 1400}},
    };
    const auto click = [](QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); };
    struct Row {
        const char* name;
        SideWindow window;
        std::function<void(MainForm&)> open;
        std::array<QPoint, 2> want;  // by screen
    };
    const Row rows[] = {
        {"sound settings", SideWindow::VosSet, [&](MainForm& f) { click(f.AnNiu[3].widget()); }, {{{815, 323}, {815, 363}}}},
        {"chat log by its button", SideWindow::Talk, [&](MainForm& f) { click(f.AnNiu[1].widget()); },
         {{{320, 529}, {320, 569}}}},
        // Alt then C leaves the window's own place out.
        {"chat log by Alt then C", SideWindow::Talk,
         [](MainForm& f) {
             QTest::keyClick(f.Pic1, Qt::Key_Alt);
             QTest::keyClick(f.Pic1, Qt::Key_C);
         },
         {{{320, 545}, {320, 545}}}},
        {"exit dialog", SideWindow::frmExit, [&](MainForm& f) { click(f.AnNiu[8].widget()); }, {{{360, 307}, {360, 347}}}},
        {"quick phrases", SideWindow::huifu, [&](MainForm& f) { click(f.imgword1->widget()); }, {{{315, 527}, {315, 567}}}},
        {"player card of seat 2", SideWindow::Information,
         [](MainForm& f) {
             g_playerInfo[2].nickName = QStringLiteral("玩家2");
             QWidget* avatar = f.Tou[2].widget();
             QMouseEvent e(QEvent::MouseMove, QPointF(2, 2), avatar->mapToGlobal(QPointF(2, 2)), Qt::NoButton, Qt::NoButton,
                           Qt::NoModifier);
             QApplication::sendEvent(avatar, &e);
         },
         {{{355, 108}, {355, 148}}}},
    };
    for (std::size_t s = 0; s < std::size(screens); ++s) {
        SCOPED_TRACE(screens[s].name);
        testing::FakePlatform fake;
        fake.link.windows.insert(g_hallTitle);
        setAvailableAreaOverride(screens[s].area);
        MainForm& f = testing::BuildTableFor(screens[s].size);
        f.show();
        ASSERT_EQ(f.geometry(), QRect(screens[s].area.topLeft(), QSize(1040, 796)));
        for (const Row& r : rows) {
            SCOPED_TRACE(r.name);
            r.open(f);
            ASSERT_TRUE(SideWindowVisible(r.window));
            EXPECT_EQ(SideWindowPlace(r.window), r.want[s]);
            HideSideWindow(r.window);
        }
        destroyMainForm();
    }
}

}  // namespace
}  // namespace tavlo
