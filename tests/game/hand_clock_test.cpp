// The clock as the hand's verbs leave it: shown or hidden, where, and whether the verb
// placed it or showed or hid it anew (what a view redraws, and a show raises it again even
// when it already showed). Each verb signals the countdown group once.
#include "common/state_table.h"
#include "game/hand.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>

namespace tavlo {
namespace {

// Relative seats count steps round the table from this bit. With 2 as the own seat, bit 4 gives 1,
// bit 8 gives 2 and bit 1 gives 3, which is where the rel column of the cases comes from.
constexpr std::uint8_t kOwnBit = 2;  // the own seat; seat bit 4 sits left of it, 8 opposite, 1 right

// The seat that played is 4 in each row, so the expected place must come from the next seat:
// turnTo(1) expects 3, where the player's own seat would give 1.
DaPaiCommand turnTo(std::uint8_t next) {
    DaPaiCommand d;
    d.seat = 4;
    d.nextSeat = next;
    d.count = 1;
    return d;
}

// The dealer byte goes in as given, high bits and all. 0x30 | 2 is 0x32 and must still count as
// seat 2, so the row that uses it expects relative seat 0.
DiPaiCommand kittyFor(std::uint8_t dealer) {
    DiPaiCommand k;
    k.dealerSeat = dealer;
    k.burySeconds = 30;
    return k;
}

// Laying out a declaration both places and shows the clock, so a row starting here has
// Declaration, seat 0 behind it and counters that have already moved.
void clockShowing(Hand& h) { h.declarationLaidOut(); }

// A picture of -1 means no offer. Only index 3 gets a picture, so declareOwn(3) is taken and
// declareOwn(4) is the click that was not offered.
void offering(Hand& h) {
    std::array<int, JiaoZhuOptions> pictures;
    pictures.fill(-1);
    pictures[3] = 7;
    h.offerJiaoZhu(pictures);
    h.setCanJiaoZhu(true);
    h.declarationLaidOut();
}

// The spot and seat are expected for a hidden clock too, because hiding keeps the place. A later
// show without a placing, as when the ready countdown opens after a settlement, brings the clock
// back there.
struct ClockCase {
    const char* what;
    std::function<void(Hand&)> before;
    std::function<void(Hand&)> verb;
    bool shown;
    ClockSpot spot;
    int rel;
    bool placed;     // the verb placed the clock anew
    bool shownAnew;  // the verb showed or hid it anew
};

// No row sits or deals first, so the verbs must move the clock whatever the phase. A row whose
// setup never places the clock, such as ready pressed, expects the fresh hand's place:
// Declaration, seat 0.
const ClockCase kCases[] = {
    {"the deal or a declaration laid out", [](Hand&) {}, [](Hand& h) { h.declarationLaidOut(); }, true,
     ClockSpot::Declaration, 0, true, true},
    {"a declaration over a showing clock raises it again", clockShowing, [](Hand& h) { h.declarationLaidOut(); }, true,
     ClockSpot::Declaration, 0, true, true},
    {"the kitty to the opposite seat places it only", clockShowing, [](Hand& h) { h.takeKitty(kittyFor(8)); }, true,
     ClockSpot::Kitty, 2, true, false},
    {"the own kitty, high bits set", clockShowing, [](Hand& h) { h.takeKitty(kittyFor(0x30 | kOwnBit)); }, true,
     ClockSpot::Kitty, 0, true, false},
    {"the kitty laid out shows it beside the dealer", [](Hand& h) { h.takeKitty(kittyFor(4)); },
     [](Hand& h) { h.kittyLaidOut(); }, true, ClockSpot::Kitty, 1, false, true},
    {"a play hides it and places it by the next seat", clockShowing, [](Hand& h) { h.play(turnTo(1)); }, false,
     ClockSpot::Turn, 3, true, true},
    {"a play naming the own seat, high bits set", clockShowing, [](Hand& h) { h.play(turnTo(0x30 | kOwnBit)); }, false,
     ClockSpot::Turn, 0, true, true},
    {"the turn after the play shows it there", [](Hand& h) { h.play(turnTo(8)); },
     [](Hand& h) { h.takeTurn(turnTo(8)); }, true, ClockSpot::Turn, 2, false, true},
    {"the own play", [](Hand& h) { h.play(turnTo(kOwnBit)), h.takeTurn(turnTo(kOwnBit)); },
     [](Hand& h) { h.playOwn(); }, false, ClockSpot::Turn, 0, false, true},
    {"the turn's end, played or not", [](Hand& h) { h.play(turnTo(4)), h.takeTurn(turnTo(4)); },
     [](Hand& h) { h.expireTurn(false); }, false, ClockSpot::Turn, 1, false, true},
    {"the settlement", [](Hand& h) { h.play(turnTo(4)), h.takeTurn(turnTo(4)); },
     [](Hand& h) { h.settle(SettleCommand{}); }, false, ClockSpot::Turn, 1, false, true},
    {"the ready countdown shows it where it stood", [](Hand& h) { h.play(turnTo(4)), h.settle(SettleCommand{}); },
     [](Hand& h) { h.openReady(15); }, true, ClockSpot::Turn, 1, false, true},
    {"ready pressed", [](Hand& h) { h.openReady(15); }, [](Hand& h) { h.ready(); }, false, ClockSpot::Declaration, 0,
     false, true},
    {"ready by the countdown", [](Hand& h) { h.openReady(15); }, [](Hand& h) { h.readyByCountdown(); }, false,
     ClockSpot::Declaration, 0, false, true},
    {"the bury countdown's end", [](Hand& h) { h.takeKitty(kittyFor(kOwnBit)), h.kittyLaidOut(); },
     [](Hand& h) { h.buryExpired(); }, false, ClockSpot::Kitty, 0, false, true},
    {"the declaration countdown's end", clockShowing, [](Hand& h) { h.declareExpired(); }, false,
     ClockSpot::Declaration, 0, false, true},
    {"the own pass", clockShowing, [](Hand& h) { h.passOwn(); }, false, ClockSpot::Declaration, 0, false, true},
    {"the own declaration", offering, [](Hand& h) { h.declareOwn(3); }, false, ClockSpot::Declaration, 0, false, true},
    {"a declare click not offered leaves it", offering, [](Hand& h) { h.declareOwn(4); }, true, ClockSpot::Declaration,
     0, false, false},
    {"the hall connects", clockShowing, [](Hand& h) { h.hallConnects(); }, false, ClockSpot::Declaration, 0, false,
     true},
    {"the table cleared for a new hand", clockShowing, [](Hand& h) { h.clearForNewHand(); }, false,
     ClockSpot::Declaration, 0, false, true},
    {"a second counted leaves it", clockShowing, [](Hand& h) { h.setCdSeconds(3); }, true, ClockSpot::Declaration, 0,
     false, false},
};

TEST(HandClock, EachVerbLeavesTheClockShownOrHiddenWhereTheTableShowsIt) {
    for (const ClockCase& c : kCases) {
        // This global outlives each hand, so it gets a known value before the hand is built.
        g_bossKeyHidden = false;
        Hand h;
        // The own bit has to be set before the setup runs, since the setup's verbs already turn
        // seat bytes into relative seats.
        h.setSeatBit(0, kOwnBit);
        c.before(h);
        // The setup may have placed or shown the clock itself, so only the difference from these
        // readings belongs to the verb.
        const unsigned placings = h.clockPlacings(), showings = h.clockShowings();
        QSignalSpy countdown(&h, &Hand::countdownChanged);

        c.verb(h);

        EXPECT_EQ(h.clockShown(), c.shown) << c.what;
        EXPECT_EQ(h.clockSpot(), c.spot) << c.what;
        EXPECT_EQ(h.clockRel(), c.rel) << c.what;
        EXPECT_EQ(h.clockPlacings() - placings, c.placed ? 1u : 0u) << c.what;
        EXPECT_EQ(h.clockShowings() - showings, c.shownAnew ? 1u : 0u) << c.what;
        // A verb that leaves the clock alone may still signal this group for another reason:
        // setCdSeconds(3) changes the seconds. The count is therefore checked only when the clock
        // moved, and a verb that both places and shows it must still signal once.
        if (c.placed || c.shownAnew) EXPECT_EQ(countdown.count(), 1) << c.what;
    }
}

}  // namespace
}  // namespace tavlo
