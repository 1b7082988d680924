/*
 * Right-aligns short text by prefixing blanks: "42" at width 5 gets three.
 */
#include "link/text_helpers.h"

namespace tavlo {

QString PadLeft(const QString& text, int width) {
    if (text.size() >= width) return text;
    return QString(width - text.size(), QLatin1Char(' ')) + text;
}

}  // namespace tavlo
