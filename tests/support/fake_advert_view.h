// An advert view without a browser: it records what it was asked to load; the test
// raises the page's events itself.
#pragma once

#include "platform/advert_view.h"

#include <QUrl>

namespace tavlo::testing {

class FakeAdvertView final : public AdvertView {
public:
    QWidget* navigate(const QUrl& url, QWidget*) override {
        ++count;
        last = url;
        return nullptr;
    }
    int navigateCount() const { return count; }
    const QUrl& lastUrl() const { return last; }
    int count = 0;
    QUrl last;
};

}  // namespace tavlo::testing
