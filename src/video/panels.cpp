/*
 * Turns clicks on the video toolbars and the open-video buttons into actions on seats, zoom
 * windows and stored frames. WireVideoPanels hands both click handlers to the toolbars;
 * ImCmd_Click then finds the strip and the role from the icon's index and dispatches.
 */
#include "video/panels.h"

#include "common/state_table.h"
#include "common/state_video.h"
#include "table/video_view.h"
#include "video/frame_flow.h"
#include "video/snapshot.h"
#include "video/video.h"

#include <QEvent>
#include <QTimer>

namespace tavlo {

namespace {

constexpr IconAction kOwnStrip[4] = {IconAction::Album, IconAction::Zoom, IconAction::Snapshot, IconAction::MusicBox};
constexpr IconAction kSeatStrip[4] = {IconAction::Block, IconAction::Zoom, IconAction::Snapshot, IconAction::None};

// Shifts of the opening place from the centre of the table, in parts of its width and height.
constexpr double kOpenShift[ZoomWindows][2] = {{-0.2, +0.2}, {-0.25, -0.2}, {0, -0.2}, {+0.25, -0.2}};

// The flag is what makes P2PSocket1_FrameArrival stop drawing the seat; hiding the box alone would
// last until the next frame.
void block(int n) {
    const auto i = static_cast<std::size_t>(n);
    if (g_videoBlocked[i]) return;
    g_videoBlocked[i] = true;
    HideSeatVideo(n, true);
    if (ZoomShown(n)) HideZoom(n);  // hidden, keeping its size
}

const QByteArray& storedFrame(int strip) {
    return strip == 0 ? g_frameLocal : g_frameSeat[static_cast<std::size_t>(strip)];
}

}  // namespace

IconAction ImCmdAction(int index) {
    if (index < 0 || index >= ImCmdCount) return IconAction::None;
    // Index 6, for example, is strip 1, role 2: the snapshot icon of seat 1.
    const IconAction* strip = index < 4 ? kOwnStrip : kSeatStrip;
    return strip[index % 4];
}

void ImCmd_Click(int index) {
    const int strip = index / 4;
    switch (ImCmdAction(index)) {
    case IconAction::Album: OpenPhotoFolder(); break;
    case IconAction::Zoom: ToggleZoom(strip); break;
    case IconAction::Snapshot: TakeSnapshot(storedFrame(strip)); break;
    case IconAction::MusicBox: MusicBox(); break;
    case IconAction::Block: block(strip); break;
    case IconAction::None: break;
    }
}

void ImgShow_Click(int n) {
    if (n < 1 || n > VideoSeats) return;
    g_videoBlocked[static_cast<std::size_t>(n)] = false;
    ShowSeatVideo(n);
    // Redraws the stored frame without waiting for a new one. For seat 1 that is the last frame
    // from before the block, since its blocked frames are not stored.
    Timer_Vshow(n).start();
}

QPointF ZoomOpenPlace(int index, const DesignRect& t, double w, double h) {
    // With a table 12000 wide at left 0 and a window 4140 wide, index 1 opens at 3930 - 3000 =
    // 930.
    return {t.left + (t.width - w) / 2 + kOpenShift[index][0] * t.width,
            t.top + (t.height - h) / 2 + kOpenShift[index][1] * t.height};
}

void ToggleZoom(int index) {
    if (index < 0 || index >= ZoomWindows) return;
    if (ZoomShown(index)) {
        UnloadZoom(index);
        return;
    }
    ZoomWindow& w = frm_Zoom(index);
    w.show();
    w.raise();
    const QPointF at = ZoomOpenPlace(index, TableWindowDesignRect(), w.Width(), w.Height());
    w.Move(at.x(), at.y());
    g_zoomSeat = index;
    Timer_Zoom().start();
}


void WireVideoPanels() { BindVideoToolbars(ImCmd_Click, ImgShow_Click); }

}  // namespace tavlo
