// The hand's verbs from the kitty to the settlement: what a kitty, a bury, a play and the
// settlement change in the hand, each written under one Changes so that the views redraw
// once from the whole of it.
#include "common/state_table.h"
#include "game/hand.h"

namespace tavlo {

namespace {

constexpr int TurnFlagNewTrick = 1;
constexpr int TurnFlagNoButtons = 10;  // a turn that offers no play
constexpr int TurnSeconds = 10;
constexpr int PlaysInTrick = 4;

// While the boss key hides the table a countdown lasts one second, so the player's turn
// passes at once.
int countdownSeconds(int seconds) { return g_bossKeyHidden ? 1 : seconds; }

}  // namespace

bool Hand::takeKitty(const DiPaiCommand& kitty) {
    Changes changes(*this);
    const bool inPhase = takeKitty();
    setCdDeclareOn(false);
    setZhuangJiaBit(kitty.dealerSeat & 0x0F);
    setAllJiaoZhuEnabled(false);
    const bool ownKitty = RelSeatFrom(kitty.dealerSeat, seat(0).seatBit) == 0;
    setCdBuryOn(true);
    if (ownKitty) setCanMaiDiPai(true);
    setSendDiPaiFlag(ownKitty);
    setCdSeconds(countdownSeconds(kitty.burySeconds));
    placeClock(ClockSpot::Kitty, RelSeatFrom(static_cast<std::uint8_t>(zhuangJiaBit_), seat(0).seatBit));
    // Last: a deal animation still running reads it to lay the hand out once more.
    setDiPaiArrived(true);
    return inPhase;
}

bool Hand::buryKitty() {
    Changes changes(*this);
    setCanMaiDiPai(false);
    return bury();
}

void Hand::kittyLaidOut() { showClock(true); }

void Hand::buryExpired() {
    Changes changes(*this);
    showClock(false);
    setCdBuryOn(false);
}

bool Hand::play(const DaPaiCommand& play) {
    Changes changes(*this);
    const bool inPhase = this->play();
    // The clock stays hidden while the play is shown; it comes back beside the next seat.
    showClock(false);
    placeClock(ClockSpot::Turn, RelSeatFrom(play.nextSeat, seat(0).seatBit));
    // Every play packet first takes the turn from the own seat; only naming it gives it back.
    setMyTurn(false);
    setAutoPlayDue(false);
    setCanPlay(false);
    setCdBuryOn(false);
    setPlayed(true);
    const bool newTrick = play.turnFlag == TurnFlagNewTrick;
    setChuPaiQuan(newTrick);
    setTrickStep((newTrick ? 0 : trickStep_) + 1);
    if (RelSeatFrom(play.nextSeat, seat(0).seatBit) == 0) {
        setAutoPlayDue(true);
        setMyTurn(true);
    }
    if (trickPlays_ == PlaysInTrick) {
        shiftTrickLayers();
        setTrickPlays(0);
    }
    if (play.count != 0) setTrickPlays(trickPlays_ + 1);
    return inPhase;
}

void Hand::takeTurn(const DaPaiCommand& play) {
    Changes changes(*this);
    // The seat bits exactly: a next seat of several bits or none is nobody's own turn here.
    if ((play.nextSeat & 0x0F) == seat(0).seatBit) {
        if (trickPlays_ >= PlaysInTrick) {
            shiftTrickLayers();
            setTrickPlays(0);
        }
        if (play.turnFlag < TurnFlagNoButtons) {
            setCanPlay(true);
            setPlayed(false);
            set(playOffered_, true, &Hand::turnChanged);
        }
    }
    setCdTurnOn(true);
    setCdTurnLen(countdownSeconds(TurnSeconds));
    setCdSeconds(cdTurnLen_);
    showClock(true);
}

void Hand::playOwn() {
    Changes changes(*this);
    setAutoPlayDue(false);
    set(playOffered_, false, &Hand::turnChanged);
    showClock(false);
}

void Hand::expireTurn(bool playedNow) {
    Changes changes(*this);
    set(playOffered_, false, &Hand::turnChanged);
    // Only a play that actually left marks the turn as played; a refused selection leaves
    // the player free to play by hand.
    if (playedNow) setPlayed(true);
    setAutoPlayDue(false);
    showClock(false);
}

bool Hand::settle(const SettleCommand&) {
    Changes changes(*this);
    const bool inPhase = settle();
    // Ends the turn countdown without its expiry: no automatic play after the last trick.
    setCdTurnOn(false);
    showClock(false);
    return inPhase;
}

void Hand::openReady(int seconds) {
    Changes changes(*this);
    setReadyLocked(false);
    setGameRunning(false);
    setHandPrepared(false);
    setCdReadyOn(true);
    setCdSeconds(seconds);
    showClock(true);
}

}  // namespace tavlo
