// The player card shown over a seat's avatar or video box, and the advert view's two
// events. The handlers are declared in handlers.h.
#pragma once

#include <QPoint>
#include <QRect>
#include <QString>

namespace tavlo {

enum class CardTrigger { Avatar, VideoBox };

// Where the card of seat relSeat opens. window: the table window on the screen; surface:
// the table surface's offset inside it; all in pixels. The arithmetic runs in design
// units, 15 to a pixel.
QPoint PlayerCardPlace(int relSeat, CardTrigger from, const QRect& window, const QPoint& surface, bool smallLayout);

// A number of the card as decimal text: whole numbers without a decimal point.
QString CardNumberText(double value);

}  // namespace tavlo
