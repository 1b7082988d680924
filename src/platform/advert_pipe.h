// The advert helper's pipe: the table and its helper program (tavlo-advert), which shows
// the page in a process of its own, exchange one line per message over the helper's
// standard input and output. Both sides load only absolute http and https addresses.
//   table -> helper   load URL | place X Y W H | show | hide      (end of input: quit)
//   helper -> table   ready embedded|alone | loaded URL | failed URL
//                     | placed X Y W H shown|hidden
// Places are in pixels of the table window's own surface.
#pragma once

#include <QByteArray>
#include <QRect>
#include <QString>
#include <QUrl>

namespace tavlo {

struct AdvertMessage {
    enum Kind { Unknown, Load, Place, Show, Hide, Ready, Loaded, Failed, Placed };
    Kind kind = Unknown;
    QUrl url;             // Load, Loaded, Failed
    QRect rect;           // Place, Placed
    bool flag = false;    // Ready: embedded in the table window; Placed: shown
};

// The longest line either side takes; a longer one ends the helper.
inline constexpr int AdvertLineMax = 4096;

// The message's line, with its newline.
QByteArray AdvertLine(const AdvertMessage& m);
// A line without its newline; Unknown when it is none of the messages above.
AdvertMessage ParseAdvertLine(const QByteArray& line);

// Whether a URL is an absolute http or https address with a host.
bool IsWebUrl(const QUrl& url);
// The URL of a server's text when it is an absolute http or https address with a host;
// an empty QUrl otherwise.
QUrl AdvertUrlFromText(const QString& text);

}  // namespace tavlo
