/*
 * Keeps the one LinkHooks table that setters and callers share.
 */
#include "link/link_hooks.h"

namespace tavlo {

LinkHooks& linkHooks() {
    static LinkHooks hooks;
    return hooks;
}

}  // namespace tavlo
