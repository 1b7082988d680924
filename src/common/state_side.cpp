#include "common/state_side.h"

namespace tavlo {

QString g_chatText;
QString g_whisperPrefix;
int g_whisperBit = 0;

}  // namespace tavlo
