/*
 * Holds the table's fixed design coordinates and converts them to displayed pixels with the shared
 * scales g_scaleX and g_scaleY. ApplyLayoutScale sets the scales, and the conversions read them on
 * each call, so rectangles worked out earlier must be computed again after a change. A Place
 * carries flags for the edges and sizes that are to stay unscaled, which Displayed honours one by
 * one.
 */
#include "table/layout.h"

#include "common/state_link_pure.h"

namespace tavlo {

void ApplyLayoutScale(float scaleX, float scaleY) {
    g_scaleX = scaleX;
    g_scaleY = scaleY;
}

// Only the horizontal scale decides. The exact comparison works because 1.0f is represented
// exactly; a scale of 0.99 already counts as the small layout.
bool IsFullLayout() { return g_scaleX == 1.0f; }
double ScaleX(double v) { return v * static_cast<double>(g_scaleX); }
double ScaleY(double v) { return v * static_cast<double>(g_scaleY); }

// At scale 0.5 both ways, the kKuangPlaces entry {342, 3, 126, 105} with KeepTop becomes left 171,
// top 3, width 63 and height 52.5. At scale 1 the flags make no difference.
DesignRect Displayed(const Place& p) {
    return {p.keep & KeepLeft ? p.r.left : ScaleX(p.r.left), p.keep & KeepTop ? p.r.top : ScaleY(p.r.top),
            p.keep & KeepWidth ? p.r.width : ScaleX(p.r.width),
            p.keep & KeepHeight ? p.r.height : ScaleY(p.r.height)};
}

// ---- Seat panels -----------------------------------------------------------------

const std::array<Place, 4> kTouPlaces = {{
    {{10, 668, 85, 90}},
    {{7, 15, 70, 62}},
    {{350, 15, 70, 62}},
    {{693, 15, 70, 62}},
}};

// Element 0 is an empty placeholder that keeps the index equal to the relative seat.
const std::array<Place, 4> kKuangPlaces = {{
    {},
    {{0, 3, 126, 105}, KeepLeft | KeepTop},
    {{342, 3, 126, 105}, KeepTop},
    {{685, 3, 126, 105}, KeepTop},
}};

const Place kPicLocalOwn = {{9, 742, 87, 17}};

const std::array<double, 4> kImCmdOwnX = {3, 24, 45, 64};
const std::array<double, 4> kImCmdSeatX = {8, 40, 72, 104};

const std::array<Place, 4> kImgShowPlaces = {{
    {},
    {{32, 80, 16, 14}},
    {{390, 80, 16, 14}},
    {{720, 80, 16, 14}},
}};

const std::array<SeatLabelRow, 4> kSeatLabels = {{
    {181, 700, 724, 744},
    {165, 15, 40, 64},
    {509, 15, 40, 64},
    {852, 15, 40, 64},
}};

// The panel offset is added before scaling, so offset and field shrink together. The other seats'
// panels start at element 0 for seat 1. Neither relSeat nor row is checked here, so both must be
// in range.
DesignRect SeatFieldDisplayed(int relSeat, int row) {
    const SeatFields& f = relSeat == 0 ? kOwnSeatFields : kOtherSeatFields;
    const double panel = relSeat == 0 ? 0 : kOtherSeatPanels[static_cast<std::size_t>(relSeat - 1)];
    return {ScaleX(panel + f.fieldLeft), ScaleY(f.tops[static_cast<std::size_t>(row)]), ScaleX(f.fieldWidth),
            ScaleY(f.height)};
}

// The second numbers agree with the normal-picture indexes in HoverPicturesOf: 2 * i for the first
// two buttons, then 2 * i + 2 from element 3 on. The skipped 6 is the ready button's other normal
// picture, so a change on one side needs the other checked.
const std::array<ToolbarButton, 9> kToolbar = {{
    {{{573, 731, 50, 30}}, 0},
    {{{648, 699, 60, 30}}, 2},
    {{{718, 699, 60, 30}}, 4},
    {{{788, 699, 60, 30}}, 8},
    {{{858, 699, 60, 30}}, 10},
    {{{648, 731, 60, 30}}, 12},
    {{{718, 731, 60, 30}}, 14},
    {{{788, 731, 60, 30}}, 16},
    {{{858, 731, 60, 30}}, 18},
}};

const Place kLocationBar = {{632, 654, 394, 39}};
const Place kLocationLabel = {{760, 668, 161, 25}, KeepSize};
const Place kWord1 = {{640, 659, 57, 13}};
const Place kWord2 = {{640, 675, 57, 13}};

const std::array<Place, 4> kOkPlaces = {{
    {{460, 630, 70, 29}, KeepSize},
    {{60, 280, 70, 29}, KeepSize},
    {{460, 108, 70, 29}, KeepSize},
    {{900, 280, 70, 29}, KeepSize},
}};

// ---- Play area -----------------------------------------------------------------------

const Place kTimeImg = {{920, 778, 81, 38}};

const std::array<Place, 5> kOperationFull = {{
    {{500, 500, 60, 40}},
    {{0, 500, 60, 40}},  // Left from Operation(0)
    {{950, 570, 62, 25}},
    {{950, 600, 62, 25}},
    {{950, 630, 62, 25}},
}};
const Place kOperationSmallPlay = {{475, 500, 65, 45}};

// Element 0 belongs to seat 1. The zero sizes are no fan's real size: ShowDealtFans and
// ShowSeatFan set width and height from g_shanSize.
const std::array<Place, 3> kShanPlaces = {{
    {{0, 240, 0, 0}, KeepLeft},
    {{400, 0, 0, 0}},  // Top from the top bar
    {{815, 240, 0, 0}},
}};

// Twenty pairs, height before width, the order in which the fan code reads g_shanSize. Pair 5 is
// 122 high and 160 wide.
const std::array<int, 40> kShanSize = {
    103, 78,  108, 95,  112, 114, 117, 131, 118, 146, 122, 160, 125, 171, 129, 181, 131, 188, 133, 193,
    135, 196, 136, 202, 139, 206, 141, 206, 144, 210, 146, 211, 148, 211, 150, 210, 152, 207, 152, 207,
};

const Place kBird = {{936, 680, 82, 80}};

const Place kChatFull = {{312, 732, 250, 33}};
// The height stays 25 at every scale, while the position and the width shrink with the table.
const Place kChatSmall = {{312, 732, 250, 25}, KeepHeight};
const Place kLbchatFull = {{594, 695, 25, 33}, KeepAll};
const Place kLbchatSmall = {{594, 695, 25, 33}};
const Place kSysmsgFull = {{312, 696, 281, 13}, KeepTop | KeepHeight};

const DesignRect kJiaoZhuFull = {0, 0, 54, 72};
const DesignRect kJiaoZhuSmall = {0, 0, 45, 60};
const DesignRect kDeFenSize = {0, 0, 45, 60};
const DesignRect kXianShiFull = {0, 0, 45, 60};
const DesignRect kXianShiSmall = {0, 0, 54, 72};
const Place kImageGuoSmall = {{0, 0, 40, 51}, KeepAll};
const Place kKanDiPaiFull = {{950, 540, 64, 26}, KeepSize};
const Place kKanDiPaiSmallSize = {{0, 0, 50, 22}, KeepAll};
const Place kGaiPaiFull = {{450, 450, 66, 28}, KeepSize};

// ---- Window design ---------------------------------------------------------------------

const DesignPlace kDesignTopBar = {0, 0, 1024, 90};
// The bar ends at 651 + 117 = 768 and the top bar at 90, which leaves 90 to 651 between them.
const DesignPlace kDesignBottomBar = {0, 651, 1024, 117};
const DesignPlace kDesignGuo = {700, 470, 51, 64};
// This and the next entry repeat the numbers of kGaiPaiFull and kKanDiPaiFull, but they are
// separate constants, so a change to one does not reach the other.
const DesignPlace kDesignGaiPai = {450, 450, 66, 28};
const DesignPlace kDesignKanDiPai = {950, 540, 64, 26};
const DesignPlace kDesignBaopai = {908, 115, 76, 140};
const DesignPlace kDesignBaopaiKuang = {300, 420, 500, 90};
const DesignPlace kDesignZhuangJia = {0, 0, 40, 40};
const DesignPlace kDesignJishu = {10, 642, 80, 22};
const DesignPlace kDesignSpeak = {0, 0, 81, 81};
// Same numbers as element 0 of kOkPlaces; the entry below likewise matches element 1 of
// kKuangPlaces.
const DesignPlace kDesignOk = {460, 630, 70, 29};
const DesignPlace kDesignImgKuang = {0, 3, 126, 105};

}  // namespace tavlo
