#include "platform/advert_view.h"

namespace tavlo {

AdvertView::~AdvertView() = default;

QWidget* NullAdvertView::navigate(const QUrl& url, QWidget*) {
    ++count_;
    last_ = url;
    return nullptr;
}

namespace {
std::unique_ptr<AdvertView>& installedView() {
    static std::unique_ptr<AdvertView> view = std::make_unique<NullAdvertView>();
    return view;
}
}  // namespace

AdvertView& advertView() { return *installedView(); }

void setAdvertView(std::unique_ptr<AdvertView> view) {
    installedView() = view ? std::move(view) : std::make_unique<NullAdvertView>();
}

QUrl AdvertUrlFromText(const QString& text) {
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.isRelative()) return {};
    const QString scheme = url.scheme();  // QUrl keeps schemes in lower case
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) return {};
    if (url.host().isEmpty()) return {};
    return url;
}

}  // namespace tavlo
