/*
 * Gives both proxy entry points empty bodies: calling them does nothing.
 */
#include "link/pending.h"

namespace tavlo {

void ProxyConnect() {}
void ProxyDataArrival(const std::uint8_t*, int) {}

}  // namespace tavlo
