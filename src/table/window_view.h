// The table window as the link and start-up drive it: its size and frame for the screen,
// its title, minimised or normal, the location bar's text, and the toolbar pictures the
// link sets (the chat-log button's blink, the ready button's start picture).
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

namespace tavlo {

struct WindowLayout {
    QSize window;      // the table window, fixed at this size
    QPoint place;      // its top-left corner on the screen
    QRect pic1;        // the table surface inside it
    bool frameTop = false;   // painted frame above and below (screen taller than the table)
    bool frameSide = false;  // painted frame left and right (screen wider than the table)
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    bool small() const { return scaleX != 1.0f; }
};

// Sizes the window and its surface, paints the frame, and in the small layout puts the
// small table's background and the two bars in; the bottom bar goes to the surface's foot.
void ApplyWindowLayout(const WindowLayout& l);

// The frame's close and minimise buttons take their hover picture on the next pass again.
void ForgetChromeHover();

QString TableWindowTitle();
void SetTableWindowTitle(const QString& title);
void MinimiseTableWindow();
// Normal state, shown (unlike RestoreTableWindow, which leaves a hidden table hidden).
void ShowTableWindowNormal();

// The location bar's text in a SongTi font of the given size.
void ShowLocation(const QString& text, double points);

// The send-chat button shown in front of the bar.
void ShowSendChatButton();
// The chat-log button shows g_gifAnNiu(entry).
void ShowChatLogButtonPicture(int entry);
// The ready button back to its start picture.
void ShowReadyButtonStart();

}  // namespace tavlo
