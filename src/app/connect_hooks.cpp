/*
 * Fills the hook tables returned by linkHooks() and tableHooks(), through which the link and table
 * code reach functions of the command, play, side and video layers. A hook takes one target by
 * assignment, so where one call has several things to do, a lambda lists them in the order they
 * run. No hook is invoked here, and a second call only assigns the same targets again.
 */
#include "app/connect_hooks.h"

#include "commands/dispatch.h"
#include "link/hall_link.h"
#include "link/link_hooks.h"
#include "link/send_queue.h"
#include "play/countdowns.h"
#include "play/declare_bury.h"
#include "play/hand_input.h"
#include "play/resets.h"
#include "side/chat_send.h"
#include "side/exit_dialogs.h"
#include "side/score_file.h"
#include "side/hero_window.h"
#include "side/side_windows.h"
#include "side/talk.h"
#include "table/table_hooks.h"
#include "video/panels.h"
#include "video/video.h"

#include <QFile>

namespace tavlo {

void ConnectHooks() {
    LinkHooks& link = linkHooks();
    link.dispatchPacket = DispatchCommand;
    link.countdownStep = CountdownStep;
    // ResetSeats runs before ResetForNewHand here; readyResets below resets the hand first and
    // then uses another seat function, so the two are not interchangeable.
    link.handResets = [] {
        ResetSeats();
        ResetForNewHand();
    };
    link.clearUnseatedRecords = [] {
        ClearScoreAndHero();
        HideSideWindow(SideWindow::Score);
        HideSideWindow(SideWindow::Hero);
        // The result is ignored, so a score file that does not exist is no error.
        QFile::remove(ScoreBoardPath());
        ClearChatLog();
    };
    // frmExit is hidden, while the other exit dialog is unloaded.
    link.closeExitDialogs = [] {
        HideSideWindow(SideWindow::frmExit);
        UnloadOtherExit();
    };
    link.showLinkLostNotice = ShowOtherExitNotice;
    link.leaveSeatVideo = LeaveSeatVideo;
    link.shutdownVideo = ShutdownVideo;

    TableHooks& table = tableHooks();
    table.startOwnCamera = StartOwnCamera;
    table.wireHandInput = WireHandInput;
    table.wireDeclareBury = WireDeclareBury;
    table.wireVideoPanels = WireVideoPanels;
    table.unloadShownZooms = UnloadShownZooms;
    table.queueSend = QueueSend;
    table.minimizeHall = MinimizeHall;
    table.readyResets = [] {
        ResetForNewHand();
        ResetSeatsAndRings();
    };
    table.showSideWindow = ShowSideWindow;
    table.hideSideWindow = HideSideWindow;
    table.sideWindowVisible = SideWindowVisible;
    table.unloadSideWindow = UnloadSideWindow;
    table.sideWindowSize = SideWindowSize;
    table.placeSideWindow = PlaceSideWindow;
    table.setInformationValue = SetInformationValue;
    table.loadScoreBoard = LoadScoreBoard;
    table.setExitWarningVisible = SetExitWarningVisible;
    table.sendChatButton = SendChatButton;
    table.wireChat = WireChat;
}

}  // namespace tavlo
