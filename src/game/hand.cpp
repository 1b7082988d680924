/*
 * Keeps one hand's phase and shared state and tells listeners about changes in batches. A
 * signalled write marks its group in pending_, and a phase step remembers where it began in
 * phaseBefore_. With no Changes alive both go out through flush() at once, otherwise when the
 * outermost Changes ends. A transition tried from a wrong phase leaves the phase, counts the
 * attempt and returns false, while flags written beside it still take effect. Seat records and
 * trick layers are written without signals, behind range checks on their indexes.
 */
#include "game/hand.h"

#include <QDebug>
#include <QLoggingCategory>

#include <algorithm>
#include <cstring>

namespace tavlo {

using P = HandPhase;

namespace {

// The group signals in the order a flush emits them; a group's bit is its index here.
using Signal = void (Hand::*)();
const Signal kGroups[] = {&Hand::levelChanged, &Hand::declarationChanged, &Hand::kittyChanged,
                          &Hand::turnChanged,  &Hand::countdownChanged,   &Hand::courseChanged};

// The index of a verb is its bit in outOfPhaseLogged_. A verb passed to move() but spelled
// differently here would be counted and never logged.
const char* const kVerbs[] = {"sit", "deal", "declare", "takeKitty", "bury", "play", "settle", "ready", "unseat"};

}  // namespace

void Hand::touch(Signal changed) {
    for (unsigned g = 0; g < std::size(kGroups); ++g)
        if (kGroups[g] == changed) pending_ |= 1u << g;
    if (changesDepth_ == 0) flush();
}

void Hand::flush() {
    // A listener's own writes land in pending_ again and are sent in the same loop.
    while (pending_ != 0 || phaseBefore_) {
        if (pending_ == 0) {
            // Last: whoever follows the phase sees the whole command's state.
            const HandPhase before = *phaseBefore_;
            // Emptied before the emit, so a transition made by a listener records its own starting
            // phase.
            phaseBefore_.reset();
            // A step that ends where it began, such as a redeal in Dealing, emits nothing.
            if (before != phase_) emit phaseChanged(phase_, before);
            continue;
        }
        // Finds the lowest marked group. With pending_ at 20 (bits 2 and 4) g stops at 2, so
        // kittyChanged goes out before countdownChanged.
        unsigned g = 0;
        while (!(pending_ & (1u << g))) ++g;
        // Cleared before the emit: clearing afterwards would wipe out a mark that a listener's
        // write had just set on the same group.
        pending_ &= ~(1u << g);
        emit(this->*kGroups[g])();
    }
}

// Makes no equality test as set() does: placing the clock at the same spot again still raises the
// count and signals.
void Hand::placeClock(ClockSpot spot, int rel) {
    clockSpot_ = spot;
    clockRel_ = rel;
    ++clockPlacings_;
    touch(&Hand::countdownChanged);
}

void Hand::showClock(bool shown) {
    clockShown_ = shown;
    ++clockShowings_;
    touch(&Hand::countdownChanged);
}

bool Hand::move(std::initializer_list<HandPhase> from, HandPhase to, const char* verb) {
    if (std::find(from.begin(), from.end(), phase_) == from.end()) {
        ++outOfPhase_;
        for (unsigned v = 0; v < std::size(kVerbs); ++v) {
            if (std::strcmp(kVerbs[v], verb) != 0 || (outOfPhaseLogged_ & (1u << v))) continue;
            outOfPhaseLogged_ |= 1u << v;
            qWarning("hand: %s out of phase %d (logged once)", verb, static_cast<int>(phase_));
        }
        return false;
    }
    // Only the first step under a Changes is remembered. Seated to Dealing to Declaring in one
    // scope gives a single phaseChanged(Declaring, Seated).
    if (!phaseBefore_) phaseBefore_ = phase_;
    phase_ = to;
    if (changesDepth_ == 0) flush();
    return true;
}

bool Hand::sit() {
    Changes changes(*this);
    const bool inPhase = move({P::Unseated}, P::Seated, "sit");
    setReadyLocked(false);
    return inPhase;
}
// A deal in Dealing or Declaring is the server's redeal: nobody declared.
bool Hand::deal() { return move({P::Seated, P::Settled, P::Dealing, P::Declaring}, P::Dealing, "deal"); }
bool Hand::declare() { return move({P::Dealing, P::Declaring}, P::Declaring, "declare"); }
bool Hand::takeKitty() { return move({P::Dealing, P::Declaring}, P::Kitty, "takeKitty"); }
bool Hand::bury() { return move({P::Kitty}, P::Playing, "bury"); }
// From Kitty: another seat buried, which only the first turn tells.
bool Hand::play() { return move({P::Kitty, P::Playing}, P::Playing, "play"); }
// Settled is not a starting phase, so a second settlement in a row returns false and raises
// outOfPhase_.
bool Hand::settle() {
    return move({P::Dealing, P::Declaring, P::Kitty, P::Playing}, P::Settled, "settle");
}
// From Seated the phase stays Seated, so listeners learn of it through the course and countdown
// signals alone.
bool Hand::ready() {
    Changes changes(*this);
    setCdReadyOn(false);
    setReadyLocked(true);
    showClock(false);
    return move({P::Seated, P::Settled}, P::Seated, "ready");
}

bool Hand::unseat() {
    Changes changes(*this);
    const bool inPhase =
        move({P::Seated, P::Dealing, P::Declaring, P::Kitty, P::Playing, P::Settled}, P::Unseated, "unseat");
    setGameRunning(false);
    setReadyLocked(true);
    setCdTurnOn(false);
    setCdReadyOn(false);
    return inPhase;
}

void Hand::setJiaoZhuEnabled(int option, bool v) {
    if (option < 0 || option >= JiaoZhuOptions) return;
    set(jiaoZhuEnabled_[static_cast<std::size_t>(option)], v, &Hand::declarationChanged);
}

// Outside a Changes this signals once per option that flips, up to 16 times; clearForNewHand()
// wraps it in one.
void Hand::setAllJiaoZhuEnabled(bool v) {
    for (int k = 0; k < JiaoZhuOptions; ++k) setJiaoZhuEnabled(k, v);
}

// Compares all six fields first, so a new lead gives one turnChanged even outside a Changes, and
// an equal one gives none.
void Hand::setLead(const LeadState& l) {
    if (l.num == formernum_ && l.type == formerType_ && l.hs == formerHS_ && l.zhu == formerZhu_ &&
        l.shape == leadShape_ && l.singles == leadSingles_)
        return;
    formernum_ = l.num;
    formerType_ = l.type;
    formerHS_ = l.hs;
    formerZhu_ = l.zhu;
    leadShape_ = l.shape;
    leadSingles_ = l.singles;
    touch(&Hand::turnChanged);
}

void Hand::addLeadSingles(int n) { set(leadSingles_, leadSingles_ + n, &Hand::turnChanged); }

namespace {

bool seatIn(int seat) { return seat >= 0 && seat < SeatCount; }
// Stops at 26, since element 27 of a layer is its count and a picture written there would corrupt
// it.
bool positionIn(int position) { return position >= 0 && position < TrickCountIndex; }
bool slotIn(int slot) { return slot >= 0 && slot < HandSlots; }

}  // namespace

// A valid index gives a reference to the live record, which shows later writes; a bad one gives a
// shared empty record.
const SeatRecord& Hand::seat(int rel) const {
    static const SeatRecord none;
    return seatIn(rel) ? seats_[rel] : none;
}

void Hand::setSeatName(int rel, const QString& account) {
    if (seatIn(rel)) seats_[rel].gameusername = account;
}

void Hand::setSeatBit(int rel, std::uint8_t bit) {
    if (seatIn(rel)) seats_[rel].seatBit = bit;
}

void Hand::setSlot(int rel, int slot, HandSlot card) {
    if (seatIn(rel) && slotIn(slot)) seats_[rel].slot[slot] = card;
}

void Hand::setSlotCode(int rel, int slot, CardCode code) {
    if (seatIn(rel) && slotIn(slot)) seats_[rel].slot[slot].code = code;
}

void Hand::setSlotImage(int rel, int slot, int image) {
    if (seatIn(rel) && slotIn(slot)) seats_[rel].slot[slot].image = image;
}

void Hand::setCardCount(int rel, int n) {
    if (seatIn(rel)) seats_[rel].cardCount = n;
}

// The count does not follow the position written; setTableCount() sets it separately.
void Hand::putOnTable(int seat, int position, int picture) {
    if (!seatIn(seat) || !positionIn(position)) return;
    tableCards_[seat][position] = picture;
}

void Hand::putInTrick(int seat, int position, int picture) {
    if (!seatIn(seat) || !positionIn(position)) return;
    trickCards_[seat][position] = picture;
}

void Hand::setTableCount(int seat, int n) {
    if (seatIn(seat)) tableCards_[seat][TrickCountIndex] = n;
}

void Hand::setTrickCount(int seat, int n) {
    if (seatIn(seat)) trickCards_[seat][TrickCountIndex] = n;
}

void Hand::addPlayed(int seat, int pm, int hs) {
    if (!seatIn(seat)) return;
    // The face layer's count serves both layers. At 5 the next card goes to element 5 of each and
    // the count becomes 6; at 27 the card is dropped.
    int& count = playedPm_[seat][TrickCountIndex];
    if (!positionIn(count)) return;
    playedPm_[seat][count] = pm;
    playedHs_[seat][count] = hs;
    ++count;
}

void Hand::setPlayedCount(int seat, int n) {
    if (seatIn(seat)) playedPm_[seat][TrickCountIndex] = n;
}

void Hand::advanceRowStart(int seat, int n) {
    if (seatIn(seat)) tableRowStart_[seat] += n;
}

void Hand::shiftTrickLayers() {
    // This copy must come first, or the older layer would receive the current trick instead of the
    // last one.
    std::copy(&lastTrickCards_[0][0], &lastTrickCards_[0][0] + SeatCount * TrickLayerSize, &olderTrickCards_[0][0]);
    std::copy(&trickCards_[0][0], &trickCards_[0][0] + SeatCount * TrickLayerSize, &lastTrickCards_[0][0]);
    // Only the counts are reset; the old pictures stay in the elements, so a reader has to go by
    // the count.
    for (auto& layer : trickCards_) layer[TrickCountIndex] = 0;
}

void Hand::clearTrickLayers() {
    for (int s = 0; s < SeatCount; ++s) {
        tableRowStart_[s] = 0;
        for (int k = 0; k < TrickLayerSize; ++k) {
            playedPm_[s][k] = playedHs_[s][k] = 0;
            // Picture 0 is a valid index here, so an empty place is -1. The loop covers element 27
            // too, which leaves the table count at -1 until setTableCount() is called.
            tableCards_[s][k] = -1;
            trickCards_[s][k] = lastTrickCards_[s][k] = olderTrickCards_[s][k] = 0;
        }
    }
}

// The phase, the lead, the seat records and the trick layers are left alone; clearTrickLayers()
// resets the layers.
void Hand::clearForNewHand() {
    Changes changes(*this);
    showClock(false);
    setCdDeclareOn(false);
    setCdDeclareLen(DefaultDeclareSeconds);
    setCanJiaoZhu(true);
    setFanZhu(false);
    setAllJiaoZhuEnabled(false);
    setJiaoZhuCount(0);
    setJiaoZhuRel(0);
    setJiaoZhuBit(0);
    setZhuangJiaBit(0);
    setJiaoZhuDone(false);
    set(jiaoZhuShown_, false, &Hand::declarationChanged);
    set(passOffered_, false, &Hand::declarationChanged);
    setJipai(0);
    setZhuhuase(0);
    set(sideLevels_[0], NoSideLevel, &Hand::levelChanged);
    set(sideLevels_[1], NoSideLevel, &Hand::levelChanged);
    setTrickStep(0);
    setTrickPlays(0);
    setCanPlay(false);
    set(playOffered_, false, &Hand::turnChanged);
    setCanMaiDiPai(false);
    setDiPaiArrived(false);
}

Q_LOGGING_CATEGORY(lcHand, "tavlo.hand")

void TracePhase(HandPhase phase, HandPhase before) {
    // Indexed by the enum's value, so the names must keep the order of HandPhase.
    static const char* const kNames[] = {"unseated", "seated", "dealing", "declaring", "kitty", "playing", "settled"};
    qCDebug(lcHand, "phase %s -> %s (out of phase so far: %d)", kNames[static_cast<int>(before)],
            kNames[static_cast<int>(phase)], hand().outOfPhase());
}

Hand& hand() {
    static Hand h;
    return h;
}

}  // namespace tavlo

// Compiled here, under the folder's include root, rather than in the target's moc bundle.
#include "moc_hand.cpp"
