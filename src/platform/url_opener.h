// Opening a web address or a folder with the desktop's handler. Tests install a fake.
#pragma once

#include <QUrl>

namespace tavlo {

class UrlOpener {
public:
    virtual ~UrlOpener();
    virtual bool open(const QUrl& url) = 0;
};

void setUrlOpener(UrlOpener* u);  // nullptr restores the desktop handler
bool OpenUrl(const QUrl& url);

}  // namespace tavlo
