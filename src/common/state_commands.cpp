#include "common/state_commands.h"

namespace tavlo {

int g_zhuangJiaBit = 0;
int g_jiaoZhuBit = 0;
int g_jiaoZhuRel = 0;
int g_jiaoZhuCount = 0;
int g_jiaoZhuFace = 0;
int g_canJiaoZhu = 0;
int g_fanZhu = 0;
int g_jiaoZhuDone = 0;
std::array<int, JiaoZhuOptions> g_jiaoZhuEnabled{};

int CanMaiDiPai = 0;
int SendDiPaiFlag = 0;
int g_diPaiArrived = 0;

int g_trickStep = 0;
int g_trickPlays = 0;
int g_myTurn = 0;
int g_canPlay = 0;
int g_played = 0;
int g_autoPlayDue = 0;

int g_dealCount = 0;
int g_seatedCount = 0;
int g_seatInfoCount = 0;

std::array<std::uint8_t, 2> g_serverTag{};

std::array<PlayerInfo, 4> g_playerInfo;
QString g_advertUrl;

}  // namespace tavlo
