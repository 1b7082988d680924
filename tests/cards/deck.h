// Table fixtures for the rules tests: a sorted hand with some cards raised, the packet
// a play should produce, a shuffled two-deck game.
#pragma once

#include "card_notation.h"
#include "cards/hints.h"
#include "cards/playcheck.h"
#include "cards/sorting.h"
#include "protocol/layout.h"

#include <algorithm>
#include <cctype>
#include <random>
#include <string>
#include <vector>

namespace tavlo::test {

inline constexpr std::uint8_t OwnSeatBit = 4;

// The check's input for the own seat: `hand` must outlive the request.
inline PlayRequest MakeRequest(const std::vector<CardCode>& hand, SlotMask raised, bool leads,
                               const LeadState& lead, const RuleContext& rules) {
    PlayRequest rq;
    rq.hand = hand.data();
    rq.handCount = static_cast<int>(hand.size());
    rq.raised = raised;
    rq.leads = leads;
    rq.seatBit = OwnSeatBit;
    rq.lead = lead;
    rq.rules = rules;
    return rq;
}

// A hand in display order; the cards of `play` are raised. Cards are numbered in the
// order written, the played ones first, so their inds tell them apart.
struct Deal {
    RuleContext rules;
    std::vector<CardCode> hand;
    SlotMask raised = 0;

    Deal(int level, int zhu, const std::string& play, const std::string& rest) : rules{level, zhu} {
        const auto played = Cards(play, 1);
        hand = played;
        const auto others = Cards(rest, 1 + static_cast<int>(played.size()));
        hand.insert(hand.end(), others.begin(), others.end());
        sortbyhs(hand.data(), static_cast<int>(hand.size()), level);
        sortbyval(hand.data(), static_cast<int>(hand.size()), level, zhu);
        for (std::size_t i = 0; i < hand.size(); ++i)
            if (CardInd(hand[i]) <= static_cast<int>(played.size())) raised |= SlotMask{1} << i;
    }

    PlayVerdict check(const LeadState& lead, bool leads = false) const {
        return CheckPlay(MakeRequest(hand, raised, leads, lead, rules));
    }

    std::vector<CardCode> selection() const {
        std::vector<CardCode> s;
        for (std::size_t i = 0; i < hand.size(); ++i)
            if (raised >> i & 1u) s.push_back(hand[i]);
        return s;
    }

    std::string raisedNames(SlotMask mask) const {
        std::vector<CardCode> s;
        for (std::size_t i = 0; i < hand.size(); ++i)
            if (mask >> i & 1u) s.push_back(hand[i]);
        return Names(s);
    }
};

// The CmdChuPai a play should produce. `cards` lists the bytes from 22: numbers as they
// stand, card names as the ind of the next card of that name in the selection.
inline GamePacket ExpectedChuPai(const std::vector<CardCode>& selection, bool leads, int count, int type,
                                 int suit, int trump, int shape, const std::string& cards) {
    GamePacket p{};
    p[CmdCodeByte] = CmdChuPai;
    p[SeatByteOffset] = OwnSeatBit;
    p[PlayTurnFlagByte] = leads ? 2 : 1;
    p[PlayCountByte] = static_cast<std::uint8_t>(count);
    p[PlayTypeByte] = static_cast<std::uint8_t>(type);
    p[PlaySuitByte] = static_cast<std::uint8_t>(suit);
    p[PlayTrumpByte] = static_cast<std::uint8_t>(trump);
    p[PlayShapeByte] = static_cast<std::uint8_t>(shape);
    std::vector<bool> used(selection.size());
    std::istringstream in(cards);
    std::size_t at = PlayCardsByte;
    for (std::string w; in >> w; ++at) {
        if (std::isdigit(static_cast<unsigned char>(w[0])) && w.find_first_not_of("0123456789") == std::string::npos) {
            p[at] = static_cast<std::uint8_t>(std::stoi(w));
            continue;
        }
        const CardCode want = Card(w);
        bool found = false;
        for (std::size_t k = 0; k < selection.size() && !found; ++k) {
            if (used[k] || CardFace(selection[k]) != CardFace(want) || CardSuit(selection[k]) != CardSuit(want)) continue;
            used[k] = found = true;
            p[at] = static_cast<std::uint8_t>(CardInd(selection[k]));
        }
        if (!found) throw std::invalid_argument("not played: " + w);
    }
    return p;
}

// The cards a CmdChuPai carries, read back as the server reads a play: the element form
// for a throw of one suit, the plain form otherwise. Empty when the elements are malformed.
inline std::vector<int> DecodeInds(const GamePacket& p) {
    const int count = p[PlayCountByte];
    std::vector<int> inds;
    const bool elements = p[PlayTypeByte] == CpThrow && p[PlaySuitByte] != HsMixed;
    if (!elements) {
        for (int k = 0; k < count; ++k) inds.push_back(p[static_cast<std::size_t>(PlayCardsByte + k)]);
        return inds;
    }
    std::size_t at = PlayCardsByte;
    while (static_cast<int>(inds.size()) < count) {
        if (at + 2 >= p.size()) return {};
        switch (p[at]) {
        case 1:
            inds.push_back(p[at + 1]);
            if (p[at + 2] != 0) return {};
            at += 3;
            break;
        case 2:
            inds.push_back(p[at + 1]);
            inds.push_back(p[at + 2]);
            if (p[at + 3] != 0) return {};
            at += 4;
            break;
        case 4: {
            const int pairs = p[at + 1];
            for (int k = 0; k < 2 * pairs; ++k) inds.push_back(p[at + 2 + static_cast<std::size_t>(k)]);
            at += 2 + 2 * static_cast<std::size_t>(pairs);
            if (p[at] != 0) return {};
            at += 1;
            break;
        }
        default:
            return {};
        }
    }
    for (; at < p.size(); ++at)
        if (p[at] != 0) return {};
    return inds;
}

// Both decks, every card with its own ind (some of them 128 or more).
inline std::vector<CardCode> TwoDecks() {
    std::vector<CardCode> deck;
    int i = 0;
    auto add = [&](int hs, int pm) {
        deck.push_back(MakeCard(static_cast<std::uint8_t>(hs), static_cast<std::uint8_t>(pm), 0,
                                static_cast<std::uint8_t>((i++ * 7 + 13) % 256)));
    };
    for (int d = 0; d < 2; ++d) {
        for (int hs : {HsDiamond, HsClub, HsHeart, HsSpade})
            for (int pm = 2; pm <= PmAce; ++pm) add(hs, pm);
        add(0, PmSmallJoker);
        add(0, PmBigJoker);
    }
    return deck;
}

// The trick lead a legal lead packet records, as the play flow reads it.
inline LeadState LeadOf(const GamePacket& p) {
    LeadState lead;
    lead.num = p[PlayCountByte];
    lead.type = p[PlayTypeByte];
    lead.hs = p[PlaySuitByte];
    lead.zhu = p[PlayTrumpByte] == 1 ? -1 : 0;
    lead.shape = p[PlayShapeByte];
    if (lead.type == CpThrow && lead.hs != HsMixed) {
        std::size_t at = PlayCardsByte;
        for (int read = 0; read < lead.num && at < p.size();) {
            if (p[at] == 1) ++lead.singles, read += 1, at += 3;
            else if (p[at] == 2) read += 2, at += 4;
            else if (p[at] == 4) read += 2 * p[at + 1], at += 3 + 2 * static_cast<std::size_t>(p[at + 1]);
            else break;
        }
    }
    return lead;
}

}  // namespace tavlo::test
