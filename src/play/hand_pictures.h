// The own hand on the table window: card faces in the seats' card pictures, which pictures
// belong to the hand, and the two sorts that reorder the hand's codes and repaint them.
#pragma once

namespace tavlo {

// Shows picture code picCode in element pictureIndex of RelSeat seat's card pictures. A
// code without a picture minimises the table and hands the screen to the hall instead.
void ShowPaiImage(int seat, int pictureIndex, int picCode);

// True when one of the own hand's first cardCount slots shows its card in pictureIndex.
bool IsInMyHand(int pictureIndex);

// The own hand's sorts (every caller passes seat 0): reorder the first count slots' codes,
// repaint their pictures and leave them hidden and disabled for the caller's layout.
void sortbyhs(int seat, int count);
void sortbyval(int seat, int count);

}  // namespace tavlo
