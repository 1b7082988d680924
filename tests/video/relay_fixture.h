// Relay tests on loopback: an in-process relay and clients on the real relay link, with a
// fake clock so that no deadline, log budget or login retry moves unless a test says so.
#pragma once

#include "platform/video_real.h"
#include "platform/video_relay_protocol.h"
#include "relay_server.h"
#include "support/fake_clock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace tavlo::testing {

inline constexpr int WaitMs = 10000;  // an upper bound for loopback traffic, not a timing margin

// Runs the event loop until done() holds, at most ms. Unlike QTest::qWaitFor it does not
// sleep between rounds, so a flood of loopback traffic is handled as fast as it comes.
template <class Done>
bool WaitUntil(Done done, int ms = WaitMs) {
    QElapsedTimer t;
    t.start();
    QTimer wake;  // a round ends at least this often, whatever else happens
    wake.start(50);
    while (!done()) {
        if (t.hasExpired(ms)) return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

// Moves a fake clock along with real time from now on, each time it is called: for waits on
// what real timers drive, such as the stand-ins' pictures, which reach a slot only so often.
class RealPace {
public:
    explicit RealPace(FakeClock& clock) : clock_(clock), from_(clock.nowMs()) { elapsed_.start(); }
    void operator()() { clock_.set(from_ + elapsed_.elapsed()); }

private:
    FakeClock& clock_;
    std::int64_t from_;
    QElapsedTimer elapsed_;
};

inline QByteArray RawMessage(std::uint32_t length, const QByteArray& body) {
    QByteArray out;
    for (int shift = 24; shift >= 0; shift -= 8) out.append(static_cast<char>((length >> shift) & 0xFF));
    return out + body;
}

// A client on the real relay link, with a display of its own for what arrives.
struct Client {
    Client(quint16 port, const QString& name, const QString& credential = {}) : name(name) {
        socket.onLoginState = [this](int s) { states.push_back(s); };
        socket.onPeerNotify = [this](int slot, int s) { notes.push_back({slot, s}); };
        socket.onFrameArrival = [this](int slot, const QByteArray& f) {
            frameSlots.push_back(slot);
            display.ShowFrame(f);
        };
        socket.SetLoginCredential(credential);
        socket.setRandomSource([] { return 0u; });  // the waits before logging in again as they grow
        socket.RelayLogin(QStringLiteral("127.0.0.1"), port, 3, name);
    }
    bool loggedIn() const { return socket.loginState() == RelayLoggedIn; }
    bool linkedTo(const QString& peer) const {
        for (int k = 1; k <= 3; ++k)
            if (socket.UserID(k) == peer && socket.SlotState(k) >= PeerStateLinked) return true;
        return false;
    }
    // As the table does with a camera frame: to every linked slot.
    void sendToLinked(const QByteArray& frame) {
        for (int k = 1; k <= 3; ++k)
            if (socket.SlotState(k) >= PeerStateLinked) socket.SendFrame(k, frame);
    }
    // Waits until the relay has handled everything this client sent so far and this
    // client has read everything the relay sent it before: a request on a spare slot and
    // its answer, which come after all of that.
    bool roundTrip(int spareSlot = 3) {
        static int n = 0;
        const QString marker = QStringLiteral("sync%1").arg(++n);
        socket.RequestVideo(spareSlot, marker);
        const bool ok = WaitUntil([&] {
            return !notes.empty() && notes.back() == std::make_pair(spareSlot, PeerStateAsked) &&
                   socket.UserID(spareSlot) == marker;
        });
        socket.CloseSlot(spareSlot);
        return ok;
    }
    QString name;
    RelaySocket socket;
    DisplayControl display;
    std::vector<int> states;
    std::vector<std::pair<int, int>> notes;
    std::vector<int> frameSlots;
};

// A hand-driven client: raw messages out, everything that comes back collected.
struct RawPeer {
    explicit RawPeer(quint16 port, const QHostAddress& from = {}) {
        if (!from.isNull()) socket.bind(from);
        socket.connectToHost(QHostAddress::LocalHost, port);
    }
    void send(const RelayMessage& m) { socket.write(EncodeRelayMessage(m)); }
    void read() {
        reader.append(socket.readAll());
        RelayMessage m;
        while (reader.next(m)) {
            got.push_back(m);
            if (answerKeepAlive && m.type == RelayType::KeepAlive) send({RelayType::KeepAlive, 0, 0, 0, {}, {}});
        }
    }
    bool waitFor(const std::function<bool(const RelayMessage&)>& wanted, int ms = WaitMs) {
        return WaitUntil(
            [&] {
                read();
                return std::any_of(got.begin(), got.end(), wanted);
            },
            ms);
    }
    // From now on the socket takes nothing more from the kernel, as a client that has
    // stopped reading.
    void stopReading() { socket.setReadBufferSize(1); }
    bool closed() const { return socket.state() == QAbstractSocket::UnconnectedState; }
    // Logs in to a relay that takes names as given.
    bool login(const QString& name) {
        send({RelayType::Login, 3, 0, 0, name, {}});
        return waitFor([](const RelayMessage& m) { return m.type == RelayType::LoginState; }) &&
               got.back().state == RelayLoggedIn;
    }
    // Logs in to a relay with an accounts file, answering its challenge.
    bool proveLogin(const QString& name, const QString& credential) {
        send({RelayType::Login, 3, 0, 0, name, {}});
        if (!waitFor([](const RelayMessage& m) {
                return m.type == RelayType::Challenge || m.type == RelayType::LoginState;
            }))
            return false;
        const RelayMessage c = got.back();
        if (c.type != RelayType::Challenge) return false;  // refused without one
        const QByteArray key = RelayClientKey(credential, c.bytes.left(RelaySaltBytes), c.value);
        send({RelayType::Proof, 0, 0, 0, {}, RelayProof(key, c.bytes.mid(RelaySaltBytes), name)});
        return waitFor([](const RelayMessage& m) { return m.type == RelayType::LoginState; }) &&
               got.back().state == RelayLoggedIn;
    }
    // As Client::roundTrip; ms bounds the wait.
    bool roundTrip(int spareSlot = 3, int ms = WaitMs) {
        static int n = 0;
        const QString marker = QStringLiteral("raw-sync%1").arg(++n);
        send({RelayType::Request, spareSlot, 0, 0, marker, {}});
        return waitFor([&](const RelayMessage& m) { return m.type == RelayType::Slot && m.name == marker; }, ms);
    }
    int count(RelayType t) const {
        return static_cast<int>(
            std::count_if(got.begin(), got.end(), [t](const RelayMessage& m) { return m.type == t; }));
    }
    QTcpSocket socket;
    RelayReader reader;
    std::vector<RelayMessage> got;
    // From now on it reads as messages come and answers a keep-alive, as a client that is
    // still there does.
    void answerKeepAlives() {
        answerKeepAlive = true;
        QObject::connect(&socket, &QTcpSocket::readyRead, [this] { read(); });
    }
    bool answerKeepAlive = false;
};

// Two clients ask for each other, as two players at one table do.
inline void AskEachOther(Client& a, int slotA, Client& b, int slotB) {
    a.socket.RequestVideo(slotA, b.name);
    b.socket.RequestVideo(slotB, a.name);
}

// A relay that restarts needs its port back. Ports given out for outgoing connections
// (and the port 0 listeners of other tests) come from the ephemeral range, so a port
// below it stays free while the relay is down; the tests that restart a relay hold a
// resource lock, so none of them takes another's port.
inline quint16 ListenBelowEphemeralRange(RelayServer& relay) {
    const int base = 20000 + static_cast<int>(QCoreApplication::applicationPid() % 5000);
    for (int i = 0; i < 2000; ++i) {
        const auto port = static_cast<quint16>(base + (i * 7) % 10000);
        if (relay.listen(QHostAddress::LocalHost, port)) return port;
    }
    return 0;
}

class RelayLoopback : public ::testing::Test {
protected:
    explicit RelayLoopback(RelayLimits limits = {}) { start(limits); }
    // port 0: any free port; RestartablePort: one below the ephemeral range.
    static constexpr int RestartablePort = -1;
    void start(RelayLimits limits = {}, int port = 0) {
        relay = std::make_unique<RelayServer>(PeerStateFullRate, limits);
        relay->setLog([this](const QString& s) { logLines.push_back(s); });
        if (port == RestartablePort)
            ASSERT_NE(ListenBelowEphemeralRange(*relay), 0);
        else
            ASSERT_TRUE(relay->listen(QHostAddress::LocalHost, static_cast<quint16>(port)));
    }
    quint16 port() const { return relay->port(); }
    QByteArray picture(int n) { return EncodeFrame(PaintTestPicture(n, QStringLiteral("t"))); }

    ScopedFakeClock time;
    std::unique_ptr<RelayServer> relay;
    QStringList logLines;
};

}  // namespace tavlo::testing
