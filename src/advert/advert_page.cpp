/*
 * A web page that refuses what a site would ask of the person and reports the loads it sees fail.
 * The constructor answers the engine's requests on the spot, with no dialog. Failures reach the
 * owner through report_ from two places: a navigation turned down here, and the console line that
 * the injected frame script writes when a frame shows the engine's error page.
 */
#include "advert_page.h"

#include <QAuthenticator>
#include <QWebEngineClientCertificateSelection>
#include <QWebEngineFileSystemAccessRequest>
#include <QWebEngineFullScreenRequest>
#include <QWebEngineRegisterProtocolHandlerRequest>

namespace tavlo {

namespace {

constexpr char kFrameFailedName[] = "tavlo-frame-check";
// The script puts this text between single quotes, so it must hold no quote or backslash; the
// console message is compared with it whole.
constexpr char kFrameFailedMark[] = "tavlo: frame failed";

}  // namespace

const char* AdvertPage::frameFailedMark() { return kFrameFailedMark; }
const char* AdvertPage::frameCheckName() { return kFrameFailedName; }

AdvertPage::AdvertPage(QWebEngineProfile* profile, QObject* parent, Report report)
    : QWebEnginePage(profile, parent), report_(std::move(report)) {
    // A null authenticator cancels the login the engine would otherwise ask for.
    connect(this, &QWebEnginePage::authenticationRequired, this, [](const QUrl&, QAuthenticator* a) { *a = QAuthenticator(); });
    connect(this, &QWebEnginePage::proxyAuthenticationRequired, this,
            [](const QUrl&, QAuthenticator* a, const QString&) { *a = QAuthenticator(); });
    connect(this, &QWebEnginePage::featurePermissionRequested, this, [this](const QUrl& origin, Feature feature) {
        setFeaturePermission(origin, feature, PermissionDeniedByUser);
    });
    connect(this, &QWebEnginePage::fullScreenRequested, this, [](QWebEngineFullScreenRequest r) { r.reject(); });
    connect(this, &QWebEnginePage::fileSystemAccessRequested, this, [](QWebEngineFileSystemAccessRequest r) { r.reject(); });
    connect(this, &QWebEnginePage::registerProtocolHandlerRequested, this,
            [](QWebEngineRegisterProtocolHandlerRequest r) { r.reject(); });
    connect(this, &QWebEnginePage::selectClientCertificate, this,
            [](QWebEngineClientCertificateSelection s) { s.selectNone(); });
}

// The main-frame flag is ignored, so a frame inside the page that heads for a non-web address is
// refused and reported like the page itself.
bool AdvertPage::acceptNavigationRequest(const QUrl& url, NavigationType, bool) {
    if (IsWebUrl(url)) return true;
    report_({AdvertMessage::Failed, url, {}, false});
    return false;
}

// Level, text and source must all match; the source is the injected script's name after
// "userscript:". The report carries the address of the page, not that of the failed frame.
void AdvertPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int,
                                          const QString& source) {
    if (level == ErrorMessageLevel && message == QLatin1String(kFrameFailedMark) &&
        source == QLatin1String("userscript:") + QLatin1String(kFrameFailedName))
        report_({AdvertMessage::Failed, url(), {}, false});
}

}  // namespace tavlo
