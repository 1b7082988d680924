// Declaring, passing, burying and the kitty view: byte-exact packets and their gates.
#include "play/declare_bury.h"

#include "game/hand.h"
#include "play/jiaopai.h"
#include "play_fixture.h"
#include "protocol/client_packets.h"
#include "side/side_windows.h"
#include "support/sent_packets.h"
#include "table/handlers.h"

namespace tavlo {
namespace {

using testing::Card;

// Builds a whole packet that is zero except for the command and the listed bytes, so comparing
// with it also catches a stray byte elsewhere.
GamePacket Expected(std::uint8_t cmd, std::initializer_list<std::pair<int, int>> bytes) {
    GamePacket p{};
    p[CmdCodeByte] = cmd;
    for (auto [at, v] : bytes) p[static_cast<std::size_t>(at)] = static_cast<std::uint8_t>(v);
    return p;
}

// Reading also empties the queue: after the bury test has taken its one packet, a second call
// finds nothing unless something new was sent. Keep the result in a variable to look at it twice.
std::vector<GamePacket> Sent() { return testing_support::QueuedPackets(); }

class DeclareBury : public testing::PlayTable {
protected:
    // The own seat is bit 2, which comes back in byte 6 of the packets below and in byte 14 of a
    // declaration. The login flag must be on or burying is refused.
    void SetUp() override {
        build();
        tavlo::hand().setSeatBit(0, 2);
        hand().setJipai(7);
        g_loggedIn = true;
    }
};

TEST_F(DeclareBury, DeclarationPackets) {
    struct Case {
        const char* name;
        int button, dealer, fanZhu, dealCount;
        GamePacket want;
    };
    // Byte 10 is 1 for a plain declaration and 2 for a counter: the club pair with fanZhu 0 sends
    // 1, the joker pairs send 2 even then. Byte 13 names the dealer, but the own seat bit 2 goes
    // there when no dealer is known or when a pair is shown in the first deal; a single in the
    // first deal keeps dealer 8.
    const std::vector<Case> cases = {
        {"single spade, dealer known", 0, 8, 0, 1, Expected(2, {{6, 2}, {8, 1}, {9, 7}, {10, 1}, {12, 8}, {13, 8}, {14, 2}})},
        {"single, no dealer yet: own seat", 3, 0, 0, 2, Expected(2, {{6, 2}, {8, 1}, {9, 7}, {10, 1}, {12, 4}, {13, 2}, {14, 2}})},
        {"club pair declares", 8, 8, 0, 2, Expected(2, {{6, 2}, {8, 2}, {9, 7}, {10, 1}, {12, 2}, {13, 8}, {14, 2}})},
        {"diamond pair counters", 10, 8, -1, 2, Expected(2, {{6, 2}, {8, 2}, {9, 7}, {10, 2}, {12, 1}, {13, 8}, {14, 2}})},
        {"pair in the first hand: own seat deals", 1, 8, -1, 1, Expected(2, {{6, 2}, {8, 2}, {9, 7}, {10, 2}, {12, 8}, {13, 2}, {14, 2}})},
        {"big jokers", 13, 4, 0, 3, Expected(2, {{6, 2}, {8, 2}, {9, 16}, {10, 2}, {12, 10}, {13, 4}, {14, 2}})},
        {"small jokers, first hand", 14, 4, 0, 1, Expected(2, {{6, 2}, {8, 2}, {9, 15}, {10, 2}, {12, 9}, {13, 2}, {14, 2}})},
    };
    for (const auto& c : cases) {
        hand().setZhuangJiaBit(c.dealer);
        hand().setFanZhu(c.fanZhu);
        g_dealCount = c.dealCount;
        EXPECT_EQ(MakeJiaoZhuDeclare(c.button), c.want) << c.name;
    }
}

TEST_F(DeclareBury, PassPackets) {
    hand().setZhuangJiaBit(0);
    EXPECT_EQ(MakeJiaoZhuPass(), Expected(2, {{6, 2}}));  // before any declaration, no dealer
    hand().setZhuangJiaBit(8);
    EXPECT_EQ(MakeJiaoZhuPass(), Expected(2, {{6, 2}, {13, 8}}));
    hand().setZhuhuase(HsHeart);
    // Trump and declarer appear in bytes 11 and 14 only once a declaration stands; the value is 4
    // for both here.
    hand().setJiaoZhuBit(4);
    EXPECT_EQ(MakeJiaoZhuPass(), Expected(2, {{6, 2}, {11, 4}, {13, 8}, {14, 4}}));
}

TEST_F(DeclareBury, BuryPacketCountsPointsOfTheBuriedCardsOnly) {
    // The points are 5 + 5 + 10, and 10 for the king, so 30 in byte 12; the joker, ace, three and
    // nine add none. The indices go out in the given order, and 130 and 255 must survive as
    // unsigned bytes.
    const CardCode buried[8] = {Card(HsSpade, 5, 11),  Card(HsHeart, 5, 12),  Card(HsClub, 10, 130),
                                Card(HsDiamond, 13, 255), Card(HsSpade, 3, 0), Card(HsHeart, 9, 1),
                                Card(0, 16, 99),          Card(HsClub, 14, 7)};
    EXPECT_EQ(MakeMaiDi(buried), Expected(4, {{6, 2}, {12, 30}, {16, 11}, {17, 12}, {18, 130}, {19, 255}, {20, 0},
                                               {21, 1}, {22, 99}, {23, 7}}));
    EXPECT_EQ(BuryCountNotice(7), QStringLiteral("您埋的底牌是 7 张!"));
}

TEST_F(DeclareBury, DeclareButtonGates) {
    holdHand({Card(HsHeart, 7, 1), Card(HsHeart, 7, 2), Card(HsSpade, 9, 3)});
    jiaopai(3);
    ASSERT_TRUE(hand().jiaoZhuEnabled()[3]);

    // First gate: while declaring is closed the click does nothing at all, so the countdown runs
    // on.
    hand().setCanJiaoZhu(false);
    hand().setCdDeclareOn(true);
    imgJiaoZhu_Click(3);
    EXPECT_TRUE(hand().cdDeclareOn());
    EXPECT_TRUE(Sent().empty());

    hand().setCanJiaoZhu(true);
    imgJiaoZhu_Click(0);  // not offered: the countdown stops, nothing is sent
    EXPECT_FALSE(hand().cdDeclareOn());
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(hand().canJiaoZhu());
    // The first numbers outside 0 to 15 on either side must be ignored, not used as an index.
    imgJiaoZhu_Click(16);
    imgJiaoZhu_Click(-1);
    EXPECT_TRUE(Sent().empty());

    hand().setZhuangJiaBit(8);
    hand().declarationLaidOut();
    // Makes sure the clock is showing, or its disappearance after the click would prove nothing.
    ASSERT_TRUE(form->Time_Img->Visible());
    imgJiaoZhu_Click(5);
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], MakeJiaoZhuDeclare(5));
    // Using 5 closes 4 as well, since both stand for the same pair; the OR is 0 only when both are
    // off.
    EXPECT_EQ(hand().jiaoZhuEnabled()[4] | hand().jiaoZhuEnabled()[5], 0);
    EXPECT_TRUE(hand().jiaoZhuEnabled()[3]);  // only the used offer is cleared
    EXPECT_FALSE(hand().canJiaoZhu());
    EXPECT_TRUE(hand().jiaoZhuDone());
    for (int k = 0; k < 16; ++k) EXPECT_FALSE(form->imgJiaoZhu[k].Visible());
    EXPECT_FALSE(form->ImageGuo->Visible());
    EXPECT_FALSE(form->Time_Img->Visible());
}

TEST_F(DeclareBury, PassHidesTheOffersButKeepsThem) {
    holdHand({Card(HsHeart, 7, 1), Card(HsSpade, 9, 3)});
    jiaopai(2);
    hand().setCanJiaoZhu(true);
    hand().setCdDeclareOn(true);
    form->ImageGuo->setVisible(true);
    ImageGuo_Click();
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0][10], JzPass);
    EXPECT_TRUE(hand().jiaoZhuEnabled()[3]);
    EXPECT_FALSE(form->imgJiaoZhu[3].Visible());
    // Unlike a declaration, a pass leaves canJiaoZhu on and the offer set; only the buttons and
    // the countdown go.
    EXPECT_TRUE(hand().canJiaoZhu());
    EXPECT_TRUE(hand().jiaoZhuDone());
    EXPECT_FALSE(hand().cdDeclareOn());
    EXPECT_FALSE(form->ImageGuo->Visible());
}

// 33 cards: slot i holds a card with ind i; the kitty in 25..32.
std::vector<CardCode> DealerHand() {
    std::vector<CardCode> h;
    // The index equals the slot, so a packet byte or a kept card tells which slot it came from.
    for (int i = 0; i < 33; ++i) h.push_back(Card(i % 2 ? HsSpade : HsClub, 3 + i % 12, i));
    return h;
}

// Raised means a top above g_handTop, here by a fifth of the card's height. The slot number is
// used as a picture number, which holds while slot i shows picture i.
void raiseSlots(MainForm& f, std::initializer_list<int> which) {
    for (int s : which) f.cardImage0[s].setTop(g_handTop - f.cardImage0[s].Height() / 5);
}

TEST_F(DeclareBury, WrongCountShowsTheNoticeAndChangesNothing) {
    holdHand(DealerHand());
    hand().setCanMaiDiPai(true);
    raiseSlots(*form, {1, 2, 3, 4, 5, 6, 7});
    bool shownDuringWait = false;
    platform.waits.onWait = [&](std::int64_t ms) {
        EXPECT_EQ(ms, 1500);
        shownDuringWait = SideWindowVisible(SideWindow::frmTishi);
    };
    ImageGaiPai_Click();
    EXPECT_TRUE(shownDuringWait);
    EXPECT_FALSE(SideWindowVisible(SideWindow::frmTishi));
    EXPECT_EQ(TishiLine(0), QStringLiteral("您埋的底牌是 7 张!"));
    EXPECT_EQ(TishiLine(1), QStringLiteral("请重新埋底牌!"));
    EXPECT_TRUE(hand().CanMaiDiPai());
    EXPECT_EQ(tavlo::hand().seat(0).cardCount, 33);
    EXPECT_LT(form->cardImage0[1].Top(), g_handTop);
    EXPECT_TRUE(Sent().empty());

    for (int i = 1; i <= 7; ++i) form->cardImage0[i].setTop(g_handTop);
    ImageGaiPai_Click();
    EXPECT_EQ(TishiLine(0), QStringLiteral("您埋的底牌是 0 张!"));
}

TEST_F(DeclareBury, BuryGates) {
    holdHand(DealerHand());
    // Exactly eight are raised, so the count is right and only the gates can stop the bury: first
    // the flag, then the missing login. No wait means that the wrong-count notice did not come up
    // either.
    raiseSlots(*form, {25, 26, 27, 28, 29, 30, 31, 32});
    hand().setCanMaiDiPai(false);
    ImageGaiPai_Click();
    g_loggedIn = false;
    hand().setCanMaiDiPai(true);
    ImageGaiPai_Click();
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(platform.waits.waits, 0);
    EXPECT_EQ(tavlo::hand().seat(0).cardCount, 33);
}

TEST_F(DeclareBury, BuryEightSendsAndCompactsTheHand) {
    const auto hand = DealerHand();
    holdHand(hand);
    tavlo::hand().setCanMaiDiPai(true);
    ASSERT_TRUE(form->ImageGaiPai->Visible());  // offered with the flag
    // The choice takes both ends of the hand and splits the kitty. Kept cards close the gaps: slot
    // 0 gets card 1, slot 3 gets card 5 and slot 24 gets card 31.
    const std::initializer_list<int> chosen = {0, 4, 9, 13, 20, 25, 30, 32};
    raiseSlots(*form, chosen);
    ImageGaiPai_Click();

    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    std::vector<CardCode> buried;
    for (int s : chosen) buried.push_back(hand[static_cast<std::size_t>(s)]);
    EXPECT_EQ(sent[0], MakeMaiDi(buried.data()));
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(sent[0][static_cast<std::size_t>(16 + i)], CardInd(buried[static_cast<std::size_t>(i)]));
        EXPECT_EQ(g_diPai[i], buried[static_cast<std::size_t>(i)]);
    }
    EXPECT_FALSE(tavlo::hand().CanMaiDiPai());
    EXPECT_EQ(tavlo::hand().seat(0).cardCount, 25);
    // The kept cards fill slots 0..24 in their old order, slot e shown by picture e.
    std::vector<int> keptInds;
    for (int i = 0; i < 25; ++i) {
        keptInds.push_back(CardInd(tavlo::hand().seat(0).slot[i].code));
        EXPECT_EQ(tavlo::hand().seat(0).slot[i].image, i);
        EXPECT_DOUBLE_EQ(form->cardImage0[i].Top(), g_handTop) << i;
        EXPECT_TRUE(form->cardImage0[i].Visible()) << i;
        EXPECT_TRUE(form->cardImage0[i].Enabled()) << i;
    }
    for (int s : chosen) EXPECT_EQ(std::count(keptInds.begin(), keptInds.end(), s), 0) << s;
    for (int i = 25; i < 33; ++i) EXPECT_FALSE(form->cardImage0[i].Visible()) << i;
    EXPECT_TRUE(form->imgKanDiPai->Visible());
    EXPECT_TRUE(form->imgKanDiPai->Enabled());
    EXPECT_FALSE(form->ImageGaiPai->Visible());

    ImageGaiPai_Click();  // once per hand
    EXPECT_TRUE(Sent().empty());
}

TEST_F(DeclareBury, SlotsPastTheHandNeverJoinIt) {
    auto hand = DealerHand();
    holdHand(hand);
    tavlo::hand().setCardCount(0, 30);  // slots 30..32 hold stale cards
    raiseSlots(*form, {31, 32});
    // Ten pictures are now up, but 31 and 32 lie past the count of 30. Counting them would give
    // ten and the notice; leaving them out gives 22 to 29, exactly eight, and 30 - 8 = 22 cards
    // remain.
    raiseSlots(*form, {22, 23, 24, 25, 26, 27, 28, 29});
    tavlo::hand().setCanMaiDiPai(true);
    ImageGaiPai_Click();
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(sent[0][static_cast<std::size_t>(16 + i)], 22 + i);
    EXPECT_EQ(tavlo::hand().seat(0).cardCount, 22);
    for (int i = 0; i < 22; ++i) EXPECT_LT(CardInd(tavlo::hand().seat(0).slot[i].code), 22);
}

TEST_F(DeclareBury, KittyViewShowsTheBuriedCardsForThreeSeconds) {
    // Hearts 3 to 10, so picture 3 is the six of hearts: 2 * 16 + 6 = 38.
    for (int i = 0; i < 8; ++i) g_diPai[i] = Card(HsHeart, 3 + i);
    bool shown = false;
    platform.waits.onWait = [&](std::int64_t ms) {
        EXPECT_EQ(ms, 3000);
        shown = form->imgDiPai[0].Visible() && form->imgDiPai[7].Visible();
    };
    imgKanDiPai_Click();
    EXPECT_TRUE(shown);
    EXPECT_EQ(form->imgDiPai[3].PictureId(), QStringLiteral("38"));
    for (int i = 0; i < 8; ++i) EXPECT_FALSE(form->imgDiPai[i].Visible());
}

}  // namespace
}  // namespace tavlo
