// The clock follows the hand: placed, shown in front and hidden as the hand's verbs say, its
// seconds counting between them without moving it in the stack or bringing it back.
#include "game/hand.h"
#include "stacking.h"
#include "table/layout.h"
#include "table_fixture.h"

#include <gtest/gtest.h>

using namespace tavlo;
using tavlo::testing::BuildTableFor;
using tavlo::testing::InFront;
using tavlo::testing::TurnOf;

namespace {

TEST(ClockView, FollowsTheHandAndASecondCountedLeavesItWhereItLies) {
    MainForm& f = BuildTableFor({1024, 768});
    hand().setSeatBit(0, 1);
    PictureControl& card = f.cardImage0[0];
    PictureControl& clock = *f.Time_Img;
    LabelControl& seconds = *f.Number;
    ASSERT_EQ(card.widget()->parentWidget(), clock.widget()->parentWidget());

    // The play hides the clock and places it by the next seat, opposite; the turn shows it.
    hand().play(TurnOf(4));
    EXPECT_FALSE(clock.Visible() || seconds.Visible());
    EXPECT_DOUBLE_EQ(clock.Left(), 585);
    hand().takeTurn(TurnOf(4));
    EXPECT_TRUE(clock.Visible() && seconds.Visible());
    EXPECT_EQ(seconds.Caption(), QStringLiteral("10"));
    EXPECT_EQ(seconds.ForeColor(), QColor(0, 255, 0));
    EXPECT_TRUE(InFront(clock.widget(), card.widget()));
    EXPECT_TRUE(InFront(seconds.widget(), clock.widget()));

    // A card laid over it stays over it while the seconds count.
    card.ZOrderFront();
    hand().setCdSeconds(4);
    EXPECT_EQ(seconds.Caption(), QStringLiteral("4"));
    EXPECT_EQ(seconds.ForeColor(), QColor(255, 0, 0));
    EXPECT_TRUE(InFront(card.widget(), clock.widget()));

    // Shown anew where it stood: in front again, green.
    hand().settle(SettleCommand{});
    EXPECT_FALSE(clock.Visible());
    hand().openReady(15);
    EXPECT_TRUE(clock.Visible() && seconds.Visible());
    EXPECT_DOUBLE_EQ(clock.Left(), 585);
    EXPECT_EQ(seconds.Caption(), QStringLiteral("15"));
    EXPECT_TRUE(InFront(clock.widget(), card.widget()));

    // Hidden by the table's own reset, a second counted does not bring it back.
    clock.setVisible(false);
    seconds.setVisible(false);
    hand().setCdSeconds(14);
    EXPECT_FALSE(clock.Visible() || seconds.Visible());

    hand().openReady(15);
    hand().ready();
    EXPECT_FALSE(clock.Visible() || seconds.Visible());
}

TEST(ClockView, TheDeclarationAndTheKittyPlacesInBothLayouts) {
    for (QSize screen : {QSize(1024, 768), QSize(800, 600)}) {
        MainForm& f = BuildTableFor(screen);
        hand().setSeatBit(0, 1);
        hand().declarationLaidOut();
        EXPECT_TRUE(f.Time_Img->Visible());
        EXPECT_DOUBLE_EQ(f.Time_Img->Left(), ScaleX(800));
        EXPECT_DOUBLE_EQ(f.Time_Img->Top(), ScaleY(550));
        // The own kitty: the clock moves beside the own seat while still shown.
        DiPaiCommand kitty;
        kitty.dealerSeat = 1;
        kitty.burySeconds = 30;
        hand().takeKitty(kitty);
        EXPECT_TRUE(f.Time_Img->Visible());
        EXPECT_DOUBLE_EQ(f.Time_Img->Left(), ScaleX(IsFullLayout() ? 885 : 865));
    }
}

}  // namespace
