// The demo game server's seat, over raw connections on loopback: a server that holds no
// table (started afresh after a restart) takes nobody back, a second login never takes a
// seat that is held, and the seated player's reconnection is taken back, with what was
// sent to the seat while its link was down. Runs in a few seconds of real time.
#include "child_process.h"
#include "common/types.h"
#include "protocol/layout.h"

#include <QTcpSocket>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace {

using tavlo::GamePacket;
using tavlo::PktSize;
using tavlo::test::Child;
using tavlo::test::Dist;

constexpr int WaitMs = 10000;  // a bound for loopback traffic, not a timing margin

GamePacket Request(std::uint8_t cmd, const char* account) {
    GamePacket p{};
    p[tavlo::CmdCodeByte] = cmd;
    for (std::size_t i = 0; account[i] && i < 16; ++i) p[16 + i] = static_cast<std::uint8_t>(account[i]);
    return p;
}

// One raw client connection.
struct Link {
    explicit Link(quint16 port) {
        socket.connectToHost(QHostAddress::LocalHost, port);
        connected = socket.waitForConnected(WaitMs);
    }
    void send(const GamePacket& p) {
        socket.write(reinterpret_cast<const char*>(p.data()), PktSize);
        socket.flush();
    }
    // The next packet of command cmd (others skipped); its result byte, -1 when none came.
    int resultOf(std::uint8_t cmd) {
        for (;;) {
            while (buffer.size() < PktSize) {
                if (socket.state() != QAbstractSocket::ConnectedState && socket.bytesAvailable() == 0) return -1;
                if (!socket.waitForReadyRead(WaitMs) && socket.bytesAvailable() == 0) return -1;
                buffer += socket.readAll();
            }
            const QByteArray p = buffer.left(PktSize);
            buffer.remove(0, PktSize);
            if (static_cast<std::uint8_t>(p[tavlo::CmdCodeByte]) == cmd) return static_cast<std::uint8_t>(p[15]);
        }
    }
    // The command of the next packet, -1 when none came.
    int nextCommand() {
        while (buffer.size() < PktSize) {
            if (!socket.waitForReadyRead(WaitMs) && socket.bytesAvailable() == 0) return -1;
            buffer += socket.readAll();
        }
        const int cmd = static_cast<std::uint8_t>(buffer[tavlo::CmdCodeByte]);
        buffer.remove(0, PktSize);
        return cmd;
    }
    // The server closed this connection.
    bool closedByServer() {
        if (socket.state() == QAbstractSocket::UnconnectedState) return true;
        return socket.waitForDisconnected(WaitMs);
    }
    QTcpSocket socket;
    QByteArray buffer;
    bool connected = false;
};

class TableServer : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        server.proc.start(Dist() + "/tools/tavlo-tableserver",
                          {"--game", "4", "--autostart", "--first-deal-ms", "0", "--port", "0"});
        const auto m = server.waitFor(QRegularExpression("^listening (\\d+)"));
        ASSERT_TRUE(m.hasMatch()) << server.lines.join('\n').toStdString();
        port = static_cast<quint16>(m.captured(1).toUInt());
    }
    std::string log() {
        server.drain();
        return server.lines.join('\n').toStdString();
    }
    QTemporaryDir dir;
    Child server{tavlo::test::PrivateEnvironment(dir.path())};
    quint16 port = 0;
};

TEST_F(TableServer, AServerWithoutTheTableRefusesAReconnection) {
    Link back(port);
    ASSERT_TRUE(back.connected);
    back.send(Request(tavlo::CmdReconnect, "alice"));
    EXPECT_EQ(back.resultOf(tavlo::CmdReconnectReply), 0) << log();
    EXPECT_TRUE(back.closedByServer());
}

TEST_F(TableServer, AHeldSeatIsNotTakenAndTheSeatedPlayerIsTakenBack) {
    auto alice = std::make_unique<Link>(port);
    ASSERT_TRUE(alice->connected);
    alice->send(Request(tavlo::CmdLogin, "alice"));
    ASSERT_EQ(alice->resultOf(tavlo::CmdLogin), 1) << log();
    ASSERT_EQ(alice->resultOf(tavlo::CmdFaPai), 0) << log();  // dealt: a hand is under way

    // While alice's link stands, and once it has dropped during the hand.
    for (int round = 0; round < 2; ++round) {
        for (const char* who : {"mallory", "alice"}) {
            if (round == 1 && std::string(who) == "alice") continue;  // her own seat is hers again
            Link other(port);
            ASSERT_TRUE(other.connected);
            other.send(Request(tavlo::CmdLogin, who));
            EXPECT_EQ(other.resultOf(tavlo::CmdLogin), 2) << round << who << "\n" << log();
            EXPECT_TRUE(other.closedByServer());
        }
        Link stranger(port);
        stranger.send(Request(tavlo::CmdReconnect, "mallory"));
        EXPECT_EQ(stranger.resultOf(tavlo::CmdReconnectReply), 0) << log();
        alice.reset();
    }

    Link back(port);
    back.send(Request(tavlo::CmdReconnect, "alice"));
    EXPECT_EQ(back.resultOf(tavlo::CmdReconnectReply), 1) << log();
    // The hand goes on over this link: its pass is heard, and the declaration comes to it.
    GamePacket pass = Request(tavlo::CmdJiaoZhu, "");
    pass[tavlo::SeatByteOffset] = 1;
    back.send(pass);
    EXPECT_GE(back.resultOf(tavlo::CmdJiaoZhu), 0) << log();
}

// The seat reports, the greeting and the deal are paced after the login reply: a link lost
// at once misses them all, and they follow the reconnect reply in their order.
TEST_F(TableServer, WhatTheSeatMissedFollowsTheReconnectReply) {
    auto alice = std::make_unique<Link>(port);
    ASSERT_TRUE(alice->connected);
    alice->send(Request(tavlo::CmdLogin, "alice"));
    ASSERT_EQ(alice->resultOf(tavlo::CmdLogin), 1) << log();
    alice.reset();
    ASSERT_TRUE(server.waitFor(QRegularExpression("^holding \\d+ packets"), WaitMs).hasMatch()) << log();

    Link back(port);
    back.send(Request(tavlo::CmdReconnect, "alice"));
    std::vector<int> cmds;
    while (cmds.empty() || cmds.back() != tavlo::CmdFaPai) {
        const int cmd = back.nextCommand();
        if (cmd < 0) break;
        cmds.push_back(cmd);
    }
    const std::vector<int> expected = {tavlo::CmdReconnectReply, tavlo::CmdSeatInfo, tavlo::CmdSeatInfo, tavlo::CmdSeatInfo,
                                       tavlo::CmdSeatInfo, tavlo::CmdChat, tavlo::CmdFaPai};
    EXPECT_EQ(cmds, expected) << log();
    EXPECT_EQ(QString::fromStdString(log()).count("no client for"), 0) << log();
}

}  // namespace
