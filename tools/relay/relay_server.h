// The video relay: clients log in by account and bind their peer slots to other
// accounts. Format, setting and frames go from one account to another only while each
// has a slot bound to the other; every seated player asks for every other seated player,
// so a table's players see each other, and a request alone carries nothing.
//
// With an accounts file a login proves its credential (video_relay_protocol.h); a login
// that proves it replaces the account's old connection, which is told so. Every login gets
// its challenge and a right proof is always taken: failed proofs only make the relay
// answer wrong ones late (relay_guard.h), so nobody's guesses lock the owner out. Without
// a file, names are taken as given, and a second login of an online account waits while
// the old connection is asked for a keep-alive: it is replaced if it stays silent once the
// question could have reached it. Connections are capped in total and per address (an
// IPv6 /64 counting as one); a newcomer takes the place of a connection that has not
// logged in, or of a logged-in one only from an address holding more logged-in accounts
// than the newcomer's would. Connections must log in by a deadline and may stay silent
// only so long; what waits to go out to one connection is bounded (relay_outbox.h), frames
// reach each slot at most maxFramesPerSecond, and the log keeps a budget per kind of line
// (relay_log.h).
//
// Stand-in peers (addStandIn) are accounts played by the relay itself: each takes every
// request as asked back and sends the moving test picture to everyone who asks for it.
#pragma once

#include "platform/video_library.h"
#include "platform/video_relay_protocol.h"
#include "relay_accounts.h"
#include "relay_guard.h"
#include "relay_log.h"
#include "relay_outbox.h"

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
    // Also how long a connection may take nothing of what waits for it.
    std::int64_t idleDeadlineMs = 90'000;  // the client's keep-alive comes every 30 s
    std::int64_t relinkReportMs = 1'000;   // a live link reported on one slot at most this often
    // An old connection's time to answer a keep-alive, from when the question has left
    // the relay: on a slow link it may wait behind a frame.
    std::int64_t replaceAfterMs = 5'000;
    // Failed proofs: so many are free, then each makes wrong proofs wait for their answer,
    // from 1 s doubling.
    int addressFreeFailures = 5;
    std::int64_t addressMaxWaitMs = 300'000;
    int accountFreeFailures = 10;
    std::int64_t accountMaxWaitMs = 60'000;
    int maxFramesPerSecond = 30;  // per receiving slot; a camera sends 8
    RelayLog::Limits log = {};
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
    // Drops the connections past their login or idle deadline or that take nothing, replaces
    // old connections that did not answer a keep-alive in time and sends the slot reports
    // held back until now; runs every second.
    void sweep();
    int connections() const { return static_cast<int>(connections_.size()); }
    // Bytes held for all connections: waiting to go out, and read but not yet handled.
    // Peers' data waiting for one connection stays under maxQueuedBytes less room for the
    // relay's own messages, which are never skipped.
    qint64 heldBytes() const;
    // Wrong proofs whose answer waits.
    int answersHeld() const;
    // Where log lines go.
    void setLog(std::function<void(const QString&)> out) { log_.out = std::move(out); }

private:
    struct Peer {
        explicit Peer(const RelayLimits& l)
            : out(l.maxQueuedBytes - OwnMessagesRoom, l.relinkReportMs,
                  l.maxFramesPerSecond > 0 ? (1000 + l.maxFramesPerSecond - 1) / l.maxFramesPerSecond : 0) {}
        QString name;     // the account, once logged in
        QString claimed;  // the account named by Login
        bool loggedIn = false;
        bool closing = false;  // refused or replaced: what is queued goes out, nothing more is read
        bool standIn = false;
        bool pumping = false;
        int slotCount = 0;
        std::array<QString, RelayMaxSlots + 1> bound;
        QTcpSocket* socket = nullptr;  // null for a stand-in
        QString address;
        std::uint64_t serial = 0;  // the order of acceptance
        RelayReader reader;
        RelayOutbox out;
        QByteArray nonce, storedKey;  // while a challenge is out
        bool known = false;           // the challenged name is in the accounts file
        std::int64_t heardAt = 0;     // accepted, then the last whole message
        std::int64_t movedAt = 0;     // the last time what waited went on, or nothing waited
        // A keep-alive was asked for, a new login waiting on it: the question is the
        // askNo-th of the relay's own messages, and askedAt when it left the relay.
        std::uint64_t askNo = 0;
        std::int64_t askedAt = 0;
        std::int64_t answerAt = -1;  // a wrong proof is answered then
        int frameNo = 0;
    };
    static constexpr qint64 OwnMessagesRoom = 4 << 10;
    void accepted();
    bool takeIn(const QString& address);
    bool makeRoom(const QString& address);
    Peer* oldestWaitingLogin(const QString& address) const;
    void readFrom(Peer& p);
    void drop(Peer& p);
    void handle(Peer& p, const RelayMessage& m);
    void login(Peer& p, const RelayMessage& m);
    void proof(Peer& p, const RelayMessage& m);
    void admit(Peer& p);
    void refuse(Peer& p, const QString& why);
    void replace(Peer& old, const QString& why);
    void leave(Peer& p);
    void closeWith(Peer& p, int loginState);
    void askKeepAlive(Peer& old);
    void noteAskLeft(Peer& p);
    void request(Peer& a, int slot, const QString& name);
    void close(Peer& a, int slot);
    void forward(Peer& a, const RelayMessage& m);
    void sendOwn(Peer& to, const RelayMessage& m);
    void report(Peer& to, int slot, int state, const QString& name);
    void pump(Peer& p);
    void holdUntil(std::int64_t due);
    void releaseHeld();
    void standInTick();
    bool linked(const Peer& a, const Peer& b) const;
    std::vector<Peer*> onlinePeers() const;
    static int slotOf(const Peer& p, const QString& name);
    void say(RelayLogKind kind, const QString& reason, const QString& line) { log_.say(kind, reason, line); }

    QTcpServer server_;
    QTimer standInTimer_, sweepTimer_, heldTimer_;
    std::map<QTcpSocket*, std::unique_ptr<Peer>> connections_;
    std::vector<std::unique_ptr<Peer>> standIns_;
    std::vector<std::unique_ptr<Peer>> graveyard_;
    QHash<QString, Peer*> online_;
    QHash<QString, int> perAddress_;
    QHash<QString, Peer*> waiting_;  // an account's new login, while its old connection is asked
    std::optional<RelayAccounts> accounts_;
    RelayFailures addressFailures_, accountFailures_;
    QByteArray secret_;                       // makes the salts of names not in the file
    std::uint64_t serial_ = 0;
    std::int64_t heldDueAt_ = -1;
    int linkedState_;
    RelayLimits limits_;
    RelayLog log_;
};

}  // namespace tavlo
