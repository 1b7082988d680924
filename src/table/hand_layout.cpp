#include "table/hand_layout.h"

#include "common/state_link_pure.h"
#include "common/state_play.h"
#include "common/state_table.h"
#include "game/hand.h"
#include "table/board_view.h"
#include "table/card_places.h"
#include "table/hand_geometry.h"
#include "table/hand_view.h"
#include "table/layout.h"

#include <algorithm>
#include <vector>

namespace tavlo {

namespace {

// Left of a card in the dealing row, where cards lie until the hand is laid out.
double dealingRowLeft(int position) { return DealCardLeft(g_handLeft, position, OwnCardWidth(), IsFullLayout()); }

void layOutDeclarationRow(const HandPlaces& places, bool full) {
    const double w = DeclareButtonWidth();
    if (w < 0) return;
    // The small layout widens the gaps between the offers.
    const double addend = full ? 0 : 0.25;
    const DeclarationRow row = ComputeDeclarationRow(places.declLeft, places.declTop, w, addend, g_scaleX);
    PlaceDeclareRow(row.offers, row.pass[0], row.pass[1]);
}

}  // namespace

void LayoutHand(int count) {
    count = std::min(count, HandSlots);
    if (count < 1) return;
    const SeatRecord& me = hand().seat(0);
    // Every slot must name a picture; a hand with a slot that does not is left as it is.
    for (int i = 0; i < count; ++i)
        if (!HasOwnCard(me.slot[i].image)) return;

    std::vector<CardCode> codes(static_cast<std::size_t>(count));
    std::vector<double> widths(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        codes[static_cast<std::size_t>(i)] = me.slot[i].code;
        widths[static_cast<std::size_t>(i)] = CardWidth(0, me.slot[i].image);
    }
    HandRowInput in;
    in.codes = codes.data();
    in.widths = widths.data();
    in.count = count;
    in.offset = HandLayoutOffset(IsFullLayout());
    in.screenWidth = g_ScreenWidth;
    in.fullSize = IsFullLayout();
    in.scaleX = g_scaleX;
    in.level = hand().jipai();
    in.zhu = hand().zhuhuase();
    const std::vector<double> lefts = ComputeHandLefts(in);
    for (int i = 0; i < count; ++i) SetCardLeft(0, me.slot[i].image, lefts[static_cast<std::size_t>(i)]);

    if (count >= 6) LocationBarToFront();
}

void PlaceDealtCard(int image, int position) { MoveCard(0, image, dealingRowLeft(position), g_handTop); }

void PlaceKittyCardInHand(int image, int position) {
    SetCardLeft(0, image, dealingRowLeft(position));
    RaiseOwnCard(image);
}

void LayOutFreshHand() {
    const bool full = IsFullLayout();
    const double sx = g_scaleX, sy = g_scaleY;
    const HandPlaces places = ComputeHandPlaces(full, sx, sy);
    g_handTop = places.handTop;
    g_handLeft = places.handLeft;
    ResetHandPictures({full, sx, sy});
    layOutDeclarationRow(places, full);
}

}  // namespace tavlo
