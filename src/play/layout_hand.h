// The redraw every re-sort of the own hand ends with, and the table's effect sounds. The
// hand's places are the table's (table/hand_layout.h).
#pragma once

#include <QString>

namespace tavlo {

// sortbyhs, sortbyval and LayoutHand over the own hand's cardCount cards, then every
// picture of the hand shown and enabled.
void RedrawOwnHand();

// Shows and enables the pictures of own slots 0..count-1 (slots without a picture skipped).
void ShowOwnHand(int count);

// The program folder followed by a relative path, for the shared sound files.
QString ProgramPath(const QString& relative);

// Plays one effect sound of the table when the system sounds are on.
void PlayTableSound(const QString& relative);

}  // namespace tavlo
