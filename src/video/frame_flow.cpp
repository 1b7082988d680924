/*
 * Carries video frames between the camera, the relay's peer slots, the seat boxes and the zoom
 * windows. A captured frame is kept in g_frameLocal and sent to the slots that ThinOwnStream lets
 * through; an arriving frame is matched to a seat by the slot's user name, kept in g_frameSeat and
 * drawn unless that seat is blocked. Slot and seat numbers are therefore independent. The one-shot
 * timers redraw from these stored frames shortly after a box or window opens.
 */
#include "video/frame_flow.h"

#include "common/state_video.h"
#include "game/hand.h"
#include "platform/video_library.h"
#include "table/table_view.h"
#include "table/video_view.h"
#include "video/zoom_window.h"

#include <QTimer>

#include <memory>

namespace tavlo {

namespace {

constexpr int VshowRedrawMs = 30;
constexpr int ZoomRedrawMs = 100;
constexpr int ThinBurst = 3;      // frames sent at once to a thinned slot
// The counter rests between ThinBurst and this value: from 3 it takes 20 skipped frames to reach
// 23, the next frame is sent and the counter drops back to 3.
constexpr int ThinPeriodEnd = 23;  // then one frame each time the counter passes this

struct VideoTimers {
    VideoTimers() {
        for (int n = 1; n <= VideoSeats; ++n) {
            vshow[n].setSingleShot(true);
            vshow[n].setInterval(VshowRedrawMs);
            QObject::connect(&vshow[n], &QTimer::timeout, [n] { Timer_Vshow_Timer(n); });
        }
        zoom.setSingleShot(true);
        zoom.setInterval(ZoomRedrawMs);
        QObject::connect(&zoom, &QTimer::timeout, [] { Timer_Zoom_Timer(); });
    }
    // Indexed by seat number, so element 0 stays without interval or handler.
    QTimer vshow[VideoSeats + 1];
    QTimer zoom;
};

VideoTimers& timers() {
    // Built on first use, so no QTimer is created during static initialisation.
    static VideoTimers t;
    return t;
}

void showIn(ZoomWindow& w, const QByteArray& frame) {
    w.vshow()->ShowFrame(frame);
    w.vshow()->setVisible(true);
    w.vshow()->raise();
}

// The seat whose player the slot is bound to; an empty binding names nobody, since an
// empty seat has an empty name too.
int seatOfSlot(int slot) {
    const QString user = P2PSocket1().UserID(slot);
    if (user.isEmpty()) return 0;
    for (int n = 1; n <= VideoSeats; ++n)
        if (hand().seat(n).gameusername == user) return n;
    return 0;
}

}  // namespace

QTimer& Timer_Vshow(int n) { return timers().vshow[n]; }
QTimer& Timer_Zoom() { return timers().zoom; }

void P2PSocket1_LoginState(int state) {
    if (state != RelayLoggedIn) {
        g_videoLoggedIn = false;
        return;
    }
    // The seated players are asked for once; a later login skips this until ShutdownVideo clears
    // g_videoRequested.
    if (!g_videoLoggedIn && !g_videoRequested) {
        g_videoRequested = true;
        for (int n = 1; n <= VideoSeats; ++n)
            if (!hand().seat(n).gameusername.isEmpty()) RequestPeerVideo(hand().seat(n).gameusername, 1);
    }
    g_videoLoggedIn = true;
}

void RequestPeerVideo(const QString& name, int fallbackSlot) {
    P2PSocketControl& p = P2PSocket1();
    int slot = fallbackSlot;
    const int count = p.SlotCount();
    for (int k = 1; k <= count; ++k) {
        if (p.UserID(k) == name) {
            slot = k;
            break;
        }
        // No break here: a later slot may already be bound to the name. With slots 1 and 3 free
        // and no match, slot 3 is taken.
        if (p.SlotState(k) <= 0) slot = k;
    }
    // A fallback beyond the relay's slot count requests nothing.
    if (p.SlotState(slot) < PeerStateLinked && slot <= count) p.RequestVideo(slot, name);
}

void P2PSocket1_PeerNotify(int slot, int state) {
    if (state != PeerStateWantsStream && state != PeerStateFullRate) return;
    P2PSocketControl& p = P2PSocket1();
    p.SendFormat(slot, vcap1Capture().CaptureFormat());
    p.SendSetting(slot, vcap1Capture().CaptureSetting());
    // The last captured frame goes out at once, so the peer need not wait for the next capture.
    p.SendFrame(slot, g_frameLocal);
}

bool ThinOwnStream(int slotState, int& counter) {
    if (slotState < PeerStateLinked) return false;
    // Full rate leaves the counter alone, so thinning later resumes where it stopped.
    if (slotState == PeerStateFullRate) return true;
    if (counter < ThinBurst) {
        ++counter;
        return true;
    }
    if (counter >= ThinPeriodEnd) {
        counter = ThinBurst;
        return true;
    }
    ++counter;
    return false;
}

void vcap1_FrameCaptured(const QByteArray& frame) {
    g_frameLocal = frame;
    P2PSocketControl& p = P2PSocket1();
    const int count = p.SlotCount();
    for (int slot = 1; slot <= count; ++slot) {
        // Counters exist for the table's three slots only.
        int spare = 0;
        int& counter = slot <= VideoSeats ? g_videoSendCount[static_cast<std::size_t>(slot)] : spare;
        if (ThinOwnStream(p.SlotState(slot), counter)) p.SendFrame(slot, frame);
    }
    if (TableWindowExists()) ShowOwnPreviewFrame(frame);
    if (ZoomShown(0)) showIn(*LoadedZoom(0), frame);
}

void P2PSocket1_FrameArrival(int slot, const QByteArray& frame) {
    const int n = seatOfSlot(slot);
    if (n == 0) return;
    const std::size_t i = static_cast<std::size_t>(n);
    // A frame can still arrive for a blocked seat or a slot without a live link; it must not
    // reopen the box.
    const bool mayShow = P2PSocket1().SlotState(slot) >= PeerStateLinked && !g_videoBlocked[i];
    // Seat 1 stores only what it may show; seats 2 and 3 store every frame naming them.
    if (n == 1 && !mayShow) return;
    g_frameSeat[i] = frame;
    if (!mayShow) return;

    if (SeatVideoShown(n) || g_videoShown[i]) {
        ShowSeatVideoFrame(n, frame);
    } else {
        ShowSeatVideo(n);
        // The box has just been opened, so the frame is drawn now and again when the timer fires,
        // by then perhaps from a newer stored frame.
        Timer_Vshow(n).start();
        ShowSeatVideoFrame(n, g_frameSeat[i]);
        g_videoShown[i] = true;
    }
    if (ZoomShown(n)) showIn(*LoadedZoom(n), frame);
}

void Timer_Vshow_Timer(int n) {
    Timer_Vshow(n).stop();
    // The box may have been hidden while the timer was running.
    if (!SeatVideoShown(n)) return;
    for (int k = 0; k < 2; ++k) ShowSeatVideoFrame(n, g_frameSeat[static_cast<std::size_t>(n)]);
}

// A window closed since the timer was armed is not loaded again.
void Timer_Zoom_Timer() {
    Timer_Zoom().stop();
    // The four windows share one timer; g_zoomSeat names the one opened or resized last, with 0
    // for the own camera.
    if (g_zoomSeat < 0 || g_zoomSeat > VideoSeats) return;
    ZoomWindow* w = LoadedZoom(g_zoomSeat);
    if (!w) return;
    w->vshow()->ShowFrame(g_zoomSeat == 0 ? g_frameLocal : g_frameSeat[static_cast<std::size_t>(g_zoomSeat)]);
}

}  // namespace tavlo
