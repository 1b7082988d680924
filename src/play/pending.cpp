#include "play/pending.h"

namespace tavlo {

void LoadScoreBoard(int) {}

}  // namespace tavlo
