// The hand at the own table, owned in one place: its phase, which the server's commands and
// the own actions move through named transitions, and the seats, the trick layers, the
// level, trump and lead, the flags and the countdowns that the commands, the play flow, the
// link and the table share. Each transition checks the phase
// it starts from: out of phase the phase stays, the command's state is still taken (the
// server is the judge), and the hand notes it (outOfPhase(), one log line per verb).
//
// Writes are grouped: each group's change signal is emitted once, after the outermost
// Changes in scope ends, so a view redraws from a whole command's state, never half of it.
//
//   Unseated --sit--> Seated --deal--> Dealing --declare--> Declaring --takeKitty--> Kitty
//   Kitty --bury / play--> Playing --play--> Playing --settle--> Settled --ready--> Seated
//   a redeal (deal) starts over from Dealing or Declaring; unseat leaves from any phase.
#pragma once

#include "cards/rulestate.h"
#include "common/types.h"
#include "protocol/server_commands.h"

#include <QObject>
#include <QString>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>

namespace tavlo {

struct FaPaiCommand;
struct JiaoZhuCommand;

inline constexpr std::int64_t CdNeverCounted = INT64_MIN / 4;
inline constexpr int JiaoZhuOptions = 16;
inline constexpr int DefaultDeclareSeconds = 8;  // the declaration countdown's length after a reset

struct HandSlot {
    CardCode code = 0;
    int image = -1;  // element of the seat's card pictures, -1 = none
};

struct SeatRecord {
    QString gameusername;
    std::uint8_t seatBit = 0;
    HandSlot slot[HandSlots];
    int cardCount = 0;
};

// A trick layer of every seat.
using TrickLayers = int[SeatCount][TrickLayerSize];

enum class HandPhase { Unseated, Seated, Dealing, Declaring, Kitty, Playing, Settled };

// Where the countdown clock stands: the declaration place, or beside a seat by the kitty's
// table of places or the turns' one.
enum class ClockSpot { Declaration, Kitty, Turn };

class Hand : public QObject {
    Q_OBJECT

public:
    HandPhase phase() const { return phase_; }
    // Commands that arrived in a phase their transition does not start from, this sitting.
    int outOfPhase() const { return outOfPhase_; }

    // Groups the writes made while it lives: each changed group is signalled once, when the
    // outermost Changes ends. Nested ones add to the outer.
    class Changes {
    public:
        explicit Changes(Hand& h) : h_(h) { ++h_.changesDepth_; }
        ~Changes() {
            if (--h_.changesDepth_ == 0) h_.flush();
        }
        Changes(const Changes&) = delete;
        Changes& operator=(const Changes&) = delete;

    private:
        Hand& h_;
    };

    // The transitions; each returns false when the hand is not in a phase it starts from.
    bool sit();        // Unseated -> Seated: the own seat is taken, the ready button free
    bool deal();       // Seated, Settled, Dealing, Declaring -> Dealing
    bool declare();    // Dealing, Declaring -> Declaring
    bool takeKitty();  // Dealing, Declaring -> Kitty: the dealer has the kitty
    bool bury();       // Kitty -> Playing: the own seat buried the kitty
    bool play();       // Kitty, Playing -> Playing: a play or a turn reported
    bool settle();     // Dealing .. Playing -> Settled
    bool ready();      // Seated, Settled -> Seated: ready for the next hand, ready button locked, clock hidden
    bool unseat();     // any seated phase -> Unseated: no hand, no countdown, ready locked

    // ---- The kitty, the bury, the plays and the settlement: the verbs ------------------
    // Each applies a whole command or own action under one Changes and returns whether the
    // hand was in a phase its transition starts from; out of phase the state is still taken.
    // A command whose handler waits is applied in the parts the waits leave between them.
    bool takeKitty(const DiPaiCommand& kitty);  // the dealer named, the bury countdown started, the clock by him
    bool buryKitty();                           // the own seat's bury has gone out
    void buryExpired();                         // the bury countdown ran out: the clock hidden
    // A CmdDaPai up to its play: the turn taken from the own seat, the trick counted, the
    // layers moved on once the trick before was complete, the clock hidden by the next seat.
    bool play(const DaPaiCommand& play);
    // Its end, after the play and the own turn's wait: a complete trick moved on and the
    // buttons offered on the own turn, then the turn countdown started and its clock shown.
    void takeTurn(const DaPaiCommand& play);
    // Each of these hides the clock.
    void playOwn();                            // an own play has gone out
    void expireTurn(bool playedNow);           // the turn countdown ran out; playedNow: it played by itself
    bool settle(const SettleCommand& settle);  // the play closed: the turn countdown stopped
    // The settlement shown: the ready button free, its countdown started, the clock shown
    // where it stood.
    void openReady(int seconds);

    // ---- The deal and the declarations (hand_declare.cpp) ----------------------------
    // Each takes a whole command or own action under one Changes. The commands return false
    // when out of phase; their state is taken all the same.
    bool deal(const FaPaiCommand& d);  // the dealt cards themselves are the play flow's bookkeeping
    // A declaration, counter or close; the declaration countdown restarts with countdownSeconds.
    bool declare(const JiaoZhuCommand& d, int countdownSeconds);
    // The declare buttons offer exactly these pictures (-1: not offered), shown.
    void offerJiaoZhu(const std::array<int, JiaoZhuOptions>& pictures);
    // The deal animation has turned up the last card before the kitty came.
    void dealShown();
    // The own declare button clicked; true when its declaration is to be sent (the clock
    // then hidden).
    bool declareOwn(int button);
    void passOwn();         // the own pass: the clock hidden
    void declareExpired();  // the declaration countdown ran out: the clock hidden
    // The deal or a declaration is laid out on the table: the clock shows at the declaration
    // place, in front.
    void declarationLaidOut();
    // The kitty is laid out: the clock shows beside the dealer, in front.
    void kittyLaidOut();

    // The hand's state: read by the Part's names, written only through the setters below,
    // each of which emits its group's change signal when the value changes.

    // ---- Declarations (declarationChanged) ---------------------------------------------
    int zhuangJiaBit() const { return zhuangJiaBit_; }  // dealer's seat bit, 0 while there is none
    int jiaoZhuBit() const { return jiaoZhuBit_; }      // seat bit of the last declarer
    int jiaoZhuRel() const { return jiaoZhuRel_; }      // RelSeat of the last declarer; not 0 = another player declared
    int jiaoZhuCount() const { return jiaoZhuCount_; }  // cards shown by the last declaration, 1 or 2
    int jiaoZhuFace() const { return jiaoZhuFace_; }    // face of the last declared card; kept from hand to hand
    bool canJiaoZhu() const { return canJiaoZhu_; }     // the own player may declare now
    bool fanZhu() const { return fanZhu_; }             // another player's declaration stands: an own pair counters it
    bool jiaoZhuDone() const { return jiaoZhuDone_; }   // the own player has answered the current declaration
    const std::array<bool, JiaoZhuOptions>& jiaoZhuEnabled() const { return jiaoZhuEnabled_; }  // per declare button: offered
    // The picture each declare button offers, -1 where none; the buttons show while
    // jiaoZhuShown() for those still enabled.
    const std::array<int, JiaoZhuOptions>& jiaoZhuPictures() const { return jiaoZhuPictures_; }
    bool jiaoZhuShown() const { return jiaoZhuShown_; }
    // The pass is offered; the button shows while the declaration countdown runs too.
    bool passOffered() const { return passOffered_; }

    void setZhuangJiaBit(int v) { set(zhuangJiaBit_, v, &Hand::declarationChanged); }
    void setJiaoZhuBit(int v) { set(jiaoZhuBit_, v, &Hand::declarationChanged); }
    void setJiaoZhuRel(int v) { set(jiaoZhuRel_, v, &Hand::declarationChanged); }
    void setJiaoZhuCount(int v) { set(jiaoZhuCount_, v, &Hand::declarationChanged); }
    void setJiaoZhuFace(int v) { set(jiaoZhuFace_, v, &Hand::declarationChanged); }
    void setCanJiaoZhu(bool v) { set(canJiaoZhu_, v, &Hand::declarationChanged); }
    void setFanZhu(bool v) { set(fanZhu_, v, &Hand::declarationChanged); }
    void setJiaoZhuDone(bool v) { set(jiaoZhuDone_, v, &Hand::declarationChanged); }
    void setJiaoZhuEnabled(int option, bool v);  // options outside 0..JiaoZhuOptions-1 are ignored
    void setAllJiaoZhuEnabled(bool v);

    // ---- Kitty (kittyChanged) --------------------------------------------------------
    bool CanMaiDiPai() const { return CanMaiDiPai_; }      // own seat is the dealer and may bury now
    bool SendDiPaiFlag() const { return SendDiPaiFlag_; }  // own seat must bury: the bury countdown buries by itself
    bool diPaiArrived() const { return diPaiArrived_; }    // the kitty command has been handled in this hand

    void setCanMaiDiPai(bool v) { set(CanMaiDiPai_, v, &Hand::kittyChanged); }
    void setSendDiPaiFlag(bool v) { set(SendDiPaiFlag_, v, &Hand::kittyChanged); }
    void setDiPaiArrived(bool v) { set(diPaiArrived_, v, &Hand::kittyChanged); }

    // ---- Plays and turns (turnChanged) -----------------------------------------------
    int trickStep() const { return trickStep_; }     // play packets since the last new-trick notice (which counts 1)
    int trickPlays() const { return trickPlays_; }   // plays shown in the current trick, 0 to 4
    bool myTurn() const { return myTurn_; }          // the own seat plays next
    bool canPlay() const { return canPlay_; }        // the play buttons were offered for this turn
    bool played() const { return played_; }          // no play may be made in this turn
    bool autoPlayDue() const { return autoPlayDue_; } // the running turn countdown is the own turn's
    bool playOffered() const { return playOffered_; } // the play and hint buttons stand offered

    void setTrickStep(int v) { set(trickStep_, v, &Hand::turnChanged); }
    void setTrickPlays(int v) { set(trickPlays_, v, &Hand::turnChanged); }
    void setMyTurn(bool v) { set(myTurn_, v, &Hand::turnChanged); }
    void setCanPlay(bool v) { set(canPlay_, v, &Hand::turnChanged); }
    void setPlayed(bool v) { set(played_, v, &Hand::turnChanged); }
    void setAutoPlayDue(bool v) { set(autoPlayDue_, v, &Hand::turnChanged); }

    // ---- The hand's course (courseChanged) ------------------------------------------
    bool gameRunning() const { return gameRunning_; }    // a hand is in play, from the deal to its end
    bool handPrepared() const { return handPrepared_; }  // the table has been cleared for the coming hand

    // Written only by the hand's verbs (and tests).
    void setGameRunning(bool v) { set(gameRunning_, v, &Hand::courseChanged); }
    void setHandPrepared(bool v) { set(handPrepared_, v, &Hand::courseChanged); }

    // ---- Countdowns: the clock's seconds and which kind counts them (countdownChanged) ----
    int cdSeconds() const { return cdSeconds_; }
    bool cdDeclareOn() const { return cdDeclareOn_; }
    bool cdBuryOn() const { return cdBuryOn_; }
    bool cdTurnOn() const { return cdTurnOn_; }
    bool cdReadyOn() const { return cdReadyOn_; }
    int cdDeclareLen() const { return cdDeclareLen_; }  // seconds each declaration restarts the declaration countdown with
    int cdTurnLen() const { return cdTurnLen_; }        // seconds the turn countdown starts with
    // Monotonic milliseconds at which each kind last counted a second (no signal: bookkeeping).
    std::int64_t cdDeclareMark() const { return cdDeclareMark_; }
    std::int64_t cdBuryMark() const { return cdBuryMark_; }
    std::int64_t cdTurnMark() const { return cdTurnMark_; }
    std::int64_t cdReadyMark() const { return cdReadyMark_; }

    // The clock: whether it shows, and where (beside clockRel(), a RelSeat, by the kitty's
    // or the turns' places). A verb that places it bumps clockPlacings(); one that shows or
    // hides it bumps clockShowings(), and each show brings it in front again even when it
    // already showed, so a view redraws exactly on the counts it has not drawn yet.
    bool clockShown() const { return clockShown_; }
    ClockSpot clockSpot() const { return clockSpot_; }
    int clockRel() const { return clockRel_; }
    unsigned clockPlacings() const { return clockPlacings_; }
    unsigned clockShowings() const { return clockShowings_; }

    void setCdSeconds(int v) { set(cdSeconds_, v, &Hand::countdownChanged); }
    void setCdDeclareOn(bool v) { set(cdDeclareOn_, v, &Hand::countdownChanged); }
    void setCdBuryOn(bool v) { set(cdBuryOn_, v, &Hand::countdownChanged); }
    void setCdTurnOn(bool v) { set(cdTurnOn_, v, &Hand::countdownChanged); }
    void setCdReadyOn(bool v) { set(cdReadyOn_, v, &Hand::countdownChanged); }
    void setCdDeclareLen(int v) { set(cdDeclareLen_, v, &Hand::countdownChanged); }
    void setCdTurnLen(int v) { set(cdTurnLen_, v, &Hand::countdownChanged); }
    void setCdDeclareMark(std::int64_t ms) { cdDeclareMark_ = ms; }
    void setCdBuryMark(std::int64_t ms) { cdBuryMark_ = ms; }
    void setCdTurnMark(std::int64_t ms) { cdTurnMark_ = ms; }
    void setCdReadyMark(std::int64_t ms) { cdReadyMark_ = ms; }

    // ---- Level and trump (levelChanged) ----------------------------------------------
    int jipai() const { return jipai_; }          // level face of the hand, 2 to 14; 0 between hands
    int zhuhuase() const { return zhuhuase_; }    // trump code (ZhuCode)
    RuleContext rules() const { return RuleContext{jipai_, zhuhuase_}; }
    // The two sides' levels as the deal names them (0 own side, 1 the other), NoSideLevel
    // before a deal of this hand.
    static constexpr int NoSideLevel = -1;
    int sideLevel(int side) const { return side == 0 || side == 1 ? sideLevels_[side] : NoSideLevel; }

    void setJipai(int v) { set(jipai_, v, &Hand::levelChanged); }
    void setZhuhuase(int v) { set(zhuhuase_, v, &Hand::levelChanged); }

    // ---- The current trick's lead (turnChanged: it says who must follow what) -------
    // TrickLead: the first play of the current trick as followers must match it.
    int formernum() const { return formernum_; }      // number of cards
    int formerType() const { return formerType_; }    // ChuPaiType
    int formerHS() const { return formerHS_; }        // suit bit, the trump code, or HsMixed
    bool formerZhu() const { return formerZhu_; }     // the lead is trump
    int leadShape() const { return leadShape_; }      // ChuPaiShape of the lead
    int leadSingles() const { return leadSingles_; }  // single elements of a one-suit throw lead
    bool ChuPaiQuan() const { return ChuPaiQuan_; }   // the seat to play next leads a new trick
    LeadState lead() const {
        return LeadState{formernum_, formerType_, formerHS_, formerZhu_, leadShape_, leadSingles_};
    }

    void setLead(const LeadState& lead);
    void addLeadSingles(int n);  // a further element of a throw lead counted
    void setChuPaiQuan(bool v) { set(ChuPaiQuan_, v, &Hand::turnChanged); }

    // ---- The seats, and below the trick layers: the play flow's card bookkeeping --------
    // No signal: the flow draws the cards one by one as they move (their order, stacking and
    // stretching are the animation), and the rules read these records to check a play.
    // By RelSeat: 0 own seat, 1 left, 2 opposite, 3 right; an index outside them reads an
    // empty seat and writes nothing, as do slots outside 0..HandSlots-1.
    const SeatRecord& seat(int rel) const;

    void setSeatName(int rel, const QString& account);
    void setSeatBit(int rel, std::uint8_t bit);
    void setSlot(int rel, int slot, HandSlot card);
    void setSlotCode(int rel, int slot, CardCode code);
    void setSlotImage(int rel, int slot, int image);
    void setCardCount(int rel, int n);

    // ---- The trick layers -----------------------------------------------------------
    // By RelSeat: picture indexes, element [s][TrickCountIndex] the count.
    const TrickLayers& tableCards() const { return tableCards_; }          // what lies on the table
    const TrickLayers& trickCards() const { return trickCards_; }          // the current trick
    const TrickLayers& lastTrickCards() const { return lastTrickCards_; }  // the trick before it
    const TrickLayers& olderTrickCards() const { return olderTrickCards_; }
    // Faces and suit bits of every card a seat has put on the table this hand.
    const TrickLayers& playedPm() const { return playedPm_; }
    const TrickLayers& playedHs() const { return playedHs_; }
    // Cards each other seat has shown this hand (index 1..3; 0 unused).
    const int (&tableRowStart() const)[SeatCount] { return tableRowStart_; }

    // Seats outside 0..SeatCount-1 and positions outside 0..TrickCountIndex-1 are ignored;
    // counts are kept as given (their readers clamp them).
    void putOnTable(int seat, int position, int picture);
    void putInTrick(int seat, int position, int picture);
    void setTableCount(int seat, int n);
    void setTrickCount(int seat, int n);
    void addPlayed(int seat, int pm, int hs);  // ignored while the seat's count is out of range
    void setPlayedCount(int seat, int n);      // back to the cards played before a failed throw
    void advanceRowStart(int seat, int n);
    void shiftTrickLayers();  // a trick is done: current to last, last to older, a new current
    void clearTrickLayers();  // a new hand: nothing on the table, nothing played

    // ---- The table's course (courseChanged) -----------------------------------------
    // True while a click on the ready button does nothing; no other toolbar button is locked.
    bool readyLocked() const { return readyLocked_; }
    void setReadyLocked(bool v) { set(readyLocked_, v, &Hand::courseChanged); }

    // The table's course as the link, the hall, the server and the player move it, one call
    // each: the ready button's lock, whether a hand runs or is prepared, and the countdowns
    // these stop.
    void openTable();         // the window opens: no countdown runs, nothing prepared, ready locked
    void hallConnects();      // the hall asks for the connection: the ready button is free, no clock
    void leave();             // the own player leaves: no hand runs through the leave, no countdown
    void seatLost();          // the seat is given up or left: the next hand is prepared anew
    void prepareNextHand();   // the table is cleared for the coming hand
    void seatsCleared();      // the seats' hands are emptied: no hand runs
    void gameOver();          // the server ends the sitting
    // A player left, or a seat's gold ran out. handEnds: no hand runs any more;
    // seatEmptied: a seat is empty, so the next hand is prepared anew.
    void playerLeft(bool handEnds, bool seatEmptied);
    void loginReplied(int turnSeconds);  // the turn countdown's length for this sitting
    // The ready countdown ran out: the hand is readied for the player, the ready button locked
    // unless the next hand was already prepared.
    bool readyByCountdown();

    // The table is cleared for a new hand: no dealer, declaration, offer, kitty, turn, level,
    // trump or sides' levels yet, the declaration countdown off at its default length, the
    // clock hidden (the last declared face is kept).
    void clearForNewHand();

signals:
    void phaseChanged(tavlo::HandPhase phase, tavlo::HandPhase before);
    // The state's groups changed (see the setters).
    void declarationChanged();
    void kittyChanged();
    void turnChanged();
    void courseChanged();
    void countdownChanged();
    void levelChanged();

private:
    // Moves to `to` when the phase is one of `from`, then emits the transition's signal.
    bool move(std::initializer_list<HandPhase> from, HandPhase to, const char* verb);

    HandPhase phase_ = HandPhase::Unseated;

    template <typename T>
    void set(T& field, T v, void (Hand::*changed)()) {
        if (field == v) return;
        field = v;
        touch(changed);
    }
    // Marks a group changed; emitted at once outside any Changes, else when the outermost ends.
    void touch(void (Hand::*changed)());
    void flush();

    void placeClock(ClockSpot spot, int rel);
    void showClock(bool shown);

    std::optional<HandPhase> phaseBefore_;  // the phase when the pending transition began
    int changesDepth_ = 0;
    unsigned pending_ = 0;
    int outOfPhase_ = 0;
    unsigned outOfPhaseLogged_ = 0;  // one bit per verb, by its index in the log table

    int zhuangJiaBit_ = 0;
    int jiaoZhuBit_ = 0;
    int jiaoZhuRel_ = 0;
    int jiaoZhuCount_ = 0;
    int jiaoZhuFace_ = 0;
    bool canJiaoZhu_ = false;
    bool fanZhu_ = false;
    bool jiaoZhuDone_ = false;
    std::array<bool, JiaoZhuOptions> jiaoZhuEnabled_{};
    std::array<int, JiaoZhuOptions> jiaoZhuPictures_ = noJiaoZhuPictures();
    bool jiaoZhuShown_ = false;
    bool passOffered_ = false;
    static std::array<int, JiaoZhuOptions> noJiaoZhuPictures();
    void dropHiddenPass();

    bool CanMaiDiPai_ = false;
    bool SendDiPaiFlag_ = false;
    bool diPaiArrived_ = false;

    int trickStep_ = 0;
    int trickPlays_ = 0;
    bool myTurn_ = false;
    bool canPlay_ = false;
    bool played_ = false;
    bool autoPlayDue_ = false;
    bool playOffered_ = false;

    bool gameRunning_ = false;
    bool handPrepared_ = false;

    int cdSeconds_ = 0;
    bool cdDeclareOn_ = false;
    bool cdBuryOn_ = false;
    bool cdTurnOn_ = false;
    bool cdReadyOn_ = false;
    std::int64_t cdDeclareMark_ = CdNeverCounted;
    std::int64_t cdBuryMark_ = CdNeverCounted;
    std::int64_t cdTurnMark_ = CdNeverCounted;
    std::int64_t cdReadyMark_ = CdNeverCounted;
    int cdDeclareLen_ = 0;
    int cdTurnLen_ = 0;
    bool clockShown_ = false;
    ClockSpot clockSpot_ = ClockSpot::Declaration;
    int clockRel_ = 0;
    unsigned clockPlacings_ = 0;
    unsigned clockShowings_ = 0;

    int jipai_ = 0;
    int zhuhuase_ = 0;
    int sideLevels_[2] = {NoSideLevel, NoSideLevel};

    int formernum_ = 0;
    int formerType_ = 0;
    int formerHS_ = 0;
    bool formerZhu_ = false;
    int leadShape_ = 0;
    int leadSingles_ = 0;
    bool ChuPaiQuan_ = false;

    SeatRecord seats_[SeatCount];

    TrickLayers tableCards_{};
    TrickLayers trickCards_{};
    TrickLayers lastTrickCards_{};
    TrickLayers olderTrickCards_{};
    TrickLayers playedPm_{};
    TrickLayers playedHs_{};
    int tableRowStart_[SeatCount]{};

    bool readyLocked_ = false;
};

// The one hand of the client.
Hand& hand();

// Writes each phase change to the log's "tavlo.hand" category (debug level), with the
// out-of-phase count, for reading a sitting back (connected to Hand::phaseChanged).
void TracePhase(HandPhase phase, HandPhase before);

}  // namespace tavlo
