// The chat log window Talk: Text1, one wrapped line per entry, and the close strip.
#pragma once

#include "side/line_list.h"
#include "side/side_frame.h"

#include <QSize>
#include <QString>

namespace tavlo {

inline constexpr QSize kTalkSize{319, 181};
inline constexpr int kTalkColumns = 44;

class TalkWindow : public SideFrame {
public:
    TalkWindow();
    LineList* Text1 = nullptr;
};

// The window, loaded (hidden) at its first use.
TalkWindow& Talk();

// Adds text to list wrapped at columns (see WrapText), no row wider than the list.
void AddWrappedText(LineList& list, const QString& text, int columns);
// Adds one line and shows the last line at the top.
void AddChatLogLine(const QString& text);
// Shows the list's last line as its top line.
void ScrollChatLogToEnd();
// Empties the chat log.
void ClearChatLog();

void Talk_Label1_Click();
// Alt then C (AltThenC) hides the window.
void Talk_Text1_KeyDown(int keyCode);

}  // namespace tavlo
