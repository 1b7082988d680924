// The table window's calls into the layers above it (the hand's input, the video chat's
// panels and zooms, the hand's resets).
// Start-up sets them once (app/connect_hooks.cpp); an unset hook does nothing.
#pragma once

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
    // A minimised table closes the zoomed videos.
    void (*unloadShownZooms)() = nullptr;
};

TableHooks& tableHooks();

}  // namespace tavlo
