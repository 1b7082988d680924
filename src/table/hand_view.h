// The seats' card pictures on the table: the own hand (RelSeat 0) and the rows the other
// seats play into (1 left, 2 opposite, 3 right), the fans of the hands seen from behind,
// and the timers of the deal animation and the previous-trick view. The play flow decides
// what to show; this is the only code that writes those pictures.
//
// A card is named by its seat and its picture index. An index the table has no picture
// for is skipped, and queries about it answer false or 0.
#pragma once

namespace tavlo {

// ---- Any seat's card pictures ----
bool HasCardPicture(int seat, int image);
// The face of picture code picCode; a code without a face leaves the card blank.
void ShowCardFace(int seat, int image, int picCode);
void SetCardShown(int seat, int image, bool shown);
void SetCardEnabled(int seat, int image, bool enabled);
void CardToFront(int seat, int image);
// The face fills the card's own size, whatever the picture's.
void StretchCard(int seat, int image);
// Where a card lies is the table's layouts' to say: trick_rows.h for the rows played into,
// hand_layout.h for the own hand.

// ---- The own hand, on its base line g_handTop ----
// A picture of one of the own hand's slots (a kitty card included).
bool HasOwnCard(int image);
// Shown and enabled, or hidden and disabled.
void ShowOwnCard(int image);
void HideOwnCard(int image);
void DisableOwnCards();
// A card stands raised exactly while it is above the base line.
bool OwnCardRaised(int image);
// On the base line (neither raised nor in the trick row).
bool OwnCardLowered(int image);
// Raised by a fifth of its height.
void RaiseOwnCard(int image);
// Raised by the fixed step the bury's time-out lifts the kitty's slots by.
void RaiseOwnCardForBury(int image);
void LowerOwnCard(int image);
// Keeps the location bar and its words over a hand long enough to reach under them.
void LocationBarToFront();

// ---- The fans of the other seats' hands ----
// The full 25-card fans at the deal.
void ShowDealtFans();
// RelSeat seat's fan sized for its cardCount cards (blank at none).
void ShowSeatFan(int seat, int cardCount);
void HideFans();

// ---- Timers ----
// Single shots after ms: the deal animation's start and the end of the previous-trick
// view; handler runs on the timeout.
void StartDealTimer(int ms, void (*handler)());
void StopDealTimer();
void StartPreviousTrickTimer(int ms, void (*handler)());
void StopPreviousTrickTimer();

}  // namespace tavlo
