// The two-line system-message area Sysmsg(0..1).
#pragma once

#include <QString>

namespace tavlo {

// Adds one line: it goes into line 0 while both are empty, else into line 1; a line
// already in line 1 first moves up into line 0. Each line is cleared before it is written.
void AddSysmsgLine(const QString& text);

// Line 0 or 1 cleared and then holding text (an empty text is an empty line).
void SetSysmsgLine(int line, const QString& text);
void ClearSysmsgLine(int line);
void ClearSysmsgLines();

}  // namespace tavlo
