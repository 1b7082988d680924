// The advert helper's browser (Qt WebEngine): one page in a frameless view of its own,
// kept inside the table's window when the platform can embed a window in another
// process's window (X11), standing alone where it cannot (offscreen). It starts hidden and
// follows the table's load, place, show and hide, and reports each page's outcome and each
// change of its place. Its pages may not read local files, open windows or run plug-ins;
// a navigation to anything but an http or https address is refused and reported as failed.
#pragma once

#include "platform/advert_pipe.h"

#include <QWidget>

#include <functional>

class QWebEngineView;

namespace tavlo {

class AdvertBrowser {
public:
    using Report = std::function<void(const AdvertMessage&)>;
    // into: the native id of the table's window, or 0.
    AdvertBrowser(WId into, Report report);
    ~AdvertBrowser();
    AdvertBrowser(const AdvertBrowser&) = delete;
    AdvertBrowser& operator=(const AdvertBrowser&) = delete;

    bool embedded() const { return embedded_; }
    // Load, Place, Show and Hide; anything else is ignored.
    void handle(const AdvertMessage& m);

private:
    void reportPlace();
    QWebEngineView* view_ = nullptr;
    Report report_;
    bool embedded_ = false;
};

}  // namespace tavlo
