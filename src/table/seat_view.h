// The seat panels' parts the commands fill: each seat's name, gold and level labels, its
// portrait and its ready mark (by RelSeat 0..3; a seat without the part is skipped).
#pragma once

#include <QString>

namespace tavlo {

enum class SeatLabel { Name, Gold, Level };

void SetSeatLabel(SeatLabel which, int seat, const QString& text, bool toFront);
// True while the seat's name label shows a name.
bool SeatNameShown(int seat);
// The seat's labels emptied, its portrait cleared and its ready mark hidden.
void ClearSeatPanel(int seat);
// The picture of decimal id `id` (build.h's LoadTablePicture).
void ShowPortrait(int seat, const QString& id);
void LoadReadyMark(int seat, const QString& id);
void ShowReadyMark(int seat);
bool ReadyMarkShown(int seat);
void HideReadyMarks();

}  // namespace tavlo
