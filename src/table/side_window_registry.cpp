/*
 * Keeps one entry for each side window and routes showing, hiding, placing and measuring through
 * it. A call that needs the widget asks for it by signal, and the listener is expected to call
 * RegisterSideWindow before the emit returns. Where no widget results, the entry holds the shown
 * flag and the place instead.
 */
#include "table/side_window_registry.h"

#include "table/table_events.h"

#include <QPointer>
#include <QWidget>

#include <array>

namespace tavlo {

namespace {

struct Entry {
    // A QPointer turns null when its widget is destroyed, so a deleted window counts as not built
    // without a call to ForgetSideWindow.
    QPointer<QWidget> window;
    // The chat's windows (Talk, huifu, VosSet) are shown as far as this says, and a window
    // not built keeps its state here.
    bool shown = false;
    QPoint place;
};

std::array<Entry, static_cast<std::size_t>(SideWindow::Count)> g_entries;

Entry* entry(SideWindow w) {
    // The cast makes a negative value huge, so one comparison rejects it along with Count and
    // anything beyond.
    const auto i = static_cast<std::size_t>(w);
    return i < g_entries.size() ? &g_entries[i] : nullptr;
}

bool shownByFlag(SideWindow w) { return w == SideWindow::Talk || w == SideWindow::huifu || w == SideWindow::VosSet; }

// The window of w, built first when it is not yet.
QWidget* built(SideWindow w) {
    Entry* e = entry(w);
    if (!e) return nullptr;
    // The signal re-enters this registry through RegisterSideWindow, so the pointer is read again
    // afterwards. A queued connection would register too late and the caller would get null.
    if (!e->window) emit tableEvents().sideWindowAsked(w);
    return e->window;
}

}  // namespace

void RegisterSideWindow(SideWindow w, QWidget* window) {
    if (Entry* e = entry(w)) e->window = window;
}

void ForgetSideWindow(const QWidget* window) {
    if (!window) return;
    for (Entry& e : g_entries)
        if (e.window == window) e.window = nullptr;
}

void ShowSideWindow(SideWindow w) {
    Entry* e = entry(w);
    if (!e) return;
    // Set before building, so the flag holds even when no widget comes of it.
    e->shown = true;
    if (QWidget* window = built(w)) window->show();
}

void HideSideWindow(SideWindow w) {
    Entry* e = entry(w);
    if (!e) return;
    e->shown = false;
    if (e->window) e->window->hide();
}

bool SideWindowVisible(SideWindow w) {
    const Entry* e = entry(w);
    if (!e) return false;
    if (shownByFlag(w)) return e->shown;
    return e->window && e->window->isVisible();
}

void UnloadSideWindow(SideWindow w) {
    if (!entry(w)) return;
    // Hiding first also clears the shown flag, so listeners find the window already closed.
    HideSideWindow(w);
    emit tableEvents().sideWindowUnloaded(w);
}

QSize SideWindowSize(SideWindow w) {
    if (const QWidget* window = built(w)) return window->size();
    return {300, 200};
}

void PlaceSideWindow(SideWindow w, QPoint topLeft, bool topmost) {
    Entry* e = entry(w);
    if (!e) return;
    QWidget* window = built(w);
    if (!window) {
        e->place = topLeft;
        return;
    }
    // Qt hides a widget when its window flags change, hence the second show for one that was
    // visible. A false topmost does not remove a hint set earlier.
    if (topmost && !window->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) {
        const bool shown = window->isVisible();
        window->setWindowFlag(Qt::WindowStaysOnTopHint, true);
        if (shown) window->show();
    }
    window->move(topLeft);
}

QPoint SideWindowPlace(SideWindow w) {
    const Entry* e = entry(w);
    if (!e) return {};
    return e->window ? e->window->pos() : e->place;
}

}  // namespace tavlo
