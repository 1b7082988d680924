/*
 * Connects the camera and relay controls to the frame handlers and keeps seat video state in step
 * as players come and go. The login handler asks for the players already seated, RequestSeatVideo
 * for those who come later. The clearing and leaving calls undo boxes, flags, slots and zoom
 * windows.
 */
#include "video/video.h"

#include "common/state_link.h"
#include "common/state_video.h"
#include "game/hand.h"
#include "platform/video_library.h"
#include "table/video_view.h"
#include "video/frame_flow.h"
#include "video/zoom_window.h"

namespace tavlo {

namespace {
bool isSeat(int n) { return n >= 1 && n <= VideoSeats; }
}  // namespace

void InitCapture() {
    CaptureControl& c = vcap1Capture();
    // Wired before the control is initialised, so that no early frame goes unhandled.
    c.onFrameCaptured = [](const QByteArray& frame) { vcap1_FrameCaptured(frame); };
    c.InitCapture();
}

void SetCaptureOptions(bool optionC, bool optionB, int setting, bool optionA) {
    vcap1Capture().SetOptions(optionC, optionB, setting, optionA);
}

int StartCapture() { return vcap1Capture().StartCapture(); }

void RelayLogin(const QString& host, int port, int slotCount, const QString& user) {
    g_videoLoggedIn = false;
    P2PSocketControl& p = P2PSocket1();
    p.onLoginState = [](int state) { P2PSocket1_LoginState(state); };
    p.onPeerNotify = [](int slot, int state) { P2PSocket1_PeerNotify(slot, state); };
    p.onFrameArrival = [](int slot, const QByteArray& frame) { P2PSocket1_FrameArrival(slot, frame); };
    // The credential must be in place before the login call below.
    p.SetLoginCredential(m_credential);
    p.RelayLogin(host, port, slotCount, user);
}

void RequestSeatVideo(int pos) {
    // Until the login handler has made its requests there is nothing to do: it walks the occupied
    // seats itself and will include this one.
    if (!isSeat(pos) || !g_videoRequested) return;
    RequestPeerVideo(hand().seat(pos).gameusername, pos);
}

void ClearSeatVideo(int place) {
    if (!isSeat(place)) return;
    HideSeatVideo(place, false);
    const auto i = static_cast<std::size_t>(place);
    g_videoShown[i] = g_videoBlocked[i] = false;
    g_videoSendCount[i] = 0;
    HideZoom(place);
}

void ClosePeerSlotsOf(const QString& account) {
    // An unbound slot has an empty user name, so an empty account would match it.
    if (account.isEmpty()) return;
    P2PSocketControl& p = P2PSocket1();
    for (int k = 1; k <= VideoSeats; ++k)
        if (p.UserID(k) == account) p.CloseSlot(k);
}

void LeaveSeatVideo(int seat) {
    if (!isSeat(seat)) return;
    ClearSeatVideo(seat);
    P2PSocket1().CloseSlot(seat);
    UnloadZoom(seat);
}

// Slots 1 to 3 are closed along with seats 1 to 3, so it does not matter which slot served which
// seat.
void LeaveOtherSeatsVideo() {
    for (int seat = 1; seat <= VideoSeats; ++seat) LeaveSeatVideo(seat);
}

void UnloadShownZooms() {
    for (int i = 0; i < ZoomWindows; ++i)
        if (ZoomShown(i)) UnloadZoom(i);
}

void ShutdownVideo() {
    // Lets a later login ask for the seated players again.
    g_videoRequested = false;
    UnloadAllZooms();
}

}  // namespace tavlo
