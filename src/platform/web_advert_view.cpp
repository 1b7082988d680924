#include "platform/web_advert_view.h"

#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <unistd.h>

namespace tavlo {

namespace {

class AdvertPage final : public QWebEnginePage {
public:
    using QWebEnginePage::QWebEnginePage;

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool) override {
        if (IsWebUrl(url)) return true;
        RaiseAdvertNavigateError();
        return false;
    }
};

// The engine's sandbox cannot run for root (headless test and demo runs); it is switched
// off only there, and only when the caller has not chosen the engine's flags already.
void allowRootWithoutSandbox() {
    if (geteuid() != 0) return;
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    if (flags.contains("--no-sandbox")) return;
    flags += flags.isEmpty() ? "--no-sandbox" : " --no-sandbox";
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
}

void lockDown(QWebEngineSettings* s) {
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    s->setAttribute(QWebEngineSettings::LocalStorageEnabled, false);
    s->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    s->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    s->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, false);
    s->setAttribute(QWebEngineSettings::JavascriptCanPaste, false);
    s->setAttribute(QWebEngineSettings::FullScreenSupportEnabled, false);
    s->setAttribute(QWebEngineSettings::ScreenCaptureEnabled, false);
    s->setAttribute(QWebEngineSettings::PdfViewerEnabled, false);
}

}  // namespace

QWebEngineView* WebAdvertView::create(QWidget* parent) {
    allowRootWithoutSandbox();
    auto* view = new QWebEngineView(parent);
    view->setVisible(false);
    view->setContextMenuPolicy(Qt::NoContextMenu);
    // A profile of its own without a storage name keeps cookies and cache in memory only.
    auto* profile = new QWebEngineProfile(view);
    profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
    profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    auto* page = new AdvertPage(profile, view);
    lockDown(page->settings());
    view->setPage(page);
    QObject::connect(page, &QWebEnginePage::loadFinished, view, [](bool ok) {
        if (ok)
            RaiseAdvertDocumentComplete();
        else
            RaiseAdvertNavigateError();
    });
    return view;
}

QWidget* WebAdvertView::navigate(const QUrl& url, QWidget* parent) {
    if (!IsWebUrl(url)) {
        RaiseAdvertNavigateError();
        return view_;
    }
    if (!view_) view_ = create(parent);
    view_->load(url);
    return view_;
}

}  // namespace tavlo
