// The declaration offers on the sixteen declare buttons.
#pragma once

namespace tavlo {

// Rebuilds the offers from the first n cards of the own hand and the last declaration:
// every button hidden and its flag cleared, then each offered button shows its card
// picture, visible and enabled, with its flag set.
void jiaopai(int n);

// Hides and disables all sixteen declare buttons; the flags stay as they are.
void HideJiaoZhuButtons();

}  // namespace tavlo
