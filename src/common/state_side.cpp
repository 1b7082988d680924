/*
 * Defines the private-chat state, starting with no target and empty texts.
 */
#include "common/state_side.h"

namespace tavlo {

QString g_whisperPrefix;
int g_whisperBit = 0;
QString g_whisperSaved;
QString m_chatBackup;

}  // namespace tavlo
