// The buttons a hand offers follow the hand: shown and in front when the offer is made,
// gone when it is withdrawn, and left where they stand by a redraw that changes nothing.
#include "game/hand.h"
#include "table/layout.h"
#include "table_fixture.h"

#include <gtest/gtest.h>

using namespace tavlo;
using tavlo::testing::BuildTableFor;

namespace {

// Later in the parent's stacking order means in front.
bool inFront(QWidget* a, QWidget* b) {
    const QObjectList& order = a->parentWidget()->children();
    return order.indexOf(a) > order.indexOf(b);
}

DaPaiCommand turnOf(std::uint8_t next) {
    DaPaiCommand d;
    d.nextSeat = next;
    d.count = 1;
    return d;
}

TEST(OfferViews, PlayButtonsFollowTheOfferAndKeepTheirPlaceInTheStack) {
    MainForm& f = BuildTableFor({1024, 768});
    hand().setSeatBit(0, 1);
    PictureControl& card = f.cardImage0[0];
    ASSERT_EQ(card.widget()->parentWidget(), f.Operation[0].widget()->parentWidget());

    hand().takeTurn(turnOf(1));
    for (int op : {0, 1}) {
        EXPECT_TRUE(f.Operation[op].Visible() && f.Operation[op].Enabled()) << op;
        EXPECT_TRUE(inFront(f.Operation[op].widget(), card.widget())) << op;
    }

    // A card laid over them, then another seat's turn: the stale offer stays as it lies.
    card.ZOrderFront();
    hand().play(turnOf(4));
    ASSERT_TRUE(hand().myTurn() == false && hand().playOffered());
    EXPECT_TRUE(f.Operation[0].Visible());
    EXPECT_TRUE(inFront(card.widget(), f.Operation[0].widget()));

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
