// State of the chat and the side windows.
#pragma once

#include <QString>

namespace tavlo {

// Private chat: the prefix put into the chat box ("你对" + nickname + "说 ："), and the
// target's seat bit (0 when none).
extern QString g_whisperPrefix;
extern int g_whisperBit;
// The box text as it stood when the prefix was put in front of it.
extern QString g_whisperSaved;
// The box text saved by a Backspace that may reach into the prefix.
extern QString m_chatBackup;

}  // namespace tavlo
