// The server's packets as the table receives them: from a server on the other end of a real
// loopback connection, through the receive ring and the pump's dispatch. A packet the
// protocol accepts is taken, whatever bytes only another client reads and whatever card
// codes it carries, and the hand goes on; a packet whose counts do not fit is dropped whole.
// Either way its server tag is kept for the next reconnection.
#include "commands/state_snapshot.h"
#include "game/hand.h"
#include "link/connection.h"
#include "link/hall_link.h"
#include "link/pump.h"
#include "play/hand_input.h"
#include "play_fixture.h"
#include "protocol/rings.h"
#include "server_packets.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <functional>

namespace tavlo {
namespace {

using namespace testing;

constexpr std::uint8_t Own = 1, Left = 2, Opposite = 4;

struct PacketCase {
    const char* what;
    GamePacket packet;
    std::function<void()> before;  // the table as the packet finds it
    // A packet that is taken: what the table then shows and does. None: the packet is
    // dropped and changes nothing but the server tag.
    std::function<void()> taken;
};

class PacketCases : public PlayTable {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
        setWinsock1(&tcp);
        tcp.Connect(QStringLiteral("127.0.0.1"), server.serverPort());
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return tcp.State() == GameSocket::StateConnected && server.hasPendingConnections(); }, 10000));
        peer = server.nextPendingConnection();
        platform.link.windows.insert(kHall);
        g_hallTitle = kHall;
    }
    void TearDown() override {
        PlayTable::TearDown();
        setWinsock1(&platform.socket);
    }

    // A fresh table, seated at seat bit 1 in a hand of 25 cards a seat.
    void seat() {
        destroyMainForm();
        build();
        WireGameSocket();
        EmptyRings();
        g_recvDirect = true;
        hand().setSeatBit(0, Own);
        for (int s = 0; s < 4; ++s) {
            hand().setCardCount(s, 25);
            for (int i = 0; i < HandSlots; ++i) hand().setSlotImage(s, i, i);
        }
        hand().setJipai(2);
        hand().setZhuhuase(HsHeart);
        g_loggedIn = true;
        hand().setGameRunning(true);
        platform.link.posted.clear();
    }

    // The server sends the packet; the pump hands it on at its second tick without new bytes.
    void arrive(const GamePacket& p) {
        const int waiting = RecvWaiting();
        peer->write(reinterpret_cast<const char*>(p.data()), PktSize);
        peer->flush();
        ASSERT_TRUE(QTest::qWaitFor([&] { return RecvWaiting() == waiting + PktSize; }, 10000));
        ticks(2);
    }
    void ticks(int n) {
        for (int i = 0; i < n; ++i) {
            platform.clock.clock.advance(50);
            TimerBong_Timer();
        }
    }

    // The packet the client sends within n pump ticks, as the server receives it.
    std::optional<GamePacket> sentWithin(int n) {
        bool sent = false;
        for (int i = 0; i < n && !sent; ++i) {
            const int read = g_sendRead;
            ticks(1);
            sent = g_sendRead != read;
        }
        if (!sent || !QTest::qWaitFor([&] { return peer->bytesAvailable() >= PktSize; }, 10000)) return std::nullopt;
        GamePacket p{};
        peer->read(reinterpret_cast<char*>(p.data()), PktSize);
        return p;
    }

    const QString kHall = QStringLiteral("Brannoch山庄");
    QTcpServer server;
    QTcpSocket* peer = nullptr;
    TcpGameSocket tcp;
};

// Two singles of spades thrown by seat `thrower`, failed into the forced ace; the returned
// card's four bytes left 0, as the server may for every client but the thrower's.
GamePacket FailedThrowOf(std::uint8_t thrower, std::uint8_t next) {
    GamePacket p = PlayPacket({thrower, next, TurnFlagFailedThrow, 0, CpThrow, HsSpade, 0, 1, {}});
    p[PlayCountByte] = 2;
    const std::uint8_t elements[] = {ElementSingle, PmAce, HsSpade, 0, ElementSingle, PmKing, HsSpade, 0};
    std::copy(std::begin(elements), std::end(elements), p.begin() + PlayCardsByte);
    p[ForcedCountByte] = 1;
    p[ForcedTypeByte] = CpSingle;
    p[ForcedSuitByte] = HsSpade;
    p[ForcedCardsByte] = PmAce;
    p[ForcedCardsByte + 1] = HsSpade;
    return p;
}

std::vector<CardCode> Nines(int n) { return std::vector<CardCode>(static_cast<std::size_t>(n), Card(HsClub, 9, 5)); }

TEST_F(PacketCases, TakenAsTheProtocolAcceptsThemDroppedWhenTheyDoNotFit) {
    // Cards outside the decks' 54 faces: a face of 1, a blank code, suit bits 3, a joker with
    // a suit, a face of 99 with an ind of 200.
    std::vector<CardCode> oddDeal = Nines(25);
    oddDeal[3] = Card(HsDiamond, 1, 7);
    oddDeal[4] = Card(0, 0, 8);
    oddDeal[5] = Card(3, 9, 9);
    oddDeal[6] = Card(HsHeart, PmBigJoker, 10);
    oddDeal[7] = Card(HsSpade, 99, 200);
    std::vector<CardCode> oddKitty = Nines(8);
    oddKitty[0] = Card(0, 0, 40);
    oddKitty[1] = Card(12, 5, 41);
    std::vector<CardCode> highInd = Nines(8);
    highInd[2] = Card(HsClub, 9, 128);
    GamePacket badElement = FailedThrowOf(Left, Opposite);
    badElement[PlayCardsByte + 4] = 3;  // no element has code 3
    GamePacket forcedPastThrow = FailedThrowOf(Left, Opposite);
    forcedPastThrow[ForcedCountByte] = 3;

    const std::vector<CardCode> spades = {Card(HsSpade, 5, 60), Card(HsSpade, 6, 61), Card(HsClub, 8, 62)};
    const PacketCase cases[] = {
        {"another seat's failed throw, its returned cards left 0, the own turn next", FailedThrowOf(Opposite, Own),
         [&] {
             holdHand(spades);
             hand().setTrickStep(1);
         },
         [&] {
             EXPECT_EQ(hand().playedPm()[2][27], 1);  // the forced ace, in place of the throw
             EXPECT_EQ(hand().formernum(), 1);
             EXPECT_TRUE(hand().myTurn());
             EXPECT_TRUE(hand().canPlay());
             EXPECT_TRUE(form->Operation[OpPlay].Visible());
             // The turn's countdown runs out and the client plays a spade by itself.
             const auto play = sentWithin(20 * 12);
             ASSERT_TRUE(play);
             EXPECT_EQ((*play)[CmdCodeByte], CmdChuPai);
             EXPECT_EQ((*play)[PlayCountByte], 1);
         }},
        {"a deal with five cards outside the decks", DealPacket(oddDeal, 2, 0), [] { hand().setGameRunning(false); },
         [&] {
             EXPECT_EQ(hand().seat(0).cardCount, 25);
             for (int i = 3; i <= 7; ++i) EXPECT_EQ(hand().seat(0).slot[i].code, oddDeal[static_cast<std::size_t>(i)]) << i;
             EXPECT_TRUE(form->tmrJiePai.isActive());
             EXPECT_TRUE(hand().gameRunning());
             const auto posted = platform.link.postedTo(kHall);
             EXPECT_NE(std::find(posted.begin(), posted.end(), HallMsgHandStart), posted.end());
         }},
        {"the own kitty with cards outside the decks", KittyPacket(Own, oddKitty, 2),
         [&] { holdHand(Nines(25)); },
         [&] {
             EXPECT_EQ(hand().seat(0).cardCount, 33);
             EXPECT_TRUE(hand().CanMaiDiPai());
             EXPECT_TRUE(hand().cdBuryOn());
             // The bury countdown runs out and the client buries eight cards by itself.
             const auto bury = sentWithin(20 * 4);
             ASSERT_TRUE(bury);
             EXPECT_EQ((*bury)[CmdCodeByte], CmdMaiDi);
         }},
        {"another seat's play of cards outside the decks", PlayPacket({Left, Opposite, 0, 0, CpPair, HsSpade, 0, 0,
                                                                       {Card(0, 9), Card(3, 9)}}),
         {},
         [&] {
             EXPECT_EQ(hand().playedPm()[1][27], 2);
             EXPECT_EQ(hand().playedPm()[1][0], 9);
             EXPECT_EQ(hand().playedHs()[1][1], 3);
             EXPECT_EQ(hand().trickPlays(), 1);
             EXPECT_TRUE(form->cardImage1[0].Visible());

         }},
        {"another seat's single of a face we have no picture of",
         PlayPacket({Left, Opposite, 0, 0, CpSingle, HsSpade, 0, 0, {Card(HsSpade, 99)}}), {},
         [&] {
             EXPECT_EQ(hand().trickPlays(), 1);
             EXPECT_TRUE(form->cardImage1[0].Visible());  // drawn blank, the table in front
             EXPECT_FALSE(form->windowState() & Qt::WindowMinimized);
             EXPECT_TRUE(platform.link.postedTo(kHall).empty());
         }},
        {"a play that takes the left seat past 25 cards, the own turn next",
         PlayPacket({Left, Own, 0, 0, CpPair, HsSpade, 0, 0, {Card(HsSpade, 7), Card(HsSpade, 7)}}),
         [&] {
             holdHand(spades);
             hand().setPlayedCount(1, 25);
             hand().advanceRowStart(1, 25);
             hand().setCardCount(1, 1);
         },
         [&] {
             EXPECT_TRUE(form->cardImage1[25].Visible());  // drawn up to the row's last place
             EXPECT_EQ(hand().tableRowStart()[1], 25);             // the rest of the row as it was
             EXPECT_EQ(hand().playedPm()[1][27], 27);
             EXPECT_EQ(hand().trickPlays(), 1);
             EXPECT_TRUE(hand().myTurn());
             EXPECT_TRUE(hand().canPlay());
             EXPECT_TRUE(hand().cdTurnOn());
         }},
        {"another seat's single play of 26 cards, the own turn next",
         PlayPacket({Left, Own, 0, 0, CpThrow, HsMixed, 0, 0, Nines(26)}), [&] { holdHand(spades); },
         [&] {
             EXPECT_EQ(hand().playedPm()[1][27], 25);  // drawn up to a hand's 25 cards
             EXPECT_TRUE(form->cardImage1[24].Visible());
             EXPECT_EQ(hand().seat(1).cardCount, 0);
             EXPECT_EQ(hand().trickPlays(), 1);
             EXPECT_TRUE(hand().myTurn());
             EXPECT_TRUE(hand().canPlay());
             EXPECT_TRUE(hand().cdTurnOn());
         }},
        {"the own play of two cards past the hand's 27 places",
         PlayPacket({Own, Left, 0, 0, CpPair, HsSpade, 0, 0, {Card(HsSpade, 7), Card(HsSpade, 7)}}),
         [] {
             hand().setPlayedCount(0, 26);
             hand().setTableCount(0, 2);  // the two pictures of the play sent
             chupaiind[0] = 30;
             chupaiind[1] = 31;
         },
         [&] {
             EXPECT_EQ(hand().playedPm()[0][27], 27);
             EXPECT_EQ(hand().tableCards()[0][27], 1);  // the card with no place left is not drawn
             EXPECT_TRUE(form->cardImage0[30].Visible());
             EXPECT_FALSE(form->cardImage0[31].Visible());
             EXPECT_TRUE(platform.link.posted.empty());  // no picture taken for a code it does not have
             EXPECT_EQ(hand().trickPlays(), 1);
             EXPECT_TRUE(hand().cdTurnOn());
         }},

        {"a deal of 34 cards", DealPacket(Nines(34), 2, 0), {}, {}},
        {"the own kitty of 9 cards", KittyPacket(Own, Nines(9)), [&] { holdHand(Nines(25)); }, {}},
        {"the own kitty with an ind of 128", KittyPacket(Own, highInd), [&] { holdHand(Nines(25)); }, {}},
        {"a second kitty past 33 cards", KittyPacket(Own, Nines(8)), [] { hand().setCardCount(0, 33); }, {}},
        {"a throw with an element of code 3", badElement, {}, {}},
        {"a forced play larger than the throw", forcedPastThrow, {}, {}},
    };
    std::uint8_t tag = 0;
    for (const PacketCase& c : cases) {
        SCOPED_TRACE(c.what);
        seat();
        if (c.before) c.before();
        const test::StateSnapshot before = test::CaptureState(/*withTag=*/false);
        int played[4];
        for (int s = 0; s < 4; ++s) played[s] = hand().playedPm()[s][27];

        GamePacket p = c.packet;
        p[ServerTagOffset] = 0x5A;
        p[ServerTagOffset + 1] = ++tag;
        arrive(p);
        EXPECT_EQ(g_serverTag[0], 0x5A);
        EXPECT_EQ(g_serverTag[1], tag);
        if (c.taken) {
            c.taken();
            continue;
        }
        EXPECT_EQ(test::CaptureState(false), before);
        for (int s = 0; s < 4; ++s) EXPECT_EQ(hand().playedPm()[s][27], played[s]) << s;
        EXPECT_FALSE(form->tmrJiePai.isActive());
    }
}

}  // namespace
}  // namespace tavlo
