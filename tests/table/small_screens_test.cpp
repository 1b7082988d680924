// The small table on screens between 800 x 600 and the full design (1280 x 720, 1152 x 648,
// 1024 x 600): the same 800 x 600 table as on an 800 x 600 screen, in a window sized to it
// and framed where the screen is larger. The table is seated, dealt and given the kitty
// through the server's commands, and saved as screens/table-kitty-<w>x<h>.png.
#include "kitty_table.h"
#include "table/layout.h"

#include <QImage>

namespace tavlo {
namespace {

struct SmallScreen {
    QSize screen, window;
    QRect table;  // the surface inside the window
};
const SmallScreen kScreens[] = {
    {{800, 600}, {800, 600}, {0, 0, 800, 600}},
    {{1280, 720}, {816, 628}, {8, 20, 800, 600}},
    {{1152, 648}, {816, 628}, {8, 20, 800, 600}},
    {{1024, 600}, {816, 600}, {8, 0, 800, 600}},  // framed at the sides only
};

using SmallScreens = testing::KittyTable;

// The window is the table and its frame; the table, as a player sees it, is pixel for
// pixel the one of an 800 x 600 screen: the bottom bar at the table's foot under the own
// seat's labels, the hand centred on it, no blank strip and no caption over it.
TEST_F(SmallScreens, TheWindowHoldsTheSameTableAsAnEightHundredScreen) {
    QImage reference;
    for (const SmallScreen& s : kScreens) {
        const QString name = QStringLiteral("%1x%2").arg(s.screen.width()).arg(s.screen.height());
        SCOPED_TRACE(name.toStdString());
        MainForm& f = tableWithKitty(s.screen);
        EXPECT_EQ(f.size(), s.window);
        EXPECT_EQ(f.Pic1->geometry(), s.table);

        const QImage shot = f.grab().toImage();
        EXPECT_TRUE(shot.save(screensDir() + "/table-kitty-" + name + ".png"));
        const QImage table = shot.copy(s.table);
        if (reference.isNull()) {
            reference = table;
            continue;
        }
        ASSERT_EQ(table.size(), reference.size());
        int differing = 0;
        for (int y = 0; y < table.height(); ++y)
            for (int x = 0; x < table.width(); ++x)
                if (table.pixel(x, y) != reference.pixel(x, y)) ++differing;
        EXPECT_EQ(differing, 0);

        // Every strip around the table is the painted frame, not the window's grey.
        const QColor plain = f.palette().color(QPalette::Window);
        std::vector<QPoint> frame;
        if (s.table.left() > 0) frame.insert(frame.end(), {{2, 300}, {s.window.width() - 3, 300}});
        if (s.table.top() > 0) frame.insert(frame.end(), {{400, 10}, {400, s.window.height() - 3}});
        for (QPoint p : frame) EXPECT_NE(shot.pixelColor(p), plain) << p.x() << "," << p.y();
    }
}

// The bars stand where the 800 x 600 design puts them, so the own seat's labels read
// inside the fields painted on the bottom bar.
TEST_F(SmallScreens, OwnLabelsSitInTheFieldsOfTheBottomBar) {
    for (const SmallScreen& s : kScreens) {
        SCOPED_TRACE(s.screen.width());
        MainForm& f = tableWithKitty(s.screen);
        const PictureControl& bar = *f.imgDilan;
        EXPECT_DOUBLE_EQ(bar.Left(), 0);
        EXPECT_DOUBLE_EQ(bar.Top(), 651 * 0.78125);
        EXPECT_DOUBLE_EQ(bar.Width(), 800);
        EXPECT_DOUBLE_EQ(bar.Height(), 117 * 0.78125);
        EXPECT_DOUBLE_EQ(f.imgDinglan->Top(), 0);
        // The bar's picture is stretched to the bar: a field's place follows the bar's.
        const double sy = bar.Height() / kDesignBottomBar.height;
        LabelControl* labels[3] = {&f.Nid[0], &f.Cash[0], &f.Level[0]};
        for (int row = 0; row < 3; ++row) {
            const double top = bar.Top() + (kOwnSeatFields.tops[static_cast<std::size_t>(row)] - kDesignBottomBar.top) * sy;
            const double centre = top + kOwnSeatFields.height * sy / 2;
            EXPECT_NEAR(labels[row]->Top() + labels[row]->Height() / 2, centre, 0.5) << row;
        }
    }
}

// After the kitty the 33 cards lie left of the sort, previous-trick and lower-all column,
// and a click on each of those buttons reaches it.
TEST_F(SmallScreens, TheHandLeavesTheButtonColumnFree) {
    for (const SmallScreen& s : kScreens) {
        SCOPED_TRACE(s.screen.width());
        MainForm& f = tableWithKitty(s.screen);
        for (int i = 0; i < hand().seat(0).cardCount; ++i) {
            const PictureControl& c = f.cardImage0[hand().seat(0).slot[i].image];
            EXPECT_LT(c.Left() + c.Width(), f.Operation[4].Left()) << i;
        }
        for (int k = 2; k <= 4; ++k) {
            const QWidget* b = f.Operation[k].widget();
            const QPoint centre = b->mapTo(&f, b->rect().center());
            EXPECT_EQ(f.childAt(centre), b) << k;
        }
    }
}

}  // namespace
}  // namespace tavlo
