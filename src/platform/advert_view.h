// The advert view: the browser that shows the page whose address the server sends with
// its login reply in the advert spot. Only absolute http and https pages are ever loaded;
// any other address is a navigation error.
#pragma once

#include "platform/advert_pipe.h"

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
    // (the same one afterwards); nullptr when there is no browser. The widget starts
    // hidden: the table places it and shows it when the page's document completes, and the
    // page follows the widget's place and visibility.
    virtual QWidget* navigate(const QUrl& url, QWidget* parent) = 0;
};

// The page's two events, raised by the view (or by the caller for an address that is no
// web page) and handled by the table.
void SetAdvertEvents(std::function<void()> documentComplete, std::function<void()> navigateError);
void RaiseAdvertDocumentComplete();
void RaiseAdvertNavigateError();

// The program's one advert view; without one installed there is no browser and nothing
// is ever loaded.
AdvertView& advertView();
void setAdvertView(std::unique_ptr<AdvertView> view);

}  // namespace tavlo
