// The table's pictures put back for a new hand (board_view.h).
#include "common/state_play.h"
#include "table/board_view.h"
#include "table/layout.h"
#include "table/mainform.h"

namespace tavlo {

namespace {

// A place in design pixels, multiplied by the layout's factors before use.
struct Point {
    double x, y;
};
// Table places of the declaration frame.
constexpr Point kBaopaiKuangFull = {175, 475}, kBaopaiKuangSmall = {175, 450};
// Point cards: three overlapping rows of eight.
constexpr Point kDeFenRows[3] = {{5, 520}, {5, 540}, {5, 560}};
constexpr int kLastPlayButton = 4;

// Calls f on the elements first to last, both included, in rising order, and skips those the array
// lacks. resetPoints relies on that order.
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

// Only the own cards get their size back, 90 x 120 design pixels; the other three rows are just
// hidden.
void resetCards(MainForm& f, double sx, double sy) {
    forEach(f.cardImage0, 0, HandSlots - 1, [&](PictureControl& c) {
        hideDisable(c);
        c.setWidth(90 * sx);
        c.setHeight(120 * sy);
    });
    for (PictureArray* a : {&f.cardImage1, &f.cardImage2, &f.cardImage3}) forEach(*a, 0, HandSlots - 1, hide);
    forEach(f.shanImage, 0, 2, hide);
}

void resetPoints(MainForm& f, double sx, double sy) {
    forEach(f.imgDeFen, 0, 23, [&](PictureControl& c) {
        c.setVisible(false);
        c.setWidth(45 * sx);
        c.setHeight(60 * sy);
        c.setStretch(true);
        const int i = c.Index();
        // The first card of a row takes its place from the table, and each later one stands 15
        // design pixels right of the card before it, which must already be placed. Card 10 is the
        // third of row 1, so at factors of 1 it lands at 5 + 2 * 15 = 35, 540.
        if (i % 8 == 0) c.Move(kDeFenRows[i / 8].x * sx, kDeFenRows[i / 8].y * sy);
        else if (f.imgDeFen.exists(i - 1)) c.Move(f.imgDeFen[i - 1].Left() + 15 * sx, f.imgDeFen[i - 1].Top());
    });
    // The score label stands 10 pixels above the first point card, so it is placed after the
    // cards.
    if (f.imgDeFen.exists(0)) {
        f.lblDeFen->setLeft(f.imgDeFen[0].Left());
        f.lblDeFen->setTop(f.imgDeFen[0].Top() - f.lblDeFen->Height() - 10);
    }
    f.lblDeFen->setCaption(QString());
}

void resetDeclaration(MainForm& f, bool full, double sx, double sy) {
    forEach(f.imgJiaoZhu, 0, 15, hideDisable);
    forEach(f.imgDiPai, 0, KittyCards - 1, hide);
    for (PictureControl* c : {f.Time_Img.get(), f.imgBaopai.get(), f.ImageGuo.get(), f.ImageGaiPai.get(),
                              f.ImageZhuangJia.get(), f.imgBaopaiKuang.get()})
        hide(*c);
    f.Number->setVisible(false);
    f.ImageGaiPai->setEnabled(false);

    const Point kuang = full ? kBaopaiKuangFull : kBaopaiKuangSmall;
    f.imgBaopaiKuang->Move(kuang.x * sx, kuang.y * sy);
    f.ImageGaiPai->Move(kGaiPaiFull.r.left * sx, kGaiPaiFull.r.top * sy);
    if (f.Tou.exists(3)) f.imgBaopai->setLeft(f.Tou[3].Left() + 215 * sx);
    f.imgBaopai->setTop(f.imgDinglan->Top() + sx * f.imgDinglan->Height() + (full ? 25 : 26) * sy);
    // The bury button is raised after the frame, so it lies in front of it.
    f.imgBaopaiKuang->ZOrderFront();
    f.ImageGaiPai->ZOrderFront();

    // Offsets of the two kitty cards from the board: fixed pixels in the full layout, scaled ones
    // in the small. With both factors at 0.8 the small layout gives 4, 12 and 60. The board must
    // have its new place by now.
    const double dx0 = full ? 10 : 5 * sx, dx1 = full ? 10 : 15 * sx, dy = full ? 60 : 75 * sy;
    PictureArray& x = f.imgXianShiDiPai;
    if (x.exists(0)) x[0].Move(f.imgBaopai->Left() + dx0, f.imgBaopai->Top() + dy);
    if (x.exists(1) && x.exists(0)) x[1].Move(x[0].Left() + dx1, f.imgBaopai->Top() + dy);
    forEach(x, 0, 1, [](PictureControl& c) {
        c.setVisible(false);
        c.ZOrderFront();
    });
}

}  // namespace

// Order matters where one picture is placed from another, as the board is from seat 3's picture.
// The full layout leaves the sizes of the bubbles, dealer mark and kitty button alone; only the
// small one sets them.
void ResetHandPictures(const FreshHandPlaces& p) {
    MainForm& f = mainForm();
    const bool full = p.full;
    const double sx = p.scaleX, sy = p.scaleY;

    forEach(f.Speak, 0, 2, hide);
    resetCards(f, sx, sy);

    forEach(f.Operation, 0, 1, hideDisable);
    // The play buttons stay in view but disabled, unlike the first two, which are hidden as well.
    forEach(f.Operation, 2, kLastPlayButton, [](PictureControl& c) {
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

    resetDeclaration(f, full, sx, sy);
    resetPoints(f, sx, sy);

    if (!full && f.Tou.exists(0)) {
        // Raised by 1.2 times its own height, the spot clears the top of seat 0's picture by a
        // fifth of that height.
        f.imgJishu->Move(f.Tou[0].Left() - 10 * sx, f.Tou[0].Top() - 1.2 * f.imgJishu->Height());
        f.imgJishu->setVisible(true);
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

    // Done for both layouts; the button is raised while hidden, so it is already in front when
    // next shown.
    hideDisable(*f.imgKanDiPai);
    f.imgKanDiPai->ZOrderFront();
}

}  // namespace tavlo
