// State of the chat and the side windows.
#pragma once

#include <QString>

namespace tavlo {

// The chat line about to be sent; queuing a chat packet takes it and empties it.
extern QString g_chatText;

// Private chat: the prefix put into the chat box ("你对" + nickname + "说 ："), and the
// target's seat bit (0 when none).
extern QString g_whisperPrefix;
extern int g_whisperBit;

}  // namespace tavlo
