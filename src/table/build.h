// Construction of the table window: the seat panels, then (after the window is shown)
// the play area. Both run once, after the layout factors are set.
#pragma once

#include <QFont>
#include <QString>

namespace tavlo {

class PictureControl;

void BuildSeatPanels();
void BuildPlayArea();

// Starts the own camera over the own portrait; without one, says so in the message area.
void StartOwnCamera();

// The table's serif text face (a CJK face of the system stands in for it).
QFont SongTi(double points);

// Shows the picture whose id is the decimal text `id`; an empty or missing id leaves the
// control as it was.
void LoadTablePicture(const QString& id, PictureControl& target);

}  // namespace tavlo
