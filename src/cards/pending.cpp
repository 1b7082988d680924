// Neutral stand-ins; delete each one when its real definition lands.
#include "cards/pending.h"

namespace tavlo {

void ShowPaiImage(int, int, int) {}
void sortbyhs(int, int) {}
void sortbyval(int, int) {}
bool IsInMyHand(int) { return false; }
bool judgechupai() { return false; }
void ChuPaiTishi() {}
void YaPaiTishi() {}

}  // namespace tavlo
