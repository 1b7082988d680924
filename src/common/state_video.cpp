#include "common/state_video.h"

namespace tavlo {

int g_videoLoggedIn = 0;
int g_videoRequested = 0;
QByteArray g_frameLocal;
std::array<QByteArray, VideoSeats + 1> g_frameSeat;
std::array<int, VideoSeats + 1> g_videoSendCount{};
std::array<int, VideoSeats + 1> g_videoShown{};
std::array<int, VideoSeats + 1> g_videoBlocked{};
int g_zoomSeat = 0;

}  // namespace tavlo
