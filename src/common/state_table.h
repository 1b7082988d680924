// State of the table window and its input: the hover flags, boss-key
// state, the turn time-outs and the deal count (table/table_flags.h writes them), the
// camera flag, the back-of-hand sizes and the screen width.
#pragma once

#include <array>

namespace tavlo {

inline constexpr int AnNiuCount = 9;
inline constexpr int OperationCount = 5;
inline constexpr int ImCmdCount = 16;

// Hover flags: set while the control shows its hover picture.
extern std::array<bool, AnNiuCount> g_anNiuHover;
extern std::array<bool, OperationCount> g_operationHover;
extern std::array<bool, ImCmdCount> g_imCmdHover;
extern bool g_word1Hover;
extern bool g_word2Hover;

extern bool g_firstGame;        // no press of the ready button since start-up or the last leave
extern bool g_bossKeyHidden;    // the table is hidden by the boss key
extern bool g_bossKeySincePlay; // boss key pressed since the last own play attempt
extern std::array<bool, 2> g_altCKeys;  // Alt seen, C seen
extern int g_timeoutCount;      // own turn time-outs in a row
extern int g_dealCount;         // deals since the players sat down
extern bool g_cameraOn;         // the own camera runs
extern bool g_advertFailed;     // the advert view reported a navigation error

// Back of a hand: 20 (height, width) pairs in design pixels; pair n for n cards,
// pair 19 for 20 cards or more.
inline constexpr int ShanSizePairs = 20;
extern std::array<int, 2 * ShanSizePairs> g_shanSize;

extern int g_ScreenWidth;  // width the own hand is centred on: the table's, or a narrower screen's

}  // namespace tavlo
