#include "relay_server.h"

#include "platform/clock.h"

#include <QRandomGenerator>
#include <QTcpSocket>

#include <algorithm>

namespace tavlo {

namespace {
constexpr int StandInIntervalMs = 125;
constexpr int SweepIntervalMs = 1000;
// Qt stops reading a socket whose buffer is full, so a sender that outruns the relay
// waits in its own kernel buffers rather than in the relay's memory.
constexpr qint64 ReadBufferBytes = RelayMaxMessage + 4;

bool isPeerData(RelayType t) {
    return t == RelayType::PeerFormat || t == RelayType::PeerSetting || t == RelayType::PeerFrame;
}

QByteArray randomBytes(int n) {
    QByteArray out(n, '\0');
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(out.data()), n / 4);
    return out;
}
}  // namespace

// ---- Rate-limited log --------------------------------------------------------------------

RateLimitedLog::RateLimitedLog(int burst, std::int64_t refillMs)
    : burst_(burst), refillMs_(std::max<std::int64_t>(1, refillMs)), tokens_(burst), refilledAt_(clock().nowMs()) {}

void RateLimitedLog::say(const QString& line, const std::function<void(const QString&)>& out) {
    const std::int64_t now = clock().nowMs();
    const std::int64_t gained = (now - refilledAt_) / refillMs_;
    if (gained > 0) {
        tokens_ = static_cast<int>(std::min<std::int64_t>(burst_, tokens_ + gained));
        refilledAt_ += gained * refillMs_;
    }
    if (tokens_ == 0) {
        ++leftOut_;
        return;
    }
    --tokens_;
    if (!out) return;
    if (leftOut_) out(QStringLiteral("(%1 lines left out)").arg(leftOut_));
    leftOut_ = 0;
    out(line);
}

// ---- Relay -------------------------------------------------------------------------------

RelayServer::RelayServer(int linkedState, RelayLimits limits)
    : linkedState_(linkedState), limits_(limits), logGate_(limits.logBurst, limits.logRefillMs) {
    connect(&server_, &QTcpServer::newConnection, this, &RelayServer::accepted);
    standInTimer_.setInterval(StandInIntervalMs);
    connect(&standInTimer_, &QTimer::timeout, this, &RelayServer::standInTick);
    sweepTimer_.setInterval(SweepIntervalMs);
    connect(&sweepTimer_, &QTimer::timeout, this, &RelayServer::sweep);
    sweepTimer_.start();
}

RelayServer::~RelayServer() {
    for (auto& [socket, peer] : connections_) socket->disconnect(this);
}

bool RelayServer::listen(const QHostAddress& address, quint16 port) { return server_.listen(address, port); }

void RelayServer::say(const QString& s) { logGate_.say(s, log); }

void RelayServer::addStandIn(const QString& name) {
    auto p = std::make_unique<Peer>();
    p->name = name;
    p->loggedIn = p->standIn = true;
    online_.insert(name, p.get());
    standIns_.push_back(std::move(p));
    standInTimer_.start();
}

int RelayServer::slotOf(const Peer& p, const QString& name) {
    for (int k = 1; k <= p.slotCount; ++k)
        if (p.bound[k] == name) return k;
    return 0;
}

// Frames go between a and b only while each has asked for the other; a stand-in counts
// as asking back whoever asks for it.
bool RelayServer::linked(const Peer& a, const Peer& b) const {
    if (!slotOf(a, b.name)) return false;
    return b.standIn || slotOf(b, a.name);
}

// A copy: delivering may drop a connection, which changes the table of who is online.
std::vector<RelayServer::Peer*> RelayServer::onlinePeers() const {
    return {online_.cbegin(), online_.cend()};
}

qint64 RelayServer::heldBytes() const {
    qint64 total = 0;
    for (const auto& [socket, p] : connections_)
        total += socket->bytesToWrite() + socket->bytesAvailable() + p->reader.buffered();
    return total;
}

void RelayServer::accepted() {
    while (QTcpSocket* s = server_.nextPendingConnection()) {
        const QString address = s->peerAddress().toString();
        if (static_cast<int>(connections_.size()) >= limits_.maxConnections ||
            perAddress_.value(address) >= limits_.maxPerAddress) {
            say(QStringLiteral("turned away %1: too many connections").arg(address));
            s->abort();
            s->deleteLater();
            continue;
        }
        s->setReadBufferSize(ReadBufferBytes);
        auto p = std::make_unique<Peer>();
        p->socket = s;
        p->address = address;
        p->heardAt = clock().nowMs();
        ++perAddress_[address];
        Peer* raw = p.get();
        connections_[s] = std::move(p);
        connect(s, &QTcpSocket::readyRead, this, [this, raw] { readFrom(*raw); });
        connect(s, &QTcpSocket::disconnected, this, [this, raw] { drop(*raw); });
    }
}

void RelayServer::sweep() {
    const std::int64_t now = clock().nowMs();
    std::vector<Peer*> late;
    for (const auto& [socket, p] : connections_) {
        const std::int64_t deadline = p->loggedIn ? limits_.idleDeadlineMs : limits_.loginDeadlineMs;
        if (now - p->heardAt > deadline) late.push_back(p.get());
    }
    for (Peer* p : late) {
        say(p->loggedIn ? QStringLiteral("silent too long: %1").arg(p->name)
                        : QStringLiteral("no login in time from %1").arg(p->address));
        drop(*p);
    }
}

void RelayServer::readFrom(Peer& p) {
    if (!p.socket) return;
    if (p.closing) {
        p.socket->readAll();
        return;
    }
    p.reader.append(p.socket->readAll());
    RelayMessage m;
    while (p.reader.next(m)) {
        // A whole message counts as a sign of life; a trickle of bytes does not.
        if (p.loggedIn) p.heardAt = clock().nowMs();
        handle(p, m);
        if (!p.socket || p.closing) return;  // dropped or refused meanwhile
    }
    if (p.reader.bad()) {
        say(QStringLiteral("malformed from %1").arg(p.loggedIn ? p.name : p.address));
        drop(p);
    }
}

void RelayServer::drop(Peer& p) {
    QTcpSocket* s = p.socket;
    if (!s) return;
    p.socket = nullptr;
    s->disconnect(this);
    s->abort();
    s->deleteLater();
    if (int& n = perAddress_[p.address]; --n <= 0) perAddress_.remove(p.address);
    if (p.loggedIn && online_.value(p.name) == &p) {
        online_.remove(p.name);
        say(QStringLiteral("gone %1").arg(p.name));
        // Who was linked with this account keeps its slot and waits for it to come back.
        for (Peer* other : onlinePeers())
            if (int k = slotOf(*other, p.name); k && slotOf(p, other->name))
                deliver(*other, {RelayType::Slot, k, PeerStateAsked, 0, p.name, {}});
    }
    // Kept until the event loop is back: the caller may still be looking at p.
    auto it = connections_.find(s);
    if (it != connections_.end()) {
        graveyard_.push_back(std::move(it->second));
        connections_.erase(it);
        QMetaObject::invokeMethod(this, [this] { graveyard_.clear(); }, Qt::QueuedConnection);
    }
}

void RelayServer::handle(Peer& p, const RelayMessage& m) {
    if (!p.loggedIn) {
        if (m.type == RelayType::Login && p.claimed.isEmpty()) return login(p, m);
        if (m.type == RelayType::Proof && !p.nonce.isEmpty()) return proof(p, m);
        return drop(p);
    }
    switch (m.type) {
    case RelayType::Request: return request(p, m.slot, m.name);
    case RelayType::Close: return close(p, m.slot);
    case RelayType::Format:
    case RelayType::Setting:
    case RelayType::Frame: return forward(p, m);
    case RelayType::KeepAlive: return;
    default: return drop(p);  // a second login, or the relay's own messages
    }
}

void RelayServer::login(Peer& p, const RelayMessage& m) {
    p.claimed = m.name;
    p.slotCount = m.slot;
    // An account online already is not taken over by a second login.
    if (online_.contains(m.name)) return refuse(p, QStringLiteral("online already"));
    if (!accounts_) return admit(p);
    const RelayAccount* account = accounts_->find(m.name);
    if (!account) return refuse(p, QStringLiteral("no such account"));
    p.nonce = randomBytes(RelayNonceBytes);
    p.storedKey = account->storedKey;
    deliver(p, {RelayType::Challenge, 0, 0, account->iterations, {}, account->salt + p.nonce});
}

void RelayServer::proof(Peer& p, const RelayMessage& m) {
    const bool valid = RelayProofValid(p.storedKey, p.nonce, p.claimed, m.bytes);
    p.nonce.clear();
    p.storedKey.clear();
    if (!valid) return refuse(p, QStringLiteral("wrong proof"));
    if (online_.contains(p.claimed)) return refuse(p, QStringLiteral("online already"));
    admit(p);
}

void RelayServer::admit(Peer& p) {
    p.name = p.claimed;
    p.loggedIn = true;
    p.heardAt = clock().nowMs();
    online_.insert(p.name, &p);
    say(QStringLiteral("login %1").arg(p.name));
    deliver(p, {RelayType::LoginState, 0, RelayLoggedIn, 0, {}, {}});
}

// The refusal goes out before the connection closes; a client that does not read it is
// dropped at the login deadline.
void RelayServer::refuse(Peer& p, const QString& why) {
    say(QStringLiteral("refused %1 from %2: %3").arg(p.claimed, p.address, why));
    deliver(p, {RelayType::LoginState, 0, RelayLoginRefused, 0, {}, {}});
    if (!p.socket) return;
    p.closing = true;
    p.socket->disconnectFromHost();
}

void RelayServer::request(Peer& a, int slot, const QString& name) {
    if (slot > a.slotCount || name == a.name) return drop(a);
    if (a.bound[slot] != name) {
        if (!a.bound[slot].isEmpty()) close(a, slot);
        a.bound[slot] = name;
        say(QStringLiteral("request %1 %2 %3").arg(a.name).arg(slot).arg(name));
    }
    Peer* b = online_.value(name);
    if (!b || !linked(a, *b)) return deliver(a, {RelayType::Slot, slot, PeerStateAsked, 0, name, {}});
    deliver(a, {RelayType::Slot, slot, linkedState_, 0, name, {}});
    if (b->socket) deliver(*b, {RelayType::Slot, slotOf(*b, a.name), linkedState_, 0, a.name, {}});
}

void RelayServer::close(Peer& a, int slot) {
    if (slot > a.slotCount) return drop(a);
    const QString name = a.bound[slot];
    if (name.isEmpty()) return;
    Peer* b = online_.value(name);
    const bool wasLinked = b && linked(a, *b);
    a.bound[slot].clear();
    // b's own request stands: b is told only that the link is down.
    if (wasLinked && b->socket) deliver(*b, {RelayType::Slot, slotOf(*b, a.name), PeerStateAsked, 0, a.name, {}});
}

void RelayServer::forward(Peer& a, const RelayMessage& m) {
    if (m.slot > a.slotCount) return drop(a);
    const QString& to = a.bound[m.slot];
    Peer* b = to.isEmpty() ? nullptr : online_.value(to);
    if (!b || !b->socket || !linked(a, *b)) return;
    RelayMessage out = m;
    out.slot = slotOf(*b, a.name);
    out.type = m.type == RelayType::Frame    ? RelayType::PeerFrame
               : m.type == RelayType::Format ? RelayType::PeerFormat
                                             : RelayType::PeerSetting;
    deliver(*b, out);
}

// What waits for one connection never passes the cap: a peer's data is skipped for a
// receiver that has fallen behind, and a connection that does not take the relay's own
// messages is dropped (its client logs in again when it reads again).
void RelayServer::deliver(Peer& to, const RelayMessage& m) {
    if (!to.socket || to.closing) return;
    const QByteArray bytes = EncodeRelayMessage(m);
    if (to.socket->bytesToWrite() + bytes.size() > limits_.maxQueuedBytes) {
        if (isPeerData(m.type)) return;
        say(QStringLiteral("not reading: %1").arg(to.loggedIn ? to.name : to.address));
        return drop(to);
    }
    to.socket->write(bytes);
}

void RelayServer::standInTick() {
    std::vector<Peer*> receivers;
    for (const auto& [socket, p] : connections_)
        if (p->loggedIn) receivers.push_back(p.get());
    for (auto& s : standIns_) {
        QByteArray frame;
        for (Peer* b : receivers) {
            const int kb = slotOf(*b, s->name);
            if (!kb || !b->socket) continue;
            if (frame.isEmpty()) frame = EncodeFrame(PaintTestPicture(++s->frameNo, s->name));
            deliver(*b, {RelayType::PeerFrame, kb, 0, 0, {}, frame});
        }
    }
}

}  // namespace tavlo
