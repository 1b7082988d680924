// The relay with real sockets on loopback, one process: how old a frame is when a receiver
// on a slow link reads it, and when the client's own link sends on a slow uplink; how much
// a victim uploads while a linked peer toggles its slot; and how long a frame takes from
// one player to another at a table of four.
//
// Frames carry their send time (steady clock, ns) in their first 8 bytes; the relay passes
// frame bytes unread, so a receiver knows each frame's age.
#include "platform/video_real.h"
#include "platform/video_relay_protocol.h"
#include "relay_server.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpSocket>
#include <QTimer>

#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace {

using namespace tavlo;

constexpr int CameraFrameBytes = 6000;
constexpr int CameraIntervalMs = 125;  // 8 frames a second

std::int64_t nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

QByteArray stampedFrame(int bytes) {
    QByteArray f(bytes, 'j');
    const std::int64_t t = nowNs();
    std::memcpy(f.data(), &t, sizeof t);
    return f;
}

double ageMs(const QByteArray& frame) {
    std::int64_t t = 0;
    if (frame.size() < static_cast<qsizetype>(sizeof t)) return -1;
    std::memcpy(&t, frame.constData(), sizeof t);
    return static_cast<double>(nowNs() - t) / 1e6;
}

double quantile(std::vector<double> v, double q) {
    if (v.empty()) return -1;
    const auto k = static_cast<std::size_t>(q * static_cast<double>(v.size() - 1));
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(k), v.end());
    return v[k];
}

// Runs the event loop until done() holds or ms pass.
bool runUntil(const std::function<bool()>& done, int ms) {
    QElapsedTimer t;
    t.start();
    QTimer wake;
    wake.start(5);
    while (!done()) {
        if (t.hasExpired(ms)) return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

void runFor(int ms) { runUntil([] { return false; }, ms); }

// How long a run lasts: the registered value, or TAVLO_BENCH_RUN_MS for a longer look.
int runLength(std::int64_t registered) {
    const int given = qEnvironmentVariableIntValue("TAVLO_BENCH_RUN_MS");
    return given > 0 ? given : static_cast<int>(registered);
}

// A client of the relay made by hand: it logs in, asks, sends and collects what comes.
struct Peer {
    Peer(quint16 port, const QString& self, bool noDelay = true) : name(self) {
        socket.connectToHost(QHostAddress::LocalHost, port);
        socket.waitForConnected(5000);
        if (noDelay) socket.setSocketOption(QAbstractSocket::LowDelayOption, 1);
        send({RelayType::Login, 3, 0, 0, self, {}});
        QObject::connect(&socket, &QTcpSocket::readyRead, [this] { read(); });
    }
    void send(const RelayMessage& m) {
        const QByteArray bytes = EncodeRelayMessage(m);
        sent += bytes.size();
        socket.write(bytes);
    }
    void read() {
        reader.append(socket.readAll());
        RelayMessage m;
        while (reader.next(m)) {
            if (m.type == RelayType::Slot) linked[m.slot] = m.state >= PeerStateLinked;
            if (onMessage) onMessage(m);
        }
    }
    QString name;
    QTcpSocket socket;
    RelayReader reader;
    qint64 sent = 0;
    bool linked[RelayMaxSlots + 1] = {};
    std::function<void(const RelayMessage&)> onMessage;
};

// A player on a slow link: its own kernel buffer is small, and it takes bytes at a fixed
// rate, so what the link cannot carry waits at the relay, as it does on a real link.
struct SlowReceiver {
    SlowReceiver(quint16 port, int bytesPerSecond) : rate(bytesPerSecond) {
        fd = ::socket(AF_INET, SOCK_STREAM, 0);
        const int rcvbuf = 8192;
        ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &rcvbuf, sizeof rcvbuf);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(port);
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::fcntl(fd, F_SETFL, O_NONBLOCK);
        started.start();
        pace.setInterval(5);
        QObject::connect(&pace, &QTimer::timeout, [this] { take(); });
        pace.start();
    }
    ~SlowReceiver() { ::close(fd); }
    void send(const RelayMessage& m) {
        const QByteArray b = EncodeRelayMessage(m);
        (void)!::send(fd, b.constData(), static_cast<std::size_t>(b.size()), MSG_NOSIGNAL);
    }
    void take() {
        // A token bucket holding at most 20 ms of the link.
        const qint64 allowed = started.elapsed() * rate / 1000;
        budget = std::min<qint64>(budget + allowed - granted, rate / 50);
        granted = allowed;
        char buf[65536];
        while (budget > 0) {
            const ssize_t n = ::recv(fd, buf, static_cast<std::size_t>(std::min<qint64>(budget, sizeof buf)), 0);
            if (n <= 0) break;
            budget -= n;
            reader.append(QByteArray(buf, static_cast<qsizetype>(n)));
        }
        RelayMessage m;
        while (reader.next(m)) {
            if (m.type == RelayType::Slot) linked[m.slot] = m.state >= PeerStateLinked;
            if (m.type == RelayType::PeerFrame && measuring) ages.push_back(ageMs(m.bytes));
        }
    }
    int fd = -1;
    qint64 rate, granted = 0, budget = 0;
    QElapsedTimer started;
    QTimer pace;
    RelayReader reader;
    bool linked[RelayMaxSlots + 1] = {};
    bool measuring = false;
    std::vector<double> ages;
};

// Three peers send their camera to one player on a slow link. range(0): 0 three peers at
// 8 frames/s of 6 kB to a 1 Mbit/s player; 1 the same two and one peer sending flat out,
// to a 4 Mbit/s player. range(1): how long the video runs (ms); ages count in its second
// half.
void BM_RelaySlowReceiverFrameAge(benchmark::State& state) {
    const bool flatOut = state.range(0) == 1;
    const int runMs = runLength(state.range(1));
    for (auto _ : state) {
        RelayServer relay;
        relay.listen(QHostAddress::LocalHost, 0);
        SlowReceiver slow(relay.port(), (flatOut ? 4'000'000 : 1'000'000) / 8);
        slow.send({RelayType::Login, 3, 0, 0, "slow", {}});
        std::vector<std::unique_ptr<Peer>> peers;
        for (int i = 0; i < 3; ++i) {
            peers.push_back(std::make_unique<Peer>(relay.port(), QStringLiteral("peer%1").arg(i)));
            peers.back()->send({RelayType::Request, 1, 0, 0, "slow", {}});
            slow.send({RelayType::Request, i + 1, 0, 0, peers.back()->name, {}});
        }
        if (!runUntil([&] { return slow.linked[1] && slow.linked[2] && slow.linked[3]; }, 5000)) {
            state.SkipWithError("peers not linked");
            return;
        }
        QTimer camera;
        camera.setInterval(CameraIntervalMs);
        QObject::connect(&camera, &QTimer::timeout, [&] {
            // A frame is skipped while much waits to go out to the relay.
            for (auto& p : peers)
                if (p->socket.bytesToWrite() < (1 << 20)) p->send({RelayType::Frame, 1, 0, 0, {}, stampedFrame(CameraFrameBytes)});
        });
        camera.start();
        QTimer flood;  // the third peer, sending whenever its socket takes more
        if (flatOut) {
            flood.setInterval(1);
            QObject::connect(&flood, &QTimer::timeout, [&] {
                while (peers[2]->socket.bytesToWrite() < (256 << 10))
                    peers[2]->send({RelayType::Frame, 1, 0, 0, {}, stampedFrame(CameraFrameBytes)});
            });
            flood.start();
        }
        runFor(runMs / 2);
        slow.measuring = true;
        runFor(runMs / 2);
        state.counters["median_age_ms"] = quantile(slow.ages, 0.5);
        state.counters["p90_age_ms"] = quantile(slow.ages, 0.9);
        state.counters["max_age_ms"] = quantile(slow.ages, 1.0);
        state.counters["frames_per_s"] = static_cast<double>(slow.ages.size()) * 2000.0 / runMs;
    }
}
BENCHMARK(BM_RelaySlowReceiverFrameAge)->Args({0, 4000})->Args({1, 4000})->Iterations(1)->Unit(benchmark::kMillisecond);

// A player's uplink limited to a fixed rate: a forwarder between the player and the relay
// that takes the player's bytes at that rate, its own receive buffer small, so what the
// uplink cannot carry waits on the player's side, as it does behind a home router; what
// the relay sends back passes at once.
struct SlowUplink {
    SlowUplink(quint16 relayPort, int bytesPerSecond) : rate(bytesPerSecond), relayPort(relayPort) {
        listenFd = ::socket(AF_INET, SOCK_STREAM, 0);
        const int rcvbuf = 8192;  // taken over by the accepted connection
        ::setsockopt(listenFd, SOL_SOCKET, SO_RCVBUF, &rcvbuf, sizeof rcvbuf);
        sockaddr_in a = loopback(0);
        ::bind(listenFd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(listenFd, 1);
        socklen_t len = sizeof a;
        ::getsockname(listenFd, reinterpret_cast<sockaddr*>(&a), &len);
        port = ntohs(a.sin_port);
        ::fcntl(listenFd, F_SETFL, O_NONBLOCK);
        pace.setInterval(5);
        QObject::connect(&pace, &QTimer::timeout, [this] { pump(); });
        pace.start();
    }
    ~SlowUplink() {
        for (int fd : {listenFd, playerFd, relayFd})
            if (fd >= 0) ::close(fd);
    }
    static sockaddr_in loopback(quint16 p) {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(p);
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return a;
    }
    // Moves what fits of out to fd.
    static void flush(int fd, QByteArray& out) {
        while (!out.isEmpty()) {
            const ssize_t n = ::send(fd, out.constData(), static_cast<std::size_t>(out.size()), MSG_NOSIGNAL);
            if (n <= 0) return;
            out.remove(0, n);
        }
    }
    void pump() {
        if (playerFd < 0) {
            playerFd = ::accept4(listenFd, nullptr, nullptr, SOCK_NONBLOCK);
            if (playerFd < 0) return;
            relayFd = ::socket(AF_INET, SOCK_STREAM, 0);
            const sockaddr_in a = loopback(relayPort);
            ::connect(relayFd, reinterpret_cast<const sockaddr*>(&a), sizeof a);
            ::fcntl(relayFd, F_SETFL, O_NONBLOCK);
            const int on = 1;
            ::setsockopt(relayFd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
            ::setsockopt(playerFd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
            started.start();
        }
        // A token bucket holding at most 20 ms of the uplink.
        const qint64 allowed = started.elapsed() * rate / 1000;
        budget = std::min<qint64>(budget + allowed - granted, rate / 50);
        granted = allowed;
        char buf[65536];
        while (budget > 0 && toRelay.size() < (64 << 10)) {
            const ssize_t n = ::recv(playerFd, buf, static_cast<std::size_t>(std::min<qint64>(budget, sizeof buf)), 0);
            if (n <= 0) break;
            budget -= n;
            toRelay.append(buf, static_cast<qsizetype>(n));
        }
        flush(relayFd, toRelay);
        for (ssize_t n; (n = ::recv(relayFd, buf, sizeof buf, 0)) > 0;) toPlayer.append(buf, static_cast<qsizetype>(n));
        flush(playerFd, toPlayer);
    }
    qint64 rate, granted = 0, budget = 0;
    quint16 relayPort, port = 0;
    int listenFd = -1, playerFd = -1, relayFd = -1;
    QElapsedTimer started;
    QTimer pace;
    QByteArray toRelay, toPlayer;
};

// The client's own camera on the client's relay link, its upload limited, to three mates
// who read at once: how old its frames are when they arrive. range(0): the upload in
// bit/s; range(1): how long the video runs (ms); ages count in its second half.
void BM_RelaySlowUplinkFrameAge(benchmark::State& state) {
    const int runMs = runLength(state.range(1));
    for (auto _ : state) {
        RelayServer relay;
        relay.listen(QHostAddress::LocalHost, 0);
        SlowUplink uplink(relay.port(), static_cast<int>(state.range(0) / 8));
        RelaySocket me;
        me.RelayLogin(QStringLiteral("127.0.0.1"), uplink.port, 3, QStringLiteral("me"));
        std::vector<std::unique_ptr<Peer>> mates;
        std::vector<double> ages;
        bool measuring = false;
        for (int i = 0; i < 3; ++i) {
            mates.push_back(std::make_unique<Peer>(relay.port(), QStringLiteral("mate%1").arg(i)));
            mates.back()->send({RelayType::Request, 1, 0, 0, "me", {}});
            mates.back()->onMessage = [&](const RelayMessage& m) {
                if (m.type == RelayType::PeerFrame && measuring) ages.push_back(ageMs(m.bytes));
            };
        }
        if (!runUntil([&] { return me.loginState() == RelayLoggedIn; }, 5000)) {
            state.SkipWithError("not logged in");
            return;
        }
        for (int k = 1; k <= 3; ++k) me.RequestVideo(k, mates[static_cast<std::size_t>(k - 1)]->name);
        if (!runUntil([&] { return me.SlotState(1) >= PeerStateLinked && me.SlotState(2) >= PeerStateLinked &&
                                   me.SlotState(3) >= PeerStateLinked; },
                      5000)) {
            state.SkipWithError("mates not linked");
            return;
        }
        QTimer camera;  // as the table sends a camera frame: to every linked slot
        camera.setInterval(CameraIntervalMs);
        QObject::connect(&camera, &QTimer::timeout, [&] {
            const QByteArray f = stampedFrame(CameraFrameBytes);
            for (int k = 1; k <= 3; ++k)
                if (me.SlotState(k) >= PeerStateLinked) me.SendFrame(k, f);
        });
        camera.start();
        runFor(runMs / 2);
        measuring = true;
        runFor(runMs / 2);
        state.counters["median_age_ms"] = quantile(ages, 0.5);
        state.counters["p90_age_ms"] = quantile(ages, 0.9);
        state.counters["max_age_ms"] = quantile(ages, 1.0);
        state.counters["frames_per_s"] = static_cast<double>(ages.size()) * 2000.0 / runMs;
        state.counters["linked"] = me.loginState() == RelayLoggedIn ? 1 : 0;
    }
}
BENCHMARK(BM_RelaySlowUplinkFrameAge)->Args({300'000, 8000})->Iterations(1)->Unit(benchmark::kMillisecond);

// A seated player toggles Close and Request on its slot bound to a victim, 500 times a
// second (about the rate seen in an attack: 114 kB in 10 s); the victim answers each report of a live link as the table does
// (format, setting, its last frame). range(0): how long (ms). Counters: the victim's
// upload against what the attacker sent, and against its own camera stream to that peer.
void BM_RelayRelinkAmplification(benchmark::State& state) {
    const int runMs = runLength(state.range(0));
    for (auto _ : state) {
        RelayServer relay;
        relay.listen(QHostAddress::LocalHost, 0);
        Peer victim(relay.port(), "victim"), attacker(relay.port(), "attacker");
        victim.send({RelayType::Request, 1, 0, 0, "attacker", {}});
        attacker.send({RelayType::Request, 1, 0, 0, "victim", {}});
        if (!runUntil([&] { return victim.linked[1] && attacker.linked[1]; }, 5000)) {
            state.SkipWithError("not linked");
            return;
        }
        const QByteArray lastFrame = stampedFrame(CameraFrameBytes);
        victim.onMessage = [&](const RelayMessage& m) {
            if (m.type != RelayType::Slot || m.state < PeerStateWantsStream) return;
            victim.send({RelayType::Format, m.slot, 0, 0, {}, QByteArray(32, 'f')});
            victim.send({RelayType::Setting, m.slot, 0, 2, {}, {}});
            victim.send({RelayType::Frame, m.slot, 0, 0, {}, lastFrame});
        };
        const qint64 victimBefore = victim.sent, attackerBefore = attacker.sent;
        QTimer toggle;
        toggle.setInterval(2);
        QObject::connect(&toggle, &QTimer::timeout, [&] {
            attacker.send({RelayType::Close, 1, 0, 0, {}, {}});
            attacker.send({RelayType::Request, 1, 0, 0, "victim", {}});
        });
        toggle.start();
        runFor(runMs);
        toggle.stop();
        const double uploaded = static_cast<double>(victim.sent - victimBefore);
        const double attackerSent = static_cast<double>(attacker.sent - attackerBefore);
        const double streamBytes = static_cast<double>(CameraFrameBytes) * 1000.0 / CameraIntervalMs * runMs / 1000.0;
        state.counters["attacker_kB"] = attackerSent / 1000;
        state.counters["victim_upload_kB"] = uploaded / 1000;
        state.counters["upload_per_attacker_byte"] = uploaded / std::max(1.0, attackerSent);
        state.counters["upload_per_stream_byte"] = uploaded / streamBytes;
    }
}
BENCHMARK(BM_RelayRelinkAmplification)->Arg(2000)->Iterations(1)->Unit(benchmark::kMillisecond);

// Four players at a table, each sending its camera (8 frames/s of 6 kB) to the three
// others, everyone reading at once: the time from a send to its arrival. range(0): 1 when
// the players' own sockets send without delay, 0 when they leave Nagle's algorithm on;
// range(1): how long (ms).
void BM_RelayTableLatency(benchmark::State& state) {
    const bool clientNoDelay = state.range(0) == 1;
    const int runMs = runLength(state.range(1));
    for (auto _ : state) {
        RelayServer relay;
        relay.listen(QHostAddress::LocalHost, 0);
        std::vector<std::unique_ptr<Peer>> table;
        for (int i = 0; i < 4; ++i)
            table.push_back(std::make_unique<Peer>(relay.port(), QStringLiteral("p%1").arg(i), clientNoDelay));
        for (int i = 0; i < 4; ++i)
            for (int k = 1; k <= 3; ++k) table[i]->send({RelayType::Request, k, 0, 0, table[(i + k) % 4]->name, {}});
        if (!runUntil(
                [&] {
                    return std::all_of(table.begin(), table.end(),
                                       [](auto& p) { return p->linked[1] && p->linked[2] && p->linked[3]; });
                },
                5000)) {
            state.SkipWithError("table not linked");
            return;
        }
        std::vector<double> latencies;
        for (auto& p : table)
            p->onMessage = [&](const RelayMessage& m) {
                if (m.type == RelayType::PeerFrame) latencies.push_back(ageMs(m.bytes));
            };
        std::vector<std::unique_ptr<QTimer>> cameras;
        for (int i = 0; i < 4; ++i) {
            auto camera = std::make_unique<QTimer>();
            camera->setInterval(CameraIntervalMs);
            Peer* p = table[i].get();
            QObject::connect(camera.get(), &QTimer::timeout, [p] {
                const QByteArray f = stampedFrame(CameraFrameBytes);
                for (int k = 1; k <= 3; ++k) p->send({RelayType::Frame, k, 0, 0, {}, f});
            });
            // Cameras do not tick together.
            QTimer::singleShot(i * CameraIntervalMs / 4, camera.get(), [c = camera.get()] { c->start(); });
            cameras.push_back(std::move(camera));
        }
        runFor(runMs);
        state.counters["p50_ms"] = quantile(latencies, 0.5);
        state.counters["p90_ms"] = quantile(latencies, 0.9);
        state.counters["p99_ms"] = quantile(latencies, 0.99);
        state.counters["frames"] = static_cast<double>(latencies.size());
    }
}
BENCHMARK(BM_RelayTableLatency)->Args({0, 3000})->Args({1, 3000})->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
