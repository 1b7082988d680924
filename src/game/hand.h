// The hand at the own table, owned in one place: its phase, which the server's commands and
// the own actions move through named transitions, and the flags and countdowns that the
// commands, the play flow, the link and the table share. Each transition checks the phase
// it starts from: out of phase it changes nothing and emits nothing.
//
//   Unseated --sit--> Seated --deal--> Dealing --declare--> Declaring --takeKitty--> Kitty
//   Kitty --bury / play--> Playing --play--> Playing --settle--> Settled --ready--> Seated
//   a redeal (deal) starts over from Dealing or Declaring; unseat leaves from any phase.
#pragma once

#include "common/state_table.h"

#include <QObject>

#include <array>
#include <cstdint>

namespace tavlo {

inline constexpr std::int64_t CdNeverCounted = INT64_MIN / 4;
inline constexpr int JiaoZhuOptions = 16;

enum class HandPhase { Unseated, Seated, Dealing, Declaring, Kitty, Playing, Settled };

class Hand : public QObject {
    Q_OBJECT

public:
    HandPhase phase() const { return phase_; }

    // The transitions; each returns false when the hand is not in a phase it starts from.
    bool sit();        // Unseated -> Seated: the own seat is taken
    bool deal();       // Seated, Settled, Dealing, Declaring -> Dealing
    bool declare();    // Dealing, Declaring -> Declaring
    bool takeKitty();  // Dealing, Declaring -> Kitty: the dealer has the kitty
    bool bury();       // Kitty -> Playing: the own seat buried the kitty
    bool play();       // Kitty, Playing -> Playing: a play or a turn reported
    bool settle();     // Dealing .. Playing -> Settled
    bool ready();      // Seated, Settled -> Seated: the own seat is ready for the next hand
    bool unseat();     // any seated phase -> Unseated

    // ---- Declarations ------------------------------------------------------------------
    int zhuangJiaBit = 0;       // dealer's seat bit, 0 while there is none
    int jiaoZhuBit = 0;         // seat bit of the last declarer
    int jiaoZhuRel = 0;         // RelSeat of the last declarer; not 0 = another player declared
    int jiaoZhuCount = 0;       // cards shown by the last declaration, 1 or 2
    int jiaoZhuFace = 0;        // face of the last declared card; kept from hand to hand
    bool canJiaoZhu = false;    // the own player may declare now
    bool fanZhu = false;        // another player's declaration stands: an own pair counters it
    bool jiaoZhuDone = false;   // the own player has answered the current declaration
    std::array<bool, JiaoZhuOptions> jiaoZhuEnabled{};  // per declare button: offered

    // ---- Kitty ---------------------------------------------------------------------------
    bool CanMaiDiPai = false;    // own seat is the dealer and may bury now
    bool SendDiPaiFlag = false;  // own seat must bury: the bury countdown buries by itself
    bool diPaiArrived = false;   // the kitty command has been handled in this hand

    // ---- Plays and turns -----------------------------------------------------------------
    int trickStep = 0;          // play packets since the last new-trick notice (which counts 1)
    int trickPlays = 0;         // plays shown in the current trick, 0 to 4
    bool myTurn = false;        // the own seat plays next
    bool canPlay = false;       // the play buttons were offered for this turn
    bool played = false;        // no play may be made in this turn
    bool autoPlayDue = false;   // the running turn countdown is the own turn's

    // ---- The hand's course -----------------------------------------------------------
    bool gameRunning = false;   // a hand is in play, from the deal to its end
    bool handPrepared = false;  // the table has been cleared for the coming hand

    // ---- Countdowns: the clock's seconds and which kind counts them -----------------
    int cdSeconds = 0;
    bool cdDeclareOn = false;
    bool cdBuryOn = false;
    bool cdTurnOn = false;
    bool cdReadyOn = false;
    // Monotonic milliseconds at which each kind last counted a second.
    std::int64_t cdDeclareMark = CdNeverCounted;
    std::int64_t cdBuryMark = CdNeverCounted;
    std::int64_t cdTurnMark = CdNeverCounted;
    std::int64_t cdReadyMark = CdNeverCounted;
    int cdDeclareLen = 0;  // seconds each declaration restarts the declaration countdown with
    int cdTurnLen = 0;     // seconds the turn countdown starts with

    // Toolbar: per button, true while a click on it does nothing (only the ready button's is read).
    std::array<bool, AnNiuCount> anNiuDisabled{};

signals:
    void phaseChanged(tavlo::HandPhase phase, tavlo::HandPhase before);
    void seated();
    void dealt();
    void declared();
    void kittyTaken();
    void buried();
    void playReported();
    void settled();
    void readied();
    void unseated();

private:
    // Moves to `to` when the phase is one of `from`, then emits the transition's signal.
    bool move(std::initializer_list<HandPhase> from, HandPhase to, void (Hand::*signal)());

    HandPhase phase_ = HandPhase::Unseated;
};

// The one hand of the client.
Hand& hand();

}  // namespace tavlo
