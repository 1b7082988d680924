#include "table/table_view.h"

#include "platform/advert_view.h"
#include "table/mainform.h"

namespace tavlo {

bool TableWindowExists() { return mainFormExists(); }

bool TableMinimised() { return mainForm().isMinimized(); }

void RestoreTableWindow() {
    MainForm& f = mainForm();
    f.setWindowState(f.windowState() & ~Qt::WindowMinimized);
}

void ActivateTableWindow() { mainForm().activateWindow(); }

void ShowAdvertPage(const QUrl& url) {
    MainForm& f = mainForm();
    QWidget* view = advertView().navigate(url, f.Pic1);
    if (view && f.WebBrowser1.widget() != view) f.WebBrowser1.attach(view);
}

void HideAdvertPage() { mainForm().WebBrowser1.setVisible(false); }

}  // namespace tavlo
