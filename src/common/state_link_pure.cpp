#include "common/state_link_pure.h"

namespace tavlo {

PacketRing g_recvRing{};
std::int32_t g_recvRead = 0;
std::int32_t g_recvWrite = 0;
GamePacket g_recvPacket{};
int g_recvSeen = 0;
std::int32_t g_recvTicks = 0;
std::int32_t g_recvSkip = 0;

PacketRing g_sendRing{};
std::int32_t g_sendRead = 0;
std::int32_t g_sendWrite = 0;
int g_sendPending = 0;
std::int32_t g_sendTicks = 0;

GamePacket g_loginPacket{};

int g_connectPending = 0;
std::int32_t g_connectTicks = 0;
int g_hallToldConnect = 0;
int g_loginPending = 0;
int g_linkWatch = 0;
std::int32_t g_linkWatchTicks = 0;
int g_talkBlinkOn = 0;
int g_talkBlinkCount = 0;
std::int32_t g_talkBlinkTicks = 0;
std::int32_t g_idleTicks = 0;

int g_loggedIn = 0;
int g_reconnected = 0;
int g_timeoutLimit = 0;
int g_recvDirect = 0;
int g_proxyType = 0;
int g_customTitle = 0;
int g_reconnectTries = 0;
int g_reconnectCountdown = 0;
int g_socksStep = 0;
std::array<std::uint8_t, 1024> g_proxyBuf{};
int g_proxyBufPos = 0;

float g_scaleX = 1.0f;
float g_scaleY = 1.0f;

}  // namespace tavlo
