#include "play/hand_input.h"

#include "cards/sound.h"
#include "common/state_commands.h"
#include "common/state_link.h"
#include "common/state_play.h"
#include "common/state_rules.h"
#include "common/state_table.h"
#include "game/hand.h"
#include "play/hand_hints.h"
#include "play/hand_pictures.h"
#include "play/layout_hand.h"
#include "play/own_play.h"
#include "side/side_windows.h"
#include "table/mainform.h"

#include <algorithm>

namespace tavlo {

namespace {


// Windows a press on the table surface puts away, in this order.
constexpr SideWindow kTablePressHides[] = {SideWindow::huifu, SideWindow::Talk,  SideWindow::frmTishi,
                                           SideWindow::Score, SideWindow::Hero, SideWindow::ChuPai};

bool ownPicture(int image) { return image >= 0 && image < HandSlots && mainForm().cardImage0.exists(image); }

bool playGateOpen() { return hand().myTurn() && hand().canPlay() && g_loggedIn; }

void clearActivityMarks() {
    g_timeoutCount = 0;
    g_bossKeySincePlay = 0;
}

using Layer = int[SeatCount][TrickLayerSize];

// Shows or hides the pictures a trick layer lists for seat s; bad counts and indexes are
// skipped, never followed.
void showLayer(const Layer& layer, int s, bool visible) {
    const int n = std::clamp(layer[s][TrickCountIndex], 0, TrickCountIndex);
    PictureArray& pics = mainForm().cardImage(s);
    for (int k = 0; k < n; ++k) {
        const int image = layer[s][k];
        if (image < 0 || image >= HandSlots || !pics.exists(image)) continue;
        pics[image].setVisible(visible);
        if (visible) pics[image].ZOrderFront();
    }
}

void showPreviousTrick() {
    g_lastTrickOk = 0;
    for (int s = 0; s < SeatCount; ++s) {
        showLayer(g_trickCards, s, false);
        showLayer(g_lastTrickCards, s, false);
        showLayer(g_olderTrickCards, s, false);
        showLayer(g_lastTrickCards, s, true);
    }
    QTimer& t = mainForm().Timerformer;
    t.setSingleShot(true);
    t.start(LastTrickViewMs);
}

}  // namespace

bool IsRaised(int image) { return ownPicture(image) && mainForm().cardImage0[image].Top() < g_handTop; }

void ToggleRaised(int image) {
    if (!ownPicture(image)) return;
    PictureControl& c = mainForm().cardImage0[image];
    if (c.Top() < g_handTop) {
        c.setTop(g_handTop);
        PlayTableSound(CardSoundFile(CardSound::Lower));
    } else {
        c.setTop(g_handTop - c.Height() / 5);
        PlayTableSound(CardSoundFile(CardSound::Raise));
    }
}

void LowerAllOwnCards() {
    const int count = std::clamp(g_seat[0].cardCount, 0, HandSlots);
    for (int i = 0; i < count; ++i) {
        const int image = g_seat[0].slot[i].image;
        if (IsRaised(image)) mainForm().cardImage0[image].setTop(g_handTop);
    }
}

void cardImage0_MouseDown(const MouseArgs& args) {
    if (args.button == Qt::RightButton) {
        if (!playGateOpen()) return;
        g_timeoutCount = 0;
        if (hand().played()) return;
        judgechupai();
        clearActivityMarks();
        return;
    }
    if (args.button == Qt::LeftButton && IsInMyHand(args.index)) ToggleRaised(args.index);
}

void Pic1_MouseDown(const MouseArgs& args) {
    for (SideWindow w : kTablePressHides) HideSideWindow(w);
    if (args.button != Qt::RightButton || !playGateOpen()) return;
    clearActivityMarks();
    if (hand().played()) return;
    judgechupai();
    clearActivityMarks();
}

void Operation_Click(int index) {
    if (!g_loggedIn) return;
    if (SideWindowVisible(SideWindow::ChuPai)) HideSideWindow(SideWindow::ChuPai);
    switch (index) {
    case OpPlay:
        if (hand().played()) return;
        judgechupai();
        clearActivityMarks();
        return;
    case OpHint:
        PlayTableSound(CardSoundFile(CardSound::Hint));
        LowerAllOwnCards();
        if (hand().played()) return;
        if (g_ChuPaiQuan) ChuPaiTishi();
        else YaPaiTishi();
        return;
    case OpSort:
        RedrawOwnHand();
        return;
    case OpLastTrick:
        if (hand().gameRunning() && g_lastTrickOk) showPreviousTrick();
        return;
    case OpLowerAll:
        if (hand().gameRunning() && g_seat[0].cardCount >= 1) LowerAllOwnCards();
        return;
    default:
        return;
    }
}

void Timerformer_Timer() {
    if (!mainFormExists()) return;
    mainForm().Timerformer.stop();
    for (int s = 0; s < SeatCount; ++s) {
        showLayer(g_olderTrickCards, s, false);
        showLayer(g_lastTrickCards, s, false);
        showLayer(g_trickCards, s, true);
    }
    g_lastTrickOk = VbTrue;
}

void WireHandInput(MainForm& f) {
    f.Operation[0].onClick = [](int i) { Operation_Click(i); };
    f.cardImage0[0].onMouseDown = [](const MouseArgs& a) { cardImage0_MouseDown(a); };
    f.Pic1->onMouseDown = [](const MouseArgs& a) { Pic1_MouseDown(a); };
    QObject::connect(&f.Timerformer, &QTimer::timeout, [] { Timerformer_Timer(); });
}

}  // namespace tavlo
