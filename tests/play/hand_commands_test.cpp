// The deal, declaration and kitty commands as the table shows them.
#include "commands/hand_commands.h"

#include "commands/dispatch.h"
#include "game/hand.h"
#include "link/hall_link.h"
#include "link/pump.h"
#include "play/deal.h"
#include "play/declare_bury.h"
#include "play/resets.h"
#include "play_fixture.h"
#include "server_packets.h"
#include "side/side_levels.h"
#include "side/side_windows.h"

#include <algorithm>

namespace tavlo {
namespace {

using namespace testing;

std::vector<CardCode> Hand25() {
    std::vector<CardCode> cards;
    const int suits[4] = {HsSpade, HsHeart, HsClub, HsDiamond};
    // Faces 3 to 13 over four suits, so there is no two and no ace. The level picks the cards that
    // can declare: at level 10 they are cards 7 and 18, a diamond and a club, while at level 2 the
    // hand holds no level card.
    for (int i = 0; i < 25; ++i) cards.push_back(Card(suits[i % 4], 3 + i % 11, i));
    return cards;
}

class HandCommands : public PlayTable {
protected:
    void SetUp() override {
        build();
        platform.link.windows.insert(g_hallTitle);
        hand().setSeatBit(0, 1);
        for (int s = 0; s < 4; ++s) g_playerInfo[static_cast<std::size_t>(s)].nickName = QStringLiteral("座%1").arg(s);
    }
    // A dealt hand, the animation run to its end.
    void deal(int level = 5, std::uint8_t dealer = 0) {
        // The command only arms the timer, so the animation is run here by calling its function.
        // Dealer 0 names no dealer.
        DispatchCommand(DealPacket(Hand25(), level, dealer));
        tmrJiePai_Timer();
    }
    void expectAt(const PictureControl& c, double left, double top) {
        EXPECT_DOUBLE_EQ(c.Left(), left);
        EXPECT_DOUBLE_EQ(c.Top(), top);
    }
};

// Captions have a fixed width of two characters: one-character levels get a trailing blank, and 11
// to 14 become letters.
TEST(LevelTexts, TwoCharacters) {
    const std::pair<int, const char*> cases[] = {{2, "2 "}, {9, "9 "}, {10, "10"}, {11, "J "}, {12, "Q "}, {13, "K "}, {14, "A "}};
    for (auto [level, text] : cases) EXPECT_EQ(LevelText(level), QString::fromLatin1(text));
}

TEST_F(HandCommands, DealOpensTheHand) {
    // Leftovers from before the hand are set up first, so that each one found cleared below is
    // really the work of the deal.
    ShowSideWindow(SideWindow::frmExit);
    KeepAliveTimer().start();
    hand().setCdReadyOn(true);
    hand().setCdTurnOn(true);
    form->OK[2].setVisible(true);
    SetMingXiCaption(4, QStringLiteral("old"));
    g_dealCount = 0;

    // The last three values are the countdown and then the two levels: 12 goes to the clock, 11
    // shows as J and 10 as 10.
    DispatchCommand(DealPacket(Hand25(), 7, 0, 12, 11, 10));
    EXPECT_EQ(hand().jipai(), 7);
    EXPECT_EQ(g_dealCount, 1);
    EXPECT_EQ(MingXiCaption(0), QStringLiteral("J "));
    EXPECT_EQ(MingXiCaption(1), QStringLiteral("10"));
    EXPECT_TRUE(MingXiCaption(4).isEmpty());  // cleared by the full deal, no dealer named
    EXPECT_FALSE(form->ImageZhuangJia->Visible());
    EXPECT_EQ(platform.link.postedTo(g_hallTitle), std::vector<std::uint32_t>{HallMsgHandStart});
    EXPECT_FALSE(KeepAliveTimer().isActive());
    EXPECT_FALSE(SideWindowVisible(SideWindow::frmExit));
    EXPECT_FALSE(hand().cdReadyOn());
    EXPECT_FALSE(hand().cdTurnOn());
    EXPECT_TRUE(hand().cdDeclareOn());
    EXPECT_TRUE(hand().gameRunning());
    EXPECT_TRUE(hand().readyLocked());
    EXPECT_FALSE(form->OK[2].Visible());
    EXPECT_EQ(hand().seat(0).cardCount, 25);
    EXPECT_TRUE(form->tmrJiePai.isActive());
    EXPECT_TRUE(form->Operation[2].Visible() && form->Operation[2].Enabled());
    EXPECT_FALSE(form->imgKanDiPai->Visible());
    EXPECT_TRUE(form->imgBaopai->Visible());
    expectAt(*form->Time_Img, 800, 550);
    EXPECT_EQ(form->Number->Caption(), QStringLiteral("12"));
    EXPECT_EQ(form->Number->ForeColor(), QColor(0, 255, 0));
    EXPECT_TRUE(form->Number->Visible());

    // A second deal with the own dealer: the mark at the own seat, the own name.
    DispatchCommand(DealPacket(Hand25(), 7, 0x11));
    EXPECT_EQ(g_dealCount, 2);
    // The dealer byte 0x11 yields seat bit 1; its upper half does not reach the stored bit.
    EXPECT_EQ(hand().zhuangJiaBit(), 1);
    expectAt(*form->ImageZhuangJia, 110, 625);
    EXPECT_EQ(MingXiCaption(4), QStringLiteral("座0"));
}

TEST_F(HandCommands, AShortDealKeepsTheTable) {
    DispatchCommand(DealPacket(Hand25(), 7, 0));
    // A witness for the reset: the ten-card deal must leave it visible, yet still replace the
    // hand's card count.
    form->imgDeFen[0].setVisible(true);
    const std::vector<CardCode> all = Hand25();
    const std::vector<CardCode> short10(all.begin(), all.begin() + 10);
    DispatchCommand(DealPacket(short10, 7, 0));
    EXPECT_TRUE(form->imgDeFen[0].Visible());  // no reset
    EXPECT_EQ(hand().seat(0).cardCount, 10);
}

// The pass shows exactly while it is offered and the declaration countdown runs: once the
// kitty has stopped the countdown, no later change of the declarations and no short deal
// brings it back; the sides' levels leave with the cleared table and come back only with a
// deal.
TEST_F(HandCommands, ThePassAndTheLevelsFollowTheHandToTheKittyAndBeyond) {
    deal(7);
    EXPECT_TRUE(form->ImageGuo->Visible() && form->ImageGuo->Enabled());
    // The own pass hides the button; the declaration from seat bit 4 then asks for a new answer
    // and brings it back.
    ImageGuo_Click();
    EXPECT_FALSE(form->ImageGuo->Visible());
    DispatchCommand(DeclarationPacket({4, 1, 7, 1, HsHeart, 4}));
    EXPECT_TRUE(form->ImageGuo->Visible() && form->ImageGuo->Enabled());

    DispatchCommand(KittyPacket(4, {}));
    EXPECT_FALSE(form->ImageGuo->Visible() || form->ImageGuo->Enabled());
    hand().setZhuangJiaBit(2);
    hand().setCdSeconds(3);
    EXPECT_FALSE(form->ImageGuo->Visible());
    const std::vector<CardCode> all = Hand25();
    DispatchCommand(DealPacket(std::vector<CardCode>(all.begin(), all.begin() + 10), 7, 0, 15, 11, 10));
    // The animation runs to its end once more, and that end must not reopen the declarations, as
    // it does for a hand without the kitty.
    tmrJiePai_Timer();
    EXPECT_FALSE(form->ImageGuo->Visible());
    for (int k = 0; k < 16; ++k) EXPECT_FALSE(form->imgJiaoZhu[k].Visible()) << k;
    EXPECT_EQ(MingXiCaption(0), QStringLiteral("J "));

    ResetForNewHand();
    // A declaration after the reset must not fill in the levels again; the captions stay empty
    // until the deal below, which brings 2 as the second level.
    DispatchCommand(DeclarationPacket({4, 1, 7, 1, HsSpade, 4}));
    EXPECT_TRUE(MingXiCaption(0).isEmpty());
    EXPECT_TRUE(MingXiCaption(1).isEmpty());
    deal(7);
    EXPECT_EQ(MingXiCaption(1), QStringLiteral("2 "));
}

// One declaration and what the table shows for it. Places are in the 1024 by 768 design and are
// multiplied by the scale before comparing, so both window sizes share one table.
struct DeclarationCase {
    const char* name;
    Declaration d;
    int level;
    bool small;
    int picture;                  // -1: no card shown
    std::pair<double, double> at0, at1;  // design places of (0) and (1); at1 {0,0} = single
    int bubble;                   // Speak index shown, -1 none
    std::pair<double, double> bubbleAt;
};

TEST_F(HandCommands, DeclarationsFromTheOtherSeats) {
    // Seat bits 2, 4 and 8 are left, opposite and right, with bubbles 0, 1 and 2. The second card
    // of a pair stands 10 to the right of the first. The picture is 16 times the suit index
    // (diamond 0, club 1, heart 2, spade 3) plus the face, a two counting as 15: heart five is 32
    // + 5 = 37, club two is 16 + 15 = 31. The joker pictures are 16 and 17.
    const DeclarationCase cases[] = {
        {"pair of heart fives, opposite", {4, 2, 5, 2, HsHeart}, 5, false, 37, {590, 150}, {600, 150}, 1, {400, 150}},
        {"single club two, left", {2, 1, 2, 1, HsClub}, 2, false, 31, {235, 300}, {0, 0}, 0, {50, 275}},
        {"small jokers, right", {8, 2, 15, 2, ZhuSmallJokers}, 5, false, 16, {750, 300}, {760, 300}, 2, {850, 300}},
        {"big jokers, left, small layout", {2, 2, 16, 1, ZhuBigJokers}, 5, true, 17, {225, 300}, {235, 300}, 0, {35, 300}},
        {"a pair of face 17", {2, 2, 17, 2, ZhuBigJokers}, 5, false, -1, {0, 0}, {0, 0}, 0, {50, 275}},
        {"code 0 reopens as well", {8, 1, 5, 0, HsSpade}, 5, false, 53, {750, 300}, {0, 0}, 2, {850, 300}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        destroyMainForm();
        build(c.small ? QSize(800, 600) : QSize(1024, 768));
        deal(c.level);
        // All three flags are set to the opposite of what is expected, so the declaration itself
        // must reopen the declaring.
        hand().setJiaoZhuDone(true);
        hand().setCanJiaoZhu(false);
    hand().setFanZhu(false);
        DispatchCommand(DeclarationPacket(c.d));
        const double sx = g_scaleX, sy = g_scaleY;
        EXPECT_EQ(hand().zhuhuase(), c.d.trump);
        EXPECT_EQ(hand().jiaoZhuFace(), c.d.face);
        EXPECT_EQ(hand().jiaoZhuCount(), c.d.count);
        EXPECT_EQ(hand().jiaoZhuRel(), BitToIndex(c.d.seat));
        EXPECT_TRUE(hand().canJiaoZhu());
        EXPECT_TRUE(hand().fanZhu());
        EXPECT_FALSE(hand().jiaoZhuDone());
        EXPECT_TRUE(form->ImageGuo->Visible() && form->ImageGuo->Enabled());
        EXPECT_TRUE(form->imgBaopaiKuang->Visible());
        for (int b = 0; b < 3; ++b) EXPECT_EQ(form->Speak[b].Visible(), b == c.bubble);
        // The left bubble has its own place in the small layout: 35, 300 in design units instead
        // of 50, 275.
        if (c.bubble >= 0) expectAt(form->Speak[c.bubble], c.bubbleAt.first * sx, c.bubbleAt.second * sy);
        auto& x = form->imgXianShiDiPai;
        // Face 17 has no picture: no card is shown, while the flags and the bubble still follow
        // the declaration.
        EXPECT_EQ(x[0].Visible(), c.picture >= 0);
        if (c.picture >= 0) {
            EXPECT_EQ(x[0].PictureId(), QString::number(c.picture));
            expectAt(x[0], c.at0.first * sx, c.at0.second * sy);
        }
        EXPECT_EQ(x[1].Visible(), c.picture >= 0 && c.at1.first > 0);
        if (c.at1.first > 0 && c.picture >= 0) expectAt(x[1], c.at1.first * sx, c.at1.second * sy);
        expectAt(*form->Time_Img, 800 * sx, 550 * sy);
        EXPECT_EQ(form->Number->Caption(), QStringLiteral("10"));
    }
}

TEST_F(HandCommands, OwnDeclarationCloseAndBossKey) {
    deal(10);
    imgJiaoZhu_Click(9);  // the single ten of diamonds: the pass goes with the offers
    ASSERT_TRUE(hand().jiaoZhuDone());
    DispatchCommand(DeclarationPacket({1, 1, 10, 1, HsSpade, 0, 1, 2}));
    // The own seat has no speech bubble; a notice asks the player to wait for the others instead,
    // and the player's own declaring stays closed.
    EXPECT_FALSE(form->Speak[0].Visible() || form->Speak[1].Visible() || form->Speak[2].Visible());
    expectAt(form->imgXianShiDiPai[0], 100, 550);
    EXPECT_EQ(TishiLine(0), QStringLiteral("请等待其他玩家反牌……"));
    EXPECT_TRUE(TishiLine(1).isEmpty());
    EXPECT_TRUE(SideWindowVisible(SideWindow::frmTishi));
    EXPECT_FALSE(hand().canJiaoZhu());
    EXPECT_TRUE(hand().jiaoZhuDone());
    EXPECT_FALSE(form->ImageGuo->Visible());
    EXPECT_EQ(MingXiCaption(3), QStringLiteral("2"));
    EXPECT_EQ(MingXiCaption(5), QStringLiteral("座0"));

    // The close names spades at level 10 with no card: the board shows the spade ten.
    g_bossKeyHidden = true;
    // Code 3 closes the declarations. Count and face are 0, so the card comes from trump and
    // level: 3 * 16 + 10 = 58.
    DispatchCommand(DeclarationPacket({1, 0, 0, 3, HsSpade}));
    EXPECT_FALSE(hand().canJiaoZhu());
    EXPECT_FALSE(hand().fanZhu());
    PictureControl& trump = form->imgXianShiDiPai[0];
    EXPECT_EQ(trump.PictureId(), QStringLiteral("58"));
    expectAt(trump, form->imgBaopai->Left() + 15, form->imgBaopai->Top() + 60);
    EXPECT_FALSE(trump.Enabled());
    EXPECT_FALSE(form->ImageGuo->Visible() || form->ImageGuo->Enabled());
    EXPECT_FALSE(SideWindowVisible(SideWindow::frmTishi));
    EXPECT_EQ(form->Number->Caption(), QStringLiteral("1"));
    EXPECT_EQ(MingXiCaption(5), QStringLiteral("座0"));  // declarer 0 keeps the name
}

// The close's trump card at the declaration board: a suit by the index of the trump byte's
// highest bit, a joker pair's own joker, nothing for no trump.
TEST_F(HandCommands, CloseShowsTheTrumpCardOfTheTrumpByte) {
    // Worked through: 3 has bits 2 and 1, and the higher is clubs with index 1, so 16 + 10 = 26. 6
    // goes to hearts, and level 2 counts as 15: 32 + 15 = 47. 12 and 15 both go to spades: 48 + 14
    // = 62 and 48 + 5 = 53.
    const struct {
        int trump, level, picture;  // -1: no card
    } rows[] = {
        {HsSpade, 10, 58},          {HsDiamond, 2, 15},      {3, 10, 26},  // clubs, by index
        {6, 2, 47},                 {12, 14, 62},            {15, 5, 53},
        {ZhuSmallJokers, 5, 16},    {ZhuBigJokers, 5, 17},   {ZhuNone, 5, -1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(::testing::Message() << "trump " << row.trump << ", level " << row.level);
        destroyMainForm();
        build();
        deal(row.level);
        // Hidden first, so a visible card can only come from the close, and no trump must leave it
        // hidden.
        form->imgXianShiDiPai[0].setVisible(false);
        DispatchCommand(DeclarationPacket({2, 0, 0, 3, row.trump}));
        PictureControl& trump = form->imgXianShiDiPai[0];
        EXPECT_EQ(trump.Visible(), row.picture >= 0);
        if (row.picture < 0) continue;
        EXPECT_EQ(trump.PictureId(), QString::number(row.picture));
        expectAt(trump, form->imgBaopai->Left() + 15, form->imgBaopai->Top() + 60);
    }
}

TEST_F(HandCommands, KittyOnAnotherSeat) {
    deal(5);
    // A standing joker declaration. The kitty turns the trump into none, yet the two cards shown
    // still come from the declaration, both picture 17.
    hand().setJiaoZhuCount(2);
    hand().setZhuhuase(ZhuBigJokers);
    std::vector<CardCode> kitty(8, Card(HsHeart, 9));
    DispatchCommand(KittyPacket(4, kitty, 30));
    EXPECT_EQ(hand().seat(0).cardCount, 25);
    EXPECT_EQ(hand().zhuhuase(), ZhuNone);
    EXPECT_EQ(form->imgXianShiDiPai[0].PictureId(), QStringLiteral("17"));
    EXPECT_EQ(form->imgXianShiDiPai[1].PictureId(), QStringLiteral("17"));
    EXPECT_EQ(TishiLine(0), QStringLiteral("庄家正在埋底牌，请等待……"));
    EXPECT_FALSE(hand().SendDiPaiFlag());
    EXPECT_FALSE(hand().CanMaiDiPai());
    EXPECT_TRUE(hand().cdBuryOn());
    EXPECT_FALSE(hand().cdDeclareOn());
    EXPECT_TRUE(hand().diPaiArrived());
    EXPECT_EQ(form->Number->Caption(), QStringLiteral("30"));
    // The clock beside the opposite dealer: 575 as is, below the top bar.
    expectAt(*form->Time_Img, 575, form->imgDinglan->Height() + form->imgDinglan->Top() + 32);
    expectAt(*form->ImageZhuangJia, 345, 110);
    EXPECT_EQ(MingXiCaption(4), QStringLiteral("座2"));
    for (int i = 0; i < 25; ++i) EXPECT_GE(form->cardImage0[hand().seat(0).slot[i].image].Top(), g_handTop);
}

TEST_F(HandCommands, KittyOnTheOwnSeat) {
    deal(2);
    hand().setJiaoZhuCount(1);
    hand().setZhuhuase(HsHeart);
    std::vector<CardCode> kitty;
    // Diamonds with indices 100 to 107, apart from the hand's 0 to 24, so that a kitty card can be
    // found by its code even where the hand holds the same face and suit.
    for (int i = 0; i < 8; ++i) kitty.push_back(Card(HsDiamond, 3 + i, 100 + i));
    g_bossKeyHidden = true;
    // With the boss key on, the notice window stays hidden and the countdown shows 1, though the
    // packet brings 30.
    DispatchCommand(KittyPacket(1, kitty, 30));
    EXPECT_EQ(hand().seat(0).cardCount, 33);
    EXPECT_TRUE(hand().CanMaiDiPai());
    EXPECT_TRUE(hand().SendDiPaiFlag());
    EXPECT_EQ(form->imgXianShiDiPai[0].PictureId(), QStringLiteral("47"));
    expectAt(*form->ImageGaiPai, 450, 450);
    EXPECT_TRUE(form->ImageGaiPai->Visible() && form->ImageGaiPai->Enabled());
    expectAt(*form->Time_Img, 885, 575);
    EXPECT_FALSE(SideWindowVisible(SideWindow::frmTishi));
    EXPECT_EQ(form->Number->Caption(), QStringLiteral("1"));
    // The eight rightmost cards of the sorted hand stand raised, whichever cards the kitty
    // brought: here some of the kitty lies among the lowered cards.
    int kittyLowered = 0;
    for (int i = 0; i < 33; ++i) {
        // The picture is looked up through the slot's image number, so the check holds whichever
        // picture a slot has.
        const bool raised = form->cardImage0[hand().seat(0).slot[i].image].Top() < g_handTop;
        EXPECT_EQ(raised, i >= 25) << i;
        const bool fromKitty = std::find(kitty.begin(), kitty.end(), hand().seat(0).slot[i].code) != kitty.end();
        if (fromKitty && !raised) ++kittyLowered;
    }
    // Without a lowered kitty card, raising the kitty and raising the eight rightmost cards would
    // look the same, and the loop above could not tell them apart.
    EXPECT_GT(kittyLowered, 0);
}

}  // namespace
}  // namespace tavlo
