#include "platform/advert_loader.h"

#include <QCoreApplication>
#include <QLibrary>

namespace tavlo {

LoadedAdvertView::LoadedAdvertView(QString modulePath) : path_(std::move(modulePath)) {}

LoadedAdvertView::~LoadedAdvertView() = default;

QWidget* LoadedAdvertView::navigate(const QUrl& url, QWidget* parent) {
    if (!tried_) {
        tried_ = true;
        using Make = AdvertView* (*)();
        // The module stays loaded for the rest of the run: its view lives as long.
        QLibrary module(path_);
        if (auto make = reinterpret_cast<Make>(module.resolve("tavlo_make_advert_view"))) view_.reset(make());
    }
    if (!view_) {
        RaiseAdvertNavigateError();
        return nullptr;
    }
    return view_->navigate(url, parent);
}

QString AdvertModulePath() { return QCoreApplication::applicationDirPath() + QStringLiteral("/libtavlo_advert.so"); }

}  // namespace tavlo
