/*
 * Passes lines on to out under a token budget for each kind and sums up what it held back. say
 * refills a budget by the time gone by and spends a token a line; without one the line is only
 * counted, until countLeftOut writes the counts.
 */
#include "relay_log.h"

#include "platform/clock.h"

#include <QStringList>

#include <algorithm>

namespace tavlo {

RelayLog::RelayLog(Limits limits) : limits_(limits), countedAt_(clock().nowMs()) {
    // say divides by refillMs, so it must not be 0.
    limits_.refillMs = std::max<std::int64_t>(1, limits_.refillMs);
    for (Budget& b : budgets_) b = {limits_.burst, countedAt_};
}

void RelayLog::say(RelayLogKind kind, const QString& reason, const QString& line) {
    if (kind != RelayLogKind::Always) {
        Budget& b = budgets_[static_cast<std::size_t>(kind)];
        const std::int64_t now = clock().nowMs();
        if (const std::int64_t gained = (now - b.refilledAt) / limits_.refillMs; gained > 0) {
            b.tokens = static_cast<int>(std::min<std::int64_t>(limits_.burst, b.tokens + gained));
            // Only whole refills are taken off: after 2500 ms at 1000 each, two tokens come and
            // 500 ms count toward the next.
            b.refilledAt += gained * limits_.refillMs;
        }
        if (b.tokens == 0) {
            ++leftOut_[reason];
            return;
        }
        --b.tokens;
    }
    if (out) out(line);
}

void RelayLog::countLeftOut(std::int64_t now) {
    if (now - countedAt_ < limits_.countEveryMs) return;
    const std::int64_t seconds = (now - countedAt_) / 1000;
    countedAt_ = now;
    // countedAt_ has moved on even so, which keeps the seconds in the next count true.
    if (leftOut_.isEmpty()) return;
    QStringList parts;
    for (auto it = leftOut_.cbegin(); it != leftOut_.cend(); ++it)
        parts << QStringLiteral("%1 %2").arg(it.value()).arg(it.key());
    leftOut_.clear();
    if (out) out(QStringLiteral("left out in the last %1 s: %2").arg(seconds).arg(parts.join(QStringLiteral(", "))));
}

}  // namespace tavlo
