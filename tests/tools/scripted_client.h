// A client in a few lines for driving the demo table's game without the real one: it
// keeps its hand from the deal and the kitty, follows the trick leads from the plays it is
// sent and answers every turn with a play the rules accept (the hint, else the plain
// follow). Records what a test asserts on: the plays per seat, the flagged points, the
// settlement.
#pragma once

#include "cards/analysis.h"
#include "cards/cardcode.h"
#include "cards/hints.h"
#include "table_game.h"

#include <deque>
#include <optional>
#include <vector>

namespace tavlo::test {

using tablegame::Outgoing;
using tablegame::TableGame;

struct ScriptedClient {
    std::uint8_t bit = 1;
    bool declareFirst = false;  // declare a single level card at the deal when holding one
    bool holdBury = false, holdPlays = false;  // leave the bury or the turns to the test
    bool turnPending = false, turnLeads = false;

    std::vector<CardCode> hand;
    RuleContext rules;
    LeadState lead;
    int step = 0;
    std::vector<CardCode> trick;
    std::array<std::vector<CardCode>, SeatCount> played;  // face and suit as the plays carried them
    int deFen = 0;
    int seatReports = 0, readyNotices = 0, deals = 0;
    std::optional<GamePacket> settle;
    std::vector<CardCode> lastSent;
    std::vector<std::string> problems;  // what the server sent wrong

    static int Index(std::uint8_t b) { return BitToIndex(static_cast<std::int16_t>(b & 15)); }
    static CardCode Code(const GamePacket& p, std::size_t at) {
        return MakeCard(p[at], p[at + 1], p[at + 2], p[at + 3]);
    }

    GamePacket make(std::uint8_t cmd) const {
        GamePacket p{};
        p[CmdCodeByte] = cmd;
        p[SeatByteOffset] = bit;
        return p;
    }

    // The client's answers to one server packet.
    std::vector<GamePacket> handle(const GamePacket& p) {
        switch (p[CmdCodeByte]) {
        case CmdSeatInfo: ++seatReports; return {};
        case CmdReadyNotice: ++readyNotices; return {};
        case CmdFaPai: return onDeal(p);
        case CmdJiaoZhu: return onDeclaration(p);
        case CmdDiPai: return onKitty(p);
        case CmdDaPai: return onPlay(p);
        case CmdSettle: settle = p; return {};
        default: return {};
        }
    }

    std::vector<GamePacket> onDeal(const GamePacket& p) {
        ++deals;
        hand.clear();
        for (int i = 0; i < p[8]; ++i) hand.push_back(Code(p, 16 + 4 * static_cast<std::size_t>(i)));
        rules = RuleContext{p[12], 0};
        for (auto& s : played) s.clear();
        deFen = 0;
        settle.reset();
        GamePacket answer = make(CmdJiaoZhu);  // a pass unless declaring
        if (declareFirst)
            for (CardCode c : hand)
                if (CardFace(c) == rules.level) {
                    answer[8] = 1, answer[9] = static_cast<std::uint8_t>(rules.level), answer[10] = 1;
                    answer[12] = static_cast<std::uint8_t>(CardSuit(c));
                    answer[13] = p[13] ? p[13] : bit;
                    answer[14] = bit;
                    break;
                }
        return {answer};
    }

    std::vector<GamePacket> onDeclaration(const GamePacket& p) {
        rules.zhu = p[12];
        if (p[10] == 3 || (p[6] & 15) == bit) return {};
        return {make(CmdJiaoZhu)};  // pass on another seat's declaration
    }

    std::vector<GamePacket> onKitty(const GamePacket& p) {
        if (rules.zhu > 8) rules.zhu = 0;
        tablegame::SortHand(hand, rules);
        if ((p[6] & 15) != bit) return {};
        for (int i = 0; i < p[8]; ++i) hand.push_back(Code(p, 16 + 4 * static_cast<std::size_t>(i)));
        tablegame::SortHand(hand, rules);
        if (holdBury) return {};
        return {bury()};
    }

    // As the bury countdown does: the last eight of the sorted hand.
    GamePacket bury() {
        GamePacket bury = make(CmdMaiDi);
        std::vector<CardCode> buried(hand.end() - KittyCards, hand.end());
        hand.resize(hand.size() - KittyCards);
        for (int i = 0; i < KittyCards; ++i) bury[16 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(CardInd(buried[static_cast<std::size_t>(i)]));
        bury[12] = static_cast<std::uint8_t>(tablegame::Points(buried));
        return bury;
    }

    std::vector<GamePacket> onPlay(const GamePacket& p) {
        if (p[15] == 1) step = 0;
        ++step;
        if (p[17] > 0) {
            std::vector<CardCode> cards;
            const int count = p[17];
            if (tablegame::ElementForm(p[18], p[19])) {
                std::size_t at = 22;
                LeadState l{count, p[18], p[19], p[20] == 1 ? -1 : 0, p[21], 0};
                while (static_cast<int>(cards.size()) < count && at + 1 < p.size()) {
                    const int code = p[at], n = code == 4 ? 2 * p[at + 1] : code;
                    std::size_t c = at + (code == 4 ? 2 : 1);
                    if (code != 1 && code != 2 && code != 4) {
                        problems.push_back("element code " + std::to_string(code));
                        return {};
                    }
                    l.singles += code == 1 ? 1 : 0;
                    for (int k = 0; k < n; ++k, c += 2) cards.push_back(MakeCard(p[c + 1], p[c]));
                    at = c + 1;
                }
                if (step == 2) lead = l;
            } else {
                for (int k = 0; k < count; ++k) cards.push_back(MakeCard(p[23 + 2 * static_cast<std::size_t>(k)], p[22 + 2 * static_cast<std::size_t>(k)]));
                if (step == 2) lead = LeadState{count, p[18], p[19], p[20] == 1 ? -1 : 0, p[21], 0};
            }
            if (step == 2) trick.clear();
            trick.insert(trick.end(), cards.begin(), cards.end());
            auto& seat = played[static_cast<std::size_t>(Index(p[6]))];
            seat.insert(seat.end(), cards.begin(), cards.end());
            if ((p[6] & 15) == bit && !SameCards(cards, lastSent)) problems.push_back("own play not echoed in its order");
            if (p[10]) deFen += tablegame::Points(trick);
        }
        if ((p[8] & 15) != bit || hand.empty()) return {};
        if (holdPlays) {
            turnPending = true, turnLeads = p[15] == 1;
            return {};
        }
        return {playTurn(p[15] == 1)};
    }

    static bool SameCards(const std::vector<CardCode>& a, const std::vector<CardCode>& b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!SameCard(a[i], b[i])) return false;
        return true;
    }

    GamePacket playTurn(bool leads) {
        turnPending = false;
        tablegame::SortHand(hand, rules);
        const int n = static_cast<int>(hand.size());
        const SlotMask hint = leads ? ChuPaiTishi(hand.data(), n) : YaPaiTishi(hand.data(), n, lead, rules);
        std::vector<int> inds;
        for (int i = 0; i < n; ++i)
            if (hint >> i & 1u) inds.push_back(CardInd(hand[static_cast<std::size_t>(i)]));
        PlayVerdict v = tablegame::Judge(hand, inds, leads, lead, rules);
        if (!v.legal()) v = tablegame::Judge(hand, tablegame::BotPlay(hand, leads, lead, rules).inds, leads, lead, rules);
        GamePacket out = v.packet;
        out[SeatByteOffset] = bit;
        // The echo comes in the packet's order: the plain bytes, or the elements read in turn.
        tablegame::Play sent;
        tablegame::ReadChuPai(out, sent);
        lastSent.clear();
        for (int ind : sent.inds) {
            const auto it = std::find_if(hand.begin(), hand.end(), [&](CardCode c) { return CardInd(c) == ind; });
            lastSent.push_back(*it);
            hand.erase(it);
        }
        return out;
    }
};

// Runs the game and the client against each other until nothing is left to send. Every
// packet reaches the client in order; the client's answers go to the game at once.
inline void Exchange(TableGame& game, ScriptedClient& client, std::vector<Outgoing> first,
                     std::vector<Outgoing>* log = nullptr) {
    std::deque<Outgoing> wire(first.begin(), first.end());
    while (!wire.empty()) {
        const Outgoing o = wire.front();
        wire.pop_front();
        game.delivered(o.seq);
        if (log) log->push_back(o);
        for (const GamePacket& answer : client.handle(o.packet))
            for (Outgoing& next : game.receive(answer)) wire.push_back(std::move(next));
    }
}

}  // namespace tavlo::test
