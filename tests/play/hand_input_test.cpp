// Hand clicks, the right-click play, the play buttons and the previous-trick view.
#include "play/hand_input.h"

#include "game/hand.h"
#include "play/layout_hand.h"
#include "play_fixture.h"
#include "protocol/client_packets.h"
#include "protocol/rings.h"
#include "side/side_windows.h"
#include "table/hand_layout.h"
#include "table/handlers.h"

namespace tavlo {
namespace {

using testing::Card;

// Gives a handler what a real click would carry: which picture was hit and with which button.
// Presses on the table itself pass index 0.
MouseArgs Press(int index, Qt::MouseButton b) {
    MouseArgs a;
    a.index = index;
    a.button = b;
    return a;
}

// Starts each test logged in, with the game running and five lowered cards in pictures 0 to 4. The
// last argument of each card is its ind, one more than the picture index, so a test that raises
// picture 1 expects ind 2 in the packet.
class HandInput : public testing::PlayTable {
protected:
    void SetUp() override {
        build();
        g_loggedIn = true;
        hand().setGameRunning(true);
        hand().setJipai(2);
        holdHand({Card(HsSpade, 14, 1), Card(HsSpade, 9, 2), Card(HsHeart, 8, 3), Card(HsClub, 5, 4),
                  Card(HsDiamond, 3, 5)});
    }
    double top(int i) const { return form->cardImage0[i].Top(); }
};

TEST_F(HandInput, LeftClicksRaiseAndLowerByAFifthWithSounds) {
    cardImage0_MouseDown(Press(2, Qt::LeftButton));
    // A raise is a fifth of the picture height: 120 / 5 = 24, so the top goes from 565 to 541. The
    // second press must land exactly on 565 again.
    EXPECT_DOUBLE_EQ(top(2), 565 - 120 / 5.0);
    EXPECT_TRUE(IsRaised(2));
    EXPECT_EQ(soundsOf(QStringLiteral("common/pk/sys020.wav")), 1);
    cardImage0_MouseDown(Press(2, Qt::LeftButton));
    EXPECT_DOUBLE_EQ(top(2), 565.0);
    EXPECT_EQ(soundsOf(QStringLiteral("common/pk/sys030.wav")), 1);

    // Only the left button toggles and the right one plays; the middle button must leave the card
    // where it is.
    cardImage0_MouseDown(Press(3, Qt::MiddleButton));
    EXPECT_DOUBLE_EQ(top(3), 565.0);
}

TEST_F(HandInput, SilentWithSoundsOffAndDeafToPlayedCards) {
    // Turning the sound off must silence the click without blocking the raise.
    g_systemSoundOn = false;
    cardImage0_MouseDown(Press(1, Qt::LeftButton));
    EXPECT_LT(top(1), 565.0);
    // Sound is on again before the next press, so the empty log at the end shows that the press on
    // picture 20 was itself ignored, not merely muted.
    g_systemSoundOn = true;
    // picture 20 shows an own card already played to the table
    form->cardImage0[20].setTop(400);
    cardImage0_MouseDown(Press(20, Qt::LeftButton));
    EXPECT_DOUBLE_EQ(form->cardImage0[20].Top(), 400.0);
    EXPECT_TRUE(sound->log.filter(QStringLiteral("load")).isEmpty());
}

TEST_F(HandInput, SmallLayoutRaiseStep) {
    // SetUp has already built the default layout, so that form goes first, and the hand is dealt
    // again onto the new pictures.
    destroyMainForm();
    build(QSize(800, 600));
    holdHand({Card(HsSpade, 14, 1)});
    cardImage0_MouseDown(Press(0, Qt::LeftButton));
    // The step follows the scaled card: 120 * 800 / 1024 = 93.75 high, a fifth of which is 18.75,
    // so the top ends at 422.25.
    EXPECT_DOUBLE_EQ(top(0), 441 - 93.75 / 5);
}

TEST_F(HandInput, RightClickClearingsDifferBySurface) {
    hand().setMyTurn(true);
    hand().setCanPlay(true);
    hand().setPlayed(true);  // already played this turn: nothing is checked
    g_timeoutCount = 2;
    g_bossKeySincePlay = true;
    cardImage0_MouseDown(Press(0, Qt::RightButton));
    EXPECT_EQ(g_timeoutCount, 0);
    // A right press on a card resets the timeout count but leaves the boss key flag alone; the
    // press on the table clears both, even though nothing is played.
    EXPECT_TRUE(g_bossKeySincePlay);
    Pic1_MouseDown(Press(0, Qt::RightButton));
    EXPECT_FALSE(g_bossKeySincePlay);

    // The first half left the count at 0, so it is set again to show that neither surface touches
    // it while playing is not allowed.
    g_timeoutCount = 2;
    hand().setCanPlay(false);  // gate closed
    cardImage0_MouseDown(Press(0, Qt::RightButton));
    Pic1_MouseDown(Press(0, Qt::RightButton));
    EXPECT_EQ(g_timeoutCount, 2);
}

// Four ways to ask for a play must give the same packet and the same clearing of counters. The
// pressed picture does not choose the card: picture 30 is not in the hand, and still the raised
// card 1 goes out.
TEST_F(HandInput, EverySurfacePlaysTheRaisedCardsThroughThePlayCheck) {
    struct Surface {
        const char* name;
        void (*press)();
    };
    const Surface surfaces[] = {
        {"card", [] { cardImage0_MouseDown(Press(1, Qt::RightButton)); }},
        {"played card on the table", [] { cardImage0_MouseDown(Press(30, Qt::RightButton)); }},
        {"table", [] { Pic1_MouseDown(Press(0, Qt::RightButton)); }},
        {"play button", [] { Operation_Click(OpPlay); }},
    };
    for (const auto& surface : surfaces) {
        // The previous surface's play took a card out of the hand and changed the turn state, so
        // cards, gates and counters are all set afresh on each round.
        holdHand({Card(HsSpade, 14, 1), Card(HsSpade, 9, 2), Card(HsHeart, 8, 3), Card(HsClub, 5, 4),
                  Card(HsDiamond, 3, 5)});
        hand().setMyTurn(true);
    hand().setCanPlay(true);
        hand().setPlayed(false);
        hand().setChuPaiQuan(true);
        g_timeoutCount = 3;
        g_bossKeySincePlay = true;
        // This toggles, so it raises the card only because the new hand starts lowered.
        ToggleRaised(1);
        surface.press();
        GamePacket p;
        ASSERT_TRUE(SendRingTake(p)) << surface.name;
        EXPECT_EQ(p[CmdCodeByte], CmdChuPai) << surface.name;
        EXPECT_EQ(p[17], 1) << surface.name;
        EXPECT_EQ(p[22], 2) << surface.name;  // the nine of spades' ind
        EXPECT_EQ(g_timeoutCount, 0) << surface.name;
        // For the card surface the play itself has to clear this flag, since a right press that
        // plays nothing leaves it set.
        EXPECT_FALSE(g_bossKeySincePlay) << surface.name;
        // A second packet here would mean that one press played twice.
        EXPECT_FALSE(SendRingTake(p)) << surface.name;
    }
}

// Closes one gate at a time: first the turn is already played, then it is not the player's turn. A
// raised card and the lead are in place throughout, so the closed gate is the only thing that can
// stop the play.
TEST_F(HandInput, NothingIsPlayedWhileAGateIsClosed) {
    ToggleRaised(1);
    hand().setMyTurn(true);
    hand().setCanPlay(true);
    hand().setChuPaiQuan(true);
    hand().setPlayed(true);
    cardImage0_MouseDown(Press(1, Qt::RightButton));
    Pic1_MouseDown(Press(0, Qt::RightButton));
    Operation_Click(OpPlay);
    // Reopened so that the turn flag alone blocks the next presses.
    hand().setPlayed(false);
    hand().setMyTurn(false);
    cardImage0_MouseDown(Press(1, Qt::RightButton));
    Pic1_MouseDown(Press(0, Qt::RightButton));
    GamePacket p;
    EXPECT_FALSE(SendRingTake(p));
    // A blocked play must not lower the player's selection.
    EXPECT_TRUE(IsRaised(1));
}

TEST_F(HandInput, TablePressPutsSideWindowsAway) {
    for (SideWindow w : {SideWindow::huifu, SideWindow::Talk, SideWindow::frmTishi, SideWindow::Score,
                         SideWindow::Hero, SideWindow::ChuPai})
        ShowSideWindow(w);
    // The one window opened here that a press on the table must leave open.
    ShowSideWindow(SideWindow::VosSet);
    Pic1_MouseDown(Press(0, Qt::LeftButton));
    for (SideWindow w : {SideWindow::huifu, SideWindow::Talk, SideWindow::frmTishi, SideWindow::Score,
                         SideWindow::Hero, SideWindow::ChuPai})
        EXPECT_FALSE(SideWindowVisible(w));
    EXPECT_TRUE(SideWindowVisible(SideWindow::VosSet));
}

// Without a login, buttons 0 to 4 must have no effect at all: no window closed, no card lowered,
// no hint sound.
TEST_F(HandInput, PlayButtonsNeedTheLogin) {
    ShowSideWindow(SideWindow::ChuPai);
    form->cardImage0[0].setTop(500);
    g_loggedIn = false;
    for (int i = 0; i < 5; ++i) Operation_Click(i);
    EXPECT_TRUE(SideWindowVisible(SideWindow::ChuPai));
    EXPECT_DOUBLE_EQ(top(0), 500.0);
    EXPECT_EQ(soundsOf(QStringLiteral("sys110.wav")), 0);

    g_loggedIn = true;
    // An index beyond the buttons tried above still closes the ChuPai window, so that step depends
    // on the login and not on which button was pressed.
    Operation_Click(7);
    EXPECT_FALSE(SideWindowVisible(SideWindow::ChuPai));
}

TEST_F(HandInput, LowerAllAndHint) {
    for (int i : {0, 2, 4}) form->cardImage0[i].setTop(540);
    // Lowering needs a running game; the same press is ignored first and works once the game runs.
    hand().setGameRunning(false);
    Operation_Click(OpLowerAll);
    EXPECT_DOUBLE_EQ(top(0), 540.0);
    hand().setGameRunning(true);
    Operation_Click(OpLowerAll);
    for (int i = 0; i < 5; ++i) EXPECT_DOUBLE_EQ(top(i), 565.0);

    form->cardImage0[1].setTop(540);
    hand().setPlayed(true);  // the hint still sounds and lowers, but suggests nothing
    Operation_Click(OpHint);
    EXPECT_DOUBLE_EQ(top(1), 565.0);
    EXPECT_EQ(soundsOf(QStringLiteral("common/pk/sys110.wav")), 1);
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(IsRaised(i));

    hand().setPlayed(false);
    hand().setChuPaiQuan(true);  // leading: the lead hint raises its suggestion
    Operation_Click(OpHint);
    int raised = 0;
    for (int i = 0; i < 5; ++i) raised += IsRaised(i) ? 1 : 0;
    // Only some raise is required; which cards the lead hint picks is not fixed here.
    EXPECT_GT(raised, 0);
}

TEST_F(HandInput, SortLaysTheHandOutAndEnablesIt) {
    // Disabled first, so that finding the pictures enabled afterwards proves the sort did it.
    for (int i = 0; i < 5; ++i) form->cardImage0[i].setEnabled(false);
    ToggleRaised(2);
    Operation_Click(OpSort);
    EXPECT_TRUE(IsRaised(2));  // only the Left moves
    std::vector<double> lefts;
    for (int i = 0; i < 5; ++i) {
        lefts.push_back(form->cardImage0[i].Left());
        EXPECT_TRUE(form->cardImage0[i].Visible());
        EXPECT_TRUE(form->cardImage0[i].Enabled());
    }
    // The positions were recorded before this call, so equal values mean the sort had already put
    // each card where LayoutHand puts it.
    LayoutHand(5);
    for (int i = 0; i < 5; ++i) EXPECT_DOUBLE_EQ(form->cardImage0[i].Left(), lefts[static_cast<std::size_t>(i)]);
}

TEST_F(HandInput, PreviousTrickShowsForOneAndAHalfSeconds) {
    g_lastTrickOk = true;
    // Three tricks, the oldest first: seat 2 a bad index and a bad count, which are skipped;
    // then seat 1 picture 1 and own picture 10; now seat 1 pictures 3 and 4.
    hand().putInTrick(2, 0, 40);
    hand().setTrickCount(2, 99);
    hand().shiftTrickLayers();
    // Back to 0 so that the bad count stays with the oldest trick and does not count for the next
    // one.
    hand().setTrickCount(2, 0);
    hand().putInTrick(1, 0, 1);
    hand().setTrickCount(1, 1);
    hand().putInTrick(0, 0, 10);
    hand().setTrickCount(0, 1);
    hand().shiftTrickLayers();
    hand().putInTrick(1, 0, 3);
    hand().putInTrick(1, 1, 4);
    hand().setTrickCount(1, 2);
    // The current trick has to be on screen first, or its hiding and its return could not be seen.
    for (int i : {3, 4}) form->cardImage1[i].setVisible(true);

    Operation_Click(OpLastTrick);
    // The flag is down for as long as the view is up, which is what makes a second press do
    // nothing.
    EXPECT_FALSE(g_lastTrickOk);
    EXPECT_FALSE(form->cardImage1[3].Visible());
    EXPECT_TRUE(form->cardImage1[1].Visible());
    EXPECT_TRUE(form->cardImage0[10].Visible());
    EXPECT_TRUE(form->Timerformer.isActive());
    EXPECT_EQ(form->Timerformer.interval(), LastTrickViewMs);

    // Hidden by hand as a probe: if the second press opened the view again, this picture would
    // reappear.
    form->cardImage1[1].setVisible(false);
    Operation_Click(OpLastTrick);  // pressed again during the view: nothing
    EXPECT_FALSE(form->cardImage1[1].Visible());

    // The handler is called directly instead of waiting for the interval. It must stop the timer,
    // raise the flag and swap the previous trick's pictures back for the current ones.
    Timerformer_Timer();
    EXPECT_FALSE(form->Timerformer.isActive());
    EXPECT_TRUE(g_lastTrickOk);
    EXPECT_TRUE(form->cardImage1[3].Visible());
    EXPECT_TRUE(form->cardImage1[4].Visible());
    EXPECT_FALSE(form->cardImage0[10].Visible());

    hand().setGameRunning(false);
    Operation_Click(OpLastTrick);
    // Without a running game the view never opens, so the flag stays up.
    EXPECT_TRUE(g_lastTrickOk);
}

}  // namespace
}  // namespace tavlo
