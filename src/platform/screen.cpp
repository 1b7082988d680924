#include "platform/screen.h"

#include <QGuiApplication>
#include <QScreen>

namespace tavlo {

namespace {
QSize g_override;
}

void setScreenSizeOverride(QSize size) { g_override = size; }

QSize ScreenSize() {
    if (g_override.isValid()) return g_override;
    if (auto* s = QGuiApplication::primaryScreen()) return s->size();
    return QSize(1024, 768);
}

}  // namespace tavlo
