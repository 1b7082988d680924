#include "relay_server.h"

#include "platform/clock.h"

#include <QMessageAuthenticationCode>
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
// The kernel holds at most about twice this for a receiver (a quarter second at 1 Mbit/s):
// what a slow link cannot take waits in the relay, where only the newest frame is kept.
constexpr int SendBufferBytes = 16 << 10;
constexpr int ProvenAddressesKept = 4;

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
    : addressFailures_({limits.addressFreeFailures, 1000, limits.addressMaxWaitMs}),
      accountFailures_({limits.accountFreeFailures, 1000, limits.accountMaxWaitMs}),
      secret_(randomBytes(32)),
      linkedState_(linkedState),
      limits_(limits),
      logGate_(limits.logBurst, limits.logRefillMs) {
    connect(&server_, &QTcpServer::newConnection, this, &RelayServer::accepted);
    standInTimer_.setInterval(StandInIntervalMs);
    connect(&standInTimer_, &QTimer::timeout, this, &RelayServer::standInTick);
    sweepTimer_.setInterval(SweepIntervalMs);
    connect(&sweepTimer_, &QTimer::timeout, this, &RelayServer::sweep);
    sweepTimer_.start();
    heldTimer_.setSingleShot(true);
    connect(&heldTimer_, &QTimer::timeout, this, &RelayServer::releaseHeld);
}

RelayServer::~RelayServer() {
    for (auto& [socket, peer] : connections_) socket->disconnect(this);
}

bool RelayServer::listen(const QHostAddress& address, quint16 port) { return server_.listen(address, port); }

void RelayServer::say(const QString& s) { logGate_.say(s, log); }

void RelayServer::addStandIn(const QString& name) {
    auto p = std::make_unique<Peer>(limits_);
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

// A copy: dropping a connection changes the table of who is online.
std::vector<RelayServer::Peer*> RelayServer::onlinePeers() const {
    return {online_.cbegin(), online_.cend()};
}

qint64 RelayServer::heldBytes() const {
    qint64 total = 0;
    for (const auto& [socket, p] : connections_)
        total += socket->bytesToWrite() + socket->bytesAvailable() + p->reader.buffered() + p->out.bytes();
    return total;
}

void RelayServer::accepted() {
    while (QTcpSocket* s = server_.nextPendingConnection()) {
        const QString address = s->peerAddress().toString();
        if (perAddress_.value(address) >= limits_.maxPerAddress ||
            (static_cast<int>(connections_.size()) >= limits_.maxConnections && !makeRoom(address))) {
            say(QStringLiteral("turned away %1: too many connections").arg(address));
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

// A full relay serves a newcomer from an address with fewer connections than the busiest
// one by closing one of the busiest address's, one not logged in first, the newest first:
// many addresses cannot keep everyone else out, only share the room.
bool RelayServer::makeRoom(const QString& address) {
    QString busiest;
    int most = 0;
    for (auto it = perAddress_.cbegin(); it != perAddress_.cend(); ++it)
        if (it.value() > most) {
            busiest = it.key();
            most = it.value();
        }
    if (perAddress_.value(address) >= most) return false;
    Peer* victim = nullptr;
    for (const auto& [socket, p] : connections_) {
        if (p->address != busiest || !p->socket) continue;
        if (!victim || std::pair(!p->loggedIn, p->serial) > std::pair(!victim->loggedIn, victim->serial))
            victim = p.get();
    }
    if (!victim) return false;
    say(QStringLiteral("closed a connection from %1 for one from %2: relay full").arg(busiest, address));
    drop(*victim);
    return true;
}

void RelayServer::sweep() {
    const std::int64_t now = clock().nowMs();
    std::vector<std::pair<Peer*, QString>> late;
    for (const auto& [socket, p] : connections_) {
        const std::int64_t deadline = p->loggedIn ? limits_.idleDeadlineMs : limits_.loginDeadlineMs;
        const bool waiting = socket->bytesToWrite() > 0 || !p->out.empty();
        if (now - p->heardAt > deadline)
            late.emplace_back(p.get(), p->loggedIn ? QStringLiteral("silent too long: %1").arg(RelayLogName(p->name))
                                                   : QStringLiteral("no login in time from %1").arg(p->address));
        else if (waiting && now - p->movedAt > limits_.idleDeadlineMs)
            late.emplace_back(p.get(), QStringLiteral("not reading: %1").arg(RelayLogName(p->name)));
        else if (p->askedAt && now - p->askedAt >= limits_.replaceAfterMs && waiting_.contains(p->name))
            late.emplace_back(p.get(), QStringLiteral("replaced %1: no answer to a keep-alive").arg(RelayLogName(p->name)));
    }
    for (auto& [p, why] : late) {
        say(why);
        drop(*p);
    }
    addressFailures_.forgetOld(now);
    accountFailures_.forgetOld(now);
    releaseHeld();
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
        if (p.loggedIn) {
            p.heardAt = clock().nowMs();
            if (p.askedAt) {
                p.askedAt = 0;
                if (Peer* waiter = waiting_.value(p.name)) refuse(*waiter, QStringLiteral("online already"));
            }
        }
        handle(p, m);
        if (!p.socket || p.closing) return;  // dropped or refused meanwhile
    }
    if (p.reader.bad()) {
        say(QStringLiteral("malformed from %1").arg(p.loggedIn ? RelayLogName(p.name) : p.address));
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
    if (waiting_.value(p.claimed) == &p) waiting_.remove(p.claimed);
    if (p.loggedIn && online_.value(p.name) == &p) {
        online_.remove(p.name);
        say(QStringLiteral("gone %1").arg(RelayLogName(p.name)));
        // Who was linked with this account keeps its slot and waits for it to come back.
        for (Peer* other : onlinePeers())
            if (int k = slotOf(*other, p.name); k && slotOf(p, other->name) && other->socket)
                report(*other, k, PeerStateAsked, p.name);
        if (Peer* waiter = waiting_.take(p.name)) admit(*waiter);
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
    if (!RelayNameAllowed(m.name)) return refuse(p, QStringLiteral("control characters in the name"));
    Peer* old = online_.value(m.name);
    if (!accounts_) {
        if (!old) return admit(p);
        // The account's own client may have come back on a new connection while the old
        // one is dead without a word: the old one must answer a keep-alive to keep it.
        if (!old->socket || waiting_.contains(m.name)) return refuse(p, QStringLiteral("online already"));
        waiting_.insert(m.name, &p);
        if (!old->askedAt) {
            old->askedAt = clock().nowMs();
            sendOwn(*old, {RelayType::KeepAlive, 0, 0, 0, {}, {}});
        }
        return;
    }
    const std::int64_t now = clock().nowMs();
    if (addressFailures_.waitMs(p.address, now) > 0)
        return refuse(p, QStringLiteral("too many failed proofs from this address"));
    if (accountFailures_.waitMs(m.name, now) > 0 && !provenFrom_.value(m.name).contains(p.address))
        return refuse(p, QStringLiteral("too many failed proofs for this account"));
    // A name not in the file gets a challenge like any other, with a salt of its own that
    // stays the same, so a login tells nobody which accounts exist or who is online.
    const RelayAccount* account = accounts_->find(m.name);
    p.known = account != nullptr;
    p.nonce = randomBytes(RelayNonceBytes);
    p.storedKey = account ? account->storedKey : randomBytes(RelayKeyBytes);
    const QByteArray salt =
        account ? account->salt
                : QMessageAuthenticationCode::hash(m.name.toUtf8(), secret_, QCryptographicHash::Sha256)
                      .left(RelaySaltBytes);
    const int iterations = account ? account->iterations : accounts_->usualIterations();
    sendOwn(p, {RelayType::Challenge, 0, 0, iterations, {}, salt + p.nonce});
}

void RelayServer::proof(Peer& p, const RelayMessage& m) {
    const bool valid = RelayProofValid(p.storedKey, p.nonce, p.claimed, m.bytes) && p.known;
    p.nonce.clear();
    p.storedKey.clear();
    const std::int64_t now = clock().nowMs();
    if (!valid) {
        if (addressFailures_.failed(p.address, now))
            say(QStringLiteral("failed proofs: %1 waits before each try from now on").arg(p.address));
        if (accountFailures_.failed(p.claimed, now))
            say(QStringLiteral("failed proofs: %1 waits before each try from now on").arg(RelayLogName(p.claimed)));
        return refuse(p, QStringLiteral("wrong proof"));
    }
    addressFailures_.succeeded(p.address);
    accountFailures_.succeeded(p.claimed);
    QStringList& proven = provenFrom_[p.claimed];
    if (!proven.contains(p.address)) {
        proven.prepend(p.address);
        if (proven.size() > ProvenAddressesKept) proven.removeLast();
    }
    if (Peer* old = online_.value(p.claimed)) {
        if (!old->socket) return refuse(p, QStringLiteral("online already"));  // a stand-in
        say(QStringLiteral("replaced %1: a new login proved the credential").arg(RelayLogName(p.claimed)));
        drop(*old);
    }
    admit(p);
}

void RelayServer::admit(Peer& p) {
    if (waiting_.value(p.claimed) == &p) waiting_.remove(p.claimed);
    p.name = p.claimed;
    p.loggedIn = true;
    p.heardAt = clock().nowMs();
    online_.insert(p.name, &p);
    say(QStringLiteral("login %1").arg(RelayLogName(p.name)));
    sendOwn(p, {RelayType::LoginState, 0, RelayLoggedIn, 0, {}, {}});
}

// The refusal goes out before the connection closes; a client that does not read it is
// dropped at the login deadline.
void RelayServer::refuse(Peer& p, const QString& why) {
    say(QStringLiteral("refused %1 from %2: %3").arg(RelayLogName(p.claimed), p.address, why));
    if (waiting_.value(p.claimed) == &p) waiting_.remove(p.claimed);
    if (!p.socket) return;
    p.out.control({RelayType::LoginState, 0, RelayLoginRefused, 0, {}, {}});
    for (QByteArray b = p.out.next(clock().nowMs()); !b.isEmpty(); b = p.out.next(clock().nowMs()))
        p.socket->write(b);
    p.closing = true;
    p.socket->disconnectFromHost();
}

void RelayServer::request(Peer& a, int slot, const QString& name) {
    if (slot > a.slotCount || name == a.name) return drop(a);
    if (a.bound[slot] != name) {
        if (!a.bound[slot].isEmpty()) close(a, slot);
        a.bound[slot] = name;
        say(QStringLiteral("request %1 %2 %3").arg(RelayLogName(a.name)).arg(slot).arg(RelayLogName(name)));
    }
    Peer* b = online_.value(name);
    if (!b || !linked(a, *b)) return report(a, slot, PeerStateAsked, name);
    report(a, slot, linkedState_, name);
    if (b->socket) report(*b, slotOf(*b, a.name), linkedState_, a.name);
}

void RelayServer::close(Peer& a, int slot) {
    if (slot > a.slotCount) return drop(a);
    const QString name = a.bound[slot];
    if (name.isEmpty()) return;
    Peer* b = online_.value(name);
    const bool wasLinked = b && linked(a, *b);
    a.bound[slot].clear();
    // b's own request stands: b is told only that the link is down.
    if (wasLinked && b->socket) report(*b, slotOf(*b, a.name), PeerStateAsked, a.name);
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
    // Past the cap it is skipped; the newest of its kind replaces what still waits.
    if (b->out.peerData(out)) pump(*b);
}

void RelayServer::sendOwn(Peer& to, const RelayMessage& m) {
    if (!to.socket || to.closing) return;
    to.out.control(m);
    pump(to);
}

void RelayServer::report(Peer& to, int slot, int state, const QString& name) {
    if (!to.socket || to.closing) return;
    to.out.slotReport(slot, state, name);
    pump(to);
}

// Hands the socket one message at a time, and the next only once the kernel has taken
// the last: what the link has not taken yet waits in the outbox, where newer frames
// replace older ones.
void RelayServer::pump(Peer& p) {
    if (!p.socket || p.pumping) return;
    p.pumping = true;
    const std::int64_t now = clock().nowMs();
    while (p.socket && p.socket->bytesToWrite() == 0) {
        const QByteArray next = p.out.next(now);
        if (next.isEmpty()) break;
        p.socket->write(next);
        p.socket->flush();  // may drop the connection
    }
    p.pumping = false;
    if (!p.socket) return;
    if (p.socket->bytesToWrite() == 0 && p.out.empty()) p.movedAt = now;
    holdUntil(p.out.heldUntil());
}

void RelayServer::holdUntil(std::int64_t due) {
    if (due < 0 || (heldDueAt_ >= 0 && heldDueAt_ <= due && heldTimer_.isActive())) return;
    heldDueAt_ = due;
    heldTimer_.start(static_cast<int>(std::clamp<std::int64_t>(due - clock().nowMs(), 0, limits_.relinkReportMs)));
}

void RelayServer::releaseHeld() {
    heldDueAt_ = -1;
    std::vector<Peer*> held;
    for (const auto& [socket, p] : connections_)
        if (p->out.heldUntil() >= 0) held.push_back(p.get());
    for (Peer* p : held) pump(*p);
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
            if (b->out.peerData({RelayType::PeerFrame, kb, 0, 0, {}, frame})) pump(*b);
        }
    }
}

}  // namespace tavlo
