/*
 * Turns presses on cards, table and buttons into raised or lowered pictures and, for a play, into
 * a call of judgechupai, which reads the choice back from those pictures. The previous-trick view
 * is separate: Operation_Click swaps the visible trick layer and starts a timer, and
 * Timerformer_Timer puts the current trick back. g_lastTrickOk is false in between, which keeps a
 * second press from starting the view again.
 */
#include "play/hand_input.h"

#include "cards/sound.h"
#include "common/state_commands.h"
#include "common/state_link.h"
#include "common/state_table.h"
#include "game/hand.h"
#include "play/hand_hints.h"
#include "play/hand_pictures.h"
#include "play/layout_hand.h"
#include "play/own_play.h"
#include "side/side_windows.h"
#include "table/hand_view.h"
#include "table/table_flags.h"
#include "table/table_view.h"

#include <algorithm>

namespace tavlo {

bool g_lastTrickOk = false;

void OpenPreviousTrick() { g_lastTrickOk = true; }

namespace {

// Windows a press on the table surface puts away, in this order.
constexpr SideWindow kTablePressHides[] = {SideWindow::huifu, SideWindow::Talk,  SideWindow::frmTishi,
                                           SideWindow::Score, SideWindow::Hero, SideWindow::ChuPai};


bool playGateOpen() { return hand().myTurn() && hand().canPlay() && g_loggedIn; }

using Layer = TrickLayers;

// Shows or hides the pictures a trick layer lists for seat s; bad counts and indexes are
// skipped, never followed.
void showLayer(const Layer& layer, int s, bool visible) {
    // The count sits at TrickCountIndex, behind the pictures, so capping n there keeps the loop
    // from reading the count itself as a picture.
    const int n = std::clamp(layer[s][TrickCountIndex], 0, TrickCountIndex);
    for (int k = 0; k < n; ++k) {
        const int image = layer[s][k];
        if (image < 0 || image >= HandSlots) continue;
        SetCardShown(s, image, visible);
        if (visible) CardToFront(s, image);
    }
}

void showPreviousTrick() {
    g_lastTrickOk = false;
    for (int s = 0; s < SeatCount; ++s) {
        showLayer(hand().trickCards(), s, false);
        showLayer(hand().lastTrickCards(), s, false);
        showLayer(hand().olderTrickCards(), s, false);
        // Showing comes after the hiding: a picture listed in more than one layer would otherwise
        // end up hidden.
        showLayer(hand().lastTrickCards(), s, true);
    }
    StartPreviousTrickTimer(LastTrickViewMs, Timerformer_Timer);
}

}  // namespace

bool IsRaised(int image) { return HasOwnCard(image) && OwnCardRaised(image); }

void ToggleRaised(int image) {
    if (!HasOwnCard(image)) return;
    if (OwnCardRaised(image)) {
        LowerOwnCard(image);
        PlayTableSound(CardSoundFile(CardSound::Lower));
    } else {
        RaiseOwnCard(image);
        PlayTableSound(CardSoundFile(CardSound::Raise));
    }
}

void LowerAllOwnCards() {
    const int count = std::clamp(hand().seat(0).cardCount, 0, HandSlots);
    for (int i = 0; i < count; ++i) {
        const int image = hand().seat(0).slot[i].image;
        if (IsRaised(image)) LowerOwnCard(image);
    }
}

void cardImage0_MouseDown(const MouseArgs& args) {
    if (args.button == Qt::RightButton) {
        if (!playGateOpen()) return;
        NoteOwnActivity();
        if (hand().played()) return;
        judgechupai();
        NoteOwnPlayAttempt();
        return;
    }
    // There is no turn check here, so cards can be picked ahead of the turn; IsInMyHand keeps
    // pictures that have left the hand from being raised.
    if (args.button == Qt::LeftButton && IsInMyHand(args.index)) ToggleRaised(args.index);
}

void Pic1_MouseDown(const MouseArgs& args) {
    // Hidden before judgechupai runs, so the ChuPai window that an illegal play opens during this
    // same press stays up.
    for (SideWindow w : kTablePressHides) HideSideWindow(w);
    if (args.button != Qt::RightButton || !playGateOpen()) return;
    NoteOwnPlayAttempt();
    if (hand().played()) return;
    judgechupai();
    NoteOwnPlayAttempt();
}

void Operation_Click(int index) {
    if (!g_loggedIn) return;
    if (SideWindowVisible(SideWindow::ChuPai)) HideSideWindow(SideWindow::ChuPai);
    switch (index) {
    case OpPlay:
        if (hand().played()) return;
        judgechupai();
        NoteOwnPlayAttempt();
        return;
    case OpHint:
        PlayTableSound(CardSoundFile(CardSound::Hint));
        // Own picks go down first, so that only the suggested cards stand raised afterwards; this
        // happens even when the cards are already played.
        LowerAllOwnCards();
        if (hand().played()) return;
        if (hand().ChuPaiQuan()) ChuPaiTishi();
        else YaPaiTishi();
        return;
    case OpSort:
        RedrawOwnHand();
        return;
    case OpLastTrick:
        if (hand().gameRunning() && g_lastTrickOk) showPreviousTrick();
        return;
    case OpLowerAll:
        if (hand().gameRunning() && hand().seat(0).cardCount >= 1) LowerAllOwnCards();
        return;
    default:
        return;
    }
}

void Timerformer_Timer() {
    if (!TableWindowExists()) return;
    StopPreviousTrickTimer();
    // The layers are read afresh, so cards that joined the current trick during the view appear
    // now too.
    for (int s = 0; s < SeatCount; ++s) {
        showLayer(hand().olderTrickCards(), s, false);
        showLayer(hand().lastTrickCards(), s, false);
        showLayer(hand().trickCards(), s, true);
    }
    g_lastTrickOk = true;
}

}  // namespace tavlo
