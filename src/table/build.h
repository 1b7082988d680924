// Construction of the table window: the seat panels, then (after the window is shown)
// the play area. Both run once, after the layout factors are set.
#pragma once

#include <QFont>
#include <QString>

namespace tavlo {

class PictureControl;

void BuildSeatPanels();
void BuildPlayArea();

// The CJK face every text of the table is drawn in (it stands in for the serif face).
inline constexpr const char* kCjkFontFamily = "WenQuanYi Micro Hei";
QFont SongTi(double points);

// Shows the picture whose id is the decimal text `id`; an empty or missing id leaves the
// control as it was.
void LoadTablePicture(const QString& id, PictureControl& target);

}  // namespace tavlo
