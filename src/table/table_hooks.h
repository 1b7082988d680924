// The table window's calls into the layers above it (the link, the hand's input and resets,
// the video chat's panels and zooms).
// Start-up sets them once (app/connect_hooks.cpp); an unset hook does nothing.
#pragma once

#include "common/types.h"

namespace tavlo {

class MainForm;

struct TableHooks {
    // The play area's last building step starts the own camera.
    void (*startOwnCamera)() = nullptr;
    // Binding the window's controls binds the own hand's and the play buttons' too.
    void (*wireHandInput)(MainForm& f) = nullptr;
    // ... and the declare, pass, bury and kitty-view buttons'.
    void (*wireDeclareBury)(MainForm& f) = nullptr;
    // Binding the window's controls binds the video panels' too.
    void (*wireVideoPanels)(MainForm& f) = nullptr;
    // The ready button, before the first hand it prepares: the hand reset, the seats and
    // rings emptied.
    void (*readyResets)() = nullptr;
    // The ready button's packet, queued for the pump to send.
    bool (*queueSend)(const GamePacket& packet) = nullptr;
    // The table restored in front minimises the hall, and so does the boss key.
    void (*minimizeHall)() = nullptr;
    // A minimised table closes the zoomed videos.
    void (*unloadShownZooms)() = nullptr;
};

TableHooks& tableHooks();

}  // namespace tavlo
