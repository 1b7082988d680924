/*
 * Holds the program's one advert view and the two handlers of its page events. The raise functions
 * pass an event to the handler set last, or drop it when none is set. Function-local statics
 * create this state on first use.
 */
#include "platform/advert_view.h"

namespace tavlo {

AdvertView::~AdvertView() = default;

namespace {

class NoBrowser final : public AdvertView {
public:
    QWidget* navigate(const QUrl&, QWidget*) override { return nullptr; }
};

std::unique_ptr<AdvertView>& installedView() {
    static std::unique_ptr<AdvertView> view = std::make_unique<NoBrowser>();
    return view;
}

std::function<void()>& completeHandler() {
    static std::function<void()> h;
    return h;
}

std::function<void()>& errorHandler() {
    static std::function<void()> h;
    return h;
}

}  // namespace

void SetAdvertEvents(std::function<void()> documentComplete, std::function<void()> navigateError) {
    completeHandler() = std::move(documentComplete);
    errorHandler() = std::move(navigateError);
}

void RaiseAdvertDocumentComplete() {
    if (completeHandler()) completeHandler()();
}

void RaiseAdvertNavigateError() {
    if (errorHandler()) errorHandler()();
}

AdvertView& advertView() { return *installedView(); }

void setAdvertView(std::unique_ptr<AdvertView> view) {
    // The slot never becomes null, so advertView() can dereference it. The previous view is
    // destroyed here, which ends references obtained earlier.
    installedView() = view ? std::move(view) : std::make_unique<NoBrowser>();
}

}  // namespace tavlo
