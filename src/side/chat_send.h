// Sending chat: the chat box's keys (Enter sends behind the flood guard, Backspace keeps
// a private-line prefix whole), the avatar click that starts a private line, the
// toolbar's send button and the sending of a quick phrase.
#pragma once

#include <QString>
#include <QTimer>

namespace tavlo {

inline constexpr int kChatGuardMs = 800;

extern bool g_chatAllowed;  // the flood guard lets the next line through
extern bool m_dropWhisper;  // the next private-chat prefix is dropped

// Start-up: the guard open, no prefix to drop.
void ResetChatGuards();

// The flood guard's timer, 800 ms, off until an Enter closes the guard.
QTimer& TimerChat();
void TimerChat_Timer();

// Chat.KeyPress with the key's character code (13 Enter, 8 Backspace), before the key
// changes the text; Chat.Change after every change of the text.
void Chat_KeyPress(int charCode);
void Chat_Change();

// A click on the avatar of RelSeat index.
void Tou_Click(int index);

// The toolbar's send button: the box's line without the flood guard.
void SendChatButton();
// A quick phrase: sent privately when the box holds the private-line prefix.
void SendChatPhrase(const QString& phrase);

// Binds the table's chat box, its avatars' clicks (a private line) and the phrase buttons.
void WireChat();

}  // namespace tavlo
