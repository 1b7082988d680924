// The relay's log. Each kind of line has a budget of its own, so a flood of one kind (an
// attacker's refused logins, say) cannot hide the others; what a budget leaves out is
// counted by reason and the counts come out in one line every so often. Replacements,
// evictions and the start of waits after failed proofs are always written.
#pragma once

#include <QMap>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>

namespace tavlo {

enum class RelayLogKind { Always, Login, Refused, TurnedAway, Dropped, Request };

class RelayLog {
public:
    struct Limits {
        int burst = 20;                  // lines of one kind at once, then one per refillMs
        std::int64_t refillMs = 1'000;
        std::int64_t countEveryMs = 60'000;  // how often the count of left-out lines comes
    };
    explicit RelayLog(Limits limits);
    // reason: the line's fixed part, under which a left-out line is counted.
    void say(RelayLogKind kind, const QString& reason, const QString& line);
    // Writes the count of left-out lines by reason, when it is due and there are any.
    void countLeftOut(std::int64_t now);
    std::function<void(const QString&)> out;

private:
    struct Budget {
        int tokens = 0;
        std::int64_t refilledAt = 0;
    };
    static constexpr int Kinds = 6;
    Limits limits_;
    std::array<Budget, Kinds> budgets_;
    QMap<QString, int> leftOut_;
    std::int64_t countedAt_;
};

}  // namespace tavlo
