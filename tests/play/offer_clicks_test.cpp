// Declaring, passing and burying by clicks at screen points of the table window, in both
// layouts: the point at the centre of each offer and button reaches that control through
// the window, whatever pictures the new hand raised around it.
#include "commands/dispatch.h"
#include "play/deal.h"
#include "play_fixture.h"
#include "server_packets.h"
#include "support/sent_packets.h"
#include "support/window_input.h"

#include <QPoint>

#include <algorithm>
#include <vector>

namespace tavlo {
namespace {

using testing::Card;

constexpr int kLevel = 7;
constexpr std::uint8_t kOwnBit = 1, kLeftBit = 2;

// Both level cards of every suit, both jokers of each kind, plain cards after them.
std::vector<CardCode> DealtHand() {
    std::vector<CardCode> h;
    int ind = 0;
    for (int suit : {HsSpade, HsHeart, HsClub, HsDiamond})
        for (int k = 0; k < 2; ++k) h.push_back(Card(suit, kLevel, ind++));
    for (int joker : {PmSmallJoker, PmSmallJoker, PmBigJoker, PmBigJoker}) h.push_back(Card(0, joker, ind++));
    while (h.size() < DealtCards) {
        h.push_back(Card(HsClub, 3 + ind % 3, ind));
        ++ind;
    }
    return h;
}

enum class Phase {
    Dealt,         // no declaration stands: singles and level pairs offered
    LeftDeclared,  // the left player's single stands: level pairs and joker pairs offered
    Kitty,         // the own seat took the kitty, its eight cards raised
};

constexpr int kPass = -1, kBury = -2;

struct Spot {
    Phase phase;
    QPoint at;   // window point
    int sends;   // declare button 0..15, kPass or kBury
};

// What each declare button declares: cards shown, face and trump code.
struct Declared {
    int cards, face, trump;
};
constexpr Declared kDeclares[16] = {
    {1, kLevel, 8}, {2, kLevel, 8}, {2, kLevel, 8}, {1, kLevel, 4}, {2, kLevel, 4}, {2, kLevel, 4},
    {1, kLevel, 2}, {2, kLevel, 2}, {2, kLevel, 2}, {1, kLevel, 1}, {2, kLevel, 1}, {2, kLevel, 1},
    {2, 16, 10},    {2, 16, 10},    {2, 15, 9},     {2, 15, 9},
};

// The centres of the offers (a pair's second card stands higher), the pass and the bury
// button in the 1024 x 768 design.
const std::vector<Spot> kDesignSpots = {
    {Phase::Dealt, {302, 511}, 0},         {Phase::Dealt, {361, 511}, 1},
    {Phase::Dealt, {361, 491}, 2},         {Phase::Dealt, {421, 511}, 3},
    {Phase::Dealt, {480, 511}, 4},         {Phase::Dealt, {480, 491}, 5},
    {Phase::Dealt, {540, 511}, 6},         {Phase::Dealt, {599, 511}, 7},
    {Phase::Dealt, {599, 491}, 8},         {Phase::Dealt, {658, 511}, 9},
    {Phase::Dealt, {718, 511}, 10},        {Phase::Dealt, {718, 491}, 11},
    {Phase::LeftDeclared, {361, 511}, 1},  {Phase::LeftDeclared, {777, 511}, 12},
    {Phase::LeftDeclared, {777, 491}, 13}, {Phase::LeftDeclared, {837, 511}, 14},
    {Phase::LeftDeclared, {837, 491}, 15}, {Phase::Dealt, {902, 487}, kPass},
    {Phase::LeftDeclared, {902, 487}, kPass}, {Phase::Kitty, {483, 464}, kBury},
};

// The same in the small layout of an 800 x 600 screen.
const std::vector<Spot> kSmallSpots = {
    {Phase::Dealt, {232, 394}, 0},         {Phase::Dealt, {279, 394}, 1},
    {Phase::Dealt, {279, 378}, 2},         {Phase::Dealt, {327, 394}, 3},
    {Phase::Dealt, {374, 394}, 4},         {Phase::Dealt, {374, 378}, 5},
    {Phase::Dealt, {422, 394}, 6},         {Phase::Dealt, {469, 394}, 7},
    {Phase::Dealt, {469, 378}, 8},         {Phase::Dealt, {517, 394}, 9},
    {Phase::Dealt, {564, 394}, 10},        {Phase::Dealt, {564, 378}, 11},
    {Phase::LeftDeclared, {279, 394}, 1},  {Phase::LeftDeclared, {612, 394}, 12},
    {Phase::LeftDeclared, {612, 378}, 13}, {Phase::LeftDeclared, {649, 394}, 14},
    {Phase::LeftDeclared, {649, 378}, 15}, {Phase::Dealt, {693, 380}, kPass},
    {Phase::LeftDeclared, {693, 380}, kPass}, {Phase::Kitty, {385, 366}, kBury},
};

class OfferClicks : public testing::PlayTable {
protected:
    void open(QSize screen) {
        build(screen);
        form->show();
        hand().setSeatBit(0, kOwnBit);
        g_loggedIn = true;
    }

    // A fresh hand dealt to its end, then the phase's packets, as the server sends them.
    void reach(Phase phase) {
        DispatchCommand(testing::DealPacket(DealtHand(), kLevel, kLeftBit));
        tmrJiePai_Timer();
        if (phase == Phase::LeftDeclared) {
            testing::Declaration d;
            d.seat = kLeftBit;
            d.face = kLevel;
            d.trump = HsHeart;
            d.dealer = kLeftBit;
            d.declarer = kLeftBit;
            DispatchCommand(testing::DeclarationPacket(d));
        }
        if (phase == Phase::Kitty) {
            std::vector<CardCode> kitty;
            for (int i = 0; i < KittyCards; ++i) kitty.push_back(Card(HsDiamond, 9 + i % 4, 100 + i));
            DispatchCommand(testing::KittyPacket(kOwnBit, kitty));
        }
        testing_support::QueuedPackets();
    }

    void clickEach(const std::vector<Spot>& spots) {
        for (const Spot& s : spots) {
            reach(s.phase);
            testing::ClickWindowAt(*form, s.at);
            const auto sent = testing_support::QueuedPackets();
            const QString where = QStringLiteral("%1,%2 for %3").arg(s.at.x()).arg(s.at.y()).arg(s.sends);
            EXPECT_EQ(sent.size(), 1u) << qPrintable(where);
            if (sent.size() != 1) continue;
            const GamePacket& p = sent[0];
            if (s.sends == kBury) {
                EXPECT_EQ(p[CmdCodeByte], CmdMaiDi) << qPrintable(where);
                std::vector<int> buried(p.begin() + 16, p.begin() + 16 + KittyCards);  // in hand order
                std::sort(buried.begin(), buried.end());
                EXPECT_EQ(buried, (std::vector<int>{100, 101, 102, 103, 104, 105, 106, 107})) << qPrintable(where);
                continue;
            }
            EXPECT_EQ(p[CmdCodeByte], CmdJiaoZhu) << qPrintable(where);
            if (s.sends == kPass) {
                EXPECT_EQ(p[8], 0) << qPrintable(where);
                EXPECT_EQ(p[10], 0) << qPrintable(where);
                continue;
            }
            const Declared& d = kDeclares[s.sends];
            EXPECT_EQ(p[8], d.cards) << qPrintable(where);
            EXPECT_EQ(p[9], d.face) << qPrintable(where);
            EXPECT_EQ(p[12], d.trump) << qPrintable(where);
        }
    }
};

TEST_F(OfferClicks, DesignLayout) {
    open({1024, 768});
    clickEach(kDesignSpots);
}

TEST_F(OfferClicks, SmallLayout) {
    open({800, 600});
    clickEach(kSmallSpots);
}

}  // namespace
}  // namespace tavlo
