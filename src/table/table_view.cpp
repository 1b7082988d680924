/*
 * Forwards whole-window requests to the main form and its surface, and brings the advert's widget
 * onto that surface. Apart from TableWindowExists, the functions use the form without checking for
 * it.
 */
#include "table/table_view.h"

#include "platform/advert_view.h"
#include "table/mainform.h"

namespace tavlo {

bool TableWindowExists() { return mainFormExists(); }

bool TableMinimised() { return mainForm().isMinimized(); }

void RestoreTableWindow() {
    MainForm& f = mainForm();
    // Only the minimised bit is cleared, so a maximised window comes back maximised.
    f.setWindowState(f.windowState() & ~Qt::WindowMinimized);
}

void ActivateTableWindow() { mainForm().activateWindow(); }

QRect TableWindowRect() { return mainForm().geometry(); }

QRect TableSurfaceRect() { return mainForm().Pic1->geometry(); }

void PaintTableSurface(bool blue) {
    MainForm& f = mainForm();
    const PictureControl& source = blue ? *f.pic4 : *f.pic3;
    f.Pic1->setPicture(source.Picture());
    // Lowered so that the surface picture stays beneath its sibling controls.
    f.Pic1->lower();
}

void ShowAdvertPage(const QUrl& url) {
    MainForm& f = mainForm();
    QWidget* view = advertView().navigate(url, f.Pic1);
    // Attaches only a new widget; a null result keeps the present one.
    if (view && f.WebBrowser1.widget() != view) f.WebBrowser1.attach(view);
}

void HideAdvertPage() { mainForm().WebBrowser1.setVisible(false); }

}  // namespace tavlo
