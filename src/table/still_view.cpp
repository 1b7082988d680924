#include "table/still_view.h"

#include "table/mainform.h"

#include <QLabel>
#include <QPointer>

namespace tavlo {

namespace {
QPointer<QLabel> g_still;
}  // namespace

void HoldTableStill() {
    MainForm& f = mainForm();
    ReleaseTableStill();
    // A sibling of the surface, above it: nothing the resets raise inside the surface
    // comes in front of the picture.
    auto* still = new QLabel(&f);
    still->setPixmap(f.Pic1->grab());
    still->setGeometry(f.Pic1->geometry());
    still->setAttribute(Qt::WA_TransparentForMouseEvents);
    still->show();
    still->raise();
    g_still = still;
}

void ReleaseTableStill() {
    delete g_still.data();
}

bool TableHeldStill() { return !g_still.isNull(); }

}  // namespace tavlo
