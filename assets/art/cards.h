// Card faces, the card back and the fanned hands seen from behind.
#pragma once

#include "art/paint_util.h"

#include <QSizeF>

class QPainter;

namespace art {

// rank 2 to 14 (11 jack, 12 queen, 13 king, 14 ace).
void paintCardFace(QPainter& p, const QSizeF& size, Suit suit, int rank);
void paintJoker(QPainter& p, const QSizeF& size, bool big);
void paintCardBack(QPainter& p, const QSizeF& size);
// A hand of `cards` backs held in a fan, fitted into the picture.
void paintFan(QPainter& p, const QSizeF& size, int cards);

}  // namespace art
