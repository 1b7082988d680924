// The deal and the declarations as the hand takes them: each command or own answer in, the
// hand's state and the signals it sends out, once per changed group and the phase last.
#include "game/hand.h"
#include "protocol/server_commands.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace tavlo {
namespace {

using P = HandPhase;

constexpr std::uint8_t kOwnBit = 2;  // the own seat; 8 is then the opposite seat (RelSeat 2)

// Every signal in the order the hand sends it.
struct Heard {
    // The lambdas keep a pointer to this object while the connections belong to the hand. A Heard
    // must therefore stay where it was built, and the hand must send nothing once it is gone.
    explicit Heard(Hand& h) {
        // The order of this table has no effect on the result, because names are recorded in the
        // order the signals arrive.
        const std::pair<void (Hand::*)(), const char*> groups[] = {
            {&Hand::levelChanged, "level"},
            {&Hand::declarationChanged, "declaration"}, {&Hand::kittyChanged, "kitty"},
            {&Hand::turnChanged, "turn"},
            {&Hand::countdownChanged, "countdown"}, {&Hand::courseChanged, "course"}};
        // The init capture copies the name into the lambda; C++17 does not let a structured
        // binding be captured by its plain name.
        for (const auto& [signal, name] : groups)
            QObject::connect(&h, signal, [this, name = name] { names.push_back(name); });
        // This signal carries two phases, so its type does not fit the table of signals without
        // arguments.
        QObject::connect(&h, &Hand::phaseChanged, [this](HandPhase, HandPhase) { names.push_back("phase"); });
    }
    std::vector<std::string> names;
};

// A hand in phase `p`, seated at kOwnBit, through the transitions themselves.
void reach(Hand& h, P p) {
    using T = bool (Hand::*)();
    // The element type picks the overloads without arguments. deal and declare also take commands,
    // so their bare addresses would be ambiguous.
    std::vector<T> path;
    switch (p) {
    case P::Unseated: break;
    case P::Seated: path = {&Hand::sit}; break;
    case P::Dealing: path = {&Hand::sit, &Hand::deal}; break;
    case P::Declaring: path = {&Hand::sit, &Hand::deal, &Hand::declare}; break;
    // The kitty may follow the deal directly, so this path and the later ones skip the
    // declaration.
    case P::Kitty: path = {&Hand::sit, &Hand::deal, &Hand::takeKitty}; break;
    case P::Playing: path = {&Hand::sit, &Hand::deal, &Hand::takeKitty, &Hand::bury}; break;
    case P::Settled: path = {&Hand::sit, &Hand::deal, &Hand::takeKitty, &Hand::bury, &Hand::settle}; break;
    }
    // Commands are read against the own seat, so the bit is set for each phase, even where the
    // path is empty.
    h.setSeatBit(0, kOwnBit);
    // ASSERT_TRUE needs a function returning void, and a failure leaves only this helper, not the
    // test that called it.
    for (T t : path) ASSERT_TRUE((h.*t)());
}

// The values are chosen to be told apart afterwards: 12 and 3 for the two sides, 30 for the
// countdown. The dealer byte 0xF4 must come out as seat 4, its low four bits.
FaPaiCommand Deal() {
    FaPaiCommand d;
    d.list.count = DealtCards;
    d.declareSeconds = 30;
    d.ourLevel = 12;
    d.theirLevel = 3;
    d.levelRank = 12;
    d.dealerSeat = 0xF4;  // the high bits are not the seat's
    return d;
}

// The declaring seat and the dealer are separate fields. The dealer byte is 0x18 in each row and
// reads as seat 8, even when the own seat 2 declares.
JiaoZhuCommand Declaration(std::uint8_t seat, std::uint8_t kind, std::uint8_t count = 1) {
    JiaoZhuCommand d;
    d.seat = seat;
    d.cardCount = count;
    d.cardValue = 7;
    d.kind = kind;
    d.trump = HsHeart;
    d.dealerSeat = 0x18;
    return d;
}

// A hand in the declarations: offers 3 (the heart single) and 4, 5 (the heart pair) shown,
// the pass offered, the countdown running, the player not yet answered.
void offering(Hand& h) {
    // Every entry starts at -1, no offer, so only the indexes given a picture become enabled.
    std::array<int, JiaoZhuOptions> pictures;
    pictures.fill(-1);
    pictures[3] = pictures[4] = pictures[5] = 7;
    h.offerJiaoZhu(pictures);
    h.setCanJiaoZhu(true);
    h.setCdDeclareOn(true);
    h.dealShown();
}

// The expected return and the out-of-phase count are separate columns, because a refused click on
// a declare button returns false without being counted, while a command out of phase does both. An
// empty list of names means that nothing at all may be signalled.
struct Case {
    const char* what;
    P from;
    std::function<void(Hand&)> before;  // the state the hand starts from
    std::function<bool(Hand&)> act;
    bool inPhase;
    P to;
    std::function<void(const Hand&)> check;
    std::vector<std::string> heard;
    int counted = 0;  // out-of-phase commands the hand notes
};

// The table is built on the first call and kept, so the reference stays good for the whole run.
const std::vector<Case>& cases() {
    static const std::vector<Case> all = {
        {"a deal after the settlement", P::Settled, [](Hand& h) { h.setMyTurn(true); },
         [](Hand& h) { return h.deal(Deal()); }, true, P::Dealing,
         [](const Hand& h) {
             EXPECT_EQ(h.sideLevel(0), 12);
             EXPECT_EQ(h.sideLevel(1), 3);
             EXPECT_EQ(h.jipai(), 12);
             // 0xF4 without its high bits is 4.
             EXPECT_EQ(h.zhuangJiaBit(), 4);
             EXPECT_TRUE(h.canJiaoZhu() && h.cdDeclareOn() && h.gameRunning());
             EXPECT_EQ(h.cdSeconds(), 30);
             // The setup had set the turn, and the deal takes it away. The pass is not offered
             // yet: that waits for dealShown.
             EXPECT_FALSE(h.myTurn() || h.cdReadyOn() || h.cdTurnOn() || h.passOffered());
         },
         {"level", "declaration", "turn", "countdown", "course", "phase"}},
        {"a deal in play: out of phase, its state taken", P::Playing,
         [](Hand& h) { h.setMyTurn(true); }, [](Hand& h) { return h.deal(Deal()); }, false, P::Playing,
         [](const Hand& h) {
             // The command is refused as a transition, so the phase stays and no phase signal is
             // sent, yet its levels, turn and countdown are taken over. The signal list is that of
             // an accepted deal without its last entry.
             EXPECT_EQ(h.jipai(), 12);
             EXPECT_FALSE(h.myTurn());
             EXPECT_TRUE(h.cdDeclareOn());
         },
         {"level", "declaration", "turn", "countdown", "course"}, 1},
        {"another seat declares: the own player answers again", P::Dealing,
         [](Hand& h) {
             offering(h);
             // Passing marks the player as having answered and hides the offers, the pass and the
             // countdown, so the declaration that follows has all of these to reopen.
             h.passOwn();
         },
         [](Hand& h) { return h.declare(Declaration(8, JzDeclare), 10); }, true, P::Declaring,
         [](const Hand& h) {
             // Seat 8 lies two steps from the own seat 2.
             EXPECT_EQ(h.jiaoZhuRel(), 2);
             EXPECT_EQ(h.jiaoZhuBit(), 8);
             EXPECT_EQ(h.zhuangJiaBit(), 8);
             EXPECT_EQ(h.zhuhuase(), HsHeart);
             EXPECT_EQ(h.jiaoZhuFace(), 7);
             EXPECT_EQ(h.jiaoZhuCount(), 1);
             // Another seat's declaration can be countered, so declaring is open again, the
             // counter flag is set and the pass is back.
             EXPECT_TRUE(h.canJiaoZhu() && h.fanZhu() && h.passOffered() && h.cdDeclareOn());
             EXPECT_FALSE(h.jiaoZhuDone() || h.jiaoZhuShown());
             EXPECT_TRUE(h.jiaoZhuEnabled()[3]);  // hidden, not cleared: the offers are made anew
             // The length is the second argument of declare, and the seconds start from it.
             EXPECT_EQ(h.cdDeclareLen(), 10);
             EXPECT_EQ(h.cdSeconds(), 10);
         },
         {"level", "declaration", "countdown", "phase"}},
        {"the own declaration comes back", P::Declaring, [](Hand& h) { offering(h); },
         [](Hand& h) { return h.declare(Declaration(kOwnBit, JzCounter, 2), 1); }, true, P::Declaring,
         [](const Hand& h) {
             EXPECT_EQ(h.jiaoZhuRel(), 0);
             // Against the own declaration there is nothing to counter, so both flags go off and
             // the buttons are hidden.
             EXPECT_FALSE(h.canJiaoZhu() || h.fanZhu() || h.jiaoZhuShown());
             EXPECT_TRUE(h.passOffered());  // the pass keeps its state
             EXPECT_EQ(h.cdSeconds(), 1);
         },
         {"level", "declaration", "countdown"}},
        {"the server closes the declarations", P::Declaring, [](Hand& h) { offering(h); },
         [](Hand& h) { return h.declare(Declaration(8, JzClosed), 10); }, true, P::Declaring,
         [](const Hand& h) {
             // Closing takes the pass away as well, unlike the own declaration coming back, but
             // the countdown goes on.
             EXPECT_FALSE(h.canJiaoZhu() || h.fanZhu() || h.passOffered() || h.jiaoZhuShown());
             EXPECT_TRUE(h.cdDeclareOn());
         },
         {"level", "declaration", "countdown"}},
        {"a declaration after the kitty: out of phase, the hidden pass stays hidden", P::Kitty,
         [](Hand& h) {
             offering(h);
             h.setCdDeclareOn(false);  // what the kitty leaves: the countdown off, the offer standing
         },
         [](Hand& h) { return h.declare(Declaration(kOwnBit, JzDeclare), 10); }, false, P::Kitty,
         [](const Hand& h) {
             // The command starts the countdown again, and the pass must not come back along with
             // it.
             EXPECT_FALSE(h.passOffered());
             EXPECT_TRUE(h.cdDeclareOn());
         },
         {"level", "declaration", "countdown"}, 1},
        {"the own pair declared", P::Dealing, [](Hand& h) { offering(h); },
         [](Hand& h) { return h.declareOwn(5); }, true, P::Dealing,
         [](const Hand& h) {
             // Clicking 5 takes 4 away too, since both stand for the same pair. The phase stays
             // Dealing: the own click does not move it, while a declaration arriving as a command
             // does.
             EXPECT_FALSE(h.jiaoZhuEnabled()[4] || h.jiaoZhuEnabled()[5]);
             EXPECT_TRUE(h.jiaoZhuEnabled()[3]);  // only the used offer is cleared
             EXPECT_FALSE(h.canJiaoZhu() || h.jiaoZhuShown() || h.passOffered() || h.cdDeclareOn());
             EXPECT_TRUE(h.jiaoZhuDone());
         },
         {"declaration", "countdown"}},
        {"a declare click while declaring is closed does nothing", P::Dealing,
         [](Hand& h) {
             offering(h);
             // With declaring closed, the click must return before it touches anything. In the
             // next case, where declaring is open, the same kind of refusal does stop the
             // countdown.
             h.setCanJiaoZhu(false);
         },
         [](Hand& h) { return h.declareOwn(3); }, false, P::Dealing,
         [](const Hand& h) { EXPECT_TRUE(h.jiaoZhuShown() && h.passOffered() && h.cdDeclareOn()); }, {}},
        {"a button not offered stops the countdown only", P::Dealing, [](Hand& h) { offering(h); },
         [](Hand& h) { return h.declareOwn(0) || h.declareOwn(-1) || h.declareOwn(JiaoZhuOptions); }, false,
         P::Dealing,
         [](const Hand& h) {
             // Each of the three calls returns false, so the chain runs to its end: 0 is a button
             // without an offer, and -1 and JiaoZhuOptions lie just outside the range. The first
             // call stops the countdown and the others find it stopped, hence a single signal.
             EXPECT_FALSE(h.cdDeclareOn());
             EXPECT_TRUE(h.canJiaoZhu() && h.jiaoZhuShown() && h.jiaoZhuEnabled()[3]);
         },
         {"countdown"}},
        {"the own pass", P::Declaring, [](Hand& h) { offering(h); },
         [](Hand& h) {
             h.passOwn();
             // passOwn gives no verdict, so the lambda supplies the true that the column expects.
             return true;
         },
         true, P::Declaring,
         [](const Hand& h) {
             EXPECT_TRUE(h.jiaoZhuDone() && h.jiaoZhuEnabled()[3]);  // the offers stay recorded
             EXPECT_FALSE(h.jiaoZhuShown() || h.passOffered() || h.cdDeclareOn());
         },
         {"declaration", "countdown"}},
        {"the countdown runs out", P::Declaring, [](Hand& h) { offering(h); },
         [](Hand& h) {
             h.declareExpired();
             return true;
         },
         true, P::Declaring,
         [](const Hand& h) {
             // Running out of time clears the offers, where a pass keeps them, and it does not
             // count as an answer, so the done flag stays false.
             for (bool on : h.jiaoZhuEnabled()) EXPECT_FALSE(on);
             EXPECT_FALSE(h.jiaoZhuShown() || h.passOffered() || h.cdDeclareOn() || h.jiaoZhuDone());
         },
         {"declaration", "countdown"}},
        {"the deal shown after an answer: no pass", P::Dealing,
         [](Hand& h) { h.setJiaoZhuDone(true); },
         [](Hand& h) {
             h.dealShown();
             return true;
         },
         true, P::Dealing,
         [](const Hand& h) {
             // An earlier answer withholds only the pass; the countdown still starts.
             EXPECT_TRUE(h.cdDeclareOn());
             EXPECT_FALSE(h.passOffered());
         },
         {"countdown"}},
        {"the deal shown after the kitty: the declarations stay over", P::Kitty,
         [](Hand& h) { h.setDiPaiArrived(true); },
         [](Hand& h) {
             // Once the kitty has arrived, showing the deal must neither restart the countdown nor
             // offer the pass, so no signal is expected.
             h.dealShown();
             return true;
         },
         true, P::Kitty,
         [](const Hand& h) { EXPECT_FALSE(h.cdDeclareOn() || h.passOffered()); }, {}},
    };
    return all;
}

TEST(HandDeclareVerbs, TakeTheirStateAndSignalEachChangedGroupOncePhaseLast) {
    for (const Case& c : cases()) {
        // The checks inside the row lambdas carry no message of their own, so the trace is what
        // names the row when one fails.
        SCOPED_TRACE(c.what);
        Hand h;
        reach(h, c.from);
        c.before(h);
        // Setup may count out-of-phase commands too, so only the growth from here on is compared.
        const int outBefore = h.outOfPhase();
        // Listening starts after the setup, which keeps the setup's own signals out of the list.
        const Heard heard(h);
        EXPECT_EQ(c.act(h), c.inPhase);
        EXPECT_EQ(static_cast<int>(h.phase()), static_cast<int>(c.to));
        EXPECT_EQ(h.outOfPhase() - outBefore, c.counted);
        c.check(h);
        // Comparing whole lists catches a missing group, a group sent twice and a phase that is
        // not last.
        EXPECT_EQ(heard.names, c.heard);
    }
}

// The offers follow the last rebuild exactly; a new hand takes every offer, the pass and the
// sides' levels away, so nothing of them shows before the next deal names them.
TEST(HandDeclareVerbs, OffersAreRebuiltWholeAndANewHandClearsThem) {
    Hand h;
    reach(h, P::Dealing);
    offering(h);
    std::array<int, JiaoZhuOptions> pictures;
    pictures.fill(-1);
    // These indexes do not overlap the earlier offers 3, 4 and 5, so the rebuild has to drop three
    // and add two.
    pictures[12] = pictures[13] = 17;
    QSignalSpy declarations(&h, &Hand::declarationChanged);
    h.offerJiaoZhu(pictures);
    // Five entries change, but they make up one change of the group.
    EXPECT_EQ(declarations.count(), 1);
    for (int k = 0; k < JiaoZhuOptions; ++k) {
        EXPECT_EQ(h.jiaoZhuEnabled()[static_cast<std::size_t>(k)], k == 12 || k == 13) << k;
        EXPECT_EQ(h.jiaoZhuPictures()[static_cast<std::size_t>(k)], k == 12 || k == 13 ? 17 : -1) << k;
    }
    h.offerJiaoZhu(pictures);
    EXPECT_EQ(declarations.count(), 1);  // the same offers: nothing to redraw

    // The deal and the declaration give the levels and the trump real values, so the clearing
    // below has something to remove.
    h.deal(Deal());
    h.declare(Declaration(8, JzDeclare), 10);
    QSignalSpy levels(&h, &Hand::levelChanged);
    h.clearForNewHand();
    EXPECT_EQ(levels.count(), 1);
    EXPECT_FALSE(h.jiaoZhuShown() || h.passOffered());
    // The bitwise or is zero only when both the level and the trump are zero.
    EXPECT_EQ(h.jipai() | h.zhuhuase(), 0);
    EXPECT_EQ(h.sideLevel(0), Hand::NoSideLevel);
    EXPECT_EQ(h.sideLevel(1), Hand::NoSideLevel);
    // Index 2 is past the two sides that a deal fills, and it answers as a side without a level.
    EXPECT_EQ(h.sideLevel(2), Hand::NoSideLevel);
}

}  // namespace
}  // namespace tavlo
