// The table window's calls into the layers above it (the link, the hand's input and resets,
// the video chat's panels and zooms, the side windows).
// Start-up sets them once (app/connect_hooks.cpp); an unset hook does nothing.
#pragma once

#include "common/types.h"

#include <QPoint>
#include <QSize>
#include <QString>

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

    // The side windows the toolbar, the keys, the hover, the frame and the player card open
    // and close. Unset, no window is ever shown.
    void (*showSideWindow)(SideWindow w) = [](SideWindow) {};
    void (*hideSideWindow)(SideWindow w) = [](SideWindow) {};
    bool (*sideWindowVisible)(SideWindow w) = [](SideWindow) { return false; };
    void (*unloadSideWindow)(SideWindow w) = [](SideWindow) {};
    QSize (*sideWindowSize)(SideWindow w) = [](SideWindow) { return QSize(); };
    void (*placeSideWindow)(SideWindow w, QPoint topLeft, bool topmost) = [](SideWindow, QPoint, bool) {};
    // The player card's values, Information.Inf(0..8).
    void (*setInformationValue)(int index, const QString& text) = [](int, const QString&) {};
    // The score button loads hand n's board before it shows the score window.
    void (*loadScoreBoard)(int n) = [](int) {};
    // The exit dialog warns while a hand is played.
    void (*setExitWarningVisible)(bool visible) = [](bool) {};
    // The toolbar's send button.
    void (*sendChatButton)() = [] {};
    // Binding the window's controls binds the chat box, the avatars' private line and the
    // phrase buttons too.
    void (*wireChat)(MainForm& f) = nullptr;
};

TableHooks& tableHooks();

}  // namespace tavlo
