/*
 * Adds the skip-taskbar state to a top-level window over Qt's own XCB connection. The state is
 * written into the window's property, and for a window already mapped the window manager is asked
 * as well, by a client message to the root window. Both routes share one pair of atoms, interned
 * at first use. A query that brings no reply is taken as "not there", and each reply is freed once
 * read.
 */
#include "platform/taskbar.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace tavlo {

namespace {

xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    // The 0 is only_if_exists: the server creates a name it does not know yet, so XCB_ATOM_NONE
    // comes back only when the request fails.
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, cookie, nullptr);
    if (!reply) return XCB_ATOM_NONE;
    const xcb_atom_t a = reply->atom;
    std::free(reply);
    return a;
}

struct Atoms {
    xcb_atom_t state = XCB_ATOM_NONE, skipTaskbar = XCB_ATOM_NONE;
};

const Atoms& atoms(xcb_connection_t* c) {
    // Looked up once, on the connection of the first call; later calls get the same pair without a
    // round trip, a failed lookup included.
    static const Atoms a{atom(c, "_NET_WM_STATE"), atom(c, "_NET_WM_STATE_SKIP_TASKBAR")};
    return a;
}

// The property of a window not yet mapped. The atoms already there (Qt's own, such as
// "above" for a topmost window) stay: Qt keeps ours likewise as it writes the state at map.
void addToProperty(xcb_connection_t* c, xcb_window_t w, const Atoms& a) {
    constexpr uint32_t kMostAtoms = 64;
    // The length counts 32-bit units, so up to 64 atoms are read.
    const xcb_get_property_cookie_t cookie = xcb_get_property(c, 0, w, a.state, XCB_ATOM_ATOM, 0, kMostAtoms);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(c, cookie, nullptr);
    bool present = false;
    // A window without the property answers with format 0 and no type, which leaves present false
    // and leads to the append.
    if (reply && reply->format == 32 && reply->type == XCB_ATOM_ATOM) {
        const auto* held = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
        // The value's length is in bytes: 8 bytes make two atoms.
        const int n = xcb_get_property_value_length(reply) / static_cast<int>(sizeof(xcb_atom_t));
        for (int i = 0; i < n && !present; ++i) present = held[i] == a.skipTaskbar;
    }
    std::free(reply);
    if (!present)
        xcb_change_property(c, XCB_PROP_MODE_APPEND, w, a.state, XCB_ATOM_ATOM, 32, 1, &a.skipTaskbar);
}

// The request to the window manager for a mapped window.
void askWindowManager(xcb_connection_t* c, xcb_window_t w, const Atoms& a) {
    const xcb_setup_t* setup = xcb_get_setup(c);
    const xcb_screen_iterator_t screens = xcb_setup_roots_iterator(setup);
    if (!screens.rem) return;
    xcb_client_message_event_t e;
    // Clears the fields not set below too, such as data32[2], where 0 means there is no second
    // state to change.
    std::memset(&e, 0, sizeof e);
    e.response_type = XCB_CLIENT_MESSAGE;
    e.format = 32;
    e.window = w;
    e.type = a.state;
    e.data.data32[0] = 1;  // _NET_WM_STATE_ADD
    e.data.data32[1] = a.skipTaskbar;
    e.data.data32[3] = 1;  // from an application
    // Sent to the root window with the substructure masks, because that is where a window manager
    // listens for such requests; the window concerned is named in the event.
    xcb_send_event(c, 0, screens.data->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&e));
}

bool mapped(xcb_connection_t* c, xcb_window_t w) {
    xcb_get_window_attributes_reply_t* reply = xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, w), nullptr);
    const bool on = reply && reply->map_state != XCB_MAP_STATE_UNMAPPED;
    std::free(reply);
    return on;
}

}  // namespace

void KeepOffTaskbar(QWidget& window) {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !window.isWindow()) return;
    xcb_connection_t* c = x11->connection();
    if (!c) return;
    // winId() creates the native window if there is none yet, so the property can be set before
    // the first show.
    const auto w = static_cast<xcb_window_t>(window.winId());
    const Atoms& a = atoms(c);
    if (w == 0 || a.state == XCB_ATOM_NONE || a.skipTaskbar == XCB_ATOM_NONE) return;
    addToProperty(c, w, a);
    if (mapped(c, w)) askWindowManager(c, w, a);
    // XCB only queues requests, and without this the last ones could wait in its buffer.
    xcb_flush(c);
}

}  // namespace tavlo
