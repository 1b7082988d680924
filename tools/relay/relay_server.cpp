#include "relay_server.h"

#include "platform/clock.h"

#include <QTcpSocket>

#include <algorithm>

namespace tavlo {

namespace {
// Eight pictures a second.
constexpr int StandInIntervalMs = 125;
// Deadlines and late answers are looked at only this often, so they can take effect about a second
// late.
constexpr int SweepIntervalMs = 1000;

}  // namespace

// ---- Relay -------------------------------------------------------------------------------

RelayServer::RelayServer(int linkedState, RelayLimits limits)
    : addressFailures_({limits.addressFreeFailures, 1000, limits.addressMaxWaitMs}),
      accountFailures_({limits.accountFreeFailures, 1000, limits.accountMaxWaitMs}),
      secret_(RelayRandomBytes(32)),
      linkedState_(linkedState),
      limits_(limits),
      log_(limits.log) {
    // Children, so that what runs can be looked over from outside.
    for (QTimer* t : {&standInTimer_, &sweepTimer_, &heldTimer_}) t->setParent(this);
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
    // A socket torn down along with the members could still emit disconnected, and its handler
    // would call drop on a half-destroyed server.
    for (auto& [socket, peer] : connections_) socket->disconnect(this);
}

bool RelayServer::listen(const QHostAddress& address, quint16 port) { return server_.listen(address, port); }

void RelayServer::addStandIn(const QString& name) {
    auto p = std::make_unique<Peer>(limits_);
    p->name = name;
    p->loggedIn = p->standIn = true;
    online_.insert(name, p.get());
    standIns_.push_back(std::move(p));
    standInTimer_.start();
}

// Slots count from 1, so 0 can mean that p has not asked for name.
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

int RelayServer::answersHeld() const {
    // An answerAt of 0 or more marks a wrong proof whose refusal is held back; closeWith sets it
    // to -1 once the refusal is written.
    return static_cast<int>(
        std::count_if(connections_.begin(), connections_.end(), [](const auto& c) { return c.second->answerAt >= 0; }));
}

void RelayServer::sweep() {
    const std::int64_t now = clock().nowMs();
    enum class Fate { Answer, Drop, Replace };
    struct Late {
        Peer* p;
        Fate fate;
        QString reason, line;
    };
    // Fates are noted first and carried out after the loop, because drop erases from connections_.
    // The pointers stay good, as a dropped peer is kept in graveyard_ until the event loop runs
    // again.
    std::vector<Late> late;
    for (const auto& [socket, p] : connections_) {
        // Messages do not renew heardAt before login, so the login deadline runs from the moment
        // of connecting; replace starts it afresh for the connection it closes.
        const std::int64_t deadline = p->loggedIn ? limits_.idleDeadlineMs : limits_.loginDeadlineMs;
        const bool waiting = socket->bytesToWrite() > 0 || !p->out.empty();
        // The first match decides: a refusal that is due goes out even if the login deadline has
        // passed by the same sweep.
        if (p->answerAt >= 0 && now >= p->answerAt)
            late.push_back({p.get(), Fate::Answer, {}, {}});
        else if (now - p->heardAt > deadline)
            late.push_back({p.get(), Fate::Drop,
                            p->loggedIn ? QStringLiteral("silent too long") : QStringLiteral("no login in time"),
                            p->loggedIn ? QStringLiteral("silent too long: %1").arg(RelayLogName(p->name))
                                        : QStringLiteral("no login in time from %1").arg(p->address)});
        else if (waiting && now - p->movedAt > limits_.idleDeadlineMs)
            late.push_back({p.get(), Fate::Drop, QStringLiteral("not reading"),
                            QStringLiteral("not reading: %1").arg(RelayLogName(p->name))});
        else if (p->askedAt && now - p->askedAt >= limits_.replaceAfterMs && waiting_.contains(p->name))
            late.push_back({p.get(), Fate::Replace, {}, {}});
    }
    for (const Late& l : late) {
        if (!l.p->socket) continue;  // gone meanwhile
        switch (l.fate) {
        case Fate::Answer: refuse(*l.p, QStringLiteral("wrong proof")); break;
        case Fate::Replace: replace(*l.p, QStringLiteral("no answer to a keep-alive")); break;
        case Fate::Drop:
            say(RelayLogKind::Dropped, l.reason, l.line);
            drop(*l.p);
            break;
        }
    }
    addressFailures_.forgetOld(now);
    accountFailures_.forgetOld(now);
    log_.countLeftOut(now);
    releaseHeld();
}

void RelayServer::readFrom(Peer& p) {
    if (!p.socket) return;
    // The bytes of a closing connection are read only to be thrown away, so that they do not fill
    // the socket's buffer.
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
            // Whatever whole message comes answers the keep-alive question, not just a KeepAlive.
            // It shows that the old connection lives, so the login waiting for its name is
            // refused.
            if (p.askNo) {
                p.askNo = 0;
                p.askedAt = 0;
                if (Peer* waiter = waiting_.value(p.name)) refuse(*waiter, QStringLiteral("online already"));
            }
        }
        handle(p, m);
        if (!p.socket || p.closing) return;  // dropped or refused meanwhile
    }
    if (p.reader.bad()) {
        say(RelayLogKind::Dropped, QStringLiteral("malformed"),
            QStringLiteral("malformed from %1").arg(p.loggedIn ? RelayLogName(p.name) : p.address));
        drop(p);
    }
}

void RelayServer::drop(Peer& p) {
    QTcpSocket* s = p.socket;
    // A null socket marks a dropped peer: a second drop ends here, and callers test it to learn
    // that p went away under them.
    if (!s) return;
    p.socket = nullptr;
    // Must come before abort, which emits disconnected and would lead back into drop.
    s->disconnect(this);
    s->abort();
    s->deleteLater();
    // Entries that reach 0 are removed, or the table would keep every address that ever connected.
    if (int& n = perAddress_[p.address]; --n <= 0) perAddress_.remove(p.address);
    // The pointer is compared because another connection may be the one waiting under this name.
    if (waiting_.value(p.claimed) == &p) waiting_.remove(p.claimed);
    if (p.loggedIn && online_.value(p.name) == &p) {
        say(RelayLogKind::Login, QStringLiteral("gone"), QStringLiteral("gone %1").arg(RelayLogName(p.name)));
        leave(p);
    }
    // Kept until the event loop is back: the caller may still be looking at p.
    auto it = connections_.find(s);
    if (it != connections_.end()) {
        graveyard_.push_back(std::move(it->second));
        connections_.erase(it);
        QMetaObject::invokeMethod(this, [this] { graveyard_.clear(); }, Qt::QueuedConnection);
    }
}

// The account goes offline; who was linked with it keeps its slot and waits for it to
// come back, and a login waiting for it comes in.
void RelayServer::leave(Peer& p) {
    if (!p.loggedIn || online_.value(p.name) != &p) return;
    // This has to come before the waiter is let in: admit enters the newcomer under the same name,
    // and a later remove would take it out again.
    online_.remove(p.name);
    for (Peer* other : onlinePeers())
        if (int k = slotOf(*other, p.name); k && slotOf(p, other->name) && other->socket)
            report(*other, k, PeerStateAsked, p.name);
    // This also completes a Replace in sweep: replace calls leave, and the waiting login gets the
    // name here.
    if (Peer* waiter = waiting_.take(p.name)) admit(*waiter);
}

void RelayServer::handle(Peer& p, const RelayMessage& m) {
    if (!p.loggedIn) {
        // A filled claimed shows that a login came, a filled nonce that a challenge is open. proof
        // clears the nonce at once, so one challenge takes one proof, and a message out of turn
        // drops the connection.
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
    // readFrom has already noted the sign of life.
    case RelayType::KeepAlive: return;
    default: return drop(p);  // a second login, or the relay's own messages
    }
}

void RelayServer::request(Peer& a, int slot, const QString& name) {
    // The slot count is the one the client gave at login; going past it, or asking for oneself,
    // ends the connection.
    if (slot > a.slotCount || name == a.name) return drop(a);
    // Repeating a request changes no binding and logs nothing, but the state is reported again
    // below; the outbox leaves it out if the client was last told the same.
    if (a.bound[slot] != name) {
        // The old link is closed first, so that the peer on it hears that it is down.
        if (!a.bound[slot].isEmpty()) close(a, slot);
        a.bound[slot] = name;
        say(RelayLogKind::Request, QStringLiteral("request"),
            QStringLiteral("request %1 %2 %3").arg(RelayLogName(a.name)).arg(slot).arg(RelayLogName(name)));
    }
    // If A asks for B on slot 1, A is told PeerStateAsked and B nothing. When B then asks for A on
    // slot 2, both get linkedState_, B for its slot 2 and A for its slot 1.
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
    // Has to be worked out before the slot is cleared, since linked looks for b's name among a's
    // slots.
    const bool wasLinked = b && linked(a, *b);
    a.bound[slot].clear();
    // b's own request stands: b is told only that the link is down.
    if (wasLinked && b->socket) report(*b, slotOf(*b, a.name), PeerStateAsked, a.name);
}

void RelayServer::forward(Peer& a, const RelayMessage& m) {
    if (m.slot > a.slotCount) return drop(a);
    const QString& to = a.bound[m.slot];
    Peer* b = to.isEmpty() ? nullptr : online_.value(to);
    // Data without a live link is dropped in silence and does not count as a client's error, since
    // a link can go down while frames are on their way.
    if (!b || !b->socket || !linked(a, *b)) return;
    RelayMessage out = m;
    // Each side numbers its own slots: what A sends on slot 1 reaches B on slot 2 if that is where
    // B asked for A.
    out.slot = slotOf(*b, a.name);
    out.type = m.type == RelayType::Frame    ? RelayType::PeerFrame
               : m.type == RelayType::Format ? RelayType::PeerFormat
                                             : RelayType::PeerSetting;
    // Past the cap it is skipped; the newest of its kind replaces what still waits.
    if (b->out.peerData(out)) pump(*b);
}

void RelayServer::sendOwn(Peer& to, const RelayMessage& m) {
    // The last word to a closing connection is what closeWith writes straight to the socket, so
    // nothing may be queued after it.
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
    // flush can emit bytesWritten, whose handler calls pump again; pumping turns that inner call
    // away, and the loop here carries on.
    if (!p.socket || p.pumping || p.closing) return;
    p.pumping = true;
    const std::int64_t now = clock().nowMs();
    noteAskLeft(p);
    while (p.socket && p.socket->bytesToWrite() == 0) {
        const QByteArray next = p.out.next(now);
        if (next.isEmpty()) break;
        p.socket->write(next);
        p.socket->flush();  // may drop the connection
        noteAskLeft(p);
    }
    p.pumping = false;
    // p itself can still be read after a drop inside flush, because graveyard_ holds it.
    if (!p.socket) return;
    // While nothing waits, movedAt keeps up with the clock, so a quiet spell does not count toward
    // the not-reading deadline in sweep.
    if (p.socket->bytesToWrite() == 0 && p.out.empty()) p.movedAt = now;
    holdUntil(p.out.heldUntil(now));
}

void RelayServer::holdUntil(std::int64_t due) {
    // One timer serves all connections, so the earliest time wins: with 5000 set, a due of 5200
    // changes nothing and one of 4900 restarts it.
    if (due < 0 || (heldDueAt_ >= 0 && heldDueAt_ <= due && heldTimer_.isActive())) return;
    heldDueAt_ = due;
    // A time already past fires at once. Cutting a long wait short does no harm, since releaseHeld
    // pumps and each pump asks for the timer again.
    heldTimer_.start(static_cast<int>(std::clamp<std::int64_t>(due - clock().nowMs(), 0, limits_.relinkReportMs)));
}

void RelayServer::releaseHeld() {
    // Reset before the pumps, which set the next time through holdUntil.
    heldDueAt_ = -1;
    // Gathered first, as a pump may drop a connection and change connections_ during the loop.
    std::vector<Peer*> held;
    for (const auto& [socket, p] : connections_)
        if (!p->out.empty()) held.push_back(p.get());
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
            // An earlier pump in this tick may have dropped b.
            if (!kb || !b->socket) continue;
            if (frame.isEmpty()) frame = EncodeFrame(PaintTestPicture(++s->frameNo, s->name));
            if (b->out.peerData({RelayType::PeerFrame, kb, 0, 0, {}, frame})) pump(*b);
        }
    }
}

}  // namespace tavlo
