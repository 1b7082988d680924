// The link's calls into the layers above it. The link sits below the commands, the hand
// and the windows, so it reaches them only through these; start-up sets them once
// (app/connect_hooks.cpp). An unset hook does nothing.
#pragma once

#include "common/types.h"

#include <QString>

namespace tavlo {

struct LinkHooks {
    // The pump's tick hands each received packet to the command handler.
    void (*dispatchPacket)(const GamePacket& packet) = nullptr;
    // The pump's tick runs the countdowns (step 7) once the link steps are done.
    void (*countdownStep)() = nullptr;
    // After ResetUnseated (the watchdog's return to the hall, the exit dialogs' leave):
    // the seats emptied and the hand reset.
    void (*handResets)() = nullptr;
    // ResetUnseated: the score and hero records, their windows and file, and the chat log.
    void (*clearUnseatedRecords)() = nullptr;
    // ResetUnseated: the exit dialogs closed.
    void (*closeExitDialogs)() = nullptr;
    // LeaveTable: the video of each other seat (1 to 3) left.
    void (*leaveSeatVideo)(int seat) = nullptr;
    // Shutdown: the video chat ended after the relay logout and the camera stop.
    void (*shutdownVideo)() = nullptr;
    // A reconnection that gave up tells the player in the other-exit notice.
    void (*showLinkLostNotice)(const QString& text) = nullptr;
};

LinkHooks& linkHooks();

}  // namespace tavlo
