#include "advert_browser.h"

#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <QWindow>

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
    AdvertPage(QWebEngineProfile* profile, QObject* parent, AdvertBrowser::Report report)
        : QWebEnginePage(profile, parent), report_(std::move(report)) {}

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool) override {
        if (IsWebUrl(url)) return true;
        report_({AdvertMessage::Failed, url, {}, false});
        return false;
    }
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int,
                                  const QString& source) override {
        if (level == ErrorMessageLevel && message == QLatin1String(kFrameFailedMark) &&
            source == QLatin1String("userscript:") + QLatin1String(kFrameFailedName))
            report_({AdvertMessage::Failed, url(), {}, false});
    }

private:
    AdvertBrowser::Report report_;
};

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

AdvertBrowser::AdvertBrowser(WId into, Report report) : report_(std::move(report)) {
    view_ = new QWebEngineView;
    // The keyboard stays with the table: the page never takes the focus.
    view_->setWindowFlags(Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    view_->setAttribute(Qt::WA_ShowWithoutActivating);
    view_->setContextMenuPolicy(Qt::NoContextMenu);
    if (into) {
        if (QWindow* table = QWindow::fromWinId(into)) {
            view_->winId();
            view_->windowHandle()->setParent(table);
            embedded_ = true;
        }
    }
    // A profile of its own without a storage name keeps cookies and cache in memory only.
    // The page owns it: the engine wants a profile's pages gone before the profile goes.
    auto* profile = new QWebEngineProfile;
    profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
    profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    auto* page = new AdvertPage(profile, view_, report_);
    profile->setParent(page);
    lockDown(page->settings());
    page->scripts().insert(frameFailedScript());
    view_->setPage(page);
    QObject::connect(page, &QWebEnginePage::loadFinished, view_, [this, page](bool ok) {
        report_({ok ? AdvertMessage::Loaded : AdvertMessage::Failed, page->url(), {}, false});
    });
}

// The engine releases its profiles when the application ends: a page still alive then
// outlives its profile.
AdvertBrowser::~AdvertBrowser() { delete view_; }

void AdvertBrowser::handle(const AdvertMessage& m) {
    switch (m.kind) {
    case AdvertMessage::Load:
        if (IsWebUrl(m.url))
            view_->load(m.url);
        else
            report_({AdvertMessage::Failed, m.url, {}, false});
        return;
    case AdvertMessage::Place: view_->setGeometry(m.rect); break;
    case AdvertMessage::Show: view_->setVisible(true); break;
    case AdvertMessage::Hide: view_->setVisible(false); break;
    default: return;
    }
    reportPlace();
}

void AdvertBrowser::reportPlace() { report_({AdvertMessage::Placed, {}, view_->geometry(), view_->isVisible()}); }

}  // namespace tavlo
