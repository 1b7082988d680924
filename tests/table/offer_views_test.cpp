// The buttons a hand offers follow the hand: shown and in front when the offer is made,
// gone when it is withdrawn, and left where they stand by a redraw that changes nothing.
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

TEST(OfferViews, PlayButtonsFollowTheOfferAndKeepTheirPlaceInTheStack) {
    MainForm& f = BuildTableFor({1024, 768});
    hand().setSeatBit(0, 1);
    PictureControl& card = f.cardImage0[0];
    ASSERT_EQ(card.widget()->parentWidget(), f.Operation[0].widget()->parentWidget());

    hand().takeTurn(TurnOf(1));
    for (int op : {0, 1}) {
        EXPECT_TRUE(f.Operation[op].Visible() && f.Operation[op].Enabled()) << op;
        EXPECT_TRUE(InFront(f.Operation[op].widget(), card.widget())) << op;
    }

    // A card laid over them, then another seat's turn: the stale offer stays as it lies.
    card.ZOrderFront();
    hand().play(TurnOf(4));
    ASSERT_TRUE(hand().myTurn() == false && hand().playOffered());
    EXPECT_TRUE(f.Operation[0].Visible());
    EXPECT_TRUE(InFront(card.widget(), f.Operation[0].widget()));

    hand().playOwn();
    for (int op : {0, 1}) EXPECT_FALSE(f.Operation[op].Visible() || f.Operation[op].Enabled()) << op;
    // Sort, previous trick and lower all are no part of the offer.
    EXPECT_TRUE(f.Operation[2].Visible());
}

TEST(OfferViews, TheBuryButtonStandsWhileTheOwnSeatMayBury) {
    for (QSize screen : {QSize(1024, 768), QSize(800, 600)}) {
        MainForm& f = BuildTableFor(screen);
        hand().setCanMaiDiPai(true);
        EXPECT_TRUE(f.ImageGaiPai->Visible() && f.ImageGaiPai->Enabled());
        EXPECT_DOUBLE_EQ(f.ImageGaiPai->Left(), ScaleX(kGaiPaiFull.r.left));
        EXPECT_DOUBLE_EQ(f.ImageGaiPai->Top(), ScaleY(kGaiPaiFull.r.top));
        hand().setCanMaiDiPai(false);
        EXPECT_FALSE(f.ImageGaiPai->Visible() || f.ImageGaiPai->Enabled());
    }
}

}  // namespace
