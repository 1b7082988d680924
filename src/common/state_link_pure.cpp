/*
 * Defines the link's Qt-free state: a ring with read and write positions for each direction, and
 * the counters and flags of the pump and the connection.
 */
#include "common/state_link_pure.h"

namespace tavlo {

// 34816 bytes are 128 packets of 272, so a read position moving by whole packets meets the ring's
// end exactly.
PacketRing g_recvRing{};
std::int32_t g_recvRead = 0;
std::int32_t g_recvWrite = 0;
GamePacket g_recvPacket{};
bool g_recvSeen = false;
std::int32_t g_recvTicks = 0;
std::int32_t g_recvSkip = 0;

PacketRing g_sendRing{};
std::int32_t g_sendRead = 0;
std::int32_t g_sendWrite = 0;
bool g_sendPending = false;
std::int32_t g_sendTicks = 0;

GamePacket g_loginPacket{};

bool g_connectPending = false;
std::int32_t g_connectTicks = 0;
bool g_hallToldConnect = false;
bool g_loginPending = false;
bool g_linkWatch = false;
std::int32_t g_linkWatchTicks = 0;
bool g_talkBlinkOn = false;
int g_talkBlinkCount = 0;
std::int32_t g_talkBlinkTicks = 0;
std::int32_t g_idleTicks = 0;

bool g_loggedIn = false;
bool g_reconnected = false;
int g_timeoutLimit = 0;
bool g_recvDirect = false;
int g_proxyType = 0;
bool g_customTitle = false;
int g_reconnectTries = 0;
int g_reconnectCountdown = 0;
int g_socksStep = 0;
std::array<std::uint8_t, 1024> g_proxyBuf{};
int g_proxyBufPos = 0;

// Starting at 1 leaves a size multiplied by them unchanged until real factors are set.
float g_scaleX = 1.0f;
float g_scaleY = 1.0f;

}  // namespace tavlo
