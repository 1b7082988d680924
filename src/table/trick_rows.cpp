#include "table/trick_rows.h"

#include "common/state_link_pure.h"
#include "common/types.h"
#include "table/card_places.h"
#include "table/hand_geometry.h"
#include "table/hand_view.h"
#include "table/layout.h"

namespace tavlo {

namespace {

// A row's cards overlap: each stands this share of a card's width right of the one before.
constexpr double kRowStep = 0.22;

// Design anchors of the rows that never move: the own row and the opposite seat's.
constexpr int kOwnRow[2] = {450, 400};
constexpr int kOppositeRowLeft = 450;
constexpr int kOppositeRowTop[2] = {205, 215};  // full, small
constexpr int kSideRowTop = 310;

// Lefts of the side seats' rows by play size 1..7 and any other (row 0): [size][seat 1 full,
// seat 1 small, seat 3 full, seat 3 small].
constexpr int kRowLefts[8][4] = {
    {200, 200, 610, 635}, {255, 250, 650, 635}, {240, 240, 640, 635}, {255, 250, 620, 620},
    {240, 245, 635, 635}, {225, 220, 635, 635}, {215, 210, 660, 640}, {225, 165, 665, 635},
};

double rowCardLeft(const RowAnchor& a, int position, double width) { return ScaleX(position * kRowStep * width) + a.left; }

}  // namespace

RowAnchor TrickRowAnchor(int seat, int playSize, bool fullLayout, double sx, double sy) {
    int left = kOwnRow[0], top = kOwnRow[1];
    if (seat == 1 || seat == 3) {
        const int row = playSize >= 1 && playSize <= 7 ? playSize : 0;
        left = kRowLefts[row][(seat == 3 ? 2 : 0) + (fullLayout ? 0 : 1)];
        top = kSideRowTop;
    } else if (seat == 2) {
        left = kOppositeRowLeft;
        top = kOppositeRowTop[fullLayout ? 0 : 1];
    }
    return {RoundHalfEven(left * sx), RoundHalfEven(top * sy)};
}

RowAnchor TrickRowAnchor(int seat, int playSize) { return TrickRowAnchor(seat, playSize, IsFullLayout(), g_scaleX, g_scaleY); }

void PlaceSeatRowCard(int seat, int image, int position, int playSize) {
    const RowAnchor a = TrickRowAnchor(seat, playSize);
    // Picture 0's width as it stands now: the first card of a hand is picture 0 itself.
    const double w = CardWidth(seat, 0);
    // Played cards lie at the own hand's size, whoever played them.
    PlaceCard(seat, image, rowCardLeft(a, position, w), a.top, ScaleX(kOwnCardWidth), ScaleY(kOwnCardHeight));
}

void PlaceOwnRowCard(int image, int position) {
    const RowAnchor a = TrickRowAnchor(0, 0);
    MoveCard(0, image, rowCardLeft(a, position, CardWidth(0, image)), a.top);
}

}  // namespace tavlo
