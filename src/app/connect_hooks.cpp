#include "app/connect_hooks.h"

#include "commands/dispatch.h"
#include "link/link_hooks.h"

namespace tavlo {

void ConnectHooks() {
    LinkHooks& link = linkHooks();
    link.dispatchPacket = DispatchCommand;
}

}  // namespace tavlo
