// The advert view: the embedded browser that shows the page whose address the server
// sends with its login reply. Only http and https pages are ever loaded.
#pragma once

#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

class QWidget;

namespace tavlo {

class AdvertView {
public:
    virtual ~AdvertView();

    // Loads url. The view's widget is created inside parent on the first call and returned
    // (the same one afterwards); nullptr when the view has no widget of its own. The
    // caller places and shows it.
    virtual QWidget* navigate(const QUrl& url, QWidget* parent) = 0;

    // Raised by the page: its document completed, or its navigation failed.
    std::function<void()> onDocumentComplete;
    std::function<void()> onNavigateError;
};

// Loads nothing and has no widget; remembers what it was asked to load.
class NullAdvertView : public AdvertView {
public:
    QWidget* navigate(const QUrl& url, QWidget* parent) override;
    int navigateCount() const { return count_; }
    const QUrl& lastUrl() const { return last_; }

private:
    int count_ = 0;
    QUrl last_;
};

// The program's one advert view (a NullAdvertView until another is installed).
AdvertView& advertView();
void setAdvertView(std::unique_ptr<AdvertView> view);

// The URL of a server's text when it is an absolute http or https address with a host;
// an empty QUrl otherwise.
QUrl AdvertUrlFromText(const QString& text);

}  // namespace tavlo
