// Text helpers of the score board.
#pragma once

#include <QString>

namespace tavlo {

// Blanks in front of text until it is width characters long; a longer text is kept whole.
QString PadLeft(const QString& text, int width);

}  // namespace tavlo
