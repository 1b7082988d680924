/*
 * Defines the video state; the per-seat arrays have one element more than VideoSeats, so
 * VideoSeats itself is a valid index.
 */
#include "common/state_video.h"

namespace tavlo {

bool g_videoLoggedIn = false;
bool g_videoRequested = false;
QByteArray g_frameLocal;
std::array<QByteArray, VideoSeats + 1> g_frameSeat;
std::array<int, VideoSeats + 1> g_videoSendCount{};
std::array<bool, VideoSeats + 1> g_videoShown{};
std::array<bool, VideoSeats + 1> g_videoBlocked{};
int g_zoomSeat = 0;

}  // namespace tavlo
