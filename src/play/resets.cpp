#include "play/resets.h"

#include "common/state_commands.h"
#include "common/state_link.h"
#include "common/state_play.h"
#include "common/state_rules.h"
#include "common/state_table.h"
#include "play/hand_geometry.h"
#include "protocol/rings.h"
#include "side/side_windows.h"
#include "table/mainform.h"

#include <algorithm>
#include "table/layout.h"

namespace tavlo {

namespace {

// Design pixels of the hand's base line, the played-card rows and the deal origin.
struct HandGeometry {
    int handTop;
    int rows[SeatCount][2];  // rowLeft, rowTop by RelSeat
    int handLeft;
    int declLeft;            // left edge of the declaration row
};
constexpr HandGeometry kFullGeometry = {565, {{450, 400}, {190, 310}, {450, 205}, {565, 310}}, 160, 275};
constexpr HandGeometry kSmallGeometry = {565, {{450, 400}, {185, 310}, {450, 215}, {635, 310}}, 180, 275};

struct Point {
    double x, y;
};
// Table places of the declaration frame and the bury button.
constexpr Point kBaopaiKuangFull = {175, 475}, kBaopaiKuangSmall = {175, 450};
constexpr Point kGaiPai = {450, 450};
// Point cards: three overlapping rows of eight.
constexpr Point kDeFenRows[3] = {{5, 520}, {5, 540}, {5, 560}};

template <class F>
void forEach(PictureArray& a, int first, int last, F&& f) {
    for (int i = first; i <= last; ++i)
        if (a.exists(i)) f(a[i]);
}

void hide(PictureControl& c) { c.setVisible(false); }
void hideDisable(PictureControl& c) {
    c.setVisible(false);
    c.setEnabled(false);
}

// Empties the seats' hands and stops a deal that has not started animating yet.
void clearTableBookkeeping() {
    if (mainFormExists()) mainForm().tmrJiePai.stop();
    for (auto& seat : g_seat) {
        for (int i = 0; i < DealtCards; ++i) seat.slot[i].image = -1;
        seat.cardCount = 0;
    }
}

void layoutDeclarationRow(MainForm& f, double x0, double y0, double addend, double s) {
    PictureArray& b = f.imgJiaoZhu;
    for (int i = 0; i < 16; ++i)
        if (!b.exists(i)) return;  // the row is laid out once the play area is built
    const double w = b[0].Width();
    const double g = 1.1 + addend;
    for (int i = 0; i <= 14; ++i) b[i].setTop(y0);
    for (int k = 0; k <= 4; ++k) b[3 * k].setLeft(2 * k * w * g + x0);
    for (int i : {1, 4, 7, 10}) b[i].setLeft(b[i - 1].Left() + b[i - 1].Width() * g);
    for (int i : {2, 5, 8, 11, 13}) {  // the second card of a pair stands higher
        b[i].setLeft(b[i - 1].Left());
        b[i].setTop(b[i - 1].Top() - 20 * s);
    }
    b[14].Move(b[12].Left() + w * g * s, b[12].Top());
    b[15].Move(b[14].Left(), b[12].Top() - 20 * s);
    f.ImageGuo->Move(b[15].Left() + b[15].Width() * (1.25 + addend) * s, b[15].Top());
}

}  // namespace

void ResetForNewHand() {
    ++g_handSerial;
    MainForm& f = mainForm();
    const bool full = IsFullLayout();
    const double sx = g_scaleX, sy = g_scaleY;

    forEach(f.Speak, 0, 2, hide);
    HideSideWindow(SideWindow::Talk);

    const HandGeometry& geo = full ? kFullGeometry : kSmallGeometry;
    g_handTop = RoundHalfEven(geo.handTop * sy);
    for (int s = 0; s < SeatCount; ++s) {
        g_seat[s].rowLeft = RoundHalfEven(geo.rows[s][0] * sx);
        g_seat[s].rowTop = RoundHalfEven(geo.rows[s][1] * sy);
    }
    g_handLeft = RoundHalfEven(geo.handLeft * sx);
    const int declLeft = RoundHalfEven(geo.declLeft * sx);
    g_dealIndex = 0;
    const int declTop = RoundHalfEven(g_handTop - 90 * sy);

    forEach(f.cardImage0, 0, HandSlots - 1, [&](PictureControl& c) {
        hideDisable(c);
        c.setWidth(90 * sx);
        c.setHeight(120 * sy);
    });
    for (PictureArray* a : {&f.cardImage1, &f.cardImage2, &f.cardImage3}) forEach(*a, 0, HandSlots - 1, hide);
    forEach(f.shanImage, 0, 2, hide);

    for (auto& seat : g_seat) seat.cardCount = 0;

    g_cdDeclareOn = 0;
    g_cdDeclareLen = 8;
    g_reconnectTries = 0;
    g_reconnectCountdown = 0;

    forEach(f.Operation, 0, 1, hideDisable);
    forEach(f.Operation, 2, 4, [](PictureControl& c) {
        c.setVisible(true);
        c.setEnabled(false);
        c.ZOrderFront();
    });

    if (!full) {
        f.imgKanDiPai->setWidth(52);
        f.imgKanDiPai->setHeight(25);
        f.imgKanDiPai->setStretch(true);
        f.imgKanDiPai->Move(942 * sx, 515 * sy);
    }

    g_canJiaoZhu = VbTrue;
    g_fanZhu = 0;
    const double addend = full ? 0 : 0.25;
    layoutDeclarationRow(f, declLeft, declTop, addend, sx);

    forEach(f.imgJiaoZhu, 0, 15, hideDisable);
    g_jiaoZhuEnabled.fill(0);

    forEach(f.imgDiPai, 0, KittyCards - 1, hide);
    for (PictureControl* c : {f.Time_Img.get(), f.imgBaopai.get(), f.ImageGuo.get(), f.ImageGaiPai.get(),
                              f.ImageZhuangJia.get(), f.imgBaopaiKuang.get()})
        hide(*c);
    f.Number->setVisible(false);
    f.ImageGaiPai->setEnabled(false);

    const Point kuang = full ? kBaopaiKuangFull : kBaopaiKuangSmall;
    f.imgBaopaiKuang->Move(kuang.x * sx, kuang.y * sy);
    f.ImageGaiPai->Move(kGaiPai.x * sx, kGaiPai.y * sy);
    if (f.Tou.exists(3)) f.imgBaopai->setLeft(f.Tou[3].Left() + 215 * sx);
    f.imgBaopai->setTop(f.imgDinglan->Top() + sx * f.imgDinglan->Height() + (full ? 25 : 26) * sy);
    f.imgBaopaiKuang->ZOrderFront();
    f.ImageGaiPai->ZOrderFront();

    std::fill(std::begin(g_tableRowStart), std::end(g_tableRowStart), 0);
    g_zhuhuase = 0;
    g_jiaoZhuCount = 0;
    g_jiaoZhuRel = 0;
    g_jiaoZhuBit = 0;
    g_zhuangJiaBit = 0;
    jipai = 0;
    g_deFenCount = 0;
    g_trickStep = 0;
    CanMaiDiPai = 0;
    g_chuPaiOk = 0;
    g_canPlay = 0;

    forEach(f.imgDeFen, 0, 23, [&](PictureControl& c) {
        c.setVisible(false);
        c.setWidth(45 * sx);
        c.setHeight(60 * sy);
        c.setStretch(true);
        const int i = c.Index();
        if (i % 8 == 0) c.Move(kDeFenRows[i / 8].x * sx, kDeFenRows[i / 8].y * sy);
        else if (f.imgDeFen.exists(i - 1)) c.Move(f.imgDeFen[i - 1].Left() + 15 * sx, f.imgDeFen[i - 1].Top());
    });
    if (f.imgDeFen.exists(0)) {
        f.lblDeFen->setLeft(f.imgDeFen[0].Left());
        f.lblDeFen->setTop(f.imgDeFen[0].Top() - f.lblDeFen->Height() - 10);
    }

    {
        const double dx0 = full ? 10 : 5 * sx, dx1 = full ? 10 : 15 * sx, dy = full ? 60 : 75 * sy;
        PictureArray& x = f.imgXianShiDiPai;
        if (x.exists(0)) x[0].Move(f.imgBaopai->Left() + dx0, f.imgBaopai->Top() + dy);
        if (x.exists(1) && x.exists(0)) x[1].Move(x[0].Left() + dx1, f.imgBaopai->Top() + dy);
        forEach(x, 0, 1, [](PictureControl& c) {
            c.setVisible(false);
            c.ZOrderFront();
        });
    }

    if (!full && f.Tou.exists(0)) {
        f.imgJishu->Move(f.Tou[0].Left() - 10 * sx, f.Tou[0].Top() - 1.2 * f.imgJishu->Height());
        f.imgJishu->setVisible(true);
    }

    g_trickPlays = 0;
    for (int s = 0; s < SeatCount; ++s)
        for (int k = 0; k < TrickLayerSize; ++k) {
            g_playedPm[s][k] = g_playedHs[s][k] = 0;
            g_tableCards[s][k] = -1;
            g_trickCards[s][k] = g_lastTrickCards[s][k] = g_olderTrickCards[s][k] = 0;
        }

    if (!full) {
        f.ImageZhuangJia->setWidth(60 * sx);
        f.ImageZhuangJia->setHeight(50 * sy);
        f.ImageZhuangJia->setStretch(false);
        forEach(f.Speak, 0, 2, [&](PictureControl& c) {
            c.setHeight(75 * sy);
            c.setWidth(75 * sx);
            c.setStretch(true);
        });
    }

    g_deFen = 0;
    for (int i = 0; i < 6; ++i) SetMingXiCaption(i, QString());
    f.lblDeFen->setCaption(QString());
    g_bossKeySincePlay = 0;

    hideDisable(*f.imgKanDiPai);
    f.imgKanDiPai->ZOrderFront();

    g_diPaiArrived = 0;
    g_dealAbort = 0;
    g_jiaoZhuDone = 0;
}

void ResetSeats() {
    ++g_handSerial;
    clearTableBookkeeping();
    g_dealAbort = VbTrue;
    g_seatInfoCount = 0;
    g_gameRunning = 0;
    g_dealIndex = 0;
}

void ResetSeatsAndRings() {
    ++g_handSerial;
    clearTableBookkeeping();
    g_dealAbort = VbTrue;
    g_seatInfoCount = 0;
    EmptyRings();  // unsent packets and undispatched bytes are dropped
    g_gameRunning = 0;
}

}  // namespace tavlo
