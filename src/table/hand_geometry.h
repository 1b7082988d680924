// Geometry of the own hand, as plain computations over card codes and widths: the fanned
// row after every sort, the place of each card while the deal turns it up, the hand row's
// left offset, a fresh hand's places and the declaration row.
#pragma once

#include "common/types.h"

#include <array>
#include <vector>

namespace tavlo {

struct HandRowInput {
    const CardCode* codes = nullptr;  // slots 0..count-1 of the own hand, sorted
    const double* widths = nullptr;   // width of each slot's picture
    int count = 0;
    int offset = 0;                   // 0 or -100 (HandLayoutOffset)
    double screenWidth = 1024;        // the width the row is centred on: the table's
    bool fullSize = true;             // g_scaleX exactly 1.0
    double scaleX = 1.0;
    int level = 0;                    // jipai
    int zhu = 0;                      // zhuhuase
};

// The Left of every slot's picture: trumps first, one step of gap between groups, the
// whole row centred on the table. Empty when count is below 1.
std::vector<double> ComputeHandLefts(const HandRowInput& in);

// The slot index that ends each group: the trump block, then every suit run. Exposed for
// the tests; a hand of trumps only records its last slot twice.
std::vector<int> HandGroupEnds(const CardCode* codes, int count, int level, int zhu);

// Left of a card turned up by the deal animation as card number dealIndex.
double DealCardLeft(int handLeft, int dealIndex, double cardWidth, bool fullSize);

// -100 in the small layout, else 0. The row is centred on the table, which stands 1024
// (or 800) pixels wide in its frame whatever the screen's width, so a wider screen moves
// nothing.
int HandLayoutOffset(bool fullSize);

// Where the own hand's cards lie, in displayed pixels of the table, for the layout's
// factors: the hand's base line, the deal's first card and the declaration row's top-left
// corner. The seats' played-card rows are the trick rows' own (trick_rows.h).
struct HandPlaces {
    int handTop = 0;
    int handLeft = 0;
    int declLeft = 0, declTop = 0;
};
HandPlaces ComputeHandPlaces(bool fullSize, double scaleX, double scaleY);

// The declaration row: the top-left corner of each of the sixteen offers, w pixels wide,
// from the row's corner (left, top), and of the pass button after them. The small layout
// widens the gaps by addend; a pair's second card stands 20 * scale higher than its first.
struct DeclarationRow {
    std::array<std::array<double, 2>, 16> offers{};  // left, top
    std::array<double, 2> pass{};
};
DeclarationRow ComputeDeclarationRow(double left, double top, double w, double addend, double scale);

// Nearest integer with halves to the even neighbour, as values stored in integers are.
int RoundHalfEven(double v);

}  // namespace tavlo
