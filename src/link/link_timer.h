// The link's own timers (the reconnection's two, the proxy watch, the hall watch): each made
// on first use and kept for the program's life. Tests run the handlers themselves.
#pragma once

#include <QTimer>

namespace tavlo {

inline QTimer* NewLinkTimer(int intervalMs, void (*handler)()) {
    auto* timer = new QTimer;
    timer->setInterval(intervalMs);
    QObject::connect(timer, &QTimer::timeout, handler);
    return timer;
}

}  // namespace tavlo
