/*
 * Opens a URL through the installed opener when one is set, otherwise through QDesktopServices;
 * the pointer is not owned.
 */
#include "platform/url_opener.h"

#include <QDesktopServices>

namespace tavlo {

UrlOpener::~UrlOpener() = default;

namespace {
UrlOpener* g_opener = nullptr;
}

void setUrlOpener(UrlOpener* u) { g_opener = u; }

bool OpenUrl(const QUrl& url) {
    if (g_opener) return g_opener->open(url);
    return QDesktopServices::openUrl(url);
}

}  // namespace tavlo
