#include "common/state_table.h"

namespace tavlo {

std::array<int, AnNiuCount> g_anNiuHover{};
std::array<int, OperationCount> g_operationHover{};
std::array<int, ImCmdCount> g_imCmdHover{};
int g_word1Hover = 0;
int g_word2Hover = 0;

bool g_firstGame = false;
bool g_bossKeyHidden = false;
bool g_bossKeySincePlay = false;
std::array<bool, 2> g_altCKeys{};
int g_timeoutCount = 0;
int g_dealCount = 0;
bool g_cameraOn = false;
bool g_advertFailed = false;

std::array<int, 2 * ShanSizePairs> g_shanSize{};

int g_ScreenWidth = 0;

}  // namespace tavlo
