// Server-link services that are called before their own code exists.
#pragma once

#include <cstdint>

namespace tavlo {

// Hall window messages (wParam 0).
inline constexpr std::uint32_t HallMsgConnect = 0x16;
inline constexpr std::uint32_t HallMsgConnected = 0x303;

// Posts message to the hall window found by g_hallTitle; nothing when it is missing.
void PostToHall(std::uint32_t message);
// Hands the screen back to the hall; ends the program when the hall window is missing.
void RestoreHall();

}  // namespace tavlo
