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
// The box text as it stood when the prefix was put in front of it.
extern QString g_whisperSaved;
// The box text saved by a Backspace that may reach into the prefix.
extern QString m_chatBackup;

}  // namespace tavlo
