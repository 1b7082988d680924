// The hand's transitions: each moves only from the phases it starts from; out of phase it
// leaves the hand as it was and tells nobody. Its state changes only through its setters.
#include "game/hand.h"

#include "common/types.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace tavlo {
namespace {

using P = HandPhase;
using Transition = bool (Hand::*)();

const char* name(P p) {
    static const char* const names[] = {"Unseated", "Seated", "Dealing", "Declaring", "Kitty", "Playing", "Settled"};
    return names[static_cast<int>(p)];
}

// The way to each phase from a fresh hand, through the transitions themselves.
std::vector<Transition> pathTo(P p) {
    switch (p) {
    case P::Unseated: return {};
    case P::Seated: return {&Hand::sit};
    case P::Dealing: return {&Hand::sit, &Hand::deal};
    case P::Declaring: return {&Hand::sit, &Hand::deal, &Hand::declare};
    case P::Kitty: return {&Hand::sit, &Hand::deal, &Hand::declare, &Hand::takeKitty};
    case P::Playing: return {&Hand::sit, &Hand::deal, &Hand::takeKitty, &Hand::bury};
    case P::Settled: return {&Hand::sit, &Hand::deal, &Hand::takeKitty, &Hand::bury, &Hand::settle};
    }
    return {};
}

struct Case {
    const char* what;
    P from;
    Transition move;
    bool accepted;
    P to;  // the phase after, when accepted
};

const Case kCases[] = {
    // Out of phase: refused.
    {"deal before sitting", P::Unseated, &Hand::deal, false, P::Unseated},
    {"deal while the hand is played", P::Playing, &Hand::deal, false, P::Playing},
    {"deal while the kitty is buried", P::Kitty, &Hand::deal, false, P::Kitty},
    {"declare before the deal", P::Seated, &Hand::declare, false, P::Seated},
    {"declare once the kitty is taken", P::Kitty, &Hand::declare, false, P::Kitty},
    {"take the kitty twice", P::Kitty, &Hand::takeKitty, false, P::Kitty},
    {"take the kitty in play", P::Playing, &Hand::takeKitty, false, P::Playing},
    {"bury during the declarations", P::Declaring, &Hand::bury, false, P::Declaring},
    {"bury twice", P::Playing, &Hand::bury, false, P::Playing},
    {"play during the deal", P::Dealing, &Hand::play, false, P::Dealing},
    {"play after the settlement", P::Settled, &Hand::play, false, P::Settled},
    {"settle with no hand", P::Seated, &Hand::settle, false, P::Seated},
    {"settle twice", P::Settled, &Hand::settle, false, P::Settled},
    {"ready in play", P::Playing, &Hand::ready, false, P::Playing},
    {"ready before sitting", P::Unseated, &Hand::ready, false, P::Unseated},
    {"sit twice", P::Seated, &Hand::sit, false, P::Seated},
    {"sit mid-hand", P::Playing, &Hand::sit, false, P::Playing},
    {"unseat twice", P::Unseated, &Hand::unseat, false, P::Unseated},
    // In phase: accepted.
    {"deal after the settlement", P::Settled, &Hand::deal, true, P::Dealing},
    {"redeal when nobody declared", P::Declaring, &Hand::deal, true, P::Dealing},
    {"counter-declare", P::Declaring, &Hand::declare, true, P::Declaring},
    {"take the kitty with no declaration", P::Dealing, &Hand::takeKitty, true, P::Kitty},
    {"another seat buried: the first turn", P::Kitty, &Hand::play, true, P::Playing},
    {"settle a hand in play", P::Playing, &Hand::settle, true, P::Settled},
    {"ready after the settlement", P::Settled, &Hand::ready, true, P::Seated},
    {"unseat mid-hand", P::Declaring, &Hand::unseat, true, P::Unseated},
};

TEST(HandTransitions, MoveOnlyFromTheirPhasesAndOutOfPhaseAreCounted) {
    for (const Case& c : kCases) {
        Hand h;
        for (Transition t : pathTo(c.from)) ASSERT_TRUE((h.*t)()) << c.what;
        ASSERT_EQ(h.phase(), c.from) << c.what;
        QSignalSpy changes(&h, &Hand::phaseChanged);

        EXPECT_EQ((h.*c.move)(), c.accepted) << c.what;
        EXPECT_EQ(name(h.phase()), name(c.to)) << c.what;
        EXPECT_EQ(h.outOfPhase(), c.accepted ? 0 : 1) << c.what;
        // A phase change only when the phase moved.
        const bool moved = c.from != c.to;
        ASSERT_EQ(changes.count(), moved ? 1 : 0) << c.what;
        if (moved) {
            EXPECT_EQ(name(changes[0][0].value<HandPhase>()), name(c.to)) << c.what;
            EXPECT_EQ(name(changes[0][1].value<HandPhase>()), name(c.from)) << c.what;
        }
    }
}

// The state is written only through the setters: each tells its group's subscribers once per
// real change, and a repeat of the value it holds tells nobody.
TEST(HandState, SettersEmitTheirGroupOncePerRealChange) {
    struct Row {
        const char* what;
        void (*change)(Hand&);
        void (Hand::*signal)();
    };
    const Row rows[] = {
        {"dealer", [](Hand& h) { h.setZhuangJiaBit(4); }, &Hand::declarationChanged},
        {"declare option", [](Hand& h) { h.setJiaoZhuEnabled(15, true); }, &Hand::declarationChanged},
        {"kitty", [](Hand& h) { h.setCanMaiDiPai(true); }, &Hand::kittyChanged},
        {"turn", [](Hand& h) { h.setMyTurn(true); }, &Hand::turnChanged},
        {"course", [](Hand& h) { h.setHandPrepared(true); }, &Hand::courseChanged},
        {"countdown", [](Hand& h) { h.setCdSeconds(9); }, &Hand::countdownChanged},
        {"level", [](Hand& h) { h.setJipai(7); }, &Hand::levelChanged},
        {"trump", [](Hand& h) { h.setZhuhuase(HsHeart); }, &Hand::levelChanged},
        {"lead", [](Hand& h) { h.setLead(LeadState{2, CpPair, HsHeart, false, ShapePairs, 0}); }, &Hand::turnChanged},
        {"leader", [](Hand& h) { h.setChuPaiQuan(true); }, &Hand::turnChanged},
    };
    for (const Row& r : rows) {
        Hand h;
        QSignalSpy spy(&h, r.signal);
        r.change(h);
        r.change(h);
        EXPECT_EQ(spy.count(), 1) << r.what;
    }

    Hand h;
    QSignalSpy locks(&h, &Hand::courseChanged);
    h.setReadyLocked(false);  // already free
    h.setReadyLocked(true);
    h.setReadyLocked(true);
    h.setReadyLocked(false);
    ASSERT_EQ(locks.count(), 2);
    EXPECT_FALSE(h.readyLocked());
}

// Inside Changes each changed group is signalled once, after the last write, and the phase
// last of all, so a listener never redraws from half a command.
TEST(HandChanges, EachChangedGroupIsSignalledOnceWhenTheOutermostEnds) {
    Hand h;
    h.sit();
    std::vector<std::string> heard;
    QObject::connect(&h, &Hand::turnChanged, [&] { heard.push_back("turn " + std::to_string(h.trickStep())); });
    QObject::connect(&h, &Hand::countdownChanged, [&] { heard.push_back("countdown"); });
    QObject::connect(&h, &Hand::phaseChanged, [&](HandPhase, HandPhase) { heard.push_back("phase"); });
    {
        Hand::Changes outer(h);
        h.deal();
        h.setTrickStep(1);
        {
            Hand::Changes inner(h);
            h.setTrickStep(2);
            h.setCdSeconds(5);
        }
        EXPECT_TRUE(heard.empty());
        h.setTrickStep(3);
    }
    EXPECT_EQ(heard, (std::vector<std::string>{"turn 3", "countdown", "phase"}));

    heard.clear();
    {
        Hand::Changes c(h);
        h.setTrickStep(4);
        h.setTrickStep(3);  // back where it was: still one redraw, which finds nothing new
    }
    EXPECT_EQ(heard, (std::vector<std::string>{"turn 3"}));
}

// The rules read the level, the trump and the lead as one value each; a throw lead counts its
// singles on top of what the lead packet set.
TEST(HandState, TheRulesSeeTheLevelTrumpAndLeadAsSet) {
    Hand h;
    h.setJipai(5);
    h.setZhuhuase(HsSpade);
    EXPECT_EQ(h.rules().level, 5);
    EXPECT_EQ(h.rules().zhu, HsSpade);

    h.setLead(LeadState{8, CpThrow, HsHeart, true, ShapeSingles | ShapePairs, 1});
    QSignalSpy turn(&h, &Hand::turnChanged);
    h.addLeadSingles(2);
    h.addLeadSingles(0);
    EXPECT_EQ(turn.count(), 1);
    const LeadState l = h.lead();
    EXPECT_EQ(std::tie(l.num, l.type, l.hs, l.zhu, l.shape, l.singles),
              std::make_tuple(8, int{CpThrow}, int{HsHeart}, true, ShapeSingles | ShapePairs, 3));
    EXPECT_EQ(h.formernum(), 8);
    EXPECT_EQ(h.leadSingles(), 3);
}

// A finished trick moves down a layer and the current one starts empty; writes outside the
// seats or the layers' picture positions change nothing, so a bad seat byte cannot reach past
// the arrays.
TEST(HandState, TrickLayersShiftDownAndIgnoreWritesOutsideThem) {
    Hand h;
    h.putInTrick(1, 0, 3);
    h.setTrickCount(1, 1);
    h.shiftTrickLayers();
    h.putInTrick(1, 0, 5);
    h.setTrickCount(1, 1);
    h.shiftTrickLayers();
    EXPECT_EQ(h.olderTrickCards()[1][0], 3);
    EXPECT_EQ(h.lastTrickCards()[1][0], 5);
    EXPECT_EQ(h.lastTrickCards()[1][TrickCountIndex], 1);
    EXPECT_EQ(h.trickCards()[1][TrickCountIndex], 0);

    for (int seat : {-1, SeatCount}) {
        h.putOnTable(seat, 0, 1);
        h.addPlayed(seat, 9, 1);
        h.advanceRowStart(seat, 2);
    }
    for (int position : {-1, TrickCountIndex}) h.putInTrick(0, position, 1);
    h.setPlayedCount(2, TrickCountIndex);  // a full record takes no more cards
    h.addPlayed(2, 9, 1);
    EXPECT_EQ(h.trickCards()[0][TrickCountIndex], 0);
    EXPECT_EQ(h.playedPm()[2][TrickCountIndex], TrickCountIndex);

    h.clearTrickLayers();
    for (int s = 0; s < SeatCount; ++s) {
        EXPECT_EQ(h.tableCards()[s][0], -1);
        EXPECT_EQ(h.lastTrickCards()[s][0] | h.olderTrickCards()[s][0] | h.playedPm()[s][TrickCountIndex], 0);
        EXPECT_EQ(h.tableRowStart()[s], 0);
    }
}

TEST(HandState, IndexesOutsideTheButtonsAndSeatsAreIgnored) {
    Hand h;
    QSignalSpy declarations(&h, &Hand::declarationChanged);
    for (int i : {-1, JiaoZhuOptions, 1 << 20}) h.setJiaoZhuEnabled(i, true);
    for (int rel : {-1, SeatCount}) {
        h.setSeatBit(rel, 4);
        h.setCardCount(rel, 25);
        EXPECT_EQ(h.seat(rel).cardCount, 0);  // an empty seat, not a read past the records
    }
    for (int slot : {-1, HandSlots}) h.setSlot(0, slot, {0x0E04, 1});
    EXPECT_EQ(declarations.count(), 0);
    for (bool on : h.jiaoZhuEnabled()) EXPECT_FALSE(on);
}

TEST(HandState, ANewHandClearsTheDeclarationKittyAndTurnButKeepsTheLastFace) {
    Hand h;
    h.setZhuangJiaBit(8);
    h.setJiaoZhuBit(2);
    h.setJiaoZhuRel(3);
    h.setJiaoZhuCount(2);
    h.setJiaoZhuFace(12);
    h.setCanJiaoZhu(false);
    h.setFanZhu(true);
    h.setJiaoZhuDone(true);
    h.setAllJiaoZhuEnabled(true);
    h.setCanMaiDiPai(true);
    h.setDiPaiArrived(true);
    h.setTrickStep(3);
    h.setTrickPlays(2);
    h.setCanPlay(true);
    h.setCdDeclareOn(true);
    h.setCdDeclareLen(15);

    h.clearForNewHand();
    EXPECT_EQ(h.zhuangJiaBit() | h.jiaoZhuBit() | h.jiaoZhuRel() | h.jiaoZhuCount() | h.trickStep() | h.trickPlays(), 0);
    EXPECT_TRUE(h.canJiaoZhu());
    EXPECT_FALSE(h.fanZhu() || h.jiaoZhuDone() || h.CanMaiDiPai() || h.diPaiArrived() || h.canPlay() || h.cdDeclareOn());
    for (bool on : h.jiaoZhuEnabled()) EXPECT_FALSE(on);
    EXPECT_EQ(h.cdDeclareLen(), DefaultDeclareSeconds);
    EXPECT_EQ(h.jiaoZhuFace(), 12);
}

}  // namespace
}  // namespace tavlo
