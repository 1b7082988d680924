#include "advert_browser.h"

#include "advert_page.h"

#include <QEvent>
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
QWebEngineScript frameFailedScript() {
    QWebEngineScript s;
    s.setName(QLatin1String(AdvertPage::frameCheckName()));
    s.setInjectionPoint(QWebEngineScript::DocumentCreation);
    s.setWorldId(QWebEngineScript::ApplicationWorld);
    s.setRunsOnSubFrames(true);
    s.setSourceCode(QStringLiteral("if (window !== window.top && location.protocol === 'chrome-error:') console.error('%1');")
                        .arg(QLatin1String(AdvertPage::frameFailedMark())));
    return s;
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
    s->setAttribute(QWebEngineSettings::FocusOnNavigationEnabled, false);
}

}  // namespace

AdvertBrowser::AdvertBrowser(WId into, Report report) : report_(std::move(report)) {
    view_ = new QWebEngineView;
    // The page lies outside the table's input: its window takes no focus, and clicks and
    // keys (which X would hand to the window under the pointer) go through it to the table.
    view_->setWindowFlags(Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus | Qt::WindowTransparentForInput);
    view_->setAttribute(Qt::WA_ShowWithoutActivating);
    view_->setFocusPolicy(Qt::NoFocus);
    view_->setContextMenuPolicy(Qt::NoContextMenu);
    if (into) table_ = QWindow::fromWinId(into);
    view_->installEventFilter(this);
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
AdvertBrowser::~AdvertBrowser() {
    view_->removeEventFilter(this);
    delete view_;
    delete table_;
}

void AdvertBrowser::handle(const AdvertMessage& m) {
    switch (m.kind) {
    case AdvertMessage::Load:
        if (IsWebUrl(m.url))
            view_->load(m.url);
        else
            report_({AdvertMessage::Failed, m.url, {}, false});
        return;
    case AdvertMessage::Place: view_->setGeometry(m.rect); break;
    case AdvertMessage::Show:
        keepInside();
        view_->setVisible(true);
        break;
    case AdvertMessage::Hide: view_->setVisible(false); break;
    default: return;
    }
    reportPlace();
}

// The engine's surface makes Qt create the view's window anew, a top-level one; each new
// window is put inside the table's before it is ever shown, so that no window manager sees it.
bool AdvertBrowser::eventFilter(QObject*, QEvent* e) {
    if (e->type() == QEvent::WinIdChange) keepInside();
    return false;
}

void AdvertBrowser::keepInside() {
    if (!table_) return;
    QWindow* own = view_->windowHandle();
    if (!own) {
        view_->winId();
        own = view_->windowHandle();
    }
    if (own && own->parent() != table_) own->setParent(table_);
}

void AdvertBrowser::reportPlace() { report_({AdvertMessage::Placed, {}, view_->geometry(), view_->isVisible()}); }

}  // namespace tavlo
