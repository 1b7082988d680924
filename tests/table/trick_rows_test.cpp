// The rows the seats play into: each row's anchor by layout and play size, and the cards
// placed along a row in the table's own pictures.
#include "table/trick_rows.h"

#include "play/resets.h"
#include "table/mainform.h"
#include "table_fixture.h"

#include <gtest/gtest.h>

using namespace tavlo;
using tavlo::testing::BuildTableFor;

namespace {

constexpr double kSmall = 800.0 / 1024;  // both factors of the small layout

TEST(TrickRows, AnchorsByLayoutAndPlaySize) {
    struct Case {
        int seat, size;
        bool full;
        int left, top;
    };
    const Case cases[] = {
        // The own and the opposite row stand still whatever the play.
        {0, 1, true, 450, 400}, {0, 12, true, 450, 400}, {2, 3, true, 450, 205}, {2, 9, true, 450, 205},
        {0, 1, false, 352, 312},  // 312.5 rounds to the even 312
        {2, 3, false, 352, 168},  // the small layout's own design top, 215
        // The side rows move with the play's size, each layout by its own table.
        {1, 1, true, 255, 310}, {1, 2, true, 240, 310}, {1, 7, true, 225, 310}, {3, 1, true, 650, 310},
        {3, 6, true, 660, 310}, {3, 7, true, 665, 310}, {1, 5, false, 172, 242}, {1, 7, false, 129, 242},
        {3, 3, false, 484, 242}, {3, 6, false, 500, 242},
        // Larger plays, and a size no play has, share one anchor.
        {1, 8, true, 200, 310}, {1, 25, true, 200, 310}, {1, 0, true, 200, 310}, {3, 8, true, 610, 310},
        {3, 8, false, 496, 242},
    };
    for (const Case& c : cases) {
        const double scale = c.full ? 1.0 : kSmall;
        const RowAnchor a = TrickRowAnchor(c.seat, c.size, c.full, scale, scale);
        EXPECT_EQ(a.left, c.left) << "seat " << c.seat << " size " << c.size << (c.full ? " full" : " small");
        EXPECT_EQ(a.top, c.top) << "seat " << c.seat << " size " << c.size << (c.full ? " full" : " small");
    }
}

// Cards along a row in the small layout, where a scale applied twice or not at all shows:
// each card sized as a table card and stepped by 0.22 of a scaled card's width, scaled.
TEST(TrickRows, CardsAlongARowInTheSmallLayout) {
    MainForm& f = BuildTableFor({800, 600});
    ResetForNewHand();
    // The left seat's first three-card play: pictures 0..2, picture 0 sized by the first.
    for (int k = 0; k < 3; ++k) PlaceSeatRowCard(1, k, k, 3);
    EXPECT_DOUBLE_EQ(f.cardImage1[0].Left(), 195);
    EXPECT_DOUBLE_EQ(f.cardImage1[2].Left(), 195 + 2 * 0.22 * 70.3125 * kSmall);
    EXPECT_DOUBLE_EQ(f.cardImage1[2].Top(), 242);
    EXPECT_DOUBLE_EQ(f.cardImage1[2].Width(), 70.3125);
    EXPECT_DOUBLE_EQ(f.cardImage1[2].Height(), 93.75);

    PlaceSeatRowCard(2, 0, 0, 1);  // the opposite seat's first card lies on the anchor
    EXPECT_DOUBLE_EQ(f.cardImage2[0].Left(), 352);
    EXPECT_DOUBLE_EQ(f.cardImage2[0].Top(), 168);

    PlaceOwnRowCard(7, 1);
    EXPECT_DOUBLE_EQ(f.cardImage0[7].Left(), 352 + 0.22 * 70.3125 * kSmall);
    EXPECT_DOUBLE_EQ(f.cardImage0[7].Top(), 312);
}

}  // namespace
