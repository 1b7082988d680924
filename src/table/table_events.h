// What happens at the table window that the layers above it act on: the window built and
// bound, its buttons and keys, its being minimised and restored, and the side windows it
// wants. The table emits these and knows nothing of who listens: start-up connects them
// (app/connect_layers.cpp), and with nothing connected the table runs on alone.
#pragma once

#include "common/types.h"
#include "platform/controls.h"

#include <QObject>

namespace tavlo {

class MainForm;

class TableEvents : public QObject {
    Q_OBJECT

signals:
    // The play area is built, its last step done (the own camera's place is there).
    void playAreaBuilt();
    // The window is made and its own controls bound to their handlers; the others bind
    // theirs now, through the views.
    void controlsBound(MainForm& f);
    // The hand's input: an own card or the table surface pressed, a play button (0..4:
    // play, hint, sort, previous trick, lower all), a declare button (0..15), and the
    // pass, bury and kitty-view buttons.
    void ownCardPressed(const MouseArgs& args);
    void surfacePressed(const MouseArgs& args);
    void playButtonClicked(int op);
    void declareButtonClicked(int index);
    void passClicked();
    void buryClicked();
    void kittyViewClicked();
    // The ready button pressed: the player is shown ready and the button is off.
    void readyPressed();
    // The send button pressed.
    void chatSendPressed();
    // The score button asks for the board of hand n, which it then shows.
    void scoreBoardAsked(int hand);
    // The pointer over a seat's portrait or video box asks for its player card, which the
    // table has placed and then shows.
    void playerCardAsked(int seat);
    // The boss key has put the side windows away and minimised the table.
    void bossKeyPressed();
    // The table window came back in front from minimised, or was minimised.
    void tableRestored();
    void tableMinimised();
    // The window was closed from outside (the window manager, logging off).
    void windowClosed();
    // The registry wants the window of w, which is not built yet (side_window_registry.h).
    void sideWindowAsked(SideWindow w);
    // The window of w was closed for good: its next use builds it afresh.
    void sideWindowUnloaded(SideWindow w);
};

TableEvents& tableEvents();

}  // namespace tavlo
