/*
 * Holds the one TableEvents object, created on the first call and shared afterwards.
 */
#include "table/table_events.h"

namespace tavlo {

TableEvents& tableEvents() {
    static TableEvents events;
    return events;
}

}  // namespace tavlo

#include "moc_table_events.cpp"
