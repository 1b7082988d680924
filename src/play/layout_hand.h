// The own hand's horizontal layout on the table, and the redraw every re-sort ends with.
#pragma once

#include <QString>

namespace tavlo {

// Spreads slots 0..count-1 of the own hand along the bottom of the table; only each
// picture's Left changes. Nothing happens for a count below 1.
void LayoutHand(int offset, int count);

// The left offset every caller passes: -100 small layout, else 0.
int CurrentHandOffset();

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
