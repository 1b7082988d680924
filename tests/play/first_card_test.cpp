// A hand driven through the table's own functions, from a fresh table to the first card
// played: the deal and its animation, the declaration offer, the bury and a right-click
// play. The server's part is only the state its commands would leave.
#include "game/hand.h"
#include "play/deal.h"
#include "play/declare_bury.h"
#include "play/hand_input.h"
#include "play/layout_hand.h"
#include "play_fixture.h"
#include "protocol/client_packets.h"
#include "support/sent_packets.h"
#include "table/handlers.h"

namespace tavlo {
namespace {

using testing::Card;
using testing::CardListPacket;
using testing::DealtList;

std::vector<GamePacket> Sent() { return testing_support::QueuedPackets(); }

class FirstCard : public testing::PlayTable {};

TEST_F(FirstCard, FromAFreshTableToTheFirstCardPlayed) {
    build();
    hand().setSeatBit(0, 1);
    g_loggedIn = true;

    // The deal: level 7, the own seat deals, declarations open.
    std::vector<CardCode> dealt;
    const int suits[4] = {HsSpade, HsHeart, HsClub, HsDiamond};
    for (int i = 0; i < 25; ++i) dealt.push_back(Card(suits[i % 4], 8 + i % 7, 100 + i));
    dealt[6] = Card(HsHeart, 7, 50);
    hand().setJipai(7);
    hand().setZhuangJiaBit(1);
    hand().setCanJiaoZhu(true);
    g_dealCount = 1;
    hand().setGameRunning(true);
    JiePai(DealtList(dealt));
    ASSERT_TRUE(form->tmrJiePai.isActive());
    tmrJiePai_Timer();
    EXPECT_EQ(platform.waits.waits, 25);
    ASSERT_TRUE(hand().jiaoZhuEnabled()[3]);  // the single seven of hearts
    EXPECT_TRUE(form->ImageGuo->Visible());

    // Declare it.
    imgJiaoZhu_Click(3);
    auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0][CmdCodeByte], CmdJiaoZhu);
    EXPECT_EQ(sent[0][8], 1);
    EXPECT_EQ(sent[0][9], 7);
    EXPECT_EQ(sent[0][12], HsHeart);
    EXPECT_EQ(sent[0][13], 1);
    EXPECT_EQ(sent[0][14], 1);

    // The kitty comes to the own seat, raised, and the hand is re-sorted.
    hand().setZhuhuase(HsHeart);
    hand().setCanJiaoZhu(false);
    std::vector<CardCode> kitty;
    for (int i = 0; i < 8; ++i) kitty.push_back(Card(suits[i % 4], i < 2 ? 5 : 2 + i, 120 + i));
    const DiPaiCommand kittyCommand = DecodeDiPai(CardListPacket(CmdDiPai, kitty), hand().seat(0).seatBit).value();
    for (int i = 0; i < 8; ++i) {
        hand().setSlot(0, 25 + i, {kittyCommand.list.cards[static_cast<std::size_t>(i)], 25 + i});
        form->cardImage0[25 + i].setTop(g_handTop - form->cardImage0[25 + i].Height() / 5);
    }
    hand().setCardCount(0, 33);
    hand().setCanMaiDiPai(true);
    hand().setDiPaiArrived(true);
    RedrawOwnHand();

    // Bury the eight raised cards.
    ImageGaiPai_Click();
    sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0][CmdCodeByte], CmdMaiDi);
    EXPECT_EQ(hand().seat(0).cardCount, 25);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(sent[0][static_cast<std::size_t>(16 + i)], CardInd(g_diPai[i]));
    EXPECT_TRUE(form->imgKanDiPai->Visible());

    // The own lead: raise the first card with a click, play it with a right click.
    hand().setMyTurn(true);
    hand().setCanPlay(true);
    hand().setPlayed(false);
    hand().setChuPaiQuan(true);
    const int picture = hand().seat(0).slot[0].image;
    const CardCode played = hand().seat(0).slot[0].code;
    cardImage0_MouseDown({picture, Qt::LeftButton, 0, 0});
    ASSERT_TRUE(IsRaised(picture));
    cardImage0_MouseDown({picture, Qt::RightButton, 0, 0});
    sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0][CmdCodeByte], CmdChuPai);
    EXPECT_EQ(sent[0][6], 1);
    EXPECT_EQ(sent[0][15], 2);  // leads the trick
    EXPECT_EQ(sent[0][17], 1);
    EXPECT_EQ(sent[0][22], CardInd(played));
    EXPECT_EQ(hand().tableCards()[0][27], 1);
    EXPECT_EQ(hand().seat(0).cardCount, 24);
}

}  // namespace
}  // namespace tavlo
