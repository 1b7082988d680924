// Crowds on loopback against the real relay: players that log in and try again as the
// client's relay link does, each from a loopback address of its own, driven in steps of a
// fake clock so that minutes pass in a moment.
#pragma once

#include "relay_fixture.h"

#include <QHostAddress>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace tavlo::testing {

inline QHostAddress Loopback(int a, int b = 0) {
    return QHostAddress(0x7F000000u + (static_cast<quint32>(b) << 8) + static_cast<quint32>(a));
}

// One player: logs in (proving the credential when challenged), answers keep-alives, sends
// one every 30 s, and after the relay ends its connection tries again after 1 s, twice as
// long each time up to 30 s, starting over once logged in.
struct Player {
    Player(QString name, QHostAddress from, QString credential = {})
        : name(std::move(name)), credential(std::move(credential)), from(std::move(from)) {}

    void step(quint16 port, std::int64_t now) {
        if (peer) {
            take();
            if (peer->closed()) {
                drops += in ? 1 : 0;
                tries += in ? 0 : 1;
                in = false;
                peer.reset();
                retryAt = now + waitMs;
                waitMs = std::min<std::int64_t>(waitMs * 2, RelaySocket::RetryMaxMs);
            } else if (in && now - sentAt >= RelaySocket::KeepAliveMs) {
                peer->send({RelayType::KeepAlive, 0, 0, 0, {}, {}});
                sentAt = now;
            }
        }
        if (!peer && now >= retryAt) {
            peer = std::make_unique<RawPeer>(port, from);
            peer->send({RelayType::Login, 3, 0, 0, name, {}});
            seen = 0;
            sentAt = now;
        }
    }
    // Answers what has come.
    void take() {
        if (!peer) return;
        peer->read();
        for (; seen < peer->got.size(); ++seen) {
            const RelayMessage& m = peer->got[seen];
            if (m.type == RelayType::Challenge) {
                const QByteArray key = RelayClientKey(credential, m.bytes.left(RelaySaltBytes), m.value);
                peer->send({RelayType::Proof, 0, 0, 0, {}, RelayProof(key, m.bytes.mid(RelaySaltBytes), name)});
            } else if (m.type == RelayType::LoginState && m.state == RelayLoggedIn) {
                in = true;
                ++logins;
                waitMs = RelaySocket::RetryFirstMs;
            } else if (m.type == RelayType::KeepAlive) {
                peer->send({RelayType::KeepAlive, 0, 0, 0, {}, {}});
            }
        }
    }
    bool settled() const { return !peer || in || peer->closed(); }

    QString name, credential;
    QHostAddress from;
    std::unique_ptr<RawPeer> peer;
    std::size_t seen = 0;
    bool in = false;
    int logins = 0;
    int drops = 0;  // logged in, then the connection ended
    int tries = 0;  // ended before a login
    std::int64_t retryAt = 0, waitMs = RelaySocket::RetryFirstMs, sentAt = 0;
    std::int64_t inMs = 0;  // fake time spent logged in
};

// Runs players against a relay: each step moves the clock, lets every player act, waits
// until each has its answer, then lets the attacker act (false: it could not) and waits
// again; the relay sweeps every second, as its own timer would.
struct Crowd {
    Crowd(FakeClock& clock, RelayServer& relay) : clock(clock), relay(relay), sweptAt(clock.nowMs()) {}
    Player& add(const QString& name, const QHostAddress& from, const QString& credential = {}) {
        players.push_back(std::make_unique<Player>(name, from, credential));
        players.back()->retryAt = clock.nowMs();
        return *players.back();
    }
    bool settle() {
        return WaitUntil([&] {
            return std::all_of(players.begin(), players.end(), [](auto& p) {
                p->take();
                return p->settled();
            });
        });
    }
    // false when the traffic did not settle within the bound.
    bool run(std::int64_t ms, std::int64_t stepMs, const std::function<bool()>& attacker = {}) {
        for (std::int64_t t = 0; t < ms; t += stepMs) {
            clock.advance(stepMs);
            if (clock.nowMs() - sweptAt >= 1000) {
                relay.sweep();
                sweptAt = clock.nowMs();
            }
            for (auto& p : players) p->step(relay.port(), clock.nowMs());
            if (!settle()) return false;
            if (attacker && !(attacker() && settle())) return false;
            for (auto& p : players) p->inMs += p->in ? stepMs : 0;
        }
        return true;
    }
    int drops() const {
        int n = 0;
        for (auto& p : players) n += p->drops;
        return n;
    }
    int in() const {
        return static_cast<int>(std::count_if(players.begin(), players.end(), [](auto& p) { return p->in; }));
    }
    FakeClock& clock;
    RelayServer& relay;
    std::vector<std::unique_ptr<Player>> players;
    std::int64_t sweptAt;
};

// Connects from an address, asks to log in as name and waits for the relay's word or the
// end of the connection, then closes: a connection that never proves a credential.
inline bool ConnectAndClose(quint16 port, const QHostAddress& from, const QString& name) {
    RawPeer a(port, from);
    a.send({RelayType::Login, 3, 0, 0, name, {}});
    return WaitUntil([&] {
        a.read();
        return a.closed() || !a.got.empty();
    });
}

// Opens connections that take a challenge and never answer it.
struct IdleConnections {
    void open(quint16 port, const QHostAddress& from) {
        peers.push_back(std::make_unique<RawPeer>(port, from));
        peers.back()->send({RelayType::Login, 3, 0, 0, "nobody", {}});
    }
    bool settle() {
        const bool ok = WaitUntil([&] {
            return std::all_of(peers.begin(), peers.end(), [](auto& p) {
                p->read();
                return p->closed() || !p->got.empty();
            });
        });
        std::erase_if(peers, [](auto& p) { return p->closed(); });
        return ok;
    }
    std::vector<std::unique_ptr<RawPeer>> peers;
};

}  // namespace tavlo::testing
