#include "table/sysmsg.h"

#include "table/mainform.h"

namespace tavlo {

void AddSysmsgLine(const QString& text) {
    auto& lines = mainForm().Sysmsg;
    if (lines[1].ListCount() > 0) {
        const QString moved = lines[1].List(0);
        lines[0].Clear();
        lines[0].AddItem(moved);
        lines[1].Clear();
        lines[1].AddItem(text);
    } else if (lines[0].ListCount() > 0) {
        lines[1].Clear();
        lines[1].AddItem(text);
    } else {
        lines[0].Clear();
        lines[0].AddItem(text);
    }
}

void SetSysmsgLine(int line, const QString& text) {
    ListLineControl& l = mainForm().Sysmsg[line];
    l.Clear();
    l.AddItem(text);
}

void ClearSysmsgLine(int line) { mainForm().Sysmsg[line].Clear(); }

void ClearSysmsgLines() {
    auto& lines = mainForm().Sysmsg;
    // Indexes without a loaded control are skipped.
    for (int i = 0; i < lines.size(); ++i)
        if (lines.exists(i)) lines[i].Clear();
}

}  // namespace tavlo
