// The hand's pictures around the cards: the declaration board and the declared cards, the
// seats' declaration bubbles, the declare buttons and the pass, bury and kitty-view
// buttons, the kitty row, the point cards taken and the play buttons. The commands and the
// play flow decide what to show; this is the only code that writes those pictures.
// Places are in design pixels of the 1024 x 768 table, by layout (0 full, 1 small).
#pragma once

#include <QString>

#include <array>

namespace tavlo {

// ---- Declarations ----
// The declared card(s) beside RelSeat rel: one, or a pair (joker pairs stand apart a little
// further).
void ShowDeclaredCards(int rel, int count, int picture, bool jokerPair);
// The trump of a closed declaration on the board.
void ShowCloseTrump(int picture);
// The final trump on the board once the kitty is taken: one card or a pair (count 1 or 2).
void ShowFinalTrump(int picture, int count);
void HideDeclaredCards();
// The bubble of RelSeat rel (1..3) that has declared.
void ShowBubble(int rel);
void HideBubbles();
void ShowDeclarationBoard();
// The frame shown while a declaration can be made.
void ShowDeclarationFrame(bool shown);

// ---- Buttons ----
// Declare button k (0..15) offers picture; hidden also disables it.
bool HasDeclareButton(int k);
void ShowDeclareButton(int k, int picture);
void HideDeclareButton(int k);
void HideDeclareButtons();
// Width of the declare buttons, or a negative value while the row is not built yet.
double DeclareButtonWidth();
void PlaceDeclareRow(const std::array<std::array<double, 2>, 16>& offers, double passLeft, double passTop);
// Shown buttons are enabled, hidden ones disabled.
void ShowPassButton(bool shown);
void ShowKittyViewButton(bool shown);
// The bury button at its place, in front; or hidden.
void ShowBuryButton(bool shown);
// Play button op (hand_input.h's Op*), shown and enabled (in front when toFront), or
// hidden and disabled.
void ShowPlayButton(int op, bool toFront);
void HidePlayButton(int op);

// ---- The kitty row and the points taken ----
// Kitty card i (0..7) shown in front with picCode's face (a negative code keeps the face it
// had). False when the row has no picture i.
bool ShowKittyCard(int i, int picCode, bool stretch);
void HideKittyRow();
// Point card n (0..23) with picCode's face; false when there is no picture n.
bool ShowPointCard(int n, int picCode);
void ShowPointsTaken(const QString& text);

// ---- A fresh hand ----
struct FreshHandPlaces {
    bool full = true;
    double scaleX = 1, scaleY = 1;
};
// Every picture of the hand hidden and put back in its place for a new hand: the seats'
// cards and fans, the buttons, the clock, the kitty row, the declared cards, the point
// cards and their total, the dealer mark and the bubbles.
void ResetHandPictures(const FreshHandPlaces& p);

}  // namespace tavlo
