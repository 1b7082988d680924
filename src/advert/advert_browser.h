// The advert helper's browser (Qt WebEngine): one page in a frameless view of its own,
// whose native window is a child of the table's window when the table names one (X11:
// seen, moved and hidden with the table, never a window of its own to a window manager),
// standing alone without (offscreen). It starts hidden and follows the table's load,
// place, show and hide, and reports each page's outcome and each change of its place. It
// takes neither focus nor input. Its pages may not read local files, open windows or run
// plug-ins, and get no answer from the person (advert_page.h).
#pragma once

#include "platform/advert_pipe.h"

#include <QWidget>

#include <functional>

class QWebEngineView;
class QWindow;

namespace tavlo {

class AdvertBrowser final : public QObject {
public:
    using Report = std::function<void(const AdvertMessage&)>;
    // into: the native id of the table's window, or 0.
    AdvertBrowser(WId into, Report report);
    ~AdvertBrowser();
    AdvertBrowser(const AdvertBrowser&) = delete;
    AdvertBrowser& operator=(const AdvertBrowser&) = delete;

    bool embedded() const { return table_ != nullptr; }
    // Load, Place, Show and Hide; anything else is ignored.
    void handle(const AdvertMessage& m);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void keepInside();
    void reportPlace();
    QWebEngineView* view_ = nullptr;
    Report report_;
    QWindow* table_ = nullptr;  // the table's window, as a foreign window
};

}  // namespace tavlo
