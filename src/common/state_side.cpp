#include "common/state_side.h"

namespace tavlo {

QString g_chatText;
int g_chatAllowed = -1;
int g_tableColour = 0;
int m_dropWhisper = 0;
QString g_whisperPrefix;
int g_whisperBit = 0;
QString g_whisperSaved;
QString m_chatBackup;

}  // namespace tavlo
