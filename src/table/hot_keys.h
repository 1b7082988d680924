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
inline constexpr int KeyNone = 0;  // a key without a code: it only breaks Alt then C

// Feeds one key to the Alt then C sequence, shared by the table and the chat log: true when
// the key completes it (the sequence then starts over). Any other key breaks it.
bool AltThenC(int keyCode);

// The code the key handlers get for a Qt key. Only the four keys above have one: the
// low byte of another key's number would read as one of them (Volume Down as F1).
int KeyCodeOf(int qtKey);

// Where Alt then C opens the chat log. Only the surface's offset inside the window is
// added, never the window's own place on the screen.
QPoint AltCTalkPlacement(const QRect& window, const QPoint& surface, bool fullLayout);

}  // namespace tavlo
