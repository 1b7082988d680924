// The hand-detail window's first two rows: the two sides' levels as the deal names them.
#pragma once

#include <QString>

namespace tavlo {

// A side's level as the hand-detail popup shows it: "J", "Q", "K", "A" or the number, in
// two characters (a one-character text is followed by a blank).
QString LevelText(int level);

// The rows follow the hand's sides' levels (connected to Hand::levelChanged): empty until
// a deal names them.
void ShowSideLevels();

}  // namespace tavlo
