#include "platform/web_advert_view.h"

#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <unistd.h>

namespace tavlo {

namespace {

// The engine reports the load of the top frame only. A frame that cannot be loaded shows
// the engine's error page in its place; this script, run in every frame apart from the
// page's own scripts, tells the page about it through the console.
constexpr char kFrameFailedName[] = "tavlo-frame-check";
constexpr char kFrameFailedMark[] = "tavlo: frame failed";

QWebEngineScript frameFailedScript() {
    QWebEngineScript s;
    s.setName(QLatin1String(kFrameFailedName));
    s.setInjectionPoint(QWebEngineScript::DocumentCreation);
    s.setWorldId(QWebEngineScript::ApplicationWorld);
    s.setRunsOnSubFrames(true);
    s.setSourceCode(QStringLiteral("if (window !== window.top && location.protocol === 'chrome-error:') console.error('%1');")
                        .arg(QLatin1String(kFrameFailedMark)));
    return s;
}

class AdvertPage final : public QWebEnginePage {
public:
    using QWebEnginePage::QWebEnginePage;

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool) override {
        if (IsWebUrl(url)) return true;
        RaiseAdvertNavigateError();
        return false;
    }
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int,
                                  const QString& source) override {
        if (level == ErrorMessageLevel && message == QLatin1String(kFrameFailedMark) &&
            source == QLatin1String("userscript:") + QLatin1String(kFrameFailedName))
            RaiseAdvertNavigateError();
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
    // The page owns it: the engine wants a profile's pages gone before the profile goes.
    auto* profile = new QWebEngineProfile;
    profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
    profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    auto* page = new AdvertPage(profile, view);
    profile->setParent(page);
    lockDown(page->settings());
    page->scripts().insert(frameFailedScript());
    view->setPage(page);
    QObject::connect(page, &QWebEnginePage::loadFinished, view, [](bool ok) {
        if (ok)
            RaiseAdvertDocumentComplete();
        else
            RaiseAdvertNavigateError();
    });
    return view;
}

// The engine releases its profiles when the application ends: a page still alive then
// outlives its profile.
WebAdvertView::~WebAdvertView() { delete view_; }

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
