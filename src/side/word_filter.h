// The word filter of received chat lines.
#pragma once

#include <QString>
#include <QStringList>

namespace tavlo {

// text with every occurrence of every word removed, the words taken in list order, each
// in one left-to-right pass with an exact, case-sensitive comparison. Pieces that a
// removal joins into the same word stay; later words see the joined text.
QString FiltText(const QString& text, const QStringList& words);

// The same over the program's own word list.
QString FiltText(const QString& text);

// The program's own word list, in its fixed order.
const QStringList& FilterWords();

}  // namespace tavlo
