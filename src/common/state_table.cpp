/*
 * Defines the table window's flags and counters, all off or zero at start.
 */
#include "common/state_table.h"

namespace tavlo {

std::array<bool, AnNiuCount> g_anNiuHover{};
std::array<bool, OperationCount> g_operationHover{};
std::array<bool, ImCmdCount> g_imCmdHover{};
bool g_word1Hover = false;
bool g_word2Hover = false;

bool g_firstGame = false;
bool g_bossKeyHidden = false;
bool g_bossKeySincePlay = false;
std::array<bool, 2> g_altCKeys{};
int g_timeoutCount = 0;
int g_dealCount = 0;
bool g_cameraOn = false;
bool g_advertFailed = false;

// The pairs lie flat, height first: pair 3 is elements 6 and 7.
std::array<int, 2 * ShanSizePairs> g_shanSize{};

int g_ScreenWidth = 0;

}  // namespace tavlo
