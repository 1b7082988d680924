// The demo table's game against a scripted client: whole hands to the settlement, the
// same game for the same seed, and the client's rule breaks reported and ignored.
#include "scripted_client.h"

#include <QStringEncoder>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace tavlo::test {
namespace {

using tablegame::Stage;

TableGame::Options Opts(std::uint32_t seed, int seat) {
    TableGame::Options o;
    o.seed = seed;
    o.clientSeat = seat;
    return o;
}

// Takes the first list by value and appends to it, so its packets reach the client ahead of those
// in the second.
std::vector<Outgoing> Join(std::vector<Outgoing> a, const std::vector<Outgoing>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::string Lines(const std::vector<std::string>& v) {
    std::string s;
    for (const auto& l : v) s += l + "\n";
    return s;
}

// The first seed whose first deal gives the client a level card (so it can declare).
std::uint32_t SeedWithLevelCard(int seat) {
    // Builds a throwaway game for each seed and looks at the dealt hand. The search has no upper
    // limit. A seed found here is useful only because a later game with the same seed and seat
    // deals the same cards. Face 2 is the level of the first hand.
    for (std::uint32_t seed = 1;; ++seed) {
        TableGame g(Opts(seed, seat));
        g.loggedIn("alice");
        const auto dealt = g.deal();
        const auto& hand = g.hand(seat);
        if (std::any_of(hand.begin(), hand.end(), [](CardCode c) { return CardFace(c) == 2; })) return seed;
    }
}

// One row of the whole-hand test. Setting declareFirst does not guarantee a declaration: the
// client still passes when its hand has no level card, so only a seed from SeedWithLevelCard makes
// sure of one.
struct HandCase {
    std::uint32_t seed;
    int seat;
    bool declareFirst;
};

class WholeHand : public ::testing::TestWithParam<HandCase> {};

TEST_P(WholeHand, RunsToTheSettlementWithEveryCardOnceAndThePointsSummed) {
    const HandCase c = GetParam();
    TableGame game(Opts(c.seed, c.seat));
    ScriptedClient client;
    client.bit = TableGame::Bit(c.seat);
    client.declareFirst = c.declareFirst;
    std::vector<Outgoing> sent;
    // The client answers everything up to the settlement and sends nothing after it, so Exchange
    // returns with the first hand finished and every delivered packet logged in order.
    Exchange(game, client, Join(game.loggedIn("alice"), game.deal()), &sent);

    // Each play's log line names the seat the packet gives the turn to; the last play of
    // the hand names none.
    std::vector<const Outgoing*> plays;
    // The pointers into sent stay valid because nothing is appended to it afterwards; the second
    // hand is logged into a separate vector.
    for (const Outgoing& o : sent)
        if (o.packet[CmdCodeByte] == CmdDaPai && o.note.rfind("play ", 0) == 0) plays.push_back(&o);
    ASSERT_TRUE(!plays.empty() && plays.size() % 4 == 0) << plays.size();
    for (const Outgoing* o : plays) {
        const std::string line = o->note.substr(0, o->note.find('\n'));
        const std::string turn = o == plays.back() ? "" : " turn=" + std::to_string(o->packet[8]);
        // The turn text must end the line and appear nowhere before that. With byte 8 at 4 the
        // text is " turn=4", seven characters, so the first match has to be at size minus 7. The
        // size test comes first to keep that unsigned subtraction from wrapping. For the last play
        // the text is empty and no match is allowed.
        EXPECT_TRUE(line.size() >= turn.size() && line.compare(line.size() - turn.size(), turn.size(), turn) == 0 &&
                    line.find(" turn=") == (turn.empty() ? std::string::npos : line.size() - turn.size()))
            << line;
    }

    // Each deal clears the client's played cards, points and settlement, so those checks cover one
    // hand at a time. The notice counters are not cleared: ready notices grow by three per hand,
    // while the four seat reports come once for the whole game.
    for (int hand = 1; hand <= 2; ++hand) {
        SCOPED_TRACE("hand " + std::to_string(hand));
        ASSERT_EQ(game.stage(), Stage::Settled) << Lines(game.mismatches());
        EXPECT_TRUE(game.mismatches().empty()) << Lines(game.mismatches());
        EXPECT_TRUE(client.problems.empty()) << Lines(client.problems);
        EXPECT_EQ(client.seatReports, 4);
        EXPECT_EQ(client.readyNotices, 3 * hand);
        ASSERT_TRUE(client.settle.has_value());
        // Refers into the client's optional, which the next deal resets. Whatever is needed after
        // the next Exchange, such as the next dealer, has to be copied out before it.
        const GamePacket& s = *client.settle;

        // Every card of the two decks once: 25 played by each seat, 8 in the kitty.
        std::map<std::pair<int, int>, int> seen;
        for (const auto& seat : client.played) {
            EXPECT_EQ(seat.size(), 25u);
            for (CardCode card : seat) ++seen[{CardFace(card), CardSuit(card)}];
        }
        ASSERT_EQ(s[16], 8);
        int kittyPoints = 0;
        for (int i = 0; i < 8; ++i) {
            // Each kitty card takes two bytes from byte 20, and the second of them is MakeCard's
            // first argument. Eight cards end at byte 35, right before the first seat's record at
            // 36.
            const CardCode card = MakeCard(s[21 + 2 * static_cast<std::size_t>(i)], s[20 + 2 * static_cast<std::size_t>(i)]);
            ++seen[{CardFace(card), CardSuit(card)}];
            kittyPoints += CardPoints(card);
        }
        // Four seats with 25 cards and 8 in the kitty make 108, which is 54 different cards twice.
        // A lost card or one played twice shows up as a count other than 2.
        EXPECT_EQ(seen.size(), 54u);
        for (const auto& [card, n] : seen) EXPECT_EQ(n, 2) << card.first << "/" << card.second;

        // The trick points and the kitty make 200; what the plays flagged is what the
        // settlement credits the defenders with at the table.
        int trickPoints = 0, tablePoints = 0;
        for (const auto& seat : client.played) trickPoints += tablegame::Points(seat);
        EXPECT_EQ(trickPoints + kittyPoints, 200);
        // The seat records are 30 bytes long and start at 36, 66, 96 and 126. The total is split
        // into a high and a low byte because it can pass 255: 180 points at the table plus a kitty
        // of 20 with a multiplier byte of 4 give 260, stored as 1 and 4.
        for (int k = 0; k < 4; ++k) {
            const std::size_t at = 36 + 30 * static_cast<std::size_t>(k);
            tablePoints += s[at];
            EXPECT_EQ(s[at + 1], kittyPoints);
            EXPECT_EQ(s[at + 3] * 256 + s[at + 4], client.deFen + kittyPoints * s[at + 2]);
        }
        EXPECT_EQ(tablePoints, client.deFen);
        int dealer = -1;
        for (int k = 0; k < 4; ++k)
            if (s[36 + 30 * static_cast<std::size_t>(k) + 6] <= 2) dealer = k;
        ASSERT_GE(dealer, 0);
        // The seat after the dealer is on the other side, and the remainder wraps it round: dealer
        // 3 gives seat 0 and the record at 36. Its byte 16 must be 1 from a total of 80 and 0
        // below, so 75 gives 0.
        const std::size_t defender = 36 + 30 * static_cast<std::size_t>((dealer + 1) % 4);
        EXPECT_EQ(s[defender + 16], s[defender + 3] * 256 + s[defender + 4] >= 80 ? 1 : 0) << "the defenders win at 80";

        // The next hand starts on the client's ready, dealt by the seat the settlement named.
        int nextDealer = -1;
        // If no record matches, nextDealer stays -1, which no packet byte can equal, so the
        // comparison after the next deal fails.
        for (int k = 0; k < 4; ++k)
            if (s[36 + 30 * static_cast<std::size_t>(k) + 6] == 4) nextDealer = s[36 + 30 * static_cast<std::size_t>(k) + 27];
        // The scripted client does not answer a settlement, so the test sends the ready itself.
        GamePacket ready = client.make(CmdTableState);
        ready[15] = 1;
        std::vector<Outgoing> log;
        // The second settlement has been checked by now; leaving here keeps a third hand from
        // starting.
        if (hand == 2) break;
        Exchange(game, client, game.receive(ready), &log);
        ASSERT_FALSE(log.empty());
        EXPECT_EQ(log.front().packet[CmdCodeByte], CmdFaPai);
        EXPECT_EQ(log.front().packet[13], nextDealer);
        EXPECT_EQ(game.hands(), 2);
    }
}

INSTANTIATE_TEST_SUITE_P(Seats, WholeHand,
                         ::testing::Values(HandCase{1, 0, false}, HandCase{2, 1, true}, HandCase{3, 2, false},
                                           HandCase{SeedWithLevelCard(3), 3, true}, HandCase{7, 3, true}),
                         [](const ::testing::TestParamInfo<HandCase>& i) {
                             // GoogleTest needs a unique name for each case, made of letters,
                             // digits and underscores, so two rows must differ in seed, seat or
                             // flag.
                             return "seed" + std::to_string(i.param.seed) + "_seat" + std::to_string(i.param.seat) +
                                    (i.param.declareFirst ? "_declares" : "_passes");
                         });

TEST(TableGame, TheSameSeedPlaysTheSameGame) {
    // Game and client are created anew in each run, so two runs have nothing in common but the
    // seed.
    auto run = [](std::uint32_t seed) {
        TableGame game(Opts(seed, 1));
        ScriptedClient client;
        client.bit = 2;
        std::vector<Outgoing> log;
        Exchange(game, client, Join(game.loggedIn("alice"), game.deal()), &log);
        return log;
    };
    const auto a = run(5), b = run(5), c = run(6);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].packet, b[i].packet) << i;
        EXPECT_EQ(a[i].delayMs, b[i].delayMs) << i;
    }
    const auto deal = [](const std::vector<Outgoing>& log) {
        // Dereferences the search result directly, so it relies on the log holding a deal packet.
        return std::find_if(log.begin(), log.end(), [](const Outgoing& o) { return o.packet[CmdCodeByte] == CmdFaPai; })->packet;
    };
    EXPECT_NE(deal(a), deal(c));
}

// The client declares first and so deals the first hand; the test answers the kitty and
// the turns itself.
class RuleBreaks : public ::testing::Test {
protected:
    // The flags must be set before Exchange, which runs until the client stops answering. With
    // holdBury set it stops at the kitty, when the dealer holds 25 + 8 = 33 cards.
    void SetUp() override {
        const std::uint32_t seed = SeedWithLevelCard(0);
        game = std::make_unique<TableGame>(Opts(seed, 0));
        client.bit = 1;
        client.declareFirst = true;
        client.holdBury = client.holdPlays = true;
        Exchange(*game, client, Join(game->loggedIn("alice"), game->deal()));
        ASSERT_EQ(game->stage(), Stage::Kitty);
        ASSERT_EQ(game->dealer(), 0);
        ASSERT_EQ(game->hand(0).size(), 33u);
    }
    // Passes the replies on to the client as well. Tests that call receive directly keep the
    // replies to themselves, and the client does not see them.
    void send(const GamePacket& p) { Exchange(*game, client, game->receive(p)); }
    // An ind held by another seat.
    std::uint8_t foreign() const { return static_cast<std::uint8_t>(CardInd(game->hand(2).front())); }

    std::unique_ptr<TableGame> game;
    ScriptedClient client;
};

TEST_F(RuleBreaks, WrongBuriesAreReportedAndLeaveTheKittyToBury) {
    struct Row {
        const char* name;
        // A plain function pointer, so the lambdas cannot capture anything; the foreign ind is
        // passed in for that reason.
        void (*spoil)(GamePacket&, std::uint8_t foreign);
        const char* expected;
    };
    // The buried inds occupy bytes 16 to 23. Copying byte 22 over 23 leaves seven different cards,
    // and overwriting byte 19 swaps the fourth card for one from another seat.
    const Row rows[] = {
        {"seven cards", [](GamePacket& p, std::uint8_t) { p[23] = p[22]; }, "bury of 7 different cards, 8 expected"},
        {"a card not held", [](GamePacket& p, std::uint8_t f) { p[19] = f; }, "is not in the hand"},
        {"play before the tricks", [](GamePacket& p, std::uint8_t) { p[3] = CmdChuPai, p[17] = 1, p[18] = 1; },
         "play while no trick is being played"},
    };
    // Called once only, because bury() takes the eight cards out of the client's own hand. Each
    // row spoils a copy of this packet, while the game's hand stays at 33 until a bury is
    // accepted.
    const GamePacket good = client.bury();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        GamePacket p = good;
        row.spoil(p, foreign());
        const std::size_t before = game->mismatches().size();
        EXPECT_TRUE(game->receive(p).empty());
        ASSERT_EQ(game->mismatches().size(), before + 1);
        EXPECT_NE(game->mismatches().back().find(row.expected), std::string::npos) << game->mismatches().back();
        EXPECT_EQ(game->stage(), Stage::Kitty);
        EXPECT_EQ(game->hand(0).size(), 33u);
    }
    // A wrong points byte is reported, the cards stand.
    GamePacket p = good;
    // Flipping the lowest bit always gives a different sum, for example 10 becomes 11 and 15
    // becomes 14.
    p[12] ^= 1;
    send(p);
    EXPECT_EQ(game->stage(), Stage::Playing);
    EXPECT_EQ(game->hand(0).size(), 25u);
    EXPECT_NE(game->mismatches().back().find("points"), std::string::npos);
}

TEST_F(RuleBreaks, PlaysOutOfTurnOrOfCardsNotHeldAreReportedAndIgnored) {
    send(client.bury());
    ASSERT_TRUE(client.turnPending);
    ASSERT_TRUE(client.turnLeads);
    const auto mismatchesBefore = game->mismatches().size();

    // playTurn has already removed the cards from the client's hand and remembered them for the
    // echo check, so this exact packet must be accepted later or the two hands drift apart.
    const GamePacket lead = client.playTurn(true);  // plain bytes: a single or a pair
    GamePacket notHeld = lead;
    notHeld[22] = foreign();
    EXPECT_TRUE(game->receive(notHeld).empty());
    ASSERT_EQ(game->mismatches().size(), mismatchesBefore + 1);
    EXPECT_NE(game->mismatches().back().find("is not in the hand"), std::string::npos);
    EXPECT_EQ(game->hand(0).size(), 25u);

    // The lead stands; a second play before the turn came back is out of turn, even
    // where the server's players have already played round to the client.
    auto pending = game->receive(lead);
    ASSERT_FALSE(pending.empty());
    const auto held = game->hand(0).size();
    GamePacket again = client.make(CmdChuPai);
    // Plays a card the seat really holds, which leaves the turn order as the thing to object to.
    // Built with make, not playTurn, it leaves the client's hand and its expected echo untouched.
    again[15] = 2, again[17] = 1, again[18] = 1, again[22] = static_cast<std::uint8_t>(CardInd(game->hand(0).back()));
    EXPECT_TRUE(game->receive(again).empty());
    EXPECT_NE(game->mismatches().back().find("out of turn"), std::string::npos) << game->mismatches().back();
    EXPECT_EQ(game->hand(0).size(), held);

    // Playing on by the rules finishes the hand with nothing more reported.
    client.holdPlays = false;
    // holdPlays has to be off before the waiting packets are delivered, or the client would stop
    // at its next turn. The two extra reports are the card not held and the play out of turn.
    Exchange(*game, client, pending);
    EXPECT_EQ(game->stage(), Stage::Settled);
    EXPECT_EQ(game->mismatches().size(), mismatchesBefore + 2) << Lines(game->mismatches());
}

TEST(TableGame, DeclarationsAreCheckedAgainstTheHand) {
    const std::uint32_t seed = SeedWithLevelCard(0);
    TableGame game(Opts(seed, 0));
    game.loggedIn("alice");
    game.deal();
    const auto& hand = game.hand(0);
    const CardCode level = *std::find_if(hand.begin(), hand.end(), [](CardCode c) { return CardFace(c) == 2; });
    int missing = 0;  // a suit of which the client holds no 2
    // The last suit without a 2 wins. If the client holds a 2 in all four suits, missing stays 0
    // and the row that needs it is left out.
    for (int suit : {HsSpade, HsHeart, HsClub, HsDiamond})
        if (std::none_of(hand.begin(), hand.end(), [&](CardCode c) { return CardFace(c) == 2 && CardSuit(c) == suit; }))
            missing = suit;
    // Fills the same bytes as the scripted client's declaration: count in 8, face in 9, the
    // declaration byte in 10, trump in 12. The seat is fixed to bit 1, seat 0.
    auto declare = [](int count, int value, int byte10, int trump) {
        GamePacket p{};
        p[3] = CmdJiaoZhu, p[6] = 1, p[8] = static_cast<std::uint8_t>(count), p[9] = static_cast<std::uint8_t>(value);
        p[10] = static_cast<std::uint8_t>(byte10), p[12] = static_cast<std::uint8_t>(trump), p[14] = 1;
        return p;
    };
    struct Row {
        const char* name;
        GamePacket packet;
        const char* expected;
    };
    // The legal form is one card of face 2 with declaration byte 1 and the held card's suit. The
    // first and last rows each change a single value of it.
    std::vector<Row> rows = {
        {"not the level face", declare(1, 3, 1, CardSuit(level)), "at level 2"},
        {"a pair of a single card", declare(2, 2, 1, HsMixed), "at level 2"},
        {"big jokers named small", declare(2, 16, 2, ZhuSmallJokers), "joker pair"},
        {"a single declared as a counter", declare(1, 2, 2, CardSuit(level)), "declaration byte"},
    };
    if (missing) rows.push_back({"a level card not held", declare(1, 2, 1, missing), "the hand holds fewer"});
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(game.receive(row.packet).empty());
        ASSERT_FALSE(game.mismatches().empty());
        EXPECT_NE(game.mismatches().back().find(row.expected), std::string::npos) << game.mismatches().back();
        // A refused declaration must leave the stage at Dealt, otherwise the following rows and
        // the legal declaration after them would be judged in the wrong stage.
        EXPECT_EQ(game.stage(), Stage::Dealt);
    }
    // The legal single comes back to the client and closes the declarations; the client deals.
    const auto out = game.receive(declare(1, 2, 1, CardSuit(level)));
    ASSERT_GE(out.size(), 3u);
    EXPECT_EQ(out[0].packet[10], 1);
    EXPECT_EQ(out[1].packet[10], 3);
    EXPECT_EQ(out[1].packet[12], CardSuit(level));
    EXPECT_EQ(out[2].packet[CmdCodeByte], CmdDiPai);
    EXPECT_EQ(game.dealer(), 0);
    // Declaring again once closed.
    const auto count = game.mismatches().size();
    game.receive(declare(1, 2, 1, CardSuit(level)));
    EXPECT_EQ(game.mismatches().size(), count + 1);
}

TEST(TableGame, GreetsTheTableAndRelaysChatBackUnchanged) {
    TableGame game(Opts(1, 2));
    const auto seated = game.loggedIn("alice");
    ASSERT_FALSE(seated.empty());
    const GamePacket& hello = seated.back().packet;
    EXPECT_EQ(hello[CmdCodeByte], CmdChat);
    EXPECT_EQ(hello[SeatByteOffset], TableGame::Bit(3));
    EXPECT_EQ(hello[11], 0);  // to everybody
    const QByteArray said = QStringEncoder("GBK").encode(QStringLiteral("说道： "));
    // Copies 200 bytes from byte 16, where the chat text starts, and searches them for the GBK
    // bytes, so text around the phrase does not matter.
    const QByteArray text(reinterpret_cast<const char*>(hello.data()) + 16, 200);
    EXPECT_TRUE(text.contains(said));

    GamePacket line{};
    line[CmdCodeByte] = CmdChat;
    line[SeatByteOffset] = TableGame::Bit(2);
    line[11] = TableGame::Bit(0);
    line[16] = 'h', line[17] = 'i';
    const auto out = game.receive(line);
    ASSERT_EQ(out.size(), 1u);
    // Compares the whole packet, so the sender, the addressee in byte 11 and the zero bytes after
    // the text must all come back as sent.
    EXPECT_EQ(out[0].packet, line);
    EXPECT_TRUE(game.mismatches().empty());
}

}  // namespace
}  // namespace tavlo::test
