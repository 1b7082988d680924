/*
 * Holds the one TableHooks object, whose members start at their declared defaults.
 */
#include "table/table_hooks.h"

namespace tavlo {

TableHooks& tableHooks() {
    static TableHooks hooks;
    return hooks;
}

}  // namespace tavlo
