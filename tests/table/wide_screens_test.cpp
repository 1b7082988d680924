// The full-size table on screens wider than its 1024 pixels (1366 x 768, 1920 x 1080,
// 2560 x 1440) beside a 1024 x 768 screen: the table stands in its frame, and the own hand
// lies on the table exactly as on the 1024-pixel screen. Saved as
// screens/table-kitty-<w>x<h>.png.
#include "kitty_table.h"
#include "support/window_input.h"

#include <QImage>

namespace tavlo {
namespace {

const QSize kScreens[] = {{1024, 768}, {1366, 768}, {1920, 1080}, {2560, 1440}};

using WideScreens = testing::KittyTable;

// The Left of each card of the hand, in slot order.
std::vector<double> handLefts(MainForm& f) {
    std::vector<double> lefts;
    for (int i = 0; i < hand().seat(0).cardCount; ++i) lefts.push_back(f.cardImage0[hand().seat(0).slot[i].image].Left());
    return lefts;
}

QPoint centreInWindow(MainForm& f, const Control& c) {
    const QWidget* w = c.widget();
    return w->mapTo(&f, w->rect().center());
}

// With the kitty raised and again after the bury: every card on the table, the row centred
// on the table's width as on a 1024-pixel screen, every card left of the sort,
// previous-trick and lower-all buttons, and a click at each button's centre reaching it.
TEST_F(WideScreens, TheHandLiesOnTheTableClearOfTheButtons) {
    std::vector<double> reference[2];
    for (QSize screen : kScreens) {
        const QString name = QStringLiteral("%1x%2").arg(screen.width()).arg(screen.height());
        SCOPED_TRACE(name.toStdString());
        MainForm& f = tableWithKitty(screen);
        g_loggedIn = true;
        EXPECT_TRUE(f.grab().toImage().save(screensDir() + "/table-kitty-" + name + ".png"));
        const double tableWidth = f.Pic1->width();
        ASSERT_EQ(tableWidth, 1024);

        for (int stage = 0; stage < 2; ++stage) {
            SCOPED_TRACE(stage == 0 ? "kitty raised" : "after the bury");
            if (stage == 1) {
                testing::ClickWindowAt(f, centreInWindow(f, *f.ImageGaiPai));
                ASSERT_EQ(hand().seat(0).cardCount, 25);
            }
            int raised = 0;
            double rowRight = 0;
            for (int i = 0; i < hand().seat(0).cardCount; ++i) {
                const PictureControl& c = f.cardImage0[hand().seat(0).slot[i].image];
                EXPECT_TRUE(c.Visible()) << i;
                EXPECT_GE(c.Left(), 0) << i;
                EXPECT_LE(c.Left() + c.Width(), tableWidth) << i;
                for (int k = 2; k <= 4; ++k) EXPECT_LT(c.Left() + c.Width(), f.Operation[k].Left()) << i << " " << k;
                rowRight = std::max(rowRight, c.Left() + c.Width());
                if (c.Top() < g_handTop) ++raised;
            }
            EXPECT_EQ(raised, stage == 0 ? 8 : 0);
            const std::vector<double> lefts = handLefts(f);
            EXPECT_NEAR((lefts.front() + rowRight) / 2, tableWidth / 2, 30);
            if (reference[stage].empty())
                reference[stage] = lefts;
            else
                EXPECT_EQ(lefts, reference[stage]);

            for (int k = 2; k <= 4; ++k) {
                PictureControl& button = f.Operation[k];
                const auto handler = button.onClick;
                int clicked = -1;
                button.onClick = [&clicked](int index) { clicked = index; };
                testing::ClickWindowAt(f, centreInWindow(f, button));
                button.onClick = handler;
                EXPECT_EQ(clicked, k);
            }
        }
    }
}

}  // namespace
}  // namespace tavlo
