// The card pictures' pixels, for the table's own layouts (trick_rows, hand_layout) alone:
// the flow names seats, positions and pictures, never places. Cards by seat and picture
// index as in hand_view.h; an index without a picture is skipped and measures 0.
#pragma once

namespace tavlo {

void MoveCard(int seat, int image, double left, double top);
void PlaceCard(int seat, int image, double left, double top, double width, double height);
void SetCardLeft(int seat, int image, double left);
double CardWidth(int seat, int image);
// The width of the hand's first picture, the step of the deal and the kitty.
double OwnCardWidth();

}  // namespace tavlo
