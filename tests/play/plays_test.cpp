// Plays and turns: the trick's sequence, the lead, the points, the rows of the other seats,
// and failed throws.
#include "commands/dispatch.h"
#include "game/hand.h"
#include "play/countdowns.h"
#include "play/tricks.h"
#include "play_fixture.h"
#include "server_packets.h"
#include "side/side_windows.h"

#include <QFontMetrics>
#include <QImage>

namespace tavlo {
namespace {

using namespace testing;

class Plays : public PlayTable {
protected:
    void start(QSize screen = QSize(1024, 768)) {
        build(screen);
        hand().setSeatBit(0, 1);
        for (int s = 0; s < 4; ++s) {
            g_playerInfo[static_cast<std::size_t>(s)].nickName = QStringLiteral("座%1").arg(s);
            hand().setCardCount(s, 25);
            for (int i = 0; i < 25; ++i) hand().setSlotImage(s, i, i);
        }
        hand().setJipai(2);
        hand().setZhuhuase(HsSpade);
        g_loggedIn = true;
    }
    // A play of `cards` by seat bit `seat`, next to act `next`.
    // The forced play of a failed throw: count, type, suit, trump flag, then (face, suit).
    static void PutForced(GamePacket& p, int type, int suit, int trump, std::initializer_list<std::uint8_t> cards) {
        p[144] = static_cast<std::uint8_t>(cards.size() / 2);
        p[145] = static_cast<std::uint8_t>(type);
        p[146] = static_cast<std::uint8_t>(suit);
        p[147] = static_cast<std::uint8_t>(trump);
        std::size_t at = 148;
        for (std::uint8_t b : cards) p[at++] = b;
    }
    // Bytes from byte 22 on: the play's elements.
    static void PutElements(GamePacket& p, std::initializer_list<std::uint8_t> bytes) {
        std::size_t at = 22;
        for (std::uint8_t b : bytes) p[at++] = b;
    }
    static GamePacket Of(std::uint8_t seat, std::uint8_t next, std::vector<CardCode> cards, int turnFlag = 0,
                         int points = 0) {
        Play p;
        p.seat = seat;
        p.next = next;
        p.turnFlag = turnFlag;
        p.pointsFlag = points;
        p.cards = std::move(cards);
        p.type = p.cards.size() == 2 ? CpPair : CpSingle;
        return PlayPacket(p);
    }
};

TEST_F(Plays, OneTrickFromTheLeaderToTheNextLead) {
    start();
    hand().setCdBuryOn(true);
    DispatchCommand(TurnPacket(2, 1));  // the left seat leads the first trick
    EXPECT_EQ(hand().trickStep(), 1);
    EXPECT_TRUE(hand().ChuPaiQuan());
    EXPECT_FALSE(hand().cdBuryOn());
    EXPECT_TRUE(hand().cdTurnOn());
    EXPECT_DOUBLE_EQ(form->Time_Img->Left(), 0.2 * form->Time_Img->Width());
    EXPECT_DOUBLE_EQ(form->Time_Img->Top(), 200);

    Play lead;
    lead.seat = 2;
    lead.next = 4;
    lead.type = CpPair;
    lead.suit = HsHeart;
    lead.shape = ShapePairs;
    lead.cards = {Card(HsHeart, 9), Card(HsHeart, 9)};
    DispatchCommand(PlayPacket(lead));
    EXPECT_EQ(hand().formernum(), 2);
    EXPECT_EQ(hand().formerType(), CpPair);
    EXPECT_EQ(hand().formerHS(), HsHeart);
    EXPECT_EQ(hand().formerZhu(), 0);
    EXPECT_EQ(hand().leadShape(), ShapePairs);
    EXPECT_EQ(hand().trickPlays(), 1);
    // The left seat's pair: anchor (240, 310), the cards at 240 and 259.8, 90 x 120.
    PictureControl& first = form->cardImage1[0];
    EXPECT_DOUBLE_EQ(first.Left(), 240);
    EXPECT_DOUBLE_EQ(first.Top(), 310);
    EXPECT_DOUBLE_EQ(form->cardImage1[1].Left(), 240 + 0.22 * 90);
    EXPECT_DOUBLE_EQ(first.Width(), 90);
    EXPECT_TRUE(first.Visible());
    EXPECT_EQ(hand().seat(1).cardCount, 23);
    EXPECT_EQ(hand().tableRowStart()[1], 2);

    DispatchCommand(Of(4, 8, {Card(HsHeart, 3), Card(HsHeart, 4)}));
    EXPECT_EQ(hand().formernum(), 2);  // a follow does not change the lead
    DispatchCommand(Of(8, 1, {Card(HsHeart, 5), Card(HsHeart, 13)}));
    EXPECT_EQ(g_deFen, 0);

    // The own play: the two pictures sent show the server's faces on the own row.
    chupaiind[0] = 7;
    chupaiind[1] = 8;
    hand().putOnTable(0, 0, 7);
    hand().putOnTable(0, 1, 8);
    hand().setTableCount(0, 2);
    form->cardImage0[7].setVisible(false);
    DispatchCommand(Of(1, 4, {Card(HsHeart, 10), Card(HsHeart, 10)}, 1, 1));
    EXPECT_EQ(hand().trickPlays(), 4);
    // The trick's last play carries the flag: its point cards of every seat count.
    EXPECT_EQ(g_deFen, 35);
    EXPECT_EQ(g_deFenCount, 4);
    EXPECT_EQ(form->lblDeFen->Caption(), QStringLiteral("35"));
    EXPECT_EQ(MingXiCaption(2), QStringLiteral("35"));
    EXPECT_EQ(form->imgDeFen[0].PictureId(), QString::number(2 * 16 + 10));  // seat by seat, own first
    EXPECT_EQ(form->imgDeFen[3].PictureId(), QString::number(2 * 16 + 13));
    EXPECT_TRUE(form->cardImage0[7].Visible());
    EXPECT_DOUBLE_EQ(form->cardImage0[7].Top(), 400);  // the own row
    EXPECT_EQ(hand().trickCards()[0][27], 2);
    EXPECT_EQ(hand().trickStep(), 1);
    EXPECT_FALSE(hand().myTurn());

    // The next packet carries the next lead: the finished trick moves to layer 1 and
    // leaves the table.
    DispatchCommand(Of(4, 8, {Card(HsClub, 6)}));
    EXPECT_EQ(hand().trickPlays(), 1);
    EXPECT_EQ(hand().lastTrickCards()[1][27], 2);
    EXPECT_FALSE(form->cardImage1[0].Visible());
    EXPECT_FALSE(form->cardImage0[7].Visible());
    EXPECT_EQ(hand().formernum(), 1);
    EXPECT_EQ(hand().formerHS(), HsHeart);  // the lead record reads the packet's suit byte
}

TEST_F(Plays, TheOwnTurnAfterAFullTrick) {
    start();
    platform.waits.onWait = [&](std::int64_t ms) { EXPECT_EQ(ms, 1000); };
    hand().setTrickPlays(3);
    hand().putInTrick(2, 0, 0);
    hand().setTrickCount(2, 1);
    hand().putOnTable(2, 0, 0);
    hand().setTableCount(2, 1);
    form->cardImage2[0].setVisible(true);
    DispatchCommand(Of(8, 1, {Card(HsClub, 6)}, 1));
    EXPECT_EQ(platform.waits.waits, 1);
    EXPECT_EQ(hand().trickPlays(), 0);  // the fourth play's trick cleared after the wait
    EXPECT_FALSE(form->cardImage2[0].Visible());
    EXPECT_TRUE(hand().myTurn());
    EXPECT_TRUE(hand().autoPlayDue());
    EXPECT_TRUE(hand().canPlay());
    EXPECT_FALSE(hand().played());
    EXPECT_TRUE(form->Operation[0].Visible() && form->Operation[1].Enabled());
    EXPECT_DOUBLE_EQ(form->Time_Img->Left(), 825);
    EXPECT_EQ(form->Number->Caption(), QStringLiteral("10"));

    // Another seat named next while the buttons still show: they stay, and do nothing.
    DispatchCommand(TurnPacket(2, 0));
    EXPECT_TRUE(form->Operation[0].Visible());
    EXPECT_TRUE(hand().played());
    EXPECT_FALSE(hand().canPlay());
    DispatchCommand(Of(2, 1, {Card(HsClub, 8)}));

    // A turn flag of 10 or more: the turn is the own, but no buttons and no play.
    g_bossKeyHidden = true;
    CdTurnExpired();  // the stale buttons go with the countdown's end
    ASSERT_FALSE(form->Operation[0].Visible());
    DispatchCommand(Of(8, 1, {Card(HsClub, 7)}, 10));
    EXPECT_FALSE(hand().canPlay());
    EXPECT_TRUE(hand().played());
    EXPECT_TRUE(hand().autoPlayDue());
    EXPECT_FALSE(form->Operation[0].Visible());
    EXPECT_EQ(form->Number->Caption(), QStringLiteral("1"));
}

TEST_F(Plays, AThrowLeadInElementsAndTheRowsOfLargePlays) {
    start();
    hand().setTrickStep(1);
    // Two singles, a pair and a tractor of two pairs of hearts: 8 cards in elements.
    GamePacket p = PlayPacket({8, 1, 0, 0, CpThrow, HsHeart, 0, 7, {}});
    PutElements(p, {1, 3, 4, 0, 1, 5, 4, 0, 2, 9, 4, 9, 4, 0, 4, 2, 11, 4, 11, 4, 12, 4, 12, 4, 0});
    p[17] = 8;
    DispatchCommand(p);
    EXPECT_EQ(hand().formernum(), 8);
    EXPECT_EQ(hand().leadSingles(), 2);
    EXPECT_EQ(hand().playedPm()[3][27], 8);
    EXPECT_EQ(hand().playedPm()[3][7], 12);
    EXPECT_DOUBLE_EQ(form->cardImage3[0].Left(), 610);  // eight cards: the wide anchor
    EXPECT_DOUBLE_EQ(form->cardImage1[0].Left(), 0);    // seat 1 untouched

    // The same throw as a follow does not count singles.
    p[6] = 2;
    DispatchCommand(p);
    EXPECT_EQ(hand().leadSingles(), 2);
    EXPECT_EQ(hand().seat(1).cardCount, 17);
}

TEST_F(Plays, SmallLayoutRowsAndFans) {
    start(QSize(800, 600));
    DispatchCommand(Of(8, 1, {Card(HsClub, 6)}));
    EXPECT_DOUBLE_EQ(form->cardImage3[0].Left(), 496);  // 635 and 310 design pixels, scaled
    EXPECT_DOUBLE_EQ(form->cardImage3[0].Top(), 242);
    EXPECT_DOUBLE_EQ(form->cardImage3[0].Width(), 70.3125);
    EXPECT_DOUBLE_EQ(form->cardImage3[0].Height(), 93.75);
    EXPECT_EQ(form->shanImage[2].PictureId(), g_gifBack3[19]);  // 24 cards: the full fan
    hand().setCardCount(3, 1);
    DispatchCommand(Of(8, 1, {Card(HsClub, 7)}));
    EXPECT_FALSE(form->shanImage[2].hasPicture());  // none left
}

// The total of the points taken reads on the table above the first point card, in both
// layouts: its label has room for the text, stands its own height plus 10 pixels above
// the card, and its yellow digits show in the window.
TEST_F(Plays, PointsTotalReadsAboveThePointCards) {
    for (QSize screen : {QSize(1024, 768), QSize(800, 600)}) {
        SCOPED_TRACE(screen.width());
        if (form) destroyMainForm();
        start(screen);
        form->show();
        DispatchCommand(TurnPacket(2, 1));
        DispatchCommand(Of(2, 4, {Card(HsHeart, 5)}));
        DispatchCommand(Of(4, 8, {Card(HsHeart, 10)}));
        DispatchCommand(Of(8, 1, {Card(HsHeart, 13)}, 0, 1));
        ASSERT_EQ(g_deFen, 25);

        const LabelControl& label = *form->lblDeFen;
        const PictureControl& card = form->imgDeFen[0];
        EXPECT_EQ(label.Caption(), QStringLiteral("25"));
        EXPECT_TRUE(label.widget()->isVisible());
        EXPECT_DOUBLE_EQ(label.Left(), card.Left());
        EXPECT_DOUBLE_EQ(label.Top(), card.Top() - label.Height() - 10);
        const QFontMetrics metrics(label.Font());
        EXPECT_LE(metrics.horizontalAdvance(QStringLiteral("200")), label.Width());
        EXPECT_LE(metrics.height(), label.Height());

        const QImage shot = form->Pic1->grab().toImage();
        const QRect place = label.widget()->geometry();
        int yellow = 0;
        for (int y = place.top(); y <= place.bottom(); ++y)
            for (int x = place.left(); x <= place.right(); ++x) {
                const QColor c = shot.pixelColor(x, y);
                if (c.red() > 200 && c.green() > 180 && c.blue() < 140) ++yellow;
            }
        EXPECT_GT(yellow, 20);
    }
}

TEST_F(Plays, SlotsWithoutAPictureAreSkippedAndNotCounted) {
    start();
    hand().setSlotImage(1, 1, -1);  // as a reset leaves it
    DispatchCommand(Of(2, 4, {Card(HsHeart, 3), Card(HsHeart, 4), Card(HsHeart, 6)}));
    EXPECT_EQ(hand().tableCards()[1][27], 2);
    EXPECT_EQ(hand().tableCards()[1][0], 0);
    EXPECT_EQ(hand().tableCards()[1][1], 2);
    EXPECT_EQ(hand().trickCards()[1][27], 2);
    EXPECT_EQ(hand().seat(1).cardCount, 22);  // the hand still lost three cards
}

TEST_F(Plays, PointPicturesStopAtTheTwentyFourthWhileTheSumGoesOn) {
    start();
    g_deFenCount = 23;
    g_deFen = 200;
    DispatchCommand(Of(2, 4, {Card(HsHeart, 5), Card(HsHeart, 5)}, 0, 1));
    EXPECT_EQ(g_deFenCount, 24);
    EXPECT_EQ(g_deFen, 210);
    EXPECT_TRUE(form->imgDeFen[23].Visible());
}

TEST_F(Plays, TheOwnFailedThrowWithAForcedSingle) {
    start();
    // The own hand kept 20 cards; the five thrown pictures are 20..24 on the own row.
    hand().setCardCount(0, 20);
    for (int i = 0; i < 20; ++i) hand().setSlot(0, i, {Card(HsClub, 3 + i % 11, i), i});
    for (int k = 0; k < 5; ++k) {
        chupaiind[static_cast<std::size_t>(k)] = 20 + k;
        hand().putOnTable(0, k, 20 + k);
    }
    hand().setTableCount(0, 5);
    hand().setTrickStep(1);
    const std::vector<CardCode> thrown = {Card(HsHeart, 14, 60), Card(HsHeart, 13, 61), Card(HsHeart, 13, 62),
                                          Card(HsHeart, 12, 63), Card(HsHeart, 3, 64)};
    GamePacket p = PlayPacket({1, 2, 2, 0, CpThrow, HsHeart, 0, 3, {}});
    p[17] = 5;
    PutElements(p, {1, 14, 4, 0, 2, 13, 4, 13, 4, 0, 1, 12, 4, 0, 1, 3, 4, 0});
    PutForced(p, CpSingle, HsHeart, 0, {3, HsHeart});
    // The four returned cards, big-endian: ind, kept, face, suit.
    const int returned[4][2] = {{60, 14}, {61, 13}, {62, 13}, {63, 12}};
    for (int j = 0; j < 4; ++j) {
        const int at = 148 + 2 + 1 + 4 * j;
        p[static_cast<std::size_t>(at)] = static_cast<std::uint8_t>(returned[j][0]);
        p[static_cast<std::size_t>(at + 2)] = static_cast<std::uint8_t>(returned[j][1]);
        p[static_cast<std::size_t>(at + 3)] = HsHeart;
    }
    QString noticeDuringWait;
    platform.waits.onWait = [&](std::int64_t ms) {
        EXPECT_EQ(ms, 2000);
        noticeDuringWait = TishiLine(0);
        EXPECT_TRUE(SideWindowVisible(SideWindow::frmTishi));
        EXPECT_TRUE(form->cardImage0[24].Visible());  // the whole throw lies on the row
    };
    DispatchCommand(p);
    EXPECT_EQ(noticeDuringWait, QStringLiteral("您甩牌失败，自动出小！"));
    EXPECT_FALSE(SideWindowVisible(SideWindow::frmTishi));
    EXPECT_EQ(hand().formernum(), 1);
    EXPECT_EQ(hand().formerType(), CpSingle);
    EXPECT_EQ(hand().formerHS(), HsHeart);
    EXPECT_EQ(hand().formerZhu(), 0);
    EXPECT_EQ(hand().leadShape(), 3);  // kept from the attempt
    EXPECT_EQ(hand().seat(0).cardCount, 24);
    EXPECT_EQ(hand().tableCards()[0][27], 1);
    EXPECT_EQ(hand().trickCards()[0][0], 20);
    EXPECT_EQ(hand().playedPm()[0][27], 1);
    EXPECT_EQ(hand().playedPm()[0][0], 3);
    PictureControl& forced = form->cardImage0[20];
    EXPECT_DOUBLE_EQ(forced.Left(), 450);  // first on the own row
    EXPECT_DOUBLE_EQ(forced.Top(), 400);
    int inHand = 0;
    for (int i = 0; i < 24; ++i) {
        const int image = hand().seat(0).slot[i].image;
        EXPECT_DOUBLE_EQ(form->cardImage0[image].Top(), g_handTop);
        EXPECT_TRUE(form->cardImage0[image].Visible());
        if (image >= 21) ++inHand;
    }
    EXPECT_EQ(inHand, 4);
}

TEST_F(Plays, AnotherSeatsFailedThrowWithAForcedPair) {
    start();
    hand().setTrickStep(1);
    GamePacket p = PlayPacket({2, 4, 2, 0, CpThrow, HsDiamond, 0, 3, {}});
    p[17] = 6;
    PutElements(p, {2, 14, 1, 14, 1, 0, 2, 13, 1, 13, 1, 0, 1, 9, 1, 0, 1, 8, 1, 0});
    PutForced(p, CpPair, HsDiamond, 1, {8, 1, 8, 1});
    const int returned[4] = {14, 14, 13, 13};
    for (int j = 0; j < 4; ++j) {
        p[static_cast<std::size_t>(153 + 4 * j + 2)] = static_cast<std::uint8_t>(returned[j]);
        p[static_cast<std::size_t>(153 + 4 * j + 3)] = 1;
    }
    double anchorDuringWait = 0;
    platform.waits.onWait = [&](std::int64_t) { anchorDuringWait = form->cardImage1[0].Left(); };
    g_bossKeyHidden = true;
    DispatchCommand(p);
    EXPECT_DOUBLE_EQ(anchorDuringWait, 215);
    EXPECT_TRUE(TishiLine(0).isEmpty());  // hidden by the boss key: no notice
    EXPECT_DOUBLE_EQ(form->cardImage1[0].Left(), 240);
    EXPECT_TRUE(form->cardImage1[1].Visible());
    EXPECT_FALSE(form->cardImage1[2].Visible());
    EXPECT_EQ(hand().seat(1).cardCount, 23);
    EXPECT_EQ(hand().tableRowStart()[1], 2);
    EXPECT_EQ(hand().formernum(), 2);
    EXPECT_TRUE(hand().formerZhu());
    EXPECT_EQ(hand().trickCards()[1][27], 2);
}

TEST_F(Plays, AResetDuringTheNoticeEndsTheFailedThrow) {
    start();
    GamePacket p = PlayPacket({2, 4, 2, 0, CpThrow, HsDiamond, 0, 3, {}});
    p[17] = 2;
    PutElements(p, {1, 14, 1, 0, 1, 9, 1, 0});
    PutForced(p, CpSingle, HsDiamond, 0, {9, 1});
    p[153] = 14;  // the returned card: ind, kept, face, suit
    p[154] = 1;
    platform.waits.onWait = [&](std::int64_t) { ResetSeats(); };
    DispatchCommand(p);
    EXPECT_EQ(hand().playedPm()[1][27], 2);  // nothing after the wait ran
    EXPECT_EQ(hand().seat(1).cardCount, 0);
}

}  // namespace
}  // namespace tavlo
