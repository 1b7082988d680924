/*
 * Turns advert messages into lines of text and back, with one word table serving both directions
 * so that writer and reader agree. A line is a keyword and its fields, parted by single blanks,
 * and the parser takes only the exact number of fields for that keyword. Parsing does not judge an
 * address; IsWebUrl is the separate test for that.
 */
#include "platform/advert_pipe.h"

#include <QList>

#include <array>
#include <utility>

namespace tavlo {

namespace {

// Unknown has no word here, so no received word maps to it. A new kind needs an entry here and a
// case in both switches below.
constexpr std::array<std::pair<AdvertMessage::Kind, const char*>, 8> kWords{{
    {AdvertMessage::Load, "load"},
    {AdvertMessage::Place, "place"},
    {AdvertMessage::Show, "show"},
    {AdvertMessage::Hide, "hide"},
    {AdvertMessage::Ready, "ready"},
    {AdvertMessage::Loaded, "loaded"},
    {AdvertMessage::Failed, "failed"},
    {AdvertMessage::Placed, "placed"},
}};

QByteArray rectText(const QRect& r) {
    return QByteArray::number(r.x()) + ' ' + QByteArray::number(r.y()) + ' ' + QByteArray::number(r.width()) + ' ' +
           QByteArray::number(r.height());
}

// Four whole numbers from parts[1..4], the size not negative.
bool readRect(const QList<QByteArray>& parts, QRect& r) {
    if (parts.size() < 5) return false;
    int v[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        v[i] = parts[i + 1].toInt(&ok);
        if (!ok) return false;
    }
    // A size of zero passes; x and y may be negative.
    if (v[2] < 0 || v[3] < 0) return false;
    r = QRect(v[0], v[1], v[2], v[3]);
    return true;
}

}  // namespace

QByteArray AdvertLine(const AdvertMessage& m) {
    QByteArray word;
    for (const auto& [kind, text] : kWords)
        if (kind == m.kind) word = text;
    switch (m.kind) {
    case AdvertMessage::Load:
    case AdvertMessage::Loaded:
    // The encoded form holds no blanks, so the address stays one field when the line is split.
    case AdvertMessage::Failed: return word + ' ' + m.url.toEncoded() + '\n';
    case AdvertMessage::Place: return word + ' ' + rectText(m.rect) + '\n';
    case AdvertMessage::Placed: return word + ' ' + rectText(m.rect) + (m.flag ? " shown\n" : " hidden\n");
    case AdvertMessage::Ready: return word + (m.flag ? " embedded\n" : " alone\n");
    case AdvertMessage::Show:
    case AdvertMessage::Hide: return word + '\n';
    case AdvertMessage::Unknown: break;
    }
    return {};
}

AdvertMessage ParseAdvertLine(const QByteArray& line) {
    AdvertMessage m;
    if (line.size() > AdvertLineMax) return m;
    // Two blanks in a row give an empty part, which the checks below reject. An empty line still
    // gives one part, so parts[0] exists.
    const QList<QByteArray> parts = line.split(' ');
    AdvertMessage::Kind kind = AdvertMessage::Unknown;
    for (const auto& [k, text] : kWords)
        if (parts[0] == text) kind = k;
    switch (kind) {
    case AdvertMessage::Load:
    case AdvertMessage::Loaded:
    case AdvertMessage::Failed:
        if (parts.size() != 2) return m;
        m.url = QUrl::fromEncoded(parts[1], QUrl::StrictMode);
        break;
    case AdvertMessage::Place:
        if (parts.size() != 5 || !readRect(parts, m.rect)) return m;
        break;
    case AdvertMessage::Placed:
        if (parts.size() != 6 || !readRect(parts, m.rect) || (parts[5] != "shown" && parts[5] != "hidden")) return m;
        m.flag = parts[5] == "shown";
        break;
    case AdvertMessage::Ready:
        if (parts.size() != 2 || (parts[1] != "embedded" && parts[1] != "alone")) return m;
        m.flag = parts[1] == "embedded";
        break;
    case AdvertMessage::Show:
    case AdvertMessage::Hide:
        if (parts.size() != 1) return m;
        break;
    case AdvertMessage::Unknown: return m;
    }
    // Set last, so every early return above hands back Unknown, even when rect is already filled,
    // as after "placed 0 0 10 10 gone".
    m.kind = kind;
    return m;
}

bool IsWebUrl(const QUrl& url) {
    if (!url.isValid() || url.isRelative()) return false;
    const QString scheme = url.scheme();  // QUrl keeps schemes in lower case
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) return false;
    return !url.host().isEmpty();
}

QUrl AdvertUrlFromText(const QString& text) {
    // Strict mode makes malformed text an invalid URL instead of repairing it, so it ends as the
    // empty QUrl.
    const QUrl url(text, QUrl::StrictMode);
    return IsWebUrl(url) ? url : QUrl();
}

}  // namespace tavlo
