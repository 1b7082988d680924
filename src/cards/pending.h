// Card services of the table that are called before their own code exists.
#pragma once

namespace tavlo {

// Shows picture code picCode in element pictureIndex of RelSeat seat's card pictures.
void ShowPaiImage(int seat, int pictureIndex, int picCode);

// The own hand's sorts on g_seat(0): reorder the first count slots' codes, repaint their
// pictures and leave them hidden and disabled.
void sortbyhs(int seat, int count);
void sortbyval(int seat, int count);

// True when one of the own hand's first cardCount slots shows its card in pictureIndex.
bool IsInMyHand(int pictureIndex);

// The own play from the raised cards: the illegal-play notice or the play packet.
// true when a play packet was queued.
bool judgechupai();
// Raise the suggested lead / follow.
void ChuPaiTishi();
void YaPaiTishi();

}  // namespace tavlo
