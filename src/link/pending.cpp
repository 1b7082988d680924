#include "link/pending.h"

namespace tavlo {

void PostToHall(std::uint32_t) {}
void RestoreHall() {}

}  // namespace tavlo
