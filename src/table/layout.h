// Places of the table's controls in design pixels of the 1024 x 768 table, and the rule
// that turns them into displayed places: Left and Width times g_scaleX, Top and Height
// times g_scaleY, except the values a place marks as kept unchanged.
#pragma once

#include <array>

namespace tavlo {

struct DesignRect {
    double left = 0, top = 0, width = 0, height = 0;
};

// Which values of a place are used unchanged in both layouts.
enum KeepUnscaled : int {
    ScaleAll = 0,
    KeepLeft = 1,
    KeepTop = 2,
    KeepWidth = 4,
    KeepHeight = 8,
    KeepSize = KeepWidth | KeepHeight,
    KeepAll = 15,
};

struct Place {
    DesignRect r;
    int keep = ScaleAll;
};

// The scale of the window's layout for this screen (g_scaleX, g_scaleY), set once at
// start-up: 1 for the full-size table, 800 / 1024 and 600 / 768 for the small one.
void ApplyLayoutScale(float scaleX, float scaleY);

// The full-size layout is the one where g_scaleX is exactly 1.0.
bool IsFullLayout();
double ScaleX(double designValue);
double ScaleY(double designValue);
DesignRect Displayed(const Place& p);

// Places a control (anything with Move(left, top, width, height)).
template <class C>
void PlaceAt(C& control, const Place& p) {
    const DesignRect d = Displayed(p);
    control.Move(d.left, d.top, d.width, d.height);
}

// ---- Seat panels -----------------------------------------------------------------
extern const std::array<Place, 4> kTouPlaces;       // by RelSeat
extern const std::array<Place, 4> kKuangPlaces;     // 1..3 (0 unused)
extern const Place kPicLocalOwn;                    // PicLocal(0)
inline constexpr double kPicLocalSeatTop = 88;      // PicLocal(1..3): right of their frame
inline constexpr double kPicLocalSeatWidth = 145;
inline constexpr double kPicLocalSeatHeight = 17;
inline constexpr double kVshowInset = 5;            // vshow inside its frame, both sides
extern const std::array<double, 4> kImCmdOwnX;      // icons in PicLocal(0)
extern const std::array<double, 4> kImCmdSeatX;     // icons in PicLocal(1..3)
inline constexpr double kImCmdWidth = 16;
inline constexpr double kImCmdHeight = 14;
extern const std::array<Place, 4> kImgShowPlaces;   // 1..3 (0 unused)

struct SeatLabelRow {
    double left, nidTop, cashTop, levelTop;
};
extern const std::array<SeatLabelRow, 4> kSeatLabels;  // by RelSeat
inline constexpr double kNidWidth = 161, kNidHeight = 25;
inline constexpr double kCashWidth = 161, kCashHeight = 17;

// The fields painted on the bars behind the seat labels (name, cash, level) and the
// location, in table design pixels. Each label is fitted to its field's height, so that
// its text reads inside the field in both layouts. A caption stands right-aligned between
// captionLeft and its field; on the top bar that strip starts right of the seat's video
// frame (kKuangPlaces, 126 wide), which covers the panel's left part while video shows.
struct SeatFields {
    double captionLeft, fieldLeft, fieldWidth, height;
    std::array<double, 3> tops;  // name, cash, level
};
inline constexpr SeatFields kOtherSeatFields = {128, 162, 150, 20, {15, 40, 64}};  // from each panel's left
inline constexpr std::array<double, 3> kOtherSeatPanels = {0, 342, 685};
inline constexpr SeatFields kOwnSeatFields = {100, 178, 124, 21, {698, 722, 742}};
inline constexpr DesignRect kLocationField = {758, 664, 260, 22};
// The painted field behind label `row` (0 name, 1 cash, 2 level) of a seat, displayed.
DesignRect SeatFieldDisplayed(int relSeat, int row);

struct ToolbarButton {
    Place place;
    int gifEntry;  // normal picture in g_gifAnNiu
};
extern const std::array<ToolbarButton, 9> kToolbar;
inline constexpr int kReadyButton = 2;  // its id in kToolbar and AnNiu

extern const Place kLocationBar;    // imgLocation
extern const Place kLocationLabel;  // Location (its size stays the design size)
extern const Place kWord1;
extern const Place kWord2;
extern const std::array<Place, 4> kOkPlaces;  // by RelSeat (size: the picture's own)

// Kitty row: card i at B + 0.22 * i * card width.
inline constexpr double kKittyFullBase = 450;   // B = 450 * g_scaleX
inline constexpr double kKittySmallBase = 600;  // B = 600 * g_scaleX * g_scaleX
inline constexpr double kKittyStep = 0.22;
inline constexpr double kKittyFullTop = 325;
inline constexpr double kKittySmallTop = 300;
inline constexpr double kKittyCardWidth = 90, kKittyCardHeight = 120;

// ---- Play area -----------------------------------------------------------------------
extern const Place kTimeImg;
inline constexpr double kNumberDx = 48, kNumberDy = 5, kNumberSize = 24;

// Play buttons: 0 and 1 per layout (1 derives its Left from 0), 2..4 per layout.
extern const std::array<Place, 5> kOperationFull;
extern const Place kOperationSmallPlay;        // Operation(0) in the small layout
inline constexpr double kOperationHintStep = 1.3;     // Operation(1).Left = Left(0) - 1.3 * Width(0)
inline constexpr double kOperationSmallColWidth = 72, kOperationSmallColHeight = 33;
inline constexpr double kOperationSmallRightGap = 10;  // unscaled, from the table surface's right edge
inline constexpr double kOperationSmallAboveBar = 35;  // times g_scaleX, above imgLocation's Top
inline constexpr double kOperationSmallRowStep = 1.1;  // times the button's displayed Height

inline constexpr double kOwnCardWidth = 90, kOwnCardHeight = 120;
inline constexpr double kSeatCardWidth = 80, kSeatCardHeight = 108;

extern const std::array<Place, 3> kShanPlaces;  // 0 and 2 fixed; 1's Top from the top bar
inline constexpr double kShanTopGap = 25;

extern const std::array<int, 40> kShanSize;  // (height, width) pairs

extern const Place kBird;
inline constexpr double kBrowserInset = 2;  // unscaled, over Bird

extern const Place kChatFull;
extern const Place kChatSmall;
extern const Place kLbchatFull;   // all four unscaled
extern const Place kLbchatSmall;  // all four scaled
extern const Place kSysmsgFull;   // Top and Height unscaled
inline constexpr double kSysmsgLeft = 312, kSysmsgWidth = 281;
inline constexpr double kSysmsgSmallTop = 696, kSysmsgSmallTopLift = 2;     // 696 * sy - 2
inline constexpr double kSysmsgSmallRows = 20, kSysmsgSmallRowsExtra = 4;   // (20 * sy + 4) / 2

extern const DesignRect kJiaoZhuFull;     // size only
extern const DesignRect kJiaoZhuSmall;    // both times g_scaleX
extern const DesignRect kDeFenSize;
// The points total above the point cards: room for three digits in its own font, which
// keeps its size in both layouts.
inline constexpr double kDeFenLabelWidth = 60, kDeFenLabelHeight = 22;
extern const DesignRect kXianShiFull;
extern const DesignRect kXianShiSmall;    // both times g_scaleX
extern const Place kImageGuoSmall;        // size only, unscaled
extern const Place kKanDiPaiFull;         // Left/Top; size the design's
extern const Place kKanDiPaiSmallSize;    // unscaled
extern const Place kGaiPaiFull;

// ---- Places of the window design (before the construction steps move anything) ----
inline constexpr double kDesignWidth = 1024;  // the painted table, scaled by g_scaleX
struct DesignPlace {
    double left, top, width, height;
};
extern const DesignPlace kDesignTopBar;
extern const DesignPlace kDesignBottomBar;
extern const DesignPlace kDesignGuo;
extern const DesignPlace kDesignGaiPai;
extern const DesignPlace kDesignKanDiPai;
extern const DesignPlace kDesignBaopai;
extern const DesignPlace kDesignBaopaiKuang;
extern const DesignPlace kDesignZhuangJia;
extern const DesignPlace kDesignJishu;
extern const DesignPlace kDesignSpeak;
extern const DesignPlace kDesignOk;
extern const DesignPlace kDesignImgKuang;

}  // namespace tavlo
