// The painted window frame around the table surface on screens larger than the design,
// with its icon, caption, minimise and close buttons and the drag bar. Measures are
// design units of the window, 15 to a pixel. The handlers are declared in handlers.h.
#pragma once

#include "common/types.h"

#include <QPixmap>
#include <QRect>
#include <QSize>

#include <array>

class QPainter;

namespace tavlo {


// One piece of the frame: the region of the window it covers and the region of the
// frame picture stretched onto it, both in design units.
struct SkinPiece {
    QRect window;
    QRect skin;
};
// The eight pieces for a window of width w and height h design units: the corners, the title
// strip, the two sides and the bottom edge.
std::array<SkinPiece, 8> SkinPieces(int w, int h);

// Lays the frame out: the frame is painted on every expose from then on, and the icon,
// the two buttons, the drag bar and the caption are put in their places. Start-up calls
// it once per side on which the screen is larger than the design.
void DrawSkin();
// How many times DrawSkin has run.
int DrawSkinCalls();

// Paints the frame pieces for a window of the given pixel size from the frame picture.
void PaintSkin(QPainter& p, QSize windowPixels, const QPixmap& skin);

// Our own artwork: the frame picture (46 x 220 pixels) and the window's icon.
QPixmap PaintSkinPicture();
QPixmap PaintWindowIcon();

}  // namespace tavlo
