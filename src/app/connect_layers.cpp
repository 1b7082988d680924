#include "app/connect_layers.h"

#include "commands/dispatch.h"
#include "link/shutdown.h"
#include "commands/seat_info.h"
#include "game/hand.h"
#include "link/hall_link.h"
#include "link/link_events.h"
#include "play/countdowns.h"
#include "play/declare_bury.h"
#include "play/hand_input.h"
#include "play/ready.h"
#include "play/resets.h"
#include "play/seat.h"
#include "play/settle.h"
#include "side/chat_send.h"
#include "side/exit_dialogs.h"
#include "side/hero_window.h"
#include "side/score_file.h"
#include "side/side_windows.h"
#include "table/clock_view.h"
#include "table/table_events.h"
#include "video/panels.h"
#include "video/video.h"

namespace tavlo {

// Each event goes to the functions of the layers that act on it, in the order given; the
// behaviour lives in those functions, never here.
void ConnectLayers() {
    const Hand* game = &hand();
    QObject::connect(game, &Hand::countdownChanged, ShowCountdownSeconds);

    const LinkEvents* link = &linkEvents();
    QObject::connect(link, &LinkEvents::packetReceived, DispatchCommand);
    QObject::connect(link, &LinkEvents::ticked, CountdownStep);
    QObject::connect(link, &LinkEvents::unseated, EmptyAllSeats);
    QObject::connect(link, &LinkEvents::unseated, ForgetSeatedPlayers);
    QObject::connect(link, &LinkEvents::unseated, ForgetSettledHands);
    QObject::connect(link, &LinkEvents::unseated, ClearUnseatedRecords);
    QObject::connect(link, &LinkEvents::unseated, CloseExitDialogs);
    QObject::connect(link, &LinkEvents::seatGivenUp, ResetSeatsAndHand);
    QObject::connect(link, &LinkEvents::seatGivenUp, LeaveOtherSeatsVideo);
    QObject::connect(link, &LinkEvents::leavingTable, LeaveOtherSeatsVideo);
    QObject::connect(link, &LinkEvents::leavingTable, ForgetOtherSeats);
    QObject::connect(link, &LinkEvents::shuttingDown, ShutdownVideo);
    QObject::connect(link, &LinkEvents::linkLost, ShowLinkLostNotice);

    const TableEvents* table = &tableEvents();
    QObject::connect(table, &TableEvents::playAreaBuilt, StartOwnCamera);
    QObject::connect(table, &TableEvents::controlsBound, WireVideoPanels);
    QObject::connect(table, &TableEvents::controlsBound, WireChat);
    QObject::connect(table, &TableEvents::ownCardPressed, cardImage0_MouseDown);
    QObject::connect(table, &TableEvents::surfacePressed, Pic1_MouseDown);
    QObject::connect(table, &TableEvents::playButtonClicked, Operation_Click);
    QObject::connect(table, &TableEvents::declareButtonClicked, imgJiaoZhu_Click);
    QObject::connect(table, &TableEvents::passClicked, ImageGuo_Click);
    QObject::connect(table, &TableEvents::buryClicked, ImageGaiPai_Click);
    QObject::connect(table, &TableEvents::kittyViewClicked, imgKanDiPai_Click);
    QObject::connect(table, &TableEvents::readyPressed, ReadyPressed);
    QObject::connect(table, &TableEvents::chatSendPressed, SendChatButton);
    QObject::connect(table, &TableEvents::scoreBoardAsked, LoadScoreBoard);
    QObject::connect(table, &TableEvents::playerCardAsked, FillPlayerCard);
    QObject::connect(table, &TableEvents::bossKeyPressed, MinimizeHall);
    QObject::connect(table, &TableEvents::tableRestored, MinimizeHall);
    QObject::connect(table, &TableEvents::tableMinimised, UnloadShownZooms);
    QObject::connect(table, &TableEvents::windowClosed, Form_Unload);
    QObject::connect(table, &TableEvents::sideWindowAsked, BuildSideWindow);
    QObject::connect(table, &TableEvents::sideWindowUnloaded, DropSideWindow);
}

}  // namespace tavlo
