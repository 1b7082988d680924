/*
 * Gives emitters and listeners one shared LinkEvents object, made on first use.
 */
#include "link/link_events.h"

namespace tavlo {

LinkEvents& linkEvents() {
    static LinkEvents events;
    return events;
}

}  // namespace tavlo

#include "moc_link_events.cpp"
