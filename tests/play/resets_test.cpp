// The resets between hands: the geometry each layout lays out, and what each reset keeps.
#include "game/hand.h"
#include "play_fixture.h"
#include "protocol/client_packets.h"
#include "protocol/rings.h"

namespace tavlo {
namespace {

using testing::Card;

// Builds the table at a given window size, runs one of the resets and compares form and hand state
// with literal numbers. The geometry tests check the positions that stand once build returns. The
// others first fill the state, call a reset, then check both what it clears and what has to
// survive it. All of them share hand(), the form and the g_ globals, so build comes first in each
// test and later steps depend on what earlier ones left behind.
class Resets : public testing::PlayTable {};

TEST_F(Resets, FullSizeGeometry) {
    build(QSize(1024, 768));
    EXPECT_EQ(g_handTop, 565);
    EXPECT_EQ(g_handLeft, 160);
    // The declaration row: buttons 54 wide, spacing 1.1, the pair's second card 20 higher.
    const double left[16] = {275.0, 334.4, 334.4, 393.8, 453.2, 453.2, 512.6, 572.0,
                             572.0, 631.4, 690.8, 690.8, 750.2, 750.2, 809.6, 809.6};
    // One step is 54 × 1.1 = 59.4, so the columns run 275, 334.4, 393.8 and on to 809.6. Both
    // cards of a pair share one column, for example entries 1 and 2 at 334.4, and only the top
    // tells them apart.
    const double top[16] = {475, 475, 455, 475, 475, 455, 475, 475, 455, 475, 475, 455, 475, 455, 475, 455};
    for (int i = 0; i < 16; ++i) {
        EXPECT_DOUBLE_EQ(form->imgJiaoZhu[i].Left(), left[i]) << i;
        EXPECT_DOUBLE_EQ(form->imgJiaoZhu[i].Top(), top[i]) << i;
        EXPECT_FALSE(form->imgJiaoZhu[i].Visible());
    }
    // 877.1 is 67.5 right of the last column at 809.6, more than one 59.4 step.
    EXPECT_DOUBLE_EQ(form->ImageGuo->Left(), 877.1);
    EXPECT_DOUBLE_EQ(form->ImageGuo->Top(), 455.0);
    // Point cards: three rows of eight, 15 apart.
    EXPECT_DOUBLE_EQ(form->imgDeFen[0].Left(), 5.0);
    // Entry 7 ends the first row at 5 + 7 × 15 = 110, entry 8 starts the second, and entry 23 = 2
    // × 8 + 7 ends the third.
    EXPECT_DOUBLE_EQ(form->imgDeFen[7].Left(), 110.0);
    EXPECT_DOUBLE_EQ(form->imgDeFen[8].Top(), 540.0);
    EXPECT_DOUBLE_EQ(form->imgDeFen[23].Left(), 110.0);
    EXPECT_DOUBLE_EQ(form->imgDeFen[23].Top(), 560.0);
    EXPECT_DOUBLE_EQ(form->imgBaopaiKuang->Left(), 175.0);
    EXPECT_DOUBLE_EQ(form->imgBaopaiKuang->Top(), 475.0);
}

TEST_F(Resets, SmallLayoutGeometry) {
    build(QSize(800, 600));
    EXPECT_EQ(g_handTop, 441);
    EXPECT_EQ(g_handLeft, 141);
    // The scale is 800 / 1024 = 0.78125. A column step is 47.4609375 here, but the last one, from
    // 594.6875 to 631.766, is that step times 0.78125 once more, so scaling the full-size row does
    // not give these numbers.
    const double left[16] = {215.0,       262.4609375, 262.4609375, 309.921875, 357.3828125, 357.3828125,
                             404.84375,   452.3046875, 452.3046875, 499.765625, 547.2265625, 547.2265625,
                             594.6875,    594.6875,    631.766357421875, 631.766357421875};
    for (int i = 0; i < 16; ++i) {
        EXPECT_DOUBLE_EQ(form->imgJiaoZhu[i].Left(), left[i]) << i;
        const bool high = i == 2 || i == 5 || i == 8 || i == 11 || i == 13 || i == 15;  // second card of a pair
        // The raise of 20 scales to 15.625, hence 371 - 15.625 = 355.375.
        EXPECT_DOUBLE_EQ(form->imgJiaoZhu[i].Top(), high ? 355.375 : 371.0) << i;
    }
    EXPECT_DOUBLE_EQ(form->ImageGuo->Left(), 672.965087890625);
    EXPECT_DOUBLE_EQ(form->imgKanDiPai->Width(), 52.0);
    EXPECT_DOUBLE_EQ(form->imgKanDiPai->Left(), 942 * 0.78125);
    EXPECT_DOUBLE_EQ(form->ImageZhuangJia->Width(), 60 * 0.78125);
    EXPECT_TRUE(form->imgJishu->Visible());
    EXPECT_DOUBLE_EQ(form->cardImage0[0].Width(), 70.3125);
}

TEST_F(Resets, NewHandClearsHandStateButKeepsSlotsAndOtherCountdowns) {
    build();
    hand().setSlot(0, 3, {Card(HsSpade, 9, 7), 3});
    hand().setSlotImage(0, 30, 30);
    hand().setSeatName(2, QStringLiteral("partner"));
    hand().setSeatBit(2, 4);
    hand().setCdBuryOn(true);
    hand().setCdTurnOn(true);
    hand().setCdReadyOn(true);
    hand().setCdDeclareOn(true);
    hand().setJipai(7);
    hand().setZhuhuase(HsHeart);
    hand().setJiaoZhuEnabled(4, true);
    hand().setTableCount(1, 3);
    hand().putInTrick(2, 0, 9);
    hand().addPlayed(3, 12, 1);
    hand().setDiPaiArrived(true);
    hand().setJiaoZhuDone(true);
    g_dealAbort = true;

    ResetForNewHand();

    EXPECT_EQ(hand().seat(0).slot[3].code, Card(HsSpade, 9, 7));
    EXPECT_EQ(hand().seat(0).slot[3].image, 3);
    EXPECT_EQ(hand().seat(0).slot[30].image, 30);
    EXPECT_EQ(hand().seat(2).gameusername, QStringLiteral("partner"));
    EXPECT_EQ(hand().seat(2).seatBit, 4);
    // Of the four countdowns switched on above, the reset stops only the declaring one.
    EXPECT_FALSE(hand().cdDeclareOn());
    EXPECT_TRUE(hand().cdBuryOn());
    EXPECT_TRUE(hand().cdTurnOn());
    EXPECT_TRUE(hand().cdReadyOn());
    EXPECT_EQ(hand().cdDeclareLen(), 8);
    EXPECT_EQ(hand().jipai(), 0);
    EXPECT_EQ(hand().zhuhuase(), 0);
    EXPECT_TRUE(hand().canJiaoZhu());
    EXPECT_FALSE(hand().jiaoZhuEnabled()[4]);
    for (int s = 0; s < 4; ++s)
        for (int k = 0; k < 28; ++k) {
            // An empty table entry is -1, while the trick and played lists are empty at 0, so one
            // fill value cannot clear them all.
            EXPECT_EQ(hand().tableCards()[s][k], -1);
            // The OR is 0 only if every operand is 0, so one leftover card in any list fails the
            // check.
            EXPECT_EQ(hand().trickCards()[s][k] | hand().lastTrickCards()[s][k] | hand().olderTrickCards()[s][k], 0);
            EXPECT_EQ(hand().playedPm()[s][k] | hand().playedHs()[s][k], 0);
        }
    EXPECT_EQ(hand().diPaiArrived() | hand().jiaoZhuDone() | g_dealAbort, 0);
    EXPECT_FALSE(form->Time_Img->Visible());
    EXPECT_FALSE(form->Number->Visible());
    for (int i = 2; i <= 4; ++i) {
        EXPECT_TRUE(form->Operation[i].Visible());
        EXPECT_FALSE(form->Operation[i].Enabled());
    }
    EXPECT_FALSE(form->Operation[0].Visible());
}

TEST_F(Resets, SeatResetsAndTheDealPosition) {
    build();
    // Runs before each reset so that both meet filled seats. Each image equals its slot number,
    // and g_seatInfoCount gets -1 so that a count left alone shows up as non-zero.
    auto fill = [] {
        for (int s = 0; s < SeatCount; ++s) {
            for (int i = 0; i < HandSlots; ++i) hand().setSlotImage(s, i, i);
            hand().setCardCount(s, 25);
        }
        hand().setSeatName(1, QStringLiteral("left"));
        hand().setSeatBit(1, 2);
        g_dealIndex = 12;
        g_seatInfoCount = -1;
        hand().setGameRunning(true);
    };

    fill();
    ResetSeats();
    EXPECT_EQ(g_dealIndex, 0);
    EXPECT_TRUE(g_dealAbort);
    for (int s = 0; s < SeatCount; ++s) {
        const SeatRecord& seat = hand().seat(s);
        // Slots 24 and 25 are the two sides of the boundary: the last one cleared and the first
        // one kept.
        EXPECT_EQ(seat.slot[24].image, -1);
        EXPECT_EQ(seat.slot[25].image, 25);  // the kitty slots keep theirs
        EXPECT_EQ(seat.cardCount, 0);
    }
    EXPECT_EQ(hand().seat(1).gameusername, QStringLiteral("left"));
    EXPECT_EQ(hand().gameRunning() | g_seatInfoCount, 0);

    fill();
    GamePacket queued{};
    queued[CmdCodeByte] = CmdChat;
    // If the push failed, the check for an empty send ring below would prove nothing, so the test
    // stops here.
    ASSERT_TRUE(SendRingPush(queued));
    ResetSeatsAndRings();
    // Unlike ResetSeats, this reset leaves the deal position where it was.
    EXPECT_EQ(g_dealIndex, 12);
    EXPECT_EQ(SendWaiting(), 0);
    EXPECT_EQ(RecvWaiting(), 0);
    EXPECT_EQ(hand().seat(3).slot[0].image, -1);
    EXPECT_EQ(hand().seat(1).seatBit, 2);
    EXPECT_TRUE(g_dealAbort);
}

}  // namespace
}  // namespace tavlo
