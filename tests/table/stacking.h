// What the view tests of the table share: the stacking order of two pictures, and a play
// command that names the next seat.
#pragma once

#include "protocol/server_commands.h"

#include <QObject>
#include <QWidget>

#include <cstdint>

namespace tavlo::testing {

// Later in the parent's stacking order means in front.
inline bool InFront(QWidget* a, QWidget* b) {
    const QObjectList& order = a->parentWidget()->children();
    return order.indexOf(a) > order.indexOf(b);
}

// A play of one card after which seat bit `next` plays.
inline DaPaiCommand TurnOf(std::uint8_t next) {
    DaPaiCommand d;
    d.nextSeat = next;
    d.count = 1;
    return d;
}

}  // namespace tavlo::testing
