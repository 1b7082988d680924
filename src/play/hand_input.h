// Hand input and the play buttons: raising and lowering own cards, playing the raised
// cards, the hint, the sort, the previous-trick view and lowering all cards.
//
// A card is raised exactly while its picture's Top is above the hand's base line
// g_handTop; there is no other selection flag.
#pragma once

#include "platform/controls.h"

namespace tavlo {

inline constexpr int OpPlay = 0;
inline constexpr int OpHint = 1;
inline constexpr int OpSort = 2;
inline constexpr int OpLastTrick = 3;
inline constexpr int OpLowerAll = 4;
inline constexpr int LastTrickViewMs = 1500;

// True while own card picture `image` stands raised.
bool IsRaised(int image);
// Raises a lowered card by a fifth of its height, or lowers a raised one.
void ToggleRaised(int image);
// Puts every raised card of own slots 0..cardCount-1 back on the base line.
void LowerAllOwnCards();

// The handlers of the own cards, the table surface's press, the play buttons (0..4) (the
// table's events bring them here) and the previous-trick view's end.
void cardImage0_MouseDown(const MouseArgs& args);
void Pic1_MouseDown(const MouseArgs& args);
void Operation_Click(int index);
void Timerformer_Timer();

// The previous-trick button may be used; a new hand opens it, its own view closes it
// until the view ends.
extern bool g_lastTrickOk;
void OpenPreviousTrick();

}  // namespace tavlo
