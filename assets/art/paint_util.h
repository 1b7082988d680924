// Shared drawing helpers of the picture generator: suit symbols, fonts, panels.
#pragma once

#include <QColor>
#include <QFont>
#include <QPainterPath>
#include <QRectF>
#include <QString>

class QPainter;

namespace art {

enum class Suit { Diamond = 0, Club = 1, Heart = 2, Spade = 3 };

// The suit symbol filling `box` (upright; callers rotate for the lower half).
QPainterPath suitPath(Suit suit, const QRectF& box);
QColor suitColor(Suit suit);
bool isRed(Suit suit);

// Latin card indices and Chinese captions.
QFont rankFont(qreal pixelSize);
QFont captionFont(qreal pixelSize, bool bold = true);

// Text centred in a rect with a soft dark outline so it reads on any colour.
void outlinedText(QPainter& p, const QRectF& rect, const QString& text, const QFont& font,
                  const QColor& fill, const QColor& outline, qreal outlineWidth);

// A vertical two-stop gradient.
QBrush vGradient(const QRectF& r, const QColor& top, const QColor& bottom);

// Loads the CJK font the captions use; call once with a GUI application running.
void loadFonts();

}  // namespace art
