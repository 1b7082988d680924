// The rows the seats play their cards into: each row's anchor by the table's layout and the
// size of the play, and the place of card k of a row. The flow names the seat, the position
// in the row and the picture; the pixels are worked out here.
#pragma once

namespace tavlo {

struct RowAnchor {
    int left = 0, top = 0;
};

// Anchor of RelSeat seat's row for a play of playSize cards, in displayed pixels for the
// layout's factors. The side seats (1 left, 3 right) move their row with the play's size so
// that a long play stays clear of their panels; the own and the opposite row stand still.
RowAnchor TrickRowAnchor(int seat, int playSize, bool fullLayout, double scaleX, double scaleY);
// The same in the table's layout.
RowAnchor TrickRowAnchor(int seat, int playSize);

// Picture image of another seat as card `position` of its row, for a play of playSize cards:
// moved and sized as a card on the table. The step follows picture 0's width as it stands
// when the card is placed.
void PlaceSeatRowCard(int seat, int image, int position, int playSize);

// Own picture image as card `position` of the own row, stepped by its own width.
void PlaceOwnRowCard(int image, int position);

}  // namespace tavlo
