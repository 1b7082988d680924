/*
 * Looks up, shows and moves the card pictures and hand fans of the main form, and runs two of its
 * timers. Operations on a single card go through one lookup by seat and picture index; it yields
 * null when there is no such picture, and the caller then does nothing or answers false or 0.
 * Raising, lowering and the raised test all measure from the shared g_handTop, so LayOutFreshHand
 * has to set that before they mean anything. Fans take their size from g_shanSize and the scale at
 * the time of the call, so a later scale change reaches them only when they are shown again.
 */
#include "table/hand_view.h"

#include "cards/cardcode.h"
#include "cards/resources.h"
#include "common/state_cards.h"
#include "common/state_link.h"
#include "common/state_play.h"
#include "common/state_table.h"
#include "table/build.h"
#include "table/card_places.h"
#include "table/layout.h"
#include "table/mainform.h"

#include <QVariant>

#include <algorithm>

namespace tavlo {

namespace {

constexpr int kFullFanPicture = 279;
constexpr int kFans = 3;
// Backs drawn for a fan: one picture per card count up to this many.
constexpr int kFanBacks = 20;
// Unscaled, in both layouts.
constexpr double kBuryRaise = 20;

// The pointer leads into the form's own array, so callers use it at once and never delete it. The
// seat is checked first because it selects the array.
PictureControl* card(int seat, int image) {
    if (seat < 0 || seat >= SeatCount) return nullptr;
    PictureArray& pics = mainForm().cardImage(seat);
    return pics.exists(image) ? &pics[image] : nullptr;
}

// The fan array starts at 0 while seats start at 1: seat 1 is element 0 and seat 3 is element 2.
PictureControl* fan(int seat) {
    PictureArray& fans = mainForm().shanImage;
    return fans.exists(seat - 1) ? &fans[seat - 1] : nullptr;
}

// The handler is connected on the first start: the timer lives as long as the window, and
// only its own starts make it fire.
void startSingleShot(QTimer& t, int ms, void (*handler)()) {
    // The property marks a timer that is already connected. Without it each start would add
    // another connection, and one timeout would run the handler several times.
    if (!t.property("tavloHandler").toBool()) {
        QObject::connect(&t, &QTimer::timeout, [handler] { handler(); });
        t.setProperty("tavloHandler", true);
    }
    t.setSingleShot(true);
    t.setInterval(ms);
    // Starting a timer that is still pending restarts its wait from the full ms.
    t.start();
}

}  // namespace

bool HasCardPicture(int seat, int image) { return card(seat, image) != nullptr; }

// LayoutHand tests every slot with this before it moves a card, so a hand is never laid out
// halfway.
bool HasOwnCard(int image) { return image < HandSlots && HasCardPicture(0, image); }

void ShowCardFace(int seat, int image, int picCode) {
    PictureControl* c = card(seat, image);
    if (!c) return;
    if (!IsValidPicCode(picCode)) {
        c->clearPicture();
        return;
    }
    bool ok = false;
    const int id = g_gifCard[static_cast<std::size_t>(picCode)].toInt(&ok);
    // A valid code whose table entry is not a number keeps the picture the card already had,
    // unlike an invalid code, which blanks it.
    if (!ok) return;
    LoadGifImage(static_cast<std::int16_t>(id), *c);
}

void SetCardShown(int seat, int image, bool shown) {
    if (PictureControl* c = card(seat, image)) c->setVisible(shown);
}

void SetCardEnabled(int seat, int image, bool enabled) {
    if (PictureControl* c = card(seat, image)) c->setEnabled(enabled);
}

void CardToFront(int seat, int image) {
    if (PictureControl* c = card(seat, image)) c->ZOrderFront();
}

void MoveCard(int seat, int image, double left, double top) {
    if (PictureControl* c = card(seat, image)) c->Move(left, top);
}

void PlaceCard(int seat, int image, double left, double top, double width, double height) {
    if (PictureControl* c = card(seat, image)) c->Move(left, top, width, height);
}

void SetCardLeft(int seat, int image, double left) {
    if (PictureControl* c = card(seat, image)) c->setLeft(left);
}

void StretchCard(int seat, int image) {
    if (PictureControl* c = card(seat, image)) c->setStretch(true);
}

double CardWidth(int seat, int image) {
    const PictureControl* c = card(seat, image);
    return c ? c->Width() : 0;
}

void ShowOwnCard(int image) {
    if (PictureControl* c = card(0, image)) {
        c->setVisible(true);
        c->setEnabled(true);
    }
}

void HideOwnCard(int image) {
    if (PictureControl* c = card(0, image)) {
        c->setVisible(false);
        c->setEnabled(false);
    }
}

void DisableOwnCards() {
    // Only input is switched off; the cards stay as visible as they were.
    mainForm().cardImage0.forEach([](PictureControl& c) { c.setEnabled(false); });
}

bool OwnCardRaised(int image) {
    const PictureControl* c = card(0, image);
    // Top grows downwards, so a smaller value is higher. A card below the base line, or a missing
    // one, is neither raised nor lowered, so one answer cannot be had by negating the other.
    return c && c->Top() < g_handTop;
}

bool OwnCardLowered(int image) {
    const PictureControl* c = card(0, image);
    return c && c->Top() == g_handTop;
}

void RaiseOwnCard(int image) {
    // Measured from the base line and not from the card's present Top, so raising twice lifts no
    // further. With g_handTop 600 and a height of 100 the Top becomes 580.
    if (PictureControl* c = card(0, image)) c->setTop(g_handTop - 0.2 * c->Height());
}

void RaiseOwnCardForBury(int image) {
    if (PictureControl* c = card(0, image)) c->setTop(g_handTop - kBuryRaise);
}

void LowerOwnCard(int image) {
    if (PictureControl* c = card(0, image)) c->setTop(g_handTop);
}

// Picture 0 stands for the whole hand; without it the width is 0, and dealingRowLeft works with
// that.
double OwnCardWidth() { return CardWidth(0, 0); }

void LocationBarToFront() {
    MainForm& f = mainForm();
    // The bar goes to the front before its words, otherwise it would cover them.
    if (f.imgLocation) f.imgLocation->ZOrderFront();
    if (f.Location) f.Location->ZOrderFront();
    if (f.imgword1) f.imgword1->ZOrderFront();
    if (f.imgword2) f.imgword2->ZOrderFront();
}

void ShowDealtFans() {
    const bool full = IsFullLayout();
    for (int s = 1; s <= kFans; ++s) {
        PictureControl* f = fan(s);
        if (!f) continue;
        f->setStretch(!full);
        // Elements 38 and 39 are pair 19, height first, as ShowSeatFan reads the table.
        f->setWidth(g_shanSize[39] * g_scaleX);
        f->setHeight(g_shanSize[38] * g_scaleY);
        LoadGifImage(kFullFanPicture, *f);
        f->ZOrderFront();
        f->setVisible(true);
    }
}

void ShowSeatFan(int seat, int cardCount) {
    PictureControl* f = fan(seat);
    if (!f) return;
    const int m = std::max(0, cardCount);
    f->setStretch(!IsFullLayout());
    // Size and back are indexed differently: the size pair is the count itself, with pair 0 for an
    // empty hand, while the back is the count less one. Five cards take height 10, width 11 and
    // back 4; 25 cards take back 19, the last one drawn.
    const int pair = std::min(m, ShanSizePairs - 1);
    f->setWidth(g_shanSize[static_cast<std::size_t>(2 * pair + 1)] * g_scaleX);
    f->setHeight(g_shanSize[static_cast<std::size_t>(2 * pair)] * g_scaleY);
    f->setVisible(true);
    if (m < 1) {
        f->clearPicture();
        // Going on with no cards would index the backs with -1.
        return;
    }
    const auto& backs = seat == 1 ? g_gifBack1 : seat == 2 ? g_gifBack2 : g_gifBack3;
    LoadTablePicture(backs[static_cast<std::size_t>(std::min(m, kFanBacks) - 1)], *f);
}

void HideFans() {
    for (int s = 1; s <= kFans; ++s)
        if (PictureControl* f = fan(s)) f->setVisible(false);
}

void StartDealTimer(int ms, void (*handler)()) { startSingleShot(mainForm().tmrJiePai, ms, handler); }

void StopDealTimer() {
    // Stopping does nothing when there is no main form, so it can be called without checking for
    // one.
    if (mainFormExists()) mainForm().tmrJiePai.stop();
}

void StartPreviousTrickTimer(int ms, void (*handler)()) { startSingleShot(mainForm().Timerformer, ms, handler); }

void StopPreviousTrickTimer() {
    if (mainFormExists()) mainForm().Timerformer.stop();
}

}  // namespace tavlo
