// The deal and the declarations as the hand takes them: the server's deal and declaration
// commands, the declaration offers and the own player's answers to them.
#include "game/hand.h"
#include "game/jiaozhu_options.h"
#include "protocol/server_commands.h"

namespace tavlo {

namespace {

constexpr int kSeatBits = 0x0F;

}  // namespace

std::array<int, JiaoZhuOptions> Hand::noJiaoZhuPictures() {
    std::array<int, JiaoZhuOptions> none;
    none.fill(-1);
    return none;
}

// The pass button shows only while the declaration countdown runs, so an offer the
// countdown's end left standing (the kitty stops the countdown) must not come back with a
// countdown started again.
void Hand::dropHiddenPass() {
    if (!cdDeclareOn_) set(passOffered_, false, &Hand::declarationChanged);
}

bool Hand::deal(const FaPaiCommand& d) {
    Changes changes(*this);
    const bool inPhase = deal();
    dropHiddenPass();
    setMyTurn(false);
    set(sideLevels_[0], static_cast<int>(d.ourLevel), &Hand::levelChanged);
    set(sideLevels_[1], static_cast<int>(d.theirLevel), &Hand::levelChanged);
    setJipai(d.levelRank);
    setZhuangJiaBit(d.dealerSeat & kSeatBits);
    setCanJiaoZhu(true);
    setCdReadyOn(false);
    setCdTurnOn(false);
    setCdDeclareOn(true);  // it runs during the deal animation
    setCdSeconds(d.declareSeconds);
    setGameRunning(true);
    setReadyLocked(true);
    return inPhase;
}

bool Hand::declare(const JiaoZhuCommand& d, int countdownSeconds) {
    Changes changes(*this);
    const bool inPhase = declare();
    const int rel = RelSeatFrom(d.seat, seats_[0].seatBit);
    setJiaoZhuBit(d.seat & kSeatBits);
    setZhuangJiaBit(d.dealerSeat & kSeatBits);
    setJiaoZhuRel(rel);
    set(jiaoZhuShown_, false, &Hand::declarationChanged);  // the flags stay as they are
    dropHiddenPass();
    setCdReadyOn(false);
    setCdDeclareOn(true);
    setJiaoZhuFace(d.cardValue);
    setZhuhuase(d.trump);
    setJiaoZhuCount(d.cardCount);

    if (d.kind == JzClosed) {
        setCanJiaoZhu(false);
        setFanZhu(false);
        set(passOffered_, false, &Hand::declarationChanged);
    } else if (rel != 0) {
        // Another player declared: the own player answers again, by a counter or a pass.
        setJiaoZhuDone(false);
        setCanJiaoZhu(true);
        setFanZhu(true);
        set(passOffered_, true, &Hand::declarationChanged);
    } else if (d.kind == JzDeclare || d.kind == JzCounter) {
        setCanJiaoZhu(false);
    }

    setCdDeclareLen(countdownSeconds);
    setCdSeconds(countdownSeconds);
    return inPhase;
}

void Hand::offerJiaoZhu(const std::array<int, JiaoZhuOptions>& pictures) {
    Changes changes(*this);
    for (int k = 0; k < JiaoZhuOptions; ++k) {
        const int picture = pictures[static_cast<std::size_t>(k)];
        setJiaoZhuEnabled(k, picture >= 0);
        set(jiaoZhuPictures_[static_cast<std::size_t>(k)], picture, &Hand::declarationChanged);
    }
    set(jiaoZhuShown_, true, &Hand::declarationChanged);
}

void Hand::dealShown() {
    // Once the kitty has arrived the declarations are over.
    if (diPaiArrived_) return;
    Changes changes(*this);
    dropHiddenPass();
    setCdDeclareOn(true);
    if (!jiaoZhuDone_) set(passOffered_, true, &Hand::declarationChanged);
}

bool Hand::declareOwn(int button) {
    if (!canJiaoZhu_) return false;
    Changes changes(*this);
    setCdDeclareOn(false);
    const JiaoZhuOption* o = JiaoZhuOptionOf(button);
    if (!o || !jiaoZhuEnabled_[static_cast<std::size_t>(button)]) return false;
    for (int k = o->first; k <= o->last; ++k) setJiaoZhuEnabled(k, false);
    setCanJiaoZhu(false);
    setJiaoZhuDone(true);
    set(jiaoZhuShown_, false, &Hand::declarationChanged);
    set(passOffered_, false, &Hand::declarationChanged);
    showClock(false);
    return true;
}

void Hand::passOwn() {
    Changes changes(*this);
    setCdDeclareOn(false);
    set(passOffered_, false, &Hand::declarationChanged);
    setJiaoZhuDone(true);
    set(jiaoZhuShown_, false, &Hand::declarationChanged);  // the offers themselves stay recorded
    showClock(false);
}

void Hand::declareExpired() {
    Changes changes(*this);
    setAllJiaoZhuEnabled(false);
    set(jiaoZhuShown_, false, &Hand::declarationChanged);
    setCdDeclareOn(false);
    set(passOffered_, false, &Hand::declarationChanged);
    showClock(false);
}

void Hand::declarationLaidOut() {
    Changes changes(*this);
    placeClock(ClockSpot::Declaration, 0);
    showClock(true);
}

}  // namespace tavlo
