// The link to the game hall, a separate program that owns the screen whenever the player
// is not at the table. Window messages without data go both ways; the hall window is
// looked up by g_hallTitle at every use, never remembered.
#pragma once

#include <cstdint>

namespace tavlo {

inline constexpr std::uint32_t HallMsgConnect = 0x16;
inline constexpr std::uint32_t HallMsgConnected = 0x303;
inline constexpr std::uint32_t HallMsgLeave = 0x400;
inline constexpr std::uint32_t HallMsgInGame = 0x465;
inline constexpr std::uint32_t HallMsgLoggingIn = 0x466;
inline constexpr std::uint32_t HallMsgHandStart = 0x467;

// Looks the hall window up (keeps the result in g_hallWnd).
bool HallExists();
// Hands the screen back to the hall; ends the program when the hall window is gone.
void RestoreHall();
// Takes the screen from the hall; ends the program when the hall window is gone.
void MinimizeHall();
// Posts message (wParam 0) to the hall; nothing when the hall window is gone.
void PostToHall(std::uint32_t message);

// The table window's receiver of window messages: the hall's requests, and restore or
// minimise commands for the table window itself.
void MainWindowProc(std::uint32_t message, std::uint32_t wParam);

// How often the table looks for the hall, so that it ends soon after the hall has gone,
// whatever it is doing, seated or not.
inline constexpr int HallWatchEveryMs = 2000;

// Starts receiving window messages under the table window's caption, and the hall watch.
void InstallMainWindowProc();
// Stops both (shutdown).
void RemoveMainWindowProc();
// The hall watch: ends the program when the hall window has gone.
void HallWatch_Timer();

}  // namespace tavlo
