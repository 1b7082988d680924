// Who gets in: room for newcomers, logins and proofs, and replacing an account's old
// connection.
#include "platform/clock.h"
#include "relay_server.h"

#include <QMessageAuthenticationCode>
#include <QTcpSocket>

namespace tavlo {

namespace {
// Qt stops reading a socket whose buffer is full, so a sender that outruns the relay
// waits in its own kernel buffers rather than in the relay's memory.
constexpr qint64 ReadBufferBytes = RelayMaxMessage + 4;
// The kernel holds at most about twice this for a receiver (a quarter second at 1 Mbit/s):
// what a slow link cannot take waits in the relay, where only the newest frame is kept.
constexpr int SendBufferBytes = 16 << 10;

}  // namespace

void RelayServer::accepted() {
    while (QTcpSocket* s = server_.nextPendingConnection()) {
        const QString address = RelayAddressKey(s->peerAddress());
        if (!takeIn(address)) {
            say(RelayLogKind::TurnedAway, QStringLiteral("turned away: too many connections"),
                QStringLiteral("turned away %1: too many connections").arg(address));
            s->abort();
            s->deleteLater();
            continue;
        }
        s->setReadBufferSize(ReadBufferBytes);
        s->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        s->setSocketOption(QAbstractSocket::SendBufferSizeSocketOption, SendBufferBytes);
        auto p = std::make_unique<Peer>(limits_);
        p->socket = s;
        p->address = address;
        p->serial = ++serial_;
        p->heardAt = p->movedAt = clock().nowMs();
        ++perAddress_[address];
        Peer* raw = p.get();
        connections_[s] = std::move(p);
        connect(s, &QTcpSocket::readyRead, this, [this, raw] { readFrom(*raw); });
        connect(s, &QTcpSocket::disconnected, this, [this, raw] { drop(*raw); });
        connect(s, &QTcpSocket::bytesWritten, this, [this, raw] {
            raw->movedAt = clock().nowMs();
            pump(*raw);
        });
    }
}

// An address at its cap gets in in place of its own oldest connection that has not logged
// in, so that idle connections from an address many players share cannot keep them out:
// what the cap counts there in the end is logged-in players.
bool RelayServer::takeIn(const QString& address) {
    if (perAddress_.value(address) >= limits_.maxPerAddress) {
        Peer* idle = oldestWaitingLogin(address);
        if (!idle) return false;
        say(RelayLogKind::Dropped, QStringLiteral("closed a connection that had not logged in: address at its cap"),
            QStringLiteral("closed a connection from %1 that had not logged in: a newer one came").arg(address));
        drop(*idle);
    }
    return static_cast<int>(connections_.size()) < limits_.maxConnections || makeRoom(address);
}

RelayServer::Peer* RelayServer::oldestWaitingLogin(const QString& address) const {
    Peer* oldest = nullptr;
    for (const auto& [socket, p] : connections_)
        if (p->socket && p->address == address && !p->loggedIn && (!oldest || p->serial < oldest->serial))
            oldest = p.get();
    return oldest;
}

// A full relay: a newcomer takes the place of a connection that has not logged in, from an
// address holding at least as many connections as the newcomer's would, the busiest
// address's oldest first; failing that, of a logged-in one, only from an address holding
// more logged-in accounts than the newcomer's would, the busiest address's newest. Equals
// never take each other's place, so players cannot throw each other out by turns, and many
// addresses can take only the room of connections that are not playing.
bool RelayServer::makeRoom(const QString& address) {
    struct Held {
        int all = 0, in = 0;
    };
    QHash<QString, Held> held;
    for (const auto& [socket, p] : connections_) {
        Held& h = held[p->address];
        ++h.all;
        h.in += p->loggedIn ? 1 : 0;
    }
    const int mine = held.value(address).all + 1;
    Peer* victim = nullptr;
    int most = 0;
    for (const auto& [socket, p] : connections_) {
        const int theirs = held.value(p->address).all;
        if (!p->socket || p->loggedIn || theirs < mine) continue;
        if (!victim || std::pair(theirs, -static_cast<std::int64_t>(p->serial)) >
                           std::pair(most, -static_cast<std::int64_t>(victim->serial))) {
            victim = p.get();
            most = theirs;
        }
    }
    if (victim) {
        say(RelayLogKind::Dropped, QStringLiteral("closed a connection that had not logged in: relay full"),
            QStringLiteral("closed a connection from %1 that had not logged in, for one from %2: relay full")
                .arg(victim->address, address));
        drop(*victim);
        return true;
    }
    for (const auto& [socket, p] : connections_) {
        const int theirs = held.value(p->address).in;
        if (!p->socket || !p->loggedIn || theirs <= mine) continue;
        if (!victim || std::pair(theirs, p->serial) > std::pair(most, victim->serial)) {
            victim = p.get();
            most = theirs;
        }
    }
    if (!victim) return false;
    say(RelayLogKind::Always, {},
        QStringLiteral("evicted %1 from %2 (%3 logged in there) for a newcomer from %4: relay full")
            .arg(RelayLogName(victim->name), victim->address)
            .arg(most)
            .arg(address));
    drop(*victim);
    return true;
}

void RelayServer::login(Peer& p, const RelayMessage& m) {
    p.claimed = m.name;
    p.slotCount = m.slot;
    if (!RelayNameAllowed(m.name)) return refuse(p, QStringLiteral("control characters in the name"));
    Peer* old = online_.value(m.name);
    if (!accounts_) {
        if (!old) return admit(p);
        // The account's own client may have come back on a new connection while the old
        // one is dead without a word: the old one must answer a keep-alive to keep it.
        if (!old->socket || waiting_.contains(m.name)) return refuse(p, QStringLiteral("online already"));
        waiting_.insert(m.name, &p);
        if (!old->askNo) askKeepAlive(*old);
        return;
    }
    // Every login gets its challenge, whatever failed before: the waits hold back only the
    // answer to a wrong proof. A name not in the file gets one like any other, with a salt
    // of its own that stays the same, so a login tells nobody which accounts exist or who
    // is online.
    const RelayAccount* account = accounts_->find(m.name);
    p.known = account != nullptr;
    p.nonce = RelayRandomBytes(RelayNonceBytes);
    p.storedKey = account ? account->storedKey : RelayRandomBytes(RelayKeyBytes);
    const QByteArray salt =
        account ? account->salt
                : QMessageAuthenticationCode::hash(m.name.toUtf8(), secret_, QCryptographicHash::Sha256)
                      .left(RelaySaltBytes);
    const int iterations = account ? account->iterations : accounts_->usualIterations();
    sendOwn(p, {RelayType::Challenge, 0, 0, iterations, {}, salt + p.nonce});
}

// A wrong proof counts against the address and the account; once their free failures are
// spent it is answered only when the longer of their waits ends, and proofs failed in
// parallel wait one after another. Nothing more is read from it meanwhile.
void RelayServer::proof(Peer& p, const RelayMessage& m) {
    const bool valid = RelayProofValid(p.storedKey, p.nonce, p.claimed, m.bytes) && p.known;
    p.nonce.clear();
    p.storedKey.clear();
    const std::int64_t now = clock().nowMs();
    if (!valid) {
        if (addressFailures_.failed(p.address, now))
            say(RelayLogKind::Always, {},
                QStringLiteral("failed proofs from %1: wrong proofs from there are answered late from now on")
                    .arg(p.address));
        if (accountFailures_.failed(p.claimed, now))
            say(RelayLogKind::Always, {},
                QStringLiteral("failed proofs for %1: wrong proofs for it are answered late from now on")
                    .arg(RelayLogName(p.claimed)));
        const std::int64_t wait =
            std::max(addressFailures_.waitMs(p.address, now), accountFailures_.waitMs(p.claimed, now));
        if (wait <= 0) return refuse(p, QStringLiteral("wrong proof"));
        p.answerAt = now + wait;
        p.closing = true;
        return;
    }
    addressFailures_.succeeded(p.address);
    accountFailures_.succeeded(p.claimed);
    if (Peer* old = online_.value(p.claimed)) {
        if (!old->socket) return refuse(p, QStringLiteral("online already"));  // a stand-in
        replace(*old, QStringLiteral("a new login proved the credential"));
    }
    admit(p);
}

void RelayServer::admit(Peer& p) {
    if (waiting_.value(p.claimed) == &p) waiting_.remove(p.claimed);
    p.name = p.claimed;
    p.loggedIn = true;
    p.heardAt = clock().nowMs();
    online_.insert(p.name, &p);
    say(RelayLogKind::Login, QStringLiteral("login"), QStringLiteral("login %1").arg(RelayLogName(p.name)));
    sendOwn(p, {RelayType::LoginState, 0, RelayLoggedIn, 0, {}, {}});
}

// The refusal goes out before the connection closes; a client that does not read it is
// dropped at the login deadline.
void RelayServer::refuse(Peer& p, const QString& why) {
    say(RelayLogKind::Refused, QStringLiteral("refused: ") + why,
        QStringLiteral("refused %1 from %2: %3").arg(RelayLogName(p.claimed), p.address, why));
    if (waiting_.value(p.claimed) == &p) waiting_.remove(p.claimed);
    closeWith(p, RelayLoginRefused);
}

// The old connection is told it was replaced, so that its client does not log in again and
// take the account back; it has a login deadline to take that last word.
void RelayServer::replace(Peer& old, const QString& why) {
    say(RelayLogKind::Always, {}, QStringLiteral("replaced %1: %2").arg(RelayLogName(old.name), why));
    leave(old);
    old.loggedIn = false;
    old.heardAt = clock().nowMs();
    closeWith(old, RelayLoginReplaced);
}

void RelayServer::closeWith(Peer& p, int loginState) {
    if (!p.socket) return;
    p.socket->write(EncodeRelayMessage({RelayType::LoginState, 0, loginState, 0, {}, {}}));
    p.closing = true;
    p.answerAt = -1;
    p.socket->disconnectFromHost();
}

void RelayServer::askKeepAlive(Peer& old) {
    old.out.control({RelayType::KeepAlive, 0, 0, 0, {}, {}});
    old.askNo = old.out.controlsQueued();
    pump(old);
}

// The answer's deadline starts once the question and everything queued before it have
// left the relay for the kernel: a slow link's queue is not the old client's silence.
void RelayServer::noteAskLeft(Peer& p) {
    if (p.askNo && !p.askedAt && p.out.controlsTaken() >= p.askNo && p.socket && p.socket->bytesToWrite() == 0)
        p.askedAt = clock().nowMs();
}

}  // namespace tavlo
