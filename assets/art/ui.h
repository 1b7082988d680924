// Buttons, ready marks, video icons and zoom-window frames.
#pragma once

#include <QSizeF>
#include <QString>

class QPainter;

namespace art {

enum class ButtonKind { Toolbar, Dialog, Play, Small, Phrase, SwitchOff, SwitchOn, TableBlue, TableGreen };
enum class ButtonState { Normal, Hover, Grey };

void paintButton(QPainter& p, const QSizeF& size, const QString& caption, ButtonKind kind, ButtonState state);
void paintReadyMark(QPainter& p, const QSizeF& size);

enum class Icon { Camera, Magnifier, PhotoCamera, Notes, AddFriend, Close, Enlarge, Shrink, Screen };
void paintIcon(QPainter& p, const QSizeF& size, Icon icon, bool hover);

void paintVideoFrame(QPainter& p, const QSizeF& size);

// Player portrait: men 0-9, women 0-9, each a different look.
void paintPortrait(QPainter& p, const QSizeF& size, bool woman, int variant);

}  // namespace art
