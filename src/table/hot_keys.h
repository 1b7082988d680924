// The table's keys: Esc toggles the exit dialog, F1 is the boss key, Alt then C opens the
// chat log. The handlers themselves are declared in handlers.h.
#pragma once

#include <QPoint>
#include <QRect>

namespace tavlo {

inline constexpr int KeyEsc = 27;
inline constexpr int KeyBoss = 112;  // F1
inline constexpr int KeyAlt = 18;
inline constexpr int KeyC = 67;

// Where Alt then C opens the chat log. Only the surface's offset inside the window is
// added, never the window's own place on the screen.
QPoint AltCTalkPlacement(const QRect& window, const QPoint& surface, bool fullLayout);

}  // namespace tavlo
