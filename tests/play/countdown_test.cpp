/*
 * Checks the countdown clock, what its expiry does, and the blinking chat button, with a fake
 * clock behind them. Tests set the seconds and the bury, declare, turn or ready flag on the hand,
 * tick, then read the number label, the hand's flags and the send ring. Which flag is on decides
 * what happens once the time is up, and the clock moves only while logged in. To reach the next
 * second in one tick, tests first advance the clock by 1000 ms.
 */
#include "cards/image_tables.h"
#include "common/state_cards.h"
#include "common/state_table.h"
#include "game/hand.h"
#include "link/link_fixture.h"
#include "play/countdowns.h"
#include "protocol/client_packets.h"
#include "protocol/rings.h"

namespace tavlo {
namespace {

using testing::LinkTest;

class CountdownTest : public LinkTest {
protected:
    CountdownTest() { g_loggedIn = true; }
    LabelControl& number() { return *mainForm().Number; }
};

TEST_F(CountdownTest, CountsOncePerSecondRedBelowSixAndExpiresASecondAfterZero) {
    hand().setCdSeconds(10);
    hand().setCdBuryOn(true);  // not the dealer: the expiry only hides the clock
    hand().setSendDiPaiFlag(false);
    mainForm().Number->setVisible(true);
    const auto start = p.clock.clock.nowMs();
    std::vector<std::pair<std::int64_t, QString>> shown;
    std::int64_t expiredAt = -1;
    // 240 ticks of 50 ms are 12 s, enough for the expiry at 10.05 s and a bound if it never comes.
    for (int i = 0; i < 240 && expiredAt < 0; ++i) {
        const QString before = number().Caption();
        tick();
        if (number().Caption() != before) shown.push_back({p.clock.clock.nowMs() - start, number().Caption()});
        if (!hand().cdBuryOn()) expiredAt = p.clock.clock.nowMs() - start;
    }
    ASSERT_EQ(shown.size(), 10u);
    // Counting from 10, the first tick shows 9 at 50 ms and 0 appears at 9050 ms. Zero then stands
    // for a full second before the expiry at 10050 ms.
    for (int k = 0; k < 10; ++k) {
        EXPECT_EQ(shown[static_cast<std::size_t>(k)].second, QString::number(9 - k));
        EXPECT_EQ(shown[static_cast<std::size_t>(k)].first, 50 + 1000 * k) << k;  // first tick, then each second
    }
    EXPECT_EQ(expiredAt, 50 + 10 * 1000);
    EXPECT_FALSE(number().Visible());
    EXPECT_FALSE(mainForm().Time_Img->Visible());
}

TEST_F(CountdownTest, ColourTurnsRedAtFive) {
    hand().setCdSeconds(7);
    hand().setCdDeclareOn(true);
    tick();  // 6
    EXPECT_EQ(number().ForeColor(), QColor(0, 255, 0));
    p.clock.clock.advance(1000);
    tick();  // 5
    EXPECT_EQ(number().Caption(), QStringLiteral("5"));
    EXPECT_EQ(number().ForeColor(), QColor(255, 0, 0));
}

TEST_F(CountdownTest, StandsStillWhileLoggedOut) {
    g_loggedIn = false;
    hand().setCdSeconds(3);
    hand().setCdTurnOn(true);
    // These ticks cover 10 s, well past the 3 s left on the clock.
    ticks(200);
    EXPECT_EQ(hand().cdSeconds(), 3);
    EXPECT_TRUE(hand().cdTurnOn());
}

TEST_F(CountdownTest, DeclareExpiryAfterAPassSendsNothingMore) {
    hand().setCdSeconds(0);
    hand().setCdDeclareOn(true);
    // With this set, the expiry only switches off the choices and the pass button; no packet may
    // be queued.
    hand().setJiaoZhuDone(true);
    hand().setAllJiaoZhuEnabled(true);
    tick();
    EXPECT_FALSE(hand().cdDeclareOn());
    EXPECT_FALSE(hand().jiaoZhuEnabled()[0]);
    EXPECT_FALSE(hand().jiaoZhuEnabled()[15]);
    EXPECT_FALSE(mainForm().ImageGuo->Visible());
    EXPECT_FALSE(mainForm().ImageGuo->Enabled());
    EXPECT_EQ(SendWaiting(), 0);
}

TEST_F(CountdownTest, TurnExpiryOnAnotherSeatsTurnOnlyHidesButtonsAndClock) {
    // The buttons still stand from an own turn that another seat's turn followed.
    DaPaiCommand ownTurn;
    ownTurn.nextSeat = hand().seat(0).seatBit;
    hand().takeTurn(ownTurn);
    ASSERT_TRUE(mainForm().Operation[0].Visible());
    hand().setCdSeconds(0);
    // Without a play due, the expiry must neither play nor count a time-out, even though the clock
    // still runs for a turn.
    hand().setAutoPlayDue(false);
    tick();
    EXPECT_FALSE(mainForm().Operation[0].Visible());
    EXPECT_EQ(g_timeoutCount, 0);
    EXPECT_TRUE(hand().cdTurnOn());  // stays on until the next play packet
}

TEST_F(CountdownTest, ARefusedAutomaticPlayLeavesTheTurnOpen) {
    // Nothing to play: the play check refuses, so the turn must not count as played.
    hand().setCdSeconds(0);
    hand().setCdTurnOn(true);
    hand().setAutoPlayDue(true);
    hand().setPlayed(false);
    g_timeoutLimit = 2;
    tick();
    EXPECT_EQ(g_timeoutCount, 1);
    EXPECT_FALSE(hand().played());
    // The flag is cleared although the play was refused; if it stayed set, the next expiry could
    // count a second time-out for the same turn.
    EXPECT_FALSE(hand().autoPlayDue());
    EXPECT_EQ(SendWaiting(), 0);
    // The next expiry of the same turn does nothing more.
    p.clock.clock.advance(1000);
    tick();
    EXPECT_EQ(g_timeoutCount, 1);
}

TEST_F(CountdownTest, TimeOutsAreNotCountedAfterTheBossKey) {
    hand().setCdSeconds(0);
    hand().setCdTurnOn(true);
    hand().setAutoPlayDue(true);
    g_bossKeySincePlay = true;
    tick();
    EXPECT_EQ(g_timeoutCount, 0);
}

TEST_F(CountdownTest, ReadyExpiryClearsTheTableOnceAndAlwaysSendsReady) {
    hand().setSeatBit(0, 2);
    for (bool prepared : {false, true}) {
        hand().setHandPrepared(prepared);
        hand().setReadyLocked(false);
        hand().setCdSeconds(0);
        hand().setCdReadyOn(true);
        // Emptied on each pass, so the packet taken below was queued by this pass's tick.
        EmptyRings();
        tick();  // the ready packet is queued during this tick
        EXPECT_FALSE(hand().cdReadyOn());
        EXPECT_TRUE(hand().handPrepared());
        // An unprepared hand is prepared and locked by the expiry, while one already prepared
        // stays unlocked; the ready packet goes out in both cases.
        EXPECT_EQ(hand().readyLocked(), !prepared) << prepared;
        GamePacket sent{};
        ASSERT_TRUE(SendRingTake(sent)) << prepared;
        EXPECT_EQ(sent, MakeReadyPacket(2));
        p.clock.clock.advance(1000);
    }
}

TEST_F(CountdownTest, ChatButtonBlinksEightStepsThenRestsAfter3600Ms) {
    InitImageTables();
    MainForm& f = mainForm();
    f.AnNiu.Load(1);
    g_talkBlinkOn = true;
    g_talkBlinkCount = 8;
    g_talkBlinkTicks = 0;
    std::vector<QString> pictures;
    for (int i = 1; i <= 72; ++i) {
        tick();
        // A blink step takes 8 ticks or 400 ms, so the eight steps end at tick 64. The flag stays
        // on through a ninth interval of rest and drops at tick 72, which is 3600 ms; hence the
        // two normal pictures at the end.
        if (i % 8 == 0) pictures.push_back(f.AnNiu[1].PictureId());
        if (i == 71) {
            EXPECT_TRUE(g_talkBlinkOn);
        }
    }
    EXPECT_FALSE(g_talkBlinkOn);
    const QString normal = g_gifAnNiu[2], hover = g_gifAnNiu[3];
    EXPECT_EQ(pictures, (std::vector<QString>{hover, normal, hover, normal, hover, normal, hover, normal, normal}));
}

}  // namespace
}  // namespace tavlo
