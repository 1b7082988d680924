// The advert's page: it sits outside the table's input, so nothing it asks for is ever put
// before the person. Dialogs are answered as cancelled, file choosers with no file, logins
// (to a site or a proxy) and client certificates with none, and every permission, full
// screen, file-system and protocol-handler request is refused. Navigations to anything but
// an http or https address are refused and reported as failed.
#pragma once

#include "platform/advert_pipe.h"

#include <QWebEnginePage>

#include <functional>

namespace tavlo {

class AdvertPage final : public QWebEnginePage {
public:
    using Report = std::function<void(const AdvertMessage&)>;
    AdvertPage(QWebEngineProfile* profile, QObject* parent, Report report);

    // A console line the page's frame check writes when a frame shows the error page.
    static const char* frameFailedMark();
    static const char* frameCheckName();

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int,
                                  const QString& source) override;
    void javaScriptAlert(const QUrl&, const QString&) override {}
    bool javaScriptConfirm(const QUrl&, const QString&) override { return false; }
    bool javaScriptPrompt(const QUrl&, const QString&, const QString&, QString*) override { return false; }
    QStringList chooseFiles(FileSelectionMode, const QStringList&, const QStringList&) override { return {}; }

private:
    Report report_;
};

}  // namespace tavlo
