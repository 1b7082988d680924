// The declaration offers on the sixteen declare buttons.
#pragma once

namespace tavlo {

// Rebuilds the offers from the first n cards of the own hand and the last declaration:
// exactly the offered buttons that exist get their flag and picture, and the offers show.
void jiaopai(int n);

// Hides and disables all sixteen declare buttons; the flags stay as they are. The buttons
// redraw from the hand's offers at its next declaration change, so a caller that means
// them to stay hidden clears the offers too.
void HideJiaoZhuButtons();

}  // namespace tavlo
