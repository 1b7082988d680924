// The video on the table: the own camera's preview over the own portrait with its toolbar,
// and each seat's video panel (RelSeat 1..3: the video box, its frame and toolbar, and the
// button that reopens a blocked video). The video code decides what is shown; the layers
// above reach those controls only here.
#pragma once

#include <QByteArray>

#include <functional>

namespace tavlo {

// ---- The own camera ----
// Placed over the own portrait and hidden until the camera starts.
void PlaceOwnPreview();
// The preview and its toolbar shown in front.
void ShowOwnPreview();
void ShowOwnPreviewFrame(const QByteArray& frame);

// ---- A seat's panel, RelSeat 1..3; another seat is skipped ----
// Box, frame and toolbar shown, the box in front.
void ShowSeatVideo(int seat);
// Box, frame and toolbar hidden; the reopen button shown when the video is blocked.
void HideSeatVideo(int seat, bool reopenOffered);
bool SeatVideoShown(int seat);
void ShowSeatVideoFrame(int seat, const QByteArray& frame);

// iconClicked gets the toolbar icon 0..15 (strip index / 4), reopenClicked the seat.
void BindVideoToolbars(std::function<void(int icon)> iconClicked, std::function<void(int seat)> reopenClicked);

}  // namespace tavlo
