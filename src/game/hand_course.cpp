/*
 * Moves the hand's flags outside play, from table opening through readiness to departures and game
 * end, holding one Changes wherever a method touches several flags so that the views redraw once.
 */
#include "game/hand.h"

namespace tavlo {

void Hand::openTable() {
    Changes changes(*this);
    setCdTurnOn(false);
    setCdReadyOn(false);
    setHandPrepared(false);
    setReadyLocked(true);
}

void Hand::hallConnects() {
    Changes changes(*this);
    setReadyLocked(false);
    showClock(false);
}

void Hand::leave() {
    Changes changes(*this);
    setGameRunning(false);
    setCdTurnOn(false);
    setCdReadyOn(false);
}

void Hand::seatLost() { setHandPrepared(false); }

void Hand::prepareNextHand() { setHandPrepared(true); }

void Hand::seatsCleared() { setGameRunning(false); }

void Hand::gameOver() { setGameRunning(false); }

void Hand::playerLeft(bool handEnds, bool seatEmptied) {
    Changes changes(*this);
    setCdReadyOn(false);
    if (handEnds) setGameRunning(false);
    if (seatEmptied) setHandPrepared(false);
}

void Hand::loginReplied(int turnSeconds) { setCdTurnLen(turnSeconds); }

// The lock comes out off only for a prepared hand whose button is already unlocked; the other
// three combinations lock it. It is set whatever ready() returns.
bool Hand::readyByCountdown() {
    Changes changes(*this);
    // A hand already prepared (the other three were ready first) leaves the button as it was.
    const bool lock = !handPrepared_ || readyLocked_;
    const bool inPhase = ready();
    setReadyLocked(lock);
    return inPhase;
}

}  // namespace tavlo
