// Hover pictures of the table's picture buttons and the two popups that follow the
// pointer. Picture controls report no pointer leave, so a hover picture stays until the
// pointer crosses one of the surfaces around the button, whose move handler restores it.
// The handlers are declared in handlers.h.
#pragma once

#include <QString>

namespace tavlo {

enum class HoverFamily { AnNiu, Operation, Word1, Word2, ImCmd };

// The hover and normal picture ids of one member (index within its family).
struct HoverPictures {
    QString hover;
    QString normal;
};
HoverPictures HoverPicturesOf(HoverFamily family, int index);

// The own video strip's tooltip texts and widths (design pixels) for icons 0 to 3.
QString OwnStripTip(int icon);
double OwnStripTipWidth(int icon);

class LabelControl;
// Gives the own video strip's tooltip box its look (at construction).
void StyleTooltipBox(LabelControl& tip);

}  // namespace tavlo
