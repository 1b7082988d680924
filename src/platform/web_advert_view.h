// The advert view on a real browser engine (Qt WebEngine). It lives in its own library
// so that only the client and the tests that load pages link the engine.
#pragma once

#include "platform/advert_view.h"

#include <QPointer>
#include <QWebEngineView>

namespace tavlo {

// The browser is created on the first navigation, with a private profile that keeps
// nothing on disk. Its pages may not read local files, open windows or run plug-ins; a
// navigation to anything but an http or https address is refused and reported as a
// navigation error. The browser goes with this view, which must go before the application.
class WebAdvertView final : public AdvertView {
public:
    ~WebAdvertView() override;
    QWidget* navigate(const QUrl& url, QWidget* parent) override;
    QWebEngineView* view() const { return view_; }

private:
    QWebEngineView* create(QWidget* parent);
    QPointer<QWebEngineView> view_;
};

}  // namespace tavlo
