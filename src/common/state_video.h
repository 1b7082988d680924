// State of the video chat: the relay login, the stored frames, and per seat (RelSeat 1
// to 3; index 0 unused) or per peer slot (1 to 3) the stream and panel flags. The camera
// flag g_cameraOn lives with the table (state_table.h).
#pragma once

#include <QByteArray>

#include <array>

namespace tavlo {

inline constexpr int VideoSeats = 3;  // RelSeat 1..3, and peer slots 1..3

extern bool g_videoLoggedIn;  // the last relay login state was "logged in"
extern bool g_videoRequested; // the first relay login has asked for the seated players' video

extern QByteArray g_frameLocal;  // last frame of the own camera
// Last frame stored per RelSeat 1..3 (g_frameSeat1..3).
extern std::array<QByteArray, VideoSeats + 1> g_frameSeat;

extern std::array<int, VideoSeats + 1> g_videoSendCount;  // per peer slot: thins the own stream
extern std::array<bool, VideoSeats + 1> g_videoShown;      // per RelSeat: first frame shown
extern std::array<bool, VideoSeats + 1> g_videoBlocked;    // per RelSeat: the user blocked it

extern int g_zoomSeat;  // zoom window Timer_Zoom draws into: 0 own, 1..3 a seat

}  // namespace tavlo
