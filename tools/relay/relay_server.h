// The video relay: clients log in by account and bind their peer slots to other
// accounts. Format, setting and frames go from one account to another only while each
// has a slot bound to the other; every seated player asks for every other seated player,
// so a table's players see each other, and a request alone carries nothing.
//
// With an accounts file a login proves its credential (video_relay_protocol.h); without
// one, names are taken as given. Connections are capped in total and per address, must
// log in by a deadline and may stay silent only so long; what waits to go out to one
// connection is capped for every kind of message, and the log is rate-limited.
//
// Stand-in peers (addStandIn) are accounts played by the relay itself: each takes every
// request as asked back and sends the moving test picture to everyone who asks for it.
#pragma once

#include "platform/video_library.h"
#include "platform/video_relay_protocol.h"
#include "relay_accounts.h"

#include <QHash>
#include <QHostAddress>
#include <QObject>
#include <QTcpServer>
#include <QTimer>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>

class QTcpSocket;

namespace tavlo {

struct RelayLimits {
    int maxConnections = 256;
    int maxPerAddress = 16;
    qint64 maxQueuedBytes = 512 << 10;  // per connection, waiting to go out
    std::int64_t loginDeadlineMs = 10'000;
    std::int64_t idleDeadlineMs = 90'000;  // the client's keep-alive comes every 30 s
    int logBurst = 20;                     // log lines at once, then one per logRefillMs
    std::int64_t logRefillMs = 1'000;
};

// A token bucket over the monotonic clock; the first line let through after some were
// left out says how many.
class RateLimitedLog {
public:
    RateLimitedLog(int burst, std::int64_t refillMs);
    void say(const QString& line, const std::function<void(const QString&)>& out);

private:
    int burst_;
    std::int64_t refillMs_;
    int tokens_;
    std::int64_t refilledAt_;
    int leftOut_ = 0;
};

class RelayServer : public QObject {
public:
    explicit RelayServer(int linkedState = PeerStateFullRate, RelayLimits limits = {});
    ~RelayServer() override;
    bool listen(const QHostAddress& address, quint16 port);  // port 0: any free port
    quint16 port() const { return server_.serverPort(); }
    // From now on a login must prove a credential of these accounts.
    void setAccounts(RelayAccounts accounts) { accounts_ = std::move(accounts); }
    void addStandIn(const QString& name);
    // Drops the connections past their login or idle deadline; runs every second.
    void sweep();
    int connections() const { return static_cast<int>(connections_.size()); }
    // Bytes held for all connections: waiting to go out, and read but not yet handled.
    qint64 heldBytes() const;
    std::function<void(const QString&)> log;

private:
    struct Peer {
        QString name;     // the account, once logged in
        QString claimed;  // the account named by Login
        bool loggedIn = false;
        bool closing = false;  // refused: what is queued goes out, nothing more is read
        bool standIn = false;
        int slotCount = 0;
        std::array<QString, RelayMaxSlots + 1> bound;
        QTcpSocket* socket = nullptr;  // null for a stand-in
        QString address;
        RelayReader reader;
        QByteArray nonce, storedKey;  // while a challenge is out
        std::int64_t heardAt = 0;     // accepted, then the last whole message
        int frameNo = 0;
    };
    void accepted();
    void readFrom(Peer& p);
    void drop(Peer& p);
    void handle(Peer& p, const RelayMessage& m);
    void login(Peer& p, const RelayMessage& m);
    void proof(Peer& p, const RelayMessage& m);
    void admit(Peer& p);
    void refuse(Peer& p, const QString& why);
    void request(Peer& a, int slot, const QString& name);
    void close(Peer& a, int slot);
    void forward(Peer& a, const RelayMessage& m);
    void deliver(Peer& to, const RelayMessage& m);
    void standInTick();
    bool linked(const Peer& a, const Peer& b) const;
    std::vector<Peer*> onlinePeers() const;
    static int slotOf(const Peer& p, const QString& name);
    void say(const QString& s);

    QTcpServer server_;
    QTimer standInTimer_, sweepTimer_;
    std::map<QTcpSocket*, std::unique_ptr<Peer>> connections_;
    std::vector<std::unique_ptr<Peer>> standIns_;
    std::vector<std::unique_ptr<Peer>> graveyard_;
    QHash<QString, Peer*> online_;
    QHash<QString, int> perAddress_;
    std::optional<RelayAccounts> accounts_;
    int linkedState_;
    RelayLimits limits_;
    RateLimitedLog logGate_;
};

}  // namespace tavlo
