// What waits to go out to one relay connection, kept small enough that what reaches a
// slow receiver is fresh and the relay's own messages always fit.
//
// The relay's own messages are never skipped: login answers and keep-alive questions go
// in order, and of the slot reports only the newest for each slot waits (one that says
// what the receiver was last told is not sent at all). A report of a live link on a slot
// goes out at most once per hold-back interval, since a client answers each one with its
// format, setting and last frame: toggling a link cannot make a victim upload more.
//
// A peer's format, setting and frame wait per slot, only the newest of each kind, behind
// that slot's report, and are taken from the slots in turn; their bytes stay under a cap.
// Frames go out on one slot at most once per frame interval: a sender flat out costs the
// receiver no more than a camera does, and what waits is its newest frame.
#pragma once

#include "platform/video_library.h"
#include "platform/video_relay_protocol.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <deque>
#include <limits>
#include <optional>

namespace tavlo {

class RelayOutbox {
public:
    RelayOutbox(qint64 peerDataCap, std::int64_t holdBackMs, std::int64_t frameIntervalMs = 0)
        : peerCap_(peerDataCap), holdBackMs_(holdBackMs), frameIntervalMs_(frameIntervalMs) {}

    void control(const RelayMessage& m);
    void slotReport(int slot, int state, const QString& name);
    // false when it did not fit under the cap and was skipped.
    bool peerData(const RelayMessage& m);

    // The next message that may go out at now, or an empty array.
    QByteArray next(std::int64_t now);
    // When a report or frame held back at now may go out, or -1 when none is.
    std::int64_t heldUntil(std::int64_t now) const;
    // How many of the relay's own messages were queued, and how many taken by next().
    std::uint64_t controlsQueued() const { return controlsQueued_; }
    std::uint64_t controlsTaken() const { return controlsQueued_ - control_.size(); }
    qint64 bytes() const;
    bool empty() const;

private:
    struct Report {
        int state = 0;
        QString name;
        bool operator==(const Report&) const = default;
    };
    static constexpr int Kinds = 3;  // format, setting, frame, sent in this order
    struct SlotBox {
        std::optional<Report> waiting, sent;
        std::int64_t linkedSentAt = 0;
        bool everLinked = false;
        std::int64_t frameSentAt = std::numeric_limits<std::int64_t>::min() / 2;
        std::array<QByteArray, Kinds> data;
    };
    bool reportDue(const SlotBox& s, std::int64_t now) const;
    std::int64_t frameDueAt(const SlotBox& s) const { return s.frameSentAt + frameIntervalMs_; }
    void dropData(SlotBox& s);

    qint64 peerCap_;
    std::int64_t holdBackMs_;
    std::int64_t frameIntervalMs_;
    std::deque<QByteArray> control_;
    std::uint64_t controlsQueued_ = 0;
    qint64 controlBytes_ = 0, peerBytes_ = 0;
    std::array<SlotBox, RelayMaxSlots + 1> slots_;  // by slot number; 0 unused
    int turn_ = 1;  // the slot whose peer data goes next
};

}  // namespace tavlo
