#include "table/clock_view.h"

#include "common/state_link.h"
#include "game/hand.h"
#include "table/layout.h"
#include "table/mainform.h"

#include <QColor>
#include <QFontMetricsF>
#include <QString>

#include <algorithm>
#include <cmath>

namespace tavlo {
namespace {

// How a clock value is taken: from the design (scaled or as is), from the clock's own
// width, from the table's right edge, or below the top bar.
enum class From { Scaled, AsIs, ClockWidth, RightEdge, BelowTopBar };

struct Coord {
    From from;
    double value;
};

struct ClockPlace {
    Coord left, top;
};

// [table][layout: 0 full, 1 small][RelSeat]
constexpr ClockPlace kClock[2][2][4] = {
    // The kitty command: the clock beside the dealer.
    {{{{From::Scaled, 885}, {From::Scaled, 575}},
      {{From::ClockWidth, 0.2}, {From::Scaled, 200}},
      {{From::AsIs, 575}, {From::BelowTopBar, 32}},
      {{From::RightEdge, 1.2}, {From::Scaled, 390}}},
     {{{From::Scaled, 865}, {From::Scaled, 550}},
      {{From::ClockWidth, 0.2}, {From::Scaled, 175}},
      {{From::AsIs, 575}, {From::BelowTopBar, 32}},
      {{From::RightEdge, 1.2}, {From::Scaled, 325}}}},
    // Turns: the clock beside the player who acts next.
    {{{{From::Scaled, 825}, {From::Scaled, 600}},
      {{From::ClockWidth, 0.2}, {From::Scaled, 200}},
      {{From::AsIs, 585}, {From::BelowTopBar, 32}},
      {{From::RightEdge, 1.2}, {From::Scaled, 390}}},
     {{{From::Scaled, 865}, {From::Scaled, 550}},
      {{From::ClockWidth, 0.18}, {From::Scaled, 175}},
      {{From::AsIs, 455}, {From::BelowTopBar, 32}},
      {{From::Scaled, 925}, {From::Scaled, 355}}}},
};

struct MarkPlace {
    double left, top;
};
// [table][layout][RelSeat], design pixels.
constexpr MarkPlace kDealerMark[2][2][4] = {
    {{{110, 625}, {25, 110}, {345, 110}, {835, 110}}, {{110, 615}, {10, 115}, {325, 110}, {775, 110}}},
    {{{110, 625}, {25, 100}, {345, 110}, {835, 110}}, {{110, 615}, {10, 100}, {350, 110}, {790, 110}}},
};

constexpr double kDeclarationClockLeft = 800, kDeclarationClockTop = 550;

double horizontal(const Coord& c, double clockWidth) {
    switch (c.from) {
    case From::Scaled: return ScaleX(c.value);
    case From::AsIs: return c.value;
    case From::ClockWidth: return c.value * clockWidth;
    case From::RightEdge: return ScaleX(1024) - c.value * clockWidth;
    case From::BelowTopBar: break;
    }
    return 0;
}

double vertical(const Coord& c) {
    if (c.from != From::BelowTopBar) return c.from == From::AsIs ? c.value : ScaleY(c.value);
    const PictureControl& bar = *mainForm().imgDinglan;
    return bar.Height() * g_scaleX + bar.Top() + ScaleY(c.value);
}

// A countdown from the server may run to three digits (up to 255 s), which the design's
// 24-pixel box cuts to its middle digit.
constexpr int kWidestSeconds = 3;

void moveClock(double left, double top) {
    mainForm().Time_Img->Move(left, top);
    PlaceClockSeconds();
}

int layoutIndex() { return IsFullLayout() ? 0 : 1; }
int seatIndex(int rel) { return std::clamp(rel, 0, 3); }

void placeClock(ClockSpot spot, int rel) {
    if (spot == ClockSpot::Declaration) {
        moveClock(ScaleX(kDeclarationClockLeft), ScaleY(kDeclarationClockTop));
        return;
    }
    const ClockPlace& p = kClock[spot == ClockSpot::Turn ? 1 : 0][layoutIndex()][seatIndex(rel)];
    moveClock(horizontal(p.left, mainForm().Time_Img->Width()), vertical(p.top));
}

}  // namespace

void PlaceClockSeconds() {
    MainForm& f = mainForm();
    LabelControl& n = *f.Number;
    const QFontMetricsF metrics(n.Font());
    double digit = 0;
    for (char c = '0'; c <= '9'; ++c) digit = std::max(digit, metrics.horizontalAdvance(QLatin1Char(c)));
    // One or two digits stand where the design puts them; a third one widens the box
    // evenly on both sides, still over the clock picture's seconds field.
    const double width = std::max(ScaleX(kNumberSize), std::ceil(kWidestSeconds * digit) + 2);
    const double centre = f.Time_Img->Left() + ScaleX(kNumberDx + kNumberSize / 2);
    n.Move(centre - width / 2, f.Time_Img->Top() + ScaleY(kNumberDy), width, ScaleY(kNumberSize));
}

void ShowHandClock() {
    // The hand's moves seen so far: each is drawn once, even one made while no table showed.
    static unsigned placingsDrawn = 0, showingsDrawn = 0;
    const Hand& h = hand();
    const bool placed = h.clockPlacings() != placingsDrawn;
    const bool shownAnew = h.clockShowings() != showingsDrawn;
    placingsDrawn = h.clockPlacings();
    showingsDrawn = h.clockShowings();
    if (!mainFormExists()) return;
    MainForm& f = mainForm();
    if (!f.Time_Img || !f.Number) return;
    LabelControl& n = *f.Number;

    if (placed) placeClock(h.clockSpot(), h.clockRel());

    const int seconds = h.cdSeconds();
    const QString caption = QString::number(seconds);
    if (n.Caption() != caption) {
        n.setCaption(caption);
        n.setForeColor(seconds < ClockWarnsBelow ? QColor(255, 0, 0) : QColor(0, 255, 0));
    }

    if (!shownAnew) return;
    n.setVisible(h.clockShown());
    f.Time_Img->setVisible(h.clockShown());
    if (!h.clockShown()) return;
    n.setForeColor(QColor(0, 255, 0));
    f.Time_Img->ZOrderFront();
    n.ZOrderFront();
}

void PlaceDealerMark(DealerMarkTable table, int rel) {
    const MarkPlace& m = kDealerMark[table == DealerMarkTable::Kitty ? 1 : 0][layoutIndex()][seatIndex(rel)];
    mainForm().ImageZhuangJia->Move(ScaleX(m.left), ScaleY(m.top));
}

void ShowDealerMark(bool toFront) {
    PictureControl& mark = *mainForm().ImageZhuangJia;
    mark.setVisible(true);
    if (toFront) mark.ZOrderFront();
}

}  // namespace tavlo
