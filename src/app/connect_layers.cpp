/*
 * Subscribes functions of the command, link, play, side, table and video code to the signals of
 * the hand, the link and the table. ConnectLayers goes through wire(), which stores the handle of
 * each connection in one shared list; DisconnectLayers walks that list and empties it. The list is
 * also the flag that tells whether the layers are connected. Qt calls the handlers of one signal
 * in the order they were connected, so the order of the wire() lines is the order of effects.
 */
#include "app/connect_layers.h"

#include "commands/dispatch.h"
#include "commands/seat_info.h"
#include "game/hand.h"
#include "link/hall_link.h"
#include "link/link_events.h"
#include "link/shutdown.h"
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
#include "side/side_levels.h"
#include "side/side_windows.h"
#include "table/clock_view.h"
#include "table/declaration_view.h"
#include "table/offer_views.h"
#include "table/table_events.h"
#include "video/panels.h"
#include "video/video.h"

#include <vector>

namespace tavlo {

namespace {

// What ConnectLayers made, so that DisconnectLayers takes away exactly that and a second
// ConnectLayers never doubles a handler.
std::vector<QMetaObject::Connection>& layerConnections() {
    // Made on first use and returned by reference, so connecting and disconnecting work on the
    // same list.
    static std::vector<QMetaObject::Connection> made;
    return made;
}

// No receiver object is given, so a connection lasts until its sender is destroyed or its handle
// is disconnected, and the handler runs at once in the thread that emits.
template <class Sender, class Signal, class Handler>
void wire(const Sender* sender, Signal signal, Handler handler) {
    layerConnections().push_back(QObject::connect(sender, signal, handler));
}

}  // namespace

// Each event goes to the functions of the layers that act on it, in the order given; the
// behaviour lives in those functions, never here.
void ConnectLayers() {
    if (!layerConnections().empty()) return;
    const Hand* game = &hand();
    wire(game, &Hand::phaseChanged, TracePhase);
    wire(game, &Hand::courseChanged, FollowHandInExitWarning);
    wire(game, &Hand::countdownChanged, ShowHandClock);
    wire(game, &Hand::declarationChanged, ShowDeclareOffers);
    // ShowPassOffer listens to two signals: it runs after ShowDeclareOffers when the declaration
    // changes, and after ShowHandClock when the countdown changes.
    wire(game, &Hand::declarationChanged, ShowPassOffer);
    wire(game, &Hand::countdownChanged, ShowPassOffer);
    wire(game, &Hand::levelChanged, ShowSideLevels);
    wire(game, &Hand::kittyChanged, ShowBuryOffer);
    wire(game, &Hand::turnChanged, ShowPlayOffer);

    const LinkEvents* link = &linkEvents();
    wire(link, &LinkEvents::packetReceived, DispatchCommand);
    wire(link, &LinkEvents::ticked, CountdownStep);
    // One unseated signal runs these five handlers from top to bottom; a handler added below them
    // runs after their work is done.
    wire(link, &LinkEvents::unseated, EmptyAllSeats);
    wire(link, &LinkEvents::unseated, ForgetSeatedPlayers);
    wire(link, &LinkEvents::unseated, ForgetSettledHands);
    wire(link, &LinkEvents::unseated, ClearUnseatedRecords);
    wire(link, &LinkEvents::unseated, CloseExitDialogs);
    wire(link, &LinkEvents::seatGivenUp, ResetSeatsAndHand);
    wire(link, &LinkEvents::seatGivenUp, LeaveOtherSeatsVideo);
    // The video of the other seats is left before those seats are forgotten; swapping these lines
    // would swap the steps.
    wire(link, &LinkEvents::leavingTable, LeaveOtherSeatsVideo);
    wire(link, &LinkEvents::leavingTable, ForgetOtherSeats);
    wire(link, &LinkEvents::shuttingDown, ShutdownVideo);
    wire(link, &LinkEvents::linkLost, ShowLinkLostNotice);

    const TableEvents* table = &tableEvents();
    wire(table, &TableEvents::playAreaBuilt, StartOwnCamera);
    wire(table, &TableEvents::controlsBound, WireVideoPanels);
    wire(table, &TableEvents::controlsBound, WireChat);
    wire(table, &TableEvents::ownCardPressed, cardImage0_MouseDown);
    wire(table, &TableEvents::surfacePressed, Pic1_MouseDown);
    wire(table, &TableEvents::playButtonClicked, Operation_Click);
    wire(table, &TableEvents::declareButtonClicked, imgJiaoZhu_Click);
    wire(table, &TableEvents::passClicked, ImageGuo_Click);
    wire(table, &TableEvents::buryClicked, ImageGaiPai_Click);
    wire(table, &TableEvents::kittyViewClicked, imgKanDiPai_Click);
    wire(table, &TableEvents::readyPressed, ReadyPressed);
    wire(table, &TableEvents::chatSendPressed, SendChatButton);
    wire(table, &TableEvents::scoreBoardAsked, LoadScoreBoard);
    wire(table, &TableEvents::playerCardAsked, FillPlayerCard);
    wire(table, &TableEvents::bossKeyPressed, MinimizeHall);
    wire(table, &TableEvents::tableRestored, MinimizeHall);
    wire(table, &TableEvents::tableMinimised, UnloadShownZooms);
    wire(table, &TableEvents::windowClosed, Form_Unload);
    wire(table, &TableEvents::sideWindowAsked, BuildSideWindow);
    wire(table, &TableEvents::sideWindowUnloaded, DropSideWindow);
}

void DisconnectLayers() {
    // Disconnecting by handle leaves connections that others made to the same signals in place.
    for (const QMetaObject::Connection& c : layerConnections()) QObject::disconnect(c);
    // ConnectLayers returns at once while the list holds anything, so without this it could not
    // connect again.
    layerConnections().clear();
}

}  // namespace tavlo
