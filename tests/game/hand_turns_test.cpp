// The hand's verbs from the kitty to the settlement: a command or own action in, the hand's
// state and the groups it signals out (each changed group once, the phase last). Out of
// phase a verb still takes the command's state and says so.
#include "common/state_table.h"
#include "game/hand.h"

#include <QObject>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace tavlo {
namespace {

using P = HandPhase;
using Strings = std::vector<std::string>;

constexpr std::uint8_t kOwnBit = 1;  // the own seat; 2, 4 and 8 the others

// Walks a fresh, unseated hand to the phase a row starts in, through the hand's own verbs and not
// by setting the phase. Kitty is reached straight from Dealing, as a hand may go without a
// declaration. The steps begin at sit() whatever phase h is in, so call it once per hand.
void moveTo(Hand& h, P phase) {
    switch (phase) {
    case P::Unseated: return;
    case P::Seated: h.sit(); return;
    case P::Dealing: h.sit(), h.deal(); return;
    case P::Declaring: h.sit(), h.deal(), h.declare(); return;
    case P::Kitty: h.sit(), h.deal(), h.takeKitty(); return;
    case P::Playing: h.sit(), h.deal(), h.takeKitty(), h.bury(); return;
    case P::Settled: h.sit(), h.deal(), h.takeKitty(), h.bury(), h.settle(); return;
    }
}

// The dealer is given as a seat bit in the low nibble; a row may set higher bits to show that they
// do not count. The seconds are what the bury countdown starts from.
DiPaiCommand kitty(std::uint8_t dealerSeat, std::uint8_t seconds = 30) {
    DiPaiCommand k;
    k.dealerSeat = dealerSeat;
    k.burySeconds = seconds;
    return k;
}

// The command comes from seat 4, never the own seat; next is the bit of the seat to play now. With
// count 0 it carries no play, so trickPlays does not grow.
DaPaiCommand turn(std::uint8_t next, std::uint8_t flag = 0, int count = 1) {
    DaPaiCommand d;
    d.seat = 4;
    d.nextSeat = next;
    d.turnFlag = flag;
    d.count = count;
    return d;
}

// One row of the table, its fields in the order of the initialisers. The test brings a hand to
// from, runs before, starts listening, runs verb, and then compares the phase, the state and the
// signals.
struct VerbCase {
    const char* what;
    P from;
    std::function<void(Hand&)> before;  // the state the command finds
    std::function<bool(Hand&)> verb;    // true when in phase (verbs without a phase: true)
    // What verb must return. False does not mean ignored: a kitty in play leaves the phase alone
    // but still starts its countdown.
    bool inPhase;
    P to;
    std::function<void(const Hand&, const char*)> expect;
    // The exact sequence of signals, so a missing, extra, repeated or reordered one fails the row.
    Strings heard;
};

void none(Hand&) {}

// A trick of four plays lies on the table: its pictures in the current layer.
void fullTrick(Hand& h) {
    // Seat s gets picture 10 + s in slot 0, so seat 2 holds 12 and a mix-up between seats would
    // show.
    for (int s = 0; s < SeatCount; ++s) {
        h.putInTrick(s, 0, 10 + s);
        h.setTrickCount(s, 1);
    }
    // Four plays make the trick complete, the condition on which the next play or own turn moves
    // it to the last-trick layer.
    h.setTrickPlays(4);
}

// The pictures and counts must have moved to the last trick under the same seats. TrickCountIndex
// is a slot in the same row as the pictures; in the current layer only that slot is required to be
// 0.
void expectShifted(const Hand& h, const char* what) {
    for (int s = 0; s < SeatCount; ++s) {
        EXPECT_EQ(h.lastTrickCards()[s][0], 10 + s) << what;
        EXPECT_EQ(h.lastTrickCards()[s][TrickCountIndex], 1) << what;
        EXPECT_EQ(h.trickCards()[s][TrickCountIndex], 0) << what;
    }
}

// Each row runs on its own hand, so rows can be added or reordered freely. Where the phase moves,
// "phase" closes the expected list; a row whose verb returns false stays in its phase and does not
// list it.
const VerbCase kVerbCases[] = {
    {"the own kitty", P::Declaring,
     [](Hand& h) { h.setAllJiaoZhuEnabled(true), h.setCdDeclareOn(true); },
     [](Hand& h) { return h.takeKitty(kitty(0x10 | kOwnBit, 30)); }, true, P::Kitty,
     [](const Hand& h, const char* w) {
         // The command carried 0x11 and 1 is kept.
         EXPECT_EQ(h.zhuangJiaBit(), kOwnBit) << w;  // the high nibble is not the seat
         EXPECT_TRUE(h.CanMaiDiPai()) << w;
         EXPECT_TRUE(h.SendDiPaiFlag()) << w;
         EXPECT_TRUE(h.diPaiArrived()) << w;
         EXPECT_TRUE(h.cdBuryOn()) << w;
         EXPECT_FALSE(h.cdDeclareOn()) << w;
         // One seconds value serves the bury, turn and ready countdowns; the flags tell which of
         // them it belongs to.
         EXPECT_EQ(h.cdSeconds(), 30) << w;
         // The setup offered every declaration button, so this shows the kitty withdrawing them.
         for (bool offered : h.jiaoZhuEnabled()) EXPECT_FALSE(offered) << w;
     },
     {"declaration", "kitty", "countdown", "phase"}},
    {"another seat's kitty, no declaration", P::Dealing, none,
     [](Hand& h) { return h.takeKitty(kitty(8, 30)); }, true, P::Kitty,
     [](const Hand& h, const char* w) {
         EXPECT_EQ(h.zhuangJiaBit(), 8) << w;
         // Seat 8 buries, so the own hand gets no right to, yet the bury countdown below runs here
         // too.
         EXPECT_FALSE(h.CanMaiDiPai()) << w;
         EXPECT_FALSE(h.SendDiPaiFlag()) << w;
         EXPECT_TRUE(h.cdBuryOn()) << w;
     },
     {"declaration", "kitty", "countdown", "phase"}},
    {"a kitty while the boss key hides the table", P::Declaring, [](Hand&) { g_bossKeyHidden = true; },
     [](Hand& h) { return h.takeKitty(kitty(kOwnBit, 30)); }, true, P::Kitty,
     [](const Hand& h, const char* w) { EXPECT_EQ(h.cdSeconds(), 1) << w; },
     {"declaration", "kitty", "countdown", "phase"}},
    {"a kitty in play: taken all the same", P::Playing, none,
     [](Hand& h) { return h.takeKitty(kitty(2, 20)); }, false, P::Playing,
     [](const Hand& h, const char* w) {
         EXPECT_TRUE(h.diPaiArrived()) << w;
         EXPECT_EQ(h.cdSeconds(), 20) << w;
         // The hand came here in phase at each step, so the only count is this kitty's.
         EXPECT_EQ(h.outOfPhase(), 1) << w;
     },
     {"declaration", "kitty", "countdown"}},
    {"the own bury", P::Kitty, [](Hand& h) { h.setCanMaiDiPai(true); },
     [](Hand& h) { return h.buryKitty(); }, true, P::Playing,
     [](const Hand& h, const char* w) { EXPECT_FALSE(h.CanMaiDiPai()) << w; }, {"kitty", "phase"}},
    {"a bury once play has begun", P::Playing, none, [](Hand& h) { return h.buryKitty(); }, false,
     P::Playing, [](const Hand&, const char*) {}, {}},
    {"the bury countdown's end", P::Kitty, [](Hand& h) { h.setCdBuryOn(true); },
     [](Hand& h) { return h.buryExpired(), true; }, true, P::Kitty,
     [](const Hand& h, const char* w) { EXPECT_FALSE(h.cdBuryOn()) << w; }, {"countdown"}},
    {"the first turn names another leader", P::Kitty,
     [](Hand& h) { h.setCdBuryOn(true), h.setTrickStep(5), h.setCanPlay(true); },
     [](Hand& h) { return h.play(turn(4, 1, 0)); }, true, P::Playing,
     [](const Hand& h, const char* w) {
         // The step stood at 5; the turn, sent with flag 1, starts it again at 1.
         EXPECT_EQ(h.trickStep(), 1) << w;
         EXPECT_TRUE(h.ChuPaiQuan()) << w;
         // Next is 4 and the own bit is 1, so the right to play that the setup gave is withdrawn
         // as well.
         EXPECT_FALSE(h.myTurn()) << w;
         EXPECT_FALSE(h.autoPlayDue()) << w;
         EXPECT_FALSE(h.canPlay()) << w;
         EXPECT_TRUE(h.played()) << w;
         // No bury came before this turn: the play itself takes the hand from Kitty to Playing, so
         // it must also stop the bury countdown.
         EXPECT_FALSE(h.cdBuryOn()) << w;
         EXPECT_EQ(h.trickPlays(), 0) << w;  // no play carried
     },
     {"turn", "countdown", "phase"}},
    {"a follow that names the own seat", P::Playing, [](Hand& h) { h.setTrickStep(2), h.setTrickPlays(1); },
     [](Hand& h) { return h.play(turn(0x30 | kOwnBit)); }, true, P::Playing,
     [](const Hand& h, const char* w) {
         // The flag is 0 here, so the step counts on from 2 to 3 and does not restart.
         EXPECT_EQ(h.trickStep(), 3) << w;
         EXPECT_FALSE(h.ChuPaiQuan()) << w;
         // The command named 0x31, whose low nibble is the own bit. The play only marks the turn
         // as the own one; takeTurn later offers the buttons.
         EXPECT_TRUE(h.myTurn()) << w;
         EXPECT_TRUE(h.autoPlayDue()) << w;
         EXPECT_FALSE(h.canPlay()) << w;  // the buttons come with the turn, after the wait
         EXPECT_TRUE(h.played()) << w;
         EXPECT_EQ(h.trickPlays(), 2) << w;
     },
     {"turn", "countdown"}},
    {"the lead after a complete trick", P::Playing, fullTrick,
     [](Hand& h) { return h.play(turn(8)); }, true, P::Playing,
     [](const Hand& h, const char* w) {
         expectShifted(h, w);
         // The old trick is moved away before the new play is counted, so 4 becomes 1 and not 5.
         EXPECT_EQ(h.trickPlays(), 1) << w;
     },
     {"turn", "countdown"}},
    {"a play after the settlement", P::Settled, none, [](Hand& h) { return h.play(turn(2)); }, false,
     P::Settled, [](const Hand& h, const char* w) { EXPECT_EQ(h.trickStep(), 1) << w; }, {"turn", "countdown"}},
    {"the own turn after a complete trick", P::Playing, [](Hand& h) { h.setSeatBit(0, kOwnBit), fullTrick(h); },
     [](Hand& h) { return h.takeTurn(turn(kOwnBit)), true; }, true, P::Playing,
     [](const Hand& h, const char* w) {
         expectShifted(h, w);
         // takeTurn moves the complete trick away as play does, but counts no play of its own.
         EXPECT_EQ(h.trickPlays(), 0) << w;
         EXPECT_TRUE(h.canPlay()) << w;
         EXPECT_FALSE(h.played()) << w;
         EXPECT_TRUE(h.playOffered()) << w;
         EXPECT_TRUE(h.cdTurnOn()) << w;
         // The length and the seconds left start out equal; the command carries no seconds, so the
         // 10 is the hand's own.
         EXPECT_EQ(h.cdTurnLen(), 10) << w;
         EXPECT_EQ(h.cdSeconds(), 10) << w;
     },
     {"turn", "countdown"}},
    {"the own turn with flag 10: no buttons", P::Playing, [](Hand& h) { h.setPlayed(true); },
     [](Hand& h) { return h.takeTurn(turn(kOwnBit, 10)), true; }, true, P::Playing,
     [](const Hand& h, const char* w) {
         // Flag 10 keeps the offer back but not the clock. The played mark stays as the setup left
         // it, and since nothing of the turn changed, only the countdown is signalled.
         EXPECT_FALSE(h.canPlay()) << w;
         EXPECT_TRUE(h.played()) << w;
         EXPECT_FALSE(h.playOffered()) << w;
         EXPECT_TRUE(h.cdTurnOn()) << w;
     },
     {"countdown"}},
    {"a next seat of two bits is no own turn: the trick stays", P::Playing, fullTrick,
     [](Hand& h) { return h.takeTurn(turn(kOwnBit | 2)), true; }, true, P::Playing,
     [](const Hand& h, const char* w) {
         // Next is 3, which contains the own bit but is not equal to it. The four plays stay on
         // the table, though the countdown starts as for another seat's turn.
         EXPECT_EQ(h.trickPlays(), 4) << w;
         EXPECT_FALSE(h.playOffered()) << w;
         EXPECT_EQ(h.cdSeconds(), 10) << w;
     },
     {"countdown"}},
    {"a turn while the boss key hides the table", P::Playing, [](Hand&) { g_bossKeyHidden = true; },
     [](Hand& h) { return h.takeTurn(turn(2)), true; }, true, P::Playing,
     [](const Hand& h, const char* w) {
         // Both values drop from 10 to 1 while the table is hidden, as the bury countdown does.
         EXPECT_EQ(h.cdTurnLen(), 1) << w;
         EXPECT_EQ(h.cdSeconds(), 1) << w;
     },
     {"countdown"}},
    {"the own play", P::Playing, [](Hand& h) { h.takeTurn(turn(kOwnBit)); },
     [](Hand& h) { return h.playOwn(), true; }, true, P::Playing,
     [](const Hand& h, const char* w) {
         // Playing by hand also clears the automatic play, which would otherwise still be due for
         // a turn already used.
         EXPECT_FALSE(h.playOffered()) << w;
         EXPECT_FALSE(h.autoPlayDue()) << w;
         EXPECT_FALSE(h.played()) << w;  // as the buttons had it: the server ends the turn
     },
     {"turn", "countdown"}},
    {"the turn's end plays by itself", P::Playing, [](Hand& h) { h.takeTurn(turn(kOwnBit)), h.setAutoPlayDue(true); },
     [](Hand& h) { return h.expireTurn(true), true; }, true, P::Playing,
     [](const Hand& h, const char* w) {
         // The argument tells whether the selection was accepted. With true the turn counts as
         // played, unlike after playOwn.
         EXPECT_FALSE(h.playOffered()) << w;
         EXPECT_FALSE(h.autoPlayDue()) << w;
         EXPECT_TRUE(h.played()) << w;
     },
     {"turn", "countdown"}},
    {"the turn's end with a refused selection", P::Playing,
     [](Hand& h) { h.takeTurn(turn(kOwnBit)), h.setAutoPlayDue(true); },
     [](Hand& h) { return h.expireTurn(false), true; }, true, P::Playing,
     [](const Hand& h, const char* w) {
         // The offer is withdrawn in this case too; only the played mark differs from the accepted
         // selection.
         EXPECT_FALSE(h.playOffered()) << w;
         EXPECT_FALSE(h.played()) << w;  // the player may still play by hand
     },
     {"turn", "countdown"}},
    {"the settlement", P::Playing, [](Hand& h) { h.setCdTurnOn(true); },
     [](Hand& h) { return h.settle(SettleCommand{}); }, true, P::Settled,
     [](const Hand& h, const char* w) { EXPECT_FALSE(h.cdTurnOn()) << w; }, {"countdown", "phase"}},
    {"a settlement before any deal", P::Seated, [](Hand& h) { h.setCdTurnOn(true); },
     [](Hand& h) { return h.settle(SettleCommand{}); }, false, P::Seated,
     [](const Hand& h, const char* w) { EXPECT_FALSE(h.cdTurnOn()) << w; }, {"countdown"}},
    {"the ready countdown after the board", P::Settled,
     [](Hand& h) { h.setGameRunning(true), h.setHandPrepared(true); },
     [](Hand& h) { return h.openReady(15), true; }, true, P::Settled,
     [](const Hand& h, const char* w) {
         // The setup set both flags, so the ready countdown must clear them, which is why "course"
         // is heard after "countdown".
         EXPECT_FALSE(h.gameRunning()) << w;
         EXPECT_FALSE(h.handPrepared()) << w;
         EXPECT_TRUE(h.cdReadyOn()) << w;
         EXPECT_FALSE(h.readyLocked()) << w;
         EXPECT_EQ(h.cdSeconds(), 15) << w;
     },
     {"countdown", "course"}},
};

TEST(HandTurns, EachVerbTakesItsCommandAndSignalsEachChangedGroupOnceThePhaseLast) {
    for (const VerbCase& c : kVerbCases) {
        // The boss key is a global that two rows switch on; without this reset it would shorten
        // the countdowns of the rows after them.
        g_bossKeyHidden = false;
        Hand h;
        // Index 0 is the own place at the table; the verbs compare the seats in a command with its
        // bit.
        h.setSeatBit(0, kOwnBit);
        moveTo(h, c.from);
        ASSERT_EQ(h.phase(), c.from) << c.what;
        // This and moveTo run before anything is connected, so the signals of the preparation do
        // not reach heard.
        c.before(h);
        Strings heard;
        // No row expects "level"; listening to it anyway makes a stray level signal fail the row.
        const std::pair<void (Hand::*)(), const char*> groups[] = {
            {&Hand::declarationChanged, "declaration"}, {&Hand::kittyChanged, "kitty"},
            {&Hand::turnChanged, "turn"},               {&Hand::courseChanged, "course"},
            {&Hand::countdownChanged, "countdown"},     {&Hand::levelChanged, "level"}};
        for (const auto& [signal, name] : groups) {
            // Before C++20 a lambda cannot capture a structured binding, hence the plain copy.
            const char* n = name;
            QObject::connect(&h, signal, [&heard, n] { heard.push_back(n); });
        }
        // This signal carries two phases, so its type does not fit the table of signals without
        // arguments.
        QObject::connect(&h, &Hand::phaseChanged, [&heard](HandPhase, HandPhase) { heard.push_back("phase"); });

        EXPECT_EQ(c.verb(h), c.inPhase) << c.what;
        EXPECT_EQ(h.phase(), c.to) << c.what;
        c.expect(h, c.what);
        EXPECT_EQ(heard, c.heard) << c.what;
    }
    // The last row may not be the last test in the program, and the next one must find the table
    // visible.
    g_bossKeyHidden = false;
}

}  // namespace
}  // namespace tavlo
