// The table window's calls into the layers above it (the video chat's panels and zooms).
// Start-up sets them once (app/connect_hooks.cpp); an unset hook does nothing.
#pragma once

namespace tavlo {

class MainForm;

struct TableHooks {
    // The play area's last building step starts the own camera.
    void (*startOwnCamera)() = nullptr;
    // Binding the window's controls binds the video panels' too.
    void (*wireVideoPanels)(MainForm& f) = nullptr;
    // A minimised table closes the zoomed videos.
    void (*unloadShownZooms)() = nullptr;
};

TableHooks& tableHooks();

}  // namespace tavlo
