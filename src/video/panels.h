// The seat video panels' toolbars: the one click handler of the sixteen icons (four per
// strip: strip 0 the own camera's, strip n the seat n's) and the open-video buttons.
#pragma once

#include "video/zoom_window.h"

#include <QPointF>

namespace tavlo {

// What an icon does; the strip is index / 4, the role index % 4.
enum class IconAction { None, Album, Zoom, Snapshot, MusicBox, Block };
IconAction ImCmdAction(int index);

void ImCmd_Click(int index);   // 0..15
void ImgShow_Click(int n);     // 1..3: unblock the seat's video

// Opens zoom window index (0 own, 1..3 a seat) at its default place, or closes it when shown.
void ToggleZoom(int index);
// Where a window of width w and height h opens over the table (design units, 15 to a pixel).
QPointF ZoomOpenPlace(int index, const DesignRect& table, double w, double h);

// Binds the icons and the open-video buttons to their handlers.
void WireVideoPanels();

}  // namespace tavlo
