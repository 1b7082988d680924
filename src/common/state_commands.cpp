/*
 * Defines the table's shared state, starting with nobody seated and blank profiles.
 */
#include "common/state_commands.h"

namespace tavlo {

int g_seatedCount = 0;

std::array<std::uint8_t, 2> g_serverTag{};

std::array<PlayerInfo, 4> g_playerInfo;
QString g_advertUrl;

}  // namespace tavlo
