// The table's course as the link, the hall, the server and the player move it: each event
// is one call on the hand, which leaves the ready lock, the running and prepared hand and
// the countdowns as the event says, and tells the views once.
#include "game/hand.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>

using namespace tavlo;

namespace {

struct Course {
    bool running, prepared, locked, turnOn, readyOn;
};

Course courseOf(const Hand& h) {
    return {h.gameRunning(), h.handPrepared(), h.readyLocked(), h.cdTurnOn(), h.cdReadyOn()};
}

void setCourse(Hand& h, const Course& c) {
    h.setGameRunning(c.running);
    h.setHandPrepared(c.prepared);
    h.setReadyLocked(c.locked);
    h.setCdTurnOn(c.turnOn);
    h.setCdReadyOn(c.readyOn);
}

struct Row {
    const char* what;
    Course before;
    std::function<void(Hand&)> event;
    Course after;
};

const Course kMidHand{true, true, true, true, false};
const Course kAfterSettle{false, false, false, false, true};

const Row kRows[] = {
    {"the window opens", kMidHand, [](Hand& h) { h.openTable(); }, {true, false, true, false, false}},
    {"the own seat is taken", kMidHand, [](Hand& h) { h.sit(); }, {true, true, false, true, false}},
    {"the hall asks to connect", kMidHand, [](Hand& h) { h.hallConnects(); }, {true, true, false, true, false}},
    {"the player leaves", kMidHand, [](Hand& h) { h.leave(); }, {false, true, true, false, false}},
    {"unseated", kAfterSettle, [](Hand& h) { h.unseat(); }, {false, false, true, false, false}},
    {"the seat is lost", kMidHand, [](Hand& h) { h.seatLost(); }, {true, false, true, true, false}},
    {"a player left mid-hand", kMidHand, [](Hand& h) { h.playerLeft(true, true); }, {false, false, true, true, false}},
    {"a player left an empty seat", kAfterSettle, [](Hand& h) { h.playerLeft(false, false); },
     {false, false, false, false, false}},
    {"the game is over", kMidHand, [](Hand& h) { h.gameOver(); }, {false, true, true, true, false}},
    {"ready pressed after the settlement", kAfterSettle, [](Hand& h) { h.ready(); }, {false, false, true, false, false}},
    {"the ready countdown ran out", kAfterSettle, [](Hand& h) { h.readyByCountdown(); },
     {false, false, true, false, false}},
    // The other three were ready first and the hand is prepared: the button stays free.
    {"the ready countdown ran out, hand prepared", {false, true, false, false, true},
     [](Hand& h) { h.readyByCountdown(); }, {false, true, false, false, false}},
};

}  // namespace

TEST(HandCourse, EachEventLeavesTheCourseAsItSaysAndTellsTheViewsOnce) {
    for (const Row& r : kRows) {
        Hand h;
        h.sit();
        h.deal();
        h.settle();
        setCourse(h, r.before);
        QSignalSpy course(&h, &Hand::courseChanged);
        QSignalSpy countdown(&h, &Hand::countdownChanged);
        r.event(h);
        const Course a = courseOf(h);
        EXPECT_EQ(a.running, r.after.running) << r.what;
        EXPECT_EQ(a.prepared, r.after.prepared) << r.what;
        EXPECT_EQ(a.locked, r.after.locked) << r.what;
        EXPECT_EQ(a.turnOn, r.after.turnOn) << r.what;
        EXPECT_EQ(a.readyOn, r.after.readyOn) << r.what;
        EXPECT_LE(course.count(), 1) << r.what;
        EXPECT_LE(countdown.count(), 1) << r.what;
    }
}
