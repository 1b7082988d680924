// The own hand on a built table: the play check reading raised pictures, queueing the
// play and moving the played pictures; the hints raising pictures; the sorts and faces.
#include "cards/card_notation.h"
#include "cards/image_tables.h"
#include "cards/playcheck.h"
#include "game/hand.h"
#include "play/countdowns.h"
#include "play/hand_hints.h"
#include "play/hand_input.h"
#include "play/hand_pictures.h"
#include "play/own_play.h"
#include "play/play_fixture.h"
#include "protocol/client_packets.h"
#include "side/side_windows.h"
#include "support/sent_packets.h"

namespace tavlo {
namespace {

class HandPlay : public testing::PlayTable {
protected:
    void SetUp() override {
        build();
        FillImageTables(false);
        hand().setJipai(5);
        hand().setZhuhuase(HsSpade);
        hand().setSeatBit(0, 4);
        HideSideWindow(SideWindow::ChuPai);
    }
    void hold(const std::string& cards) { holdHand(test::Cards(cards)); }
    void raise(std::initializer_list<int> at) {
        for (int s : at) ToggleRaised(hand().seat(0).slot[s].image);
    }
    std::vector<GamePacket> queued() { return testing_support::QueuedPackets(); }
    std::string handNames() const {
        std::vector<CardCode> h;
        for (int i = 0; i < hand().seat(0).cardCount; ++i) h.push_back(hand().seat(0).slot[i].code);
        return test::Names(h);
    }
};

TEST_F(HandPlay, LegalPlayIsQueuedAndLeavesTheHand) {
    hold("AS 9H 8H 7H 3D");
    hand().setChuPaiQuan(true);
    hand().setAutoPlayDue(true);
    raise({1, 2, 3});
    ASSERT_TRUE(judgechupai());

    const auto sent = queued();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0][CmdCodeByte], CmdChuPai);
    EXPECT_EQ(sent[0][SeatByteOffset], 4);
    EXPECT_EQ(sent[0][PlayCountByte], 3);
    EXPECT_FALSE(hand().autoPlayDue());
    EXPECT_FALSE(form->Operation[OpPlay].Visible());
    EXPECT_FALSE(form->Operation[OpHint].Enabled());

    EXPECT_EQ(handNames(), "AS 3D");
    EXPECT_EQ(hand().tableCards()[0][TrickCountIndex], 3);
    for (int k = 0; k < 3; ++k) {
        const int image = chupaiind[static_cast<std::size_t>(k)];
        EXPECT_EQ(image, k + 1);
        EXPECT_EQ(hand().tableCards()[0][k], image);
        const PictureControl& p = form->cardImage0[image];
        EXPECT_FALSE(p.Visible());
        EXPECT_DOUBLE_EQ(p.Top(), 400);  // the own row, stepped by 0.22 of a card from 450
        EXPECT_DOUBLE_EQ(p.Left(), 450 + k * 0.22 * 90);
    }
    for (int i = 0; i < hand().seat(0).cardCount; ++i) {
        const PictureControl& p = form->cardImage0[hand().seat(0).slot[i].image];
        EXPECT_TRUE(p.Visible() && p.Enabled());
        EXPECT_DOUBLE_EQ(p.Top(), g_handTop);
    }
}

TEST_F(HandPlay, RefusedPlayShowsTheNoticeAndChangesNothing) {
    hold("AS 9H 3D");
    hand().setChuPaiQuan(true);
    raise({1, 2});  // two side suits
    EXPECT_FALSE(judgechupai());
    EXPECT_TRUE(SideWindowVisible(SideWindow::ChuPai));
    EXPECT_TRUE(queued().empty());
    EXPECT_EQ(hand().seat(0).cardCount, 3);
    EXPECT_TRUE(IsRaised(1) && IsRaised(2));
}

TEST_F(HandPlay, NothingRaisedDoesNothing) {
    hold("AS 9H 3D");
    hand().setChuPaiQuan(true);
    EXPECT_FALSE(judgechupai());
    EXPECT_FALSE(SideWindowVisible(SideWindow::ChuPai));
    EXPECT_TRUE(queued().empty());
}

TEST_F(HandPlay, HintRaisesLoweredCardsByAFifth) {
    hold("AS KH 9H 9H 7D");
    hand().setChuPaiQuan(false);
    LeadState lead = hand().lead();
    lead.num = 2;
    lead.type = CpPair;
    lead.hs = HsHeart;
    lead.zhu = false;
    hand().setLead(lead);
    YaPaiTishi();
    for (int i = 0; i < 5; ++i) {
        const PictureControl& p = form->cardImage0[i];
        const bool hinted = i == 2 || i == 3;
        EXPECT_DOUBLE_EQ(p.Top(), hinted ? g_handTop - 0.2 * p.Height() : g_handTop) << i;
    }
    ChuPaiTishi();  // adds the last card, leaves the raised ones where they are
    EXPECT_TRUE(IsRaised(4));
    EXPECT_DOUBLE_EQ(form->cardImage0[2].Top(), g_handTop - 0.2 * form->cardImage0[2].Height());
}

// The turn countdown plays the hint; when the check refuses it, the turn stays open.
TEST_F(HandPlay, RefusedAutomaticPlayLeavesTheTurnOpen) {
    // A spade throw of pair and two singles, answered by a hand whose spades are all
    // pairs: the hint raises too few cards and the check refuses them.
    hold("AS AS KS KS QS QS 3D");
    hand().setChuPaiQuan(false);
    hand().setLead(LeadState{4, CpThrow, HsSpade, true, ShapeSingles | ShapePairs, 2});
    hand().setAutoPlayDue(true);
    hand().setPlayed(false);
    g_loggedIn = true;
    CdTurnExpired();
    EXPECT_TRUE(queued().empty());
    EXPECT_FALSE(hand().played());
    EXPECT_EQ(hand().seat(0).cardCount, 7);

    // A hint the check takes is played and marks the turn.
    hold("AS KS QS 9S 3D");
    hand().setLead(LeadState{4, CpThrow, HsSpade, true, ShapeSingles, 2});
    hand().setAutoPlayDue(true);
    CdTurnExpired();
    EXPECT_EQ(queued().size(), 1u);
    EXPECT_TRUE(hand().played());
    EXPECT_EQ(hand().seat(0).cardCount, 1);
}

TEST_F(HandPlay, SortsMoveCodesAndRepaintInPlace) {
    hold("3H BJ 5H AS 9C");
    hand().setZhuhuase(HsHeart);
    ToggleRaised(1);  // the picture stays raised whatever card it shows
    sortbyhs(0, 5);
    sortbyval(0, 5);
    EXPECT_EQ(handNames(), "BJ 5H 3H AS 9C");
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(hand().seat(0).slot[i].image, i);
        EXPECT_FALSE(form->cardImage0[i].Visible());
        EXPECT_EQ(form->cardImage0[i].PictureId(), QString::number(CardPicCode(hand().seat(0).slot[i].code))) << i;
    }
    EXPECT_TRUE(IsRaised(1));
}

// Stacking order among siblings: a raised widget is the last child of its parent.
int StackIndex(const Control& c) {
    return static_cast<int>(c.widget()->parentWidget()->children().indexOf(c.widget()));
}

TEST_F(HandPlay, LongHandsKeepTheLocationBarOnTop) {
    hold("AS KS QS JS 10S 9S 8S 7S 6S 4S 3S");
    ASSERT_EQ(form->cardImage0[0].widget()->parentWidget(), form->imgword2->widget()->parentWidget());
    form->cardImage0[0].ZOrderFront();
    sortbyhs(0, 10);
    EXPECT_GT(StackIndex(form->cardImage0[0]), StackIndex(*form->imgLocation));
    sortbyhs(0, 11);
    EXPECT_LT(StackIndex(form->cardImage0[10]), StackIndex(*form->imgLocation));
    EXPECT_LT(StackIndex(*form->imgLocation), StackIndex(*form->Location));
    EXPECT_LT(StackIndex(*form->Location), StackIndex(*form->imgword1));
    EXPECT_LT(StackIndex(*form->imgword1), StackIndex(*form->imgword2));
}

TEST_F(HandPlay, PicturesOfTheHand) {
    hold("3H BJ");
    EXPECT_TRUE(IsInMyHand(1));
    EXPECT_FALSE(IsInMyHand(2));
    hand().setCardCount(0, 0);
    EXPECT_FALSE(IsInMyHand(0));
    ShowPaiImage(2, 7, CardBackPic);
    EXPECT_EQ(form->cardImage2[7].PictureId(), QString::number(CardBackPic));
}

// A card code with no face of ours is drawn blank; the table stays in front of the player
// and the hall is not asked for the screen.
TEST_F(HandPlay, BadPictureCodeIsDrawnBlankAndTheTableStays) {
    platform.link.windows.insert(g_hallTitle);
    for (int bad : {2, 32, 48, 64, 80, 127, 128, -16}) {
        ShowPaiImage(0, 3, CardPicCode(testing::Card(HsSpade, 9)));
        ASSERT_FALSE(form->cardImage0[3].PictureId().isEmpty());
        ShowPaiImage(0, 3, bad);
        EXPECT_TRUE(form->cardImage0[3].PictureId().isEmpty()) << bad;
    }
    EXPECT_FALSE(form->windowState().testFlag(Qt::WindowMinimized));
    EXPECT_TRUE(platform.link.postedTo(g_hallTitle).empty());
}

}  // namespace
}  // namespace tavlo
