/*
 * Holds what one connection is still to be sent and picks the next message when asked. control
 * appends to a queue, while slotReport and peerData overwrite what waits for their slot; next
 * tries controls, then due reports, then peer data, and heldUntil says when to ask again for what
 * it held back. controlBytes_ and peerBytes_ are running sums, so whatever stores, replaces or
 * takes bytes must adjust them.
 */
#include "relay_outbox.h"

#include <algorithm>

namespace tavlo {

namespace {
// A kind's number is its index in SlotBox::data and also its place in the sending order, as next
// goes through the kinds from 0 up.
constexpr int FrameKind = 2;
int kindOf(RelayType t) { return t == RelayType::PeerFormat ? 0 : t == RelayType::PeerSetting ? 1 : FrameKind; }
}  // namespace

void RelayOutbox::control(const RelayMessage& m) {
    control_.push_back(EncodeRelayMessage(m));
    ++controlsQueued_;
    controlBytes_ += control_.back().size();
}

void RelayOutbox::slotReport(int slot, int state, const QString& name) {
    SlotBox& s = slots_[static_cast<std::size_t>(slot)];
    const Report r{state, name};
    // What a peer sent over a link that is down, or over another peer's, is stale.
    if (state < PeerStateLinked || (s.sent && s.sent->name != name)) dropData(s);
    // If linked was sent and asked still waits, a new linked report with the same name cancels the
    // waiting one and nothing goes out.
    if (s.sent == r)
        s.waiting.reset();
    else
        s.waiting = r;
}

bool RelayOutbox::peerData(const RelayMessage& m) {
    QByteArray& held = slots_[static_cast<std::size_t>(m.slot)].data[static_cast<std::size_t>(kindOf(m.type))];
    QByteArray bytes = EncodeRelayMessage(m);
    // The old message's bytes are given back first: with a cap of 100, 90 held and 30 of them
    // here, a new message of 40 fits exactly, while one of 45 is skipped and the old one stays.
    if (peerBytes_ - held.size() + bytes.size() > peerCap_) return false;
    peerBytes_ += bytes.size() - held.size();
    held = std::move(bytes);
    return true;
}

void RelayOutbox::dropData(SlotBox& s) {
    for (QByteArray& d : s.data) {
        peerBytes_ -= d.size();
        d.clear();
    }
}

bool RelayOutbox::reportDue(const SlotBox& s, std::int64_t now) const {
    if (!s.waiting) return false;
    // Bad news and a slot's first linked report go at once; only a repeated linked report waits
    // out the interval.
    return s.waiting->state < PeerStateLinked || !s.everLinked || now - s.linkedSentAt >= holdBackMs_;
}

QByteArray RelayOutbox::next(std::int64_t now) {
    if (!control_.empty()) {
        QByteArray out = std::move(control_.front());
        control_.pop_front();
        controlBytes_ -= out.size();
        return out;
    }
    for (int k = 1; k <= RelayMaxSlots; ++k) {
        SlotBox& s = slots_[static_cast<std::size_t>(k)];
        if (!reportDue(s, now)) continue;
        if (s.waiting->state >= PeerStateLinked) {
            s.linkedSentAt = now;
            s.everLinked = true;
        }
        s.sent = s.waiting;
        s.waiting.reset();
        return EncodeRelayMessage({RelayType::Slot, k, s.sent->state, 0, s.sent->name, {}});
    }
    for (int i = 0; i < RelayMaxSlots; ++i) {
        // Slots count from 1, hence the shift: were there 4 slots and turn_ at 3, k would run 3,
        // 4, 1, 2.
        const int k = (turn_ - 1 + i) % RelayMaxSlots + 1;
        SlotBox& s = slots_[static_cast<std::size_t>(k)];
        if (s.waiting) continue;  // its data follows its report
        for (int kind = 0; kind < Kinds; ++kind) {
            QByteArray& d = s.data[static_cast<std::size_t>(kind)];
            if (d.isEmpty() || (kind == FrameKind && now < frameDueAt(s))) continue;
            if (kind == FrameKind) s.frameSentAt = now;
            QByteArray out = std::move(d);
            d.clear();
            peerBytes_ -= out.size();
            // The turn passes on after one message, even if this slot has more waiting, so a busy
            // slot cannot starve the others.
            turn_ = k % RelayMaxSlots + 1;
            return out;
        }
    }
    return {};
}

// What is due already waits only for the link, which calls for it when it has room.
std::int64_t RelayOutbox::heldUntil(std::int64_t now) const {
    std::int64_t until = -1;
    const auto consider = [&](std::int64_t due) {
        if (due > now) until = until < 0 ? due : std::min(until, due);
    };
    for (const SlotBox& s : slots_) {
        if (s.waiting && s.waiting->state >= PeerStateLinked && s.everLinked) consider(s.linkedSentAt + holdBackMs_);
        if (!s.data[FrameKind].isEmpty()) consider(frameDueAt(s));
    }
    return until;
}

qint64 RelayOutbox::bytes() const {
    qint64 total = controlBytes_ + peerBytes_;
    for (const SlotBox& s : slots_)
        if (s.waiting) total += 8 + s.waiting->name.toUtf8().size();
    return total;
}

bool RelayOutbox::empty() const {
    if (!control_.empty() || peerBytes_ > 0) return false;
    return std::none_of(slots_.begin(), slots_.end(), [](const SlotBox& s) { return s.waiting.has_value(); });
}

}  // namespace tavlo
