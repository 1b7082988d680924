/*
 * Resolves a side window id to its chat widget or design size, and leaves a window uncreated when
 * the caller only asks whether it exists.
 */
#include "side/chat_windows.h"

#include "side/quick_phrases.h"
#include "side/talk.h"
#include "side/vosset.h"

namespace tavlo {

QWidget* ChatSideWindow(SideWindow w, bool load) {
    switch (w) {
    // The || binds before the ?:, so without load the accessor runs only for a window already
    // loaded.
    case SideWindow::Talk: return load || TalkLoaded() ? &Talk() : nullptr;
    case SideWindow::huifu: return load || HuifuLoaded() ? &huifu() : nullptr;
    case SideWindow::VosSet: return load || VosSetLoaded() ? &VosSet() : nullptr;
    default: return nullptr;
    }
}

QSize ChatSideWindowSize(SideWindow w) {
    switch (w) {
    case SideWindow::Talk: return kTalkSize;
    case SideWindow::huifu: return kHuifuSize;
    case SideWindow::VosSet: return kVosSetSize;
    default: return {};
    }
}

}  // namespace tavlo
