// The link's calls into the layers above it. The link sits below the commands, the hand
// and the windows, so it reaches them only through these; start-up sets them once
// (app/connect_hooks.cpp). An unset hook does nothing.
#pragma once

#include "common/types.h"

namespace tavlo {

struct LinkHooks {
    // The pump's tick hands each received packet to the command handler.
    void (*dispatchPacket)(const GamePacket& packet) = nullptr;
};

LinkHooks& linkHooks();

}  // namespace tavlo
