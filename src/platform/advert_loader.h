// The advert view the client installs: it loads the browser-engine module on the first
// navigation, so that a table without an advert never starts the engine.
#pragma once

#include "platform/advert_view.h"

#include <QString>

namespace tavlo {

class LoadedAdvertView final : public AdvertView {
public:
    explicit LoadedAdvertView(QString modulePath);
    ~LoadedAdvertView() override;
    // Without the module there is no browser: the navigation is reported as failed.
    QWidget* navigate(const QUrl& url, QWidget* parent) override;

private:
    QString path_;
    bool tried_ = false;
    std::unique_ptr<AdvertView> view_;
};

// The module beside the program: libtavlo_advert.so in the program's folder.
QString AdvertModulePath();

}  // namespace tavlo
