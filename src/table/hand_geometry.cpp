/*
 * Works out where the own hand and the declaration row lie, from numbers and card codes alone,
 * without touching a control. ComputeHandLefts takes the group ends from HandGroupEnds and spreads
 * the cards in even steps with a spare step between groups. Codes must come sorted with trumps
 * first, or the groups are wrong.
 */
#include "table/hand_geometry.h"

#include "cards/cardcode.h"

#include <cmath>

namespace tavlo {

namespace {

// Design pixels of each layout.
struct DesignHand {
    int handTop;
    int handLeft;
    int declLeft;
};
constexpr DesignHand kFullHand = {565, 160, 275};
constexpr DesignHand kSmallHand = {565, 180, 275};
constexpr double kDeclAboveHand = 90;
constexpr double kPairRise = 20;
constexpr double kOfferGap = 1.1;
constexpr double kPassGap = 1.25;

}  // namespace

HandPlaces ComputeHandPlaces(bool fullSize, double scaleX, double scaleY) {
    const DesignHand& d = fullSize ? kFullHand : kSmallHand;
    HandPlaces p;
    p.handTop = RoundHalfEven(d.handTop * scaleY);
    p.handLeft = RoundHalfEven(d.handLeft * scaleX);
    p.declLeft = RoundHalfEven(d.declLeft * scaleX);
    // Taken from the rounded hand line, so the two rows keep their distance: 565 - 90 = 475 at a
    // factor of 1.
    p.declTop = RoundHalfEven(p.handTop - kDeclAboveHand * scaleY);
    return p;
}

// Later entries are built from earlier ones, so the order of the steps must stay. With w 50, left
// 275 and no addend a step is 55: offer 0 is at 275, offers 1 and 2 share 330, and offer 3 is at
// 385.
DeclarationRow ComputeDeclarationRow(double left, double top, double w, double addend, double scale) {
    DeclarationRow r;
    auto& o = r.offers;
    const double g = kOfferGap + addend;
    for (int k = 0; k <= 4; ++k) o[static_cast<std::size_t>(3 * k)] = {2 * k * w * g + left, top};
    for (std::size_t i : {1, 4, 7, 10}) o[i] = {o[i - 1][0] + w * g, top};
    for (std::size_t i : {2, 5, 8, 11, 13}) o[i] = {o[i - 1][0], o[i - 1][1] - kPairRise * scale};
    o[14] = {o[12][0] + w * g * scale, o[12][1]};
    o[15] = {o[14][0], o[12][1] - kPairRise * scale};
    r.pass = {o[15][0] + w * (kPassGap + addend) * scale, o[15][1]};
    return r;
}

// So 2.5 gives 2 and 3.5 gives 4.
int RoundHalfEven(double v) {
    // The default rounding mode rounds to nearest with ties to even.
    return static_cast<int>(std::nearbyint(v));
}

// Three trumps, two cards of one suit and one of another give 2, 4, 5. Everything up to the last
// trump counts as the trump block.
std::vector<int> HandGroupEnds(const CardCode* codes, int count, int level, int zhu) {
    std::vector<int> ends;
    if (count < 1) return ends;
    int lastTrump = -1;
    for (int i = 0; i < count; ++i)
        if (IsZhu(codes[i], level, zhu)) lastTrump = i;
    int from = 0;
    if (lastTrump >= 0) {
        ends.push_back(lastTrump);
        from = lastTrump + 1;
    }
    // A run ends where the next card has another suit; level cards never end a run.
    for (int j = from; j <= count - 2; ++j)
        if (CardFace(codes[j]) != level && CardSuit(codes[j]) != CardSuit(codes[j + 1])) ends.push_back(j);
    ends.push_back(count - 1);
    return ends;
}

std::vector<double> ComputeHandLefts(const HandRowInput& in) {
    std::vector<double> lefts;
    if (in.count < 1) return lefts;
    lefts.resize(static_cast<std::size_t>(in.count));
    if (in.count == 1) {
        lefts[0] = in.offset + in.screenWidth / 2 - 60;
        return lefts;
    }
    const std::vector<int> ends = HandGroupEnds(in.codes, in.count, in.level, in.zhu);
    // One step for each card and one for each group. Six cards in three groups make 9 steps; at
    // width 90 in the full layout that is 178 pixels, so on a 1024 table the row starts at 423 and
    // its cards take steps 0, 1, 2, 4, 5 and 7.
    const int units = in.count + static_cast<int>(ends.size());
    const double f = in.fullSize ? 0.22 : 0.19;
    const int total = RoundHalfEven(units * in.widths[0] * f * in.scaleX);
    const double start = in.offset + (in.screenWidth - total) / 2;

    int p = 0;
    int slot = 0;
    for (std::size_t g = 0; g < ends.size(); ++g) {
        if (g > 0) ++p;  // the gap before every later group
        for (; slot <= ends[g] && slot < in.count; ++slot, ++p)
            lefts[static_cast<std::size_t>(slot)] = start + in.widths[slot] * 0.22 * p;
    }
    return lefts;
}

// Card 0 lies at handLeft; card 5 of width 90 in the full layout lies 99 pixels further right.
double DealCardLeft(int handLeft, int dealIndex, double cardWidth, bool fullSize) {
    const double f = fullSize ? 0.22 : 0.19;
    return handLeft + dealIndex * f * cardWidth;
}

int HandLayoutOffset(bool fullSize) { return fullSize ? 0 : -100; }

}  // namespace tavlo
