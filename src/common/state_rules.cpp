/*
 * Defines the 25 picture slots of the last play sent, zeroed at start.
 */
#include "common/state_rules.h"

namespace tavlo {

std::array<int, MaxPlayCards> chupaiind{};

}  // namespace tavlo
