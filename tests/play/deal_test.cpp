// The deal: the card list into the seat records, then the animation on the fake clock.
#include "play/deal.h"

#include "cards/resources.h"
#include "cards/sorting.h"
#include "game/hand.h"
#include "play/jiaopai.h"
#include "play/layout_hand.h"
#include "play_fixture.h"
#include "table/hand_geometry.h"
#include "table/hand_layout.h"

#include <algorithm>

namespace tavlo {
namespace {

using testing::Card;
using testing::DealtList;

// 25 cards, level 7: the sevens of hearts at slots 2 and 5, the rest plain cards.
std::vector<CardCode> DealtHand() {
    std::vector<CardCode> h;
    const int suits[4] = {HsSpade, HsClub, HsDiamond, HsHeart};
    // The faces run from 3 to 13 and a 7 is turned into an 8, so slots 4 and 15 hold eights and
    // the two hearts set below are the only cards of the level. More sevens would add offers and
    // upset the waits checked later.
    for (int i = 0; i < 25; ++i) h.push_back(Card(suits[i % 4], 3 + i % 11 == 7 ? 8 : 3 + i % 11, i));
    h[2] = Card(HsHeart, 7, 200);
    h[5] = Card(HsHeart, 7, 201);
    return h;
}

// A test calls build() before deal(), because JiePai starts a timer and shows a frame on the form.
class Deal : public testing::PlayTable {
protected:
    // Sets the level before the list is taken in, because the offers made during the animation
    // depend on it: at level 7 the sevens of hearts count.
    void deal(const std::vector<CardCode>& cards) {
        hand().setJipai(7);
        JiePai(DealtList(cards));
    }
};

TEST_F(Deal, JiePaiStoresTheListAndPairsSlotsWithPictures) {
    build();
    auto cards = DealtHand();
    cards[9] = Card(HsClub, 12, 200);  // ind 200 sets bit 31
    deal(cards);
    for (int i = 0; i < 25; ++i) {
        EXPECT_EQ(hand().seat(0).slot[i].code, cards[static_cast<std::size_t>(i)]) << i;
        for (int r = 0; r < 4; ++r) EXPECT_EQ(hand().seat(r).slot[i].image, i);
    }
    // Index 200 is above 127 and sits in the top byte, so the signed code is negative; face and
    // suit must still decode to 12 and clubs.
    EXPECT_LT(hand().seat(0).slot[9].code, 0);
    EXPECT_EQ(CardFace(hand().seat(0).slot[9].code), 12);
    EXPECT_EQ(CardSuit(hand().seat(0).slot[9].code), HsClub);
    for (int r = 0; r < 4; ++r) EXPECT_EQ(hand().seat(r).cardCount, 25);
    EXPECT_TRUE(form->tmrJiePai.isActive());
    EXPECT_EQ(form->tmrJiePai.interval(), DealTimerMs);
    EXPECT_TRUE(form->imgBaopaiKuang->Visible());
}

TEST_F(Deal, CountAboveTheSlotsIsRefusedBeforeAnythingChanges) {
    build();
    // A marker card and a count of 3 show whether the refused list wrote anything.
    hand().setSlot(0, 0, {Card(HsSpade, 9), 0});
    hand().setCardCount(0, 3);
    CardList list = DealtList(DealtHand());
    // 34 is one more than the 33 cards a dealer holds with the kitty (25 + 8). The list still
    // carries 25 cards; the count alone makes it unacceptable.
    list.count = 34;
    JiePai(list);
    EXPECT_EQ(hand().seat(0).slot[0].code, Card(HsSpade, 9));
    EXPECT_EQ(hand().seat(0).cardCount, 3);
    EXPECT_EQ(hand().seat(1).cardCount, 0);
    EXPECT_FALSE(form->tmrJiePai.isActive());
    EXPECT_FALSE(form->imgBaopaiKuang->Visible());
}

TEST_F(Deal, AnimationTurnsCardsUpWithOffersSoundAndDealPositions) {
    build();
    deal(DealtHand());
    std::vector<std::vector<int>> offeredAtWait;  // declare buttons offered at each wait
    std::vector<bool> cardEnabled;
    // The hook runs inside each wait, so entry j of both lists is the state just before card j is
    // turned up.
    platform.waits.onWait = [&](std::int64_t ms) {
        EXPECT_EQ(ms, DealStepMs);
        std::vector<int> on;
        for (int k = 0; k < 16; ++k)
            if (hand().jiaoZhuEnabled()[static_cast<std::size_t>(k)]) on.push_back(k);
        offeredAtWait.push_back(on);
        cardEnabled.push_back(form->cardImage0[0].Enabled());
    };
    const std::int64_t start = platform.clock.clock.nowMs();
    // Called directly in place of the timer event. It returns after the whole animation, as the
    // waits pass on the fake clock.
    tmrJiePai_Timer();

    EXPECT_FALSE(form->tmrJiePai.isActive());
    ASSERT_EQ(offeredAtWait.size(), 25u);
    EXPECT_EQ(platform.clock.clock.nowMs() - start, 25 * DealStepMs);
    // A card counts for the offers one card after it is turned up: the first seven of
    // hearts (card 2) offers the single from the wait before card 4, the second (card 5)
    // the pair from the wait before card 7.
    EXPECT_TRUE(offeredAtWait[3].empty());
    EXPECT_EQ(offeredAtWait[4], (std::vector<int>{3}));
    EXPECT_EQ(offeredAtWait[6], (std::vector<int>{3}));
    // 3 is the single of hearts; 4 and 5 are its two pair buttons, which open together.
    EXPECT_EQ(offeredAtWait[7], (std::vector<int>{3, 4, 5}));
    for (bool enabled : cardEnabled) EXPECT_FALSE(enabled);  // no clicks during the deal
    EXPECT_EQ(soundsOf(QStringLiteral("common/music/dapai.wav")), 25);
    EXPECT_EQ(g_dealIndex, 25);

    // Without the kitty the cards keep their dealing places.
    for (int i = 0; i < 25; ++i) {
        const auto& c = form->cardImage0[i];
        EXPECT_DOUBLE_EQ(c.Left(), DealCardLeft(160, i, 90.0, true)) << i;
        EXPECT_DOUBLE_EQ(c.Top(), 565.0);
        EXPECT_TRUE(c.Visible());
        EXPECT_TRUE(c.Enabled());
    }
    for (int r = 1; r < 4; ++r) EXPECT_EQ(hand().seat(r).cardCount, 25);
    // The full fan at its own size: an unstretched picture sizes its control.
    const QSize fan = GifPixmap(279).size();
    for (int k = 0; k < 3; ++k) {
        EXPECT_TRUE(form->shanImage[k].Visible());
        EXPECT_FALSE(form->shanImage[k].Stretch());
        EXPECT_EQ(form->shanImage[k].PictureId(), QStringLiteral("279"));
        EXPECT_DOUBLE_EQ(form->shanImage[k].Width(), fan.width());
        EXPECT_DOUBLE_EQ(form->shanImage[k].Height(), fan.height());
    }
    // With no kitty yet, the declaration stage stays open after the last card: countdown on, pass
    // offered, heart pair button 4 shown.
    EXPECT_TRUE(hand().cdDeclareOn());
    EXPECT_TRUE(form->ImageGuo->Visible());
    EXPECT_TRUE(form->ImageGuo->Enabled());
    EXPECT_TRUE(form->imgJiaoZhu[4].Visible());
}

// The cards of own slots first..last-1.
std::vector<CardCode> Slots(int first, int last) {
    std::vector<CardCode> out;
    for (int i = first; i < last; ++i) out.push_back(hand().seat(0).slot[i].code);
    return out;
}

// Face and suit only: identical cards may stand in either order.
std::vector<int> Faces(const std::vector<CardCode>& v) {
    // The suit fits in the low four bits, so face times 16 plus suit keeps different cards apart,
    // and the index is dropped. The seven of hearts, suit 4, gives 7 * 16 + 4 = 116.
    std::vector<int> out;
    for (CardCode c : v) out.push_back(CardFace(c) * 16 + CardSuit(c));
    return out;
}

std::vector<int> SortedByHs(std::vector<CardCode> v) {
    sortbyhs(v.data(), static_cast<int>(v.size()), hand().jipai());
    return Faces(v);
}

TEST_F(Deal, SortsEveryThirdCardAndOnlyTheCardsTurnedUp) {
    build();
    auto dealt = DealtHand();
    std::reverse(dealt.begin(), dealt.end());  // far from sorted
    hand().setZhuhuase(HsClub);                       // a declaration stands: sortbyval would move clubs
    deal(dealt);
    std::vector<int> sortedAt;
    platform.waits.onWait = [&](std::int64_t) {
        const int j = platform.waits.waits - 1;  // the card about to be turned up
        // The sort may touch only slots below j. At j = 3 slots 0 to 2 may have moved, while 3 to
        // 24 must still be as dealt, or the next card turned up would be the wrong one.
        EXPECT_EQ(Slots(j, 25), std::vector<CardCode>(dealt.begin() + j, dealt.end())) << j;
        // A step whose cards differ from their own sorted copy leaves its number out of the list.
        if (j % 3 == 0 && j > 0 && Faces(Slots(0, j)) == SortedByHs(Slots(0, j))) sortedAt.push_back(j);
    };
    firstfapai(0, 25);
    EXPECT_EQ(sortedAt, (std::vector<int>{3, 6, 9, 12, 15, 18, 21, 24}));
    // The end without the kitty: sortbyhs alone.
    EXPECT_EQ(Faces(Slots(0, 25)), SortedByHs(dealt));
}

TEST_F(Deal, KittyAlreadyThereSortsByBothAndLaysOut) {
    build();
    auto dealt = DealtHand();
    std::reverse(dealt.begin(), dealt.end());
    hand().setZhuhuase(HsClub);
    deal(dealt);
    hand().setDiPaiArrived(true);
    firstfapai(0, 25);
    auto want = dealt;
    // The order matters: sortbyval works on what sortbyhs left, so the expected hand is built with
    // the same two calls in the same sequence.
    sortbyhs(want.data(), 25, hand().jipai());
    sortbyval(want.data(), 25, hand().jipai(), hand().zhuhuase());
    EXPECT_EQ(Faces(Slots(0, 25)), Faces(want));
    EXPECT_FALSE(hand().cdDeclareOn());
    EXPECT_FALSE(form->ImageGuo->Visible());
    for (int k = 0; k < 16; ++k) EXPECT_FALSE(form->imgJiaoZhu[k].Visible()) << k;
}

TEST_F(Deal, SmallLayoutDealPositions) {
    build(QSize(800, 600));
    deal(DealtHand());
    firstfapai(0, 25);
    for (int i : {0, 1, 12, 24}) {
        // 70.3125 is 90 times 800/1024, and 0.19 of it is the step from card to card: card 24
        // stands at 141 + 320.625 = 461.625. The start 141 is the small layout's own value, since
        // 160 scaled would be 125.
        EXPECT_DOUBLE_EQ(form->cardImage0[i].Left(), 141 + i * 0.19 * 70.3125) << i;
        EXPECT_DOUBLE_EQ(form->cardImage0[i].Top(), 441.0);
    }
    EXPECT_DOUBLE_EQ(form->shanImage[0].Width(), 207 * 0.78125);
    EXPECT_DOUBLE_EQ(form->shanImage[0].Height(), 152 * 0.78125);
    EXPECT_TRUE(form->shanImage[0].Stretch());
}

TEST_F(Deal, KittyArrivedDuringTheDealLaysOutAndKeepsDeclarationsClosed) {
    build();
    deal(DealtHand());
    platform.waits.onWait = [&](std::int64_t) {
        // At the twentieth wait 19 cards are up, so the kitty arrives with six still to come.
        if (platform.waits.waits == 20) {
            hand().setDiPaiArrived(true);  // what the kitty command leaves behind
            hand().setCdDeclareOn(false);
            hand().setAllJiaoZhuEnabled(false);
            HideJiaoZhuButtons();
        }
    };
    firstfapai(0, 25);

    EXPECT_FALSE(hand().cdDeclareOn());
    EXPECT_FALSE(form->ImageGuo->Visible());
    for (int k = 0; k < 16; ++k) EXPECT_FALSE(form->imgJiaoZhu[k].Visible()) << k;
    // laid out centred: the same places LayoutHand gives
    std::vector<double> lefts;
    for (int i = 0; i < 25; ++i) lefts.push_back(form->cardImage0[i].Left());
    // The places are saved before this call; if the animation has already laid the hand out, a
    // second layout moves nothing.
    LayoutHand(25);
    for (int i = 0; i < 25; ++i) EXPECT_DOUBLE_EQ(form->cardImage0[i].Left(), lefts[static_cast<std::size_t>(i)]);
    EXPECT_NE(lefts[0], 160.0);  // moved off the dealing row
}

TEST_F(Deal, OwnAnswerDuringTheDealKeepsThePassButtonHidden) {
    build();
    deal(DealtHand());
    platform.waits.onWait = [&](std::int64_t) { hand().setJiaoZhuDone(true); };
    firstfapai(0, 25);
    EXPECT_FALSE(form->ImageGuo->Visible());
    EXPECT_TRUE(hand().cdDeclareOn());
}

TEST_F(Deal, LeavingDuringAWaitEndsTheAnimationUntouched) {
    build();
    deal(DealtHand());
    platform.waits.onWait = [&](std::int64_t) {
        if (platform.waits.waits == 6) {  // the leaving order: seats, then the hand
            ResetSeats();
            ResetForNewHand();
        }
    };
    firstfapai(0, 25);
    // The animation must notice the reset as soon as the sixth wait returns: a seventh wait, a
    // card count or a visible picture would mean that it ran on over an emptied table.
    EXPECT_EQ(platform.waits.waits, 6);
    EXPECT_FALSE(hand().cdDeclareOn());
    EXPECT_FALSE(form->ImageGuo->Visible());
    for (int r = 0; r < 4; ++r) EXPECT_EQ(hand().seat(r).cardCount, 0);
    for (int i = 0; i < HandSlots; ++i) EXPECT_FALSE(form->cardImage0[i].Visible()) << i;
}

TEST_F(Deal, ReadyOrderDuringAWaitStopsTheAnimation) {
    build();
    deal(DealtHand());
    platform.waits.onWait = [&](std::int64_t) {
        // The opposite order from leaving: the hand is reset before the seats. The animation must
        // stop either way.
        if (platform.waits.waits == 3) {
            ResetForNewHand();
            ResetSeatsAndRings();
        }
    };
    firstfapai(0, 25);
    EXPECT_EQ(platform.waits.waits, 3);
    EXPECT_FALSE(hand().cdDeclareOn());
    EXPECT_FALSE(form->ImageGuo->Visible());
}

TEST_F(Deal, ResetBeforeTheTimerFiresDisarmsIt) {
    build();
    deal(DealtHand());
    ResetSeats();
    EXPECT_FALSE(form->tmrJiePai.isActive());
}

TEST_F(Deal, ShortDealAnimatesOnlyItsOwnSlots) {
    build();
    const auto all = DealtHand();
    const std::vector<CardCode> ten(all.begin(), all.begin() + 10);
    deal(ten);
    // The call still asks for 25 cards; the ten that were dealt set the limit, and g_dealIndex
    // ends at 10 with them.
    firstfapai(0, 25);
    EXPECT_EQ(platform.waits.waits, 10);
    EXPECT_EQ(g_dealIndex, 10);
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(form->cardImage0[i].Visible()) << i;
    for (int i = 10; i < HandSlots; ++i) EXPECT_FALSE(form->cardImage0[i].Visible()) << i;
}

TEST_F(Deal, SoundsOffDealsSilently) {
    build();
    g_systemSoundOn = false;
    deal(DealtHand());
    firstfapai(0, 25);
    EXPECT_EQ(soundsOf(QStringLiteral("dapai.wav")), 0);
    EXPECT_TRUE(form->cardImage0[24].Visible());
}

}  // namespace
}  // namespace tavlo
