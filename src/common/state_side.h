// State of the chat and the side windows.
#pragma once

#include <QString>

namespace tavlo {

// The chat line about to be sent; queuing a chat packet takes it and empties it.
extern QString g_chatText;

extern int g_chatAllowed;   // the chat flood guard lets the next line through
extern int g_tableColour;   // 0 the design colour of the table cloth
extern int m_dropWhisper;   // the next private-chat prefix is dropped

// Private chat: the prefix put into the chat box ("你对" + nickname + "说 ："), and the
// target's seat bit (0 when none).
extern QString g_whisperPrefix;
extern int g_whisperBit;

}  // namespace tavlo
