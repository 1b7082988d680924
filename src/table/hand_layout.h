// The own hand's places on the table: the row every re-sort ends with, the cards the deal
// turns up one by one, the kitty's cards beside them, and a fresh hand's places. The flow
// names the cards by slot, picture and position in the hand; the pixels are worked out here.
#pragma once

namespace tavlo {

// Spreads the own hand's slots 0..count-1 along the bottom of the table, centred on it;
// only each picture's Left changes. Nothing happens for a count below 1, nor when a slot
// names no picture.
void LayoutHand(int count);

// Own picture image turned up by the deal as card `position`: on the base line, the cards
// stepped right from the hand's left origin.
void PlaceDealtCard(int image, int position);

// Own picture image, a kitty card, as card `position` of the hand's dealing row, raised.
void PlaceKittyCardInHand(int image, int position);

// A fresh hand's places for the table's layout: the hand's base line and left origin, and
// the declaration row; every picture of the hand hidden and put back (ResetHandPictures).
void LayOutFreshHand();

}  // namespace tavlo
