// Arbitrary hands, raised sets, levels, trumps and trick leads fed to the card rules:
// the sorts, the analysis, the play check with its packet and both hints. Besides the
// sanitizers, it checks that an accepted packet carries exactly the raised cards and that
// the hints stay inside the hand.
#include "cards/analysis.h"
#include "cards/hints.h"
#include "cards/playcheck.h"
#include "cards/sorting.h"
#include "protocol/layout.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

using namespace tavlo;

namespace {

// Reads past the end of the data give 0, so an input of any length fills a whole case. The meaning
// of a byte depends on how many were read before it: a read added in the middle shifts everything
// after it.
class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
    std::uint32_t u32() {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(byte()) << (8 * i);
        return v;
    }
    std::uint64_t u64() { return static_cast<std::uint64_t>(u32()) | static_cast<std::uint64_t>(u32()) << 32; }
    int small() { return static_cast<std::int8_t>(byte()); }  // -128..127

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// A dealt card from one byte (mostly), or any 32-bit value.
CardCode NextCard(Input& in, bool raw) {
    if (raw) return static_cast<CardCode>(in.u32());
    // 0 to 51 are the suited cards, thirteen to a suit, and 52 and 53 the jokers. With k = 30 the
    // suit bit is 1 << 2 = 4 and the value 2 + 4 = 6.
    const int k = in.byte() % 54;
    const std::uint8_t ind = in.byte();
    if (k >= 52) return MakeCard(0, static_cast<std::uint8_t>(PmSmallJoker + (k - 52)), 0, ind);
    return MakeCard(static_cast<std::uint8_t>(1 << (k / 13)), static_cast<std::uint8_t>(2 + k % 13), 0, ind);
}

[[noreturn]] void Fail() { __builtin_trap(); }

// The inds a CmdChuPai carries, as the server reads the client's play.
bool Decode(const GamePacket& p, std::vector<int>& inds) {
    const int count = p[PlayCountByte];
    // Only a throw in a single suit is sent in groups; other plays are a flat run of count inds.
    if (!(p[PlayTypeByte] == CpThrow && p[PlaySuitByte] != HsMixed)) {
        for (int k = 0; k < count; ++k) inds.push_back(p[static_cast<std::size_t>(PlayCardsByte + k)]);
        return true;
    }
    // Each group is a code, its cards and a closing 0. Codes 1 and 2 are also the number of cards;
    // code 4 is followed by a byte that counts pairs. So 4, 3, six inds and 0 take nine bytes, and
    // the next group starts at at + 9.
    std::size_t at = PlayCardsByte;
    while (static_cast<int>(inds.size()) < count) {
        if (at + 3 >= p.size()) return false;
        const int code = p[at];
        const std::size_t cards = code == 4 ? 2u * p[at + 1] : static_cast<std::size_t>(code);
        const std::size_t first = code == 4 ? at + 2 : at + 1;
        // Checked before the cards are read, and it covers the closing 0 at first + cards as well.
        if ((code != 1 && code != 2 && code != 4) || first + cards >= p.size()) return false;
        for (std::size_t k = 0; k < cards; ++k) inds.push_back(p[first + k]);
        if (p[first + cards] != 0) return false;
        at = first + cards + 1;
    }
    // The last group may run past count, which makes the packet wrong too.
    return static_cast<int>(inds.size()) == count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input in(data, size);
    const std::uint8_t flags = in.byte();
    RuleContext rules;
    // Flags 1 and 2 let level and trump take any signed byte; otherwise the level is 2 to 14 and
    // the trump one of the listed values.
    rules.level = (flags & 1) ? in.small() : 2 + in.byte() % 13;
    rules.zhu = (flags & 2) ? in.small() : std::array{0, 1, 2, 4, 8, 9, 10}[in.byte() % 7];
    LeadState lead;
    lead.num = in.small();
    lead.type = in.small();
    lead.hs = in.small();
    lead.zhu = (in.byte() & 1) != 0;
    lead.shape = in.small();
    lead.singles = in.small();
    const bool leads = flags & 4;
    const bool raw = flags & 8;
    const int handCount = in.byte() % 40;  // up to 39: beyond the 33 slots too
    const std::uint64_t raised = in.u64();

    std::array<CardCode, 64> hand{};
    for (int i = 0; i < handCount; ++i) hand[static_cast<std::size_t>(i)] = NextCard(in, raw);
    // The sorts, the analysis and the hints get at most HandSlots cards, while CheckPlay below
    // gets the full handCount.
    const int slots = std::min(handCount, static_cast<int>(HandSlots));

    // Sorting keeps the same cards.
    if (flags & 16) {
        std::array<CardCode, 64> sorted = hand;
        sortbyhs(sorted.data(), slots, rules.level);
        sortbyval(sorted.data(), slots, rules.level, rules.zhu);
        // Both copies are put in the same order over the slots and then compared whole, so a lost
        // or doubled card fails, and so does a write behind the last slot.
        std::array<CardCode, 64> a = hand, b = sorted;
        std::sort(a.begin(), a.begin() + slots);
        std::sort(b.begin(), b.begin() + slots);
        if (a != b) Fail();
        // The later steps then run on the sorted hand, so raised and played positions refer to
        // this order.
        hand = sorted;
    }

    PaiDetail detail;
    newchupaidetail(hand.data(), slots, lead.hs, rules, detail);
    (void)GetHuaSe(hand.data(), slots, rules);
    (void)ClassifyChuPai(std::min(slots, 25), hand.data(), rules, detail);

    PlayRequest rq;
    rq.hand = hand.data();
    rq.handCount = handCount;
    rq.raised = raised;
    rq.leads = leads;
    rq.seatBit = 1;
    rq.lead = lead;
    rq.rules = rules;
    const PlayVerdict v = CheckPlay(rq);
    if (v.legal()) {
        std::vector<int> sent, played;
        if (!Decode(v.packet, sent)) Fail();
        // played holds positions in the hand while the packet holds inds. A throw's groups may
        // order them differently, hence the sorting before the comparison.
        for (int k = 0; k < v.count; ++k) played.push_back(CardInd(hand[static_cast<std::size_t>(v.played[k])]));
        std::sort(sent.begin(), sent.end());
        std::sort(played.begin(), played.end());
        if (sent != played || v.count > MaxPlayCards) Fail();
    }

    // Shifting a 64-bit one by 64 is undefined, hence the first case. Five slots give binary
    // 11111; an empty hand gives 0, so that any hinted bit fails.
    const SlotMask inHand = slots >= 64 ? ~SlotMask{0} : (SlotMask{1} << slots) - 1;
    if (ChuPaiTishi(hand.data(), slots) & ~inHand) Fail();
    if (YaPaiTishi(hand.data(), slots, lead, rules) & ~inHand) Fail();
    return 0;
}
