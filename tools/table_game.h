// The demo table's game: one client and three players of the server's own at one table,
// two decks, the declaration, the kitty, the tricks and the settlement, hand after hand.
// Deterministic for a seed; no sockets and no clock: each call returns the packets to send
// to the client, each with the pause to keep before it.
#pragma once

#include "cards/rulestate.h"
#include "common/types.h"
#include "table_packets.h"
#include "table_rules.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace tavlo::tablegame {

struct Outgoing {
    GamePacket packet{};
    int delayMs = 0;   // pause before sending, after the previous packet
    std::string note;  // a line for the log when the packet goes out ("stage dealt", ...)
    std::uint64_t seq = 0;  // 1, 2, ... in the order of sending
};

enum class Stage { Seated, Dealt, Kitty, Playing, Settled };
const char* StageName(Stage s);

class TableGame {
public:
    struct Options {
        std::uint32_t seed = 1;
        int clientSeat = 0;  // seat index 0..3
        int declareSeconds = 15;
        int burySeconds = 30;
        int botDelayMs = 700;  // between the server players' plays
    };
    explicit TableGame(const Options& options);

    // After the accepted login: the four seat reports (the client's own first) with the
    // server players ready.
    std::vector<Outgoing> loggedIn(const std::string& account);
    // Deals the next hand.
    std::vector<Outgoing> deal();
    // One client packet: ready, declare or pass, bury, play. A packet that breaks the rules
    // is recorded in mismatches() and otherwise ignored.
    std::vector<Outgoing> receive(const GamePacket& fromClient);
    // The packet numbered seq (and every one before it) has reached the client. The game
    // runs ahead of the wire, so a play is in turn only once the packet that gave the
    // client its turn has gone out.
    void delivered(std::uint64_t seq) { delivered_ = std::max(delivered_, seq); }

    const std::vector<std::string>& mismatches() const { return mismatches_; }
    Stage stage() const { return stage_; }

    // The table as it stands, for tests.
    int clientSeat() const { return client_; }
    int dealer() const { return dealer_; }
    int turn() const { return turn_; }
    int hands() const { return handNo_; }
    RuleContext rules() const { return rules_; }
    const std::vector<CardCode>& hand(int seat) const { return hands_[static_cast<std::size_t>(seat)]; }
    const std::vector<CardCode>& kitty() const { return kitty_; }
    int defenderPoints() const { return defenderPoints_; }
    static std::uint8_t Bit(int seat) { return static_cast<std::uint8_t>(1 << seat); }
    // Play order runs counter-clockwise on the client's screen: self, right, opposite, left.
    static int Next(int seat) { return (seat + 3) % SeatCount; }

private:
    struct Declaration {
        int seat = -1, count = 0, value = 0, trump = 0;
    };

    GamePacket packet(std::uint8_t cmd) const;
    void queue(std::vector<Outgoing>& out, const GamePacket& p, int delayMs, std::string note);
    void mismatch(const std::string& what);
    bool fromClientSeat(const GamePacket& p, const char* what);

    void onReady(std::vector<Outgoing>& out);
    void onDeclare(const GamePacket& p, std::vector<Outgoing>& out);
    bool declarationLegal(const Declaration& d, int jiaoZhuByte, std::string& why) const;
    void sendDeclaration(const Declaration& d, int jiaoZhuByte, int delayMs, std::vector<Outgoing>& out);
    void afterClientAnswer(std::vector<Outgoing>& out);
    void close(std::vector<Outgoing>& out);
    void onBury(const GamePacket& p, std::vector<Outgoing>& out);
    void startPlay(int delayMs, std::vector<Outgoing>& out);
    void onPlay(const GamePacket& p, std::vector<Outgoing>& out);
    void play(int seat, const Play& play, int delayMs, std::vector<Outgoing>& out);
    void runBots(std::vector<Outgoing>& out);
    void settle(std::vector<Outgoing>& out);
    int lastLeadCount() const;

    Options options_;
    std::mt19937 rng_;
    int client_;
    std::array<Player, SeatCount> players_;
    Stage stage_ = Stage::Seated;
    bool seated_ = false;
    int handNo_ = 0;
    std::array<int, 2> teamLevel_{2, 2};  // by seat index mod 2
    int dealer_ = -1;                     // -1 until the first declaration fixes one
    RuleContext rules_;
    std::vector<CardCode> byInd_;  // ind -> card
    std::array<std::vector<CardCode>, SeatCount> hands_;
    std::vector<CardCode> kitty_;
    Declaration standing_;
    bool clientAnswered_ = false, botsDeclared_ = false;
    int turn_ = -1;
    LeadState lead_;
    std::vector<std::vector<CardCode>> trick_;
    std::vector<int> trickSeats_;
    int trickNo_ = 0, defenderPoints_ = 0, kittyMultiplier_ = 0;
    std::array<int, SeatCount> won_{};  // points of the tricks each seat took
    std::uint64_t sent_ = 0, delivered_ = 0, clientTurnSeq_ = 0;
    std::vector<std::string> mismatches_;
};

}  // namespace tavlo::tablegame
