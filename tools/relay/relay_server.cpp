#include "relay_server.h"

#include "platform/video_library.h"

#include <QTcpSocket>

namespace tavlo {

namespace {
constexpr int StandInSlots = 3;
constexpr int StandInIntervalMs = 125;
constexpr int MaxConnections = 64;
constexpr qint64 MaxQueuedBytes = 4 << 20;
}  // namespace

RelayServer::RelayServer(int linkedState) : linkedState_(linkedState) {
    connect(&server_, &QTcpServer::newConnection, this, &RelayServer::accepted);
    standInTimer_.setInterval(StandInIntervalMs);
    connect(&standInTimer_, &QTimer::timeout, this, &RelayServer::standInTick);
}

RelayServer::~RelayServer() {
    for (auto& [socket, peer] : connections_) socket->disconnect(this);
}

bool RelayServer::listen(quint16 port) { return server_.listen(QHostAddress::Any, port); }

void RelayServer::addStandIn(const QString& name) {
    auto p = std::make_unique<Peer>();
    p->name = name;
    p->slotCount = StandInSlots;
    online_.insert(name, p.get());
    standIns_.push_back(std::move(p));
    standInTimer_.start();
}

int RelayServer::slotOf(const Peer& p, const QString& name) {
    for (int k = 1; k <= p.slotCount; ++k)
        if (p.bound[k] == name) return k;
    return 0;
}

int RelayServer::freeSlot(const Peer& p) {
    for (int k = 1; k <= p.slotCount; ++k)
        if (p.bound[k].isEmpty()) return k;
    return 0;
}

void RelayServer::accepted() {
    while (QTcpSocket* s = server_.nextPendingConnection()) {
        if (connections_.size() >= MaxConnections) {
            s->abort();
            s->deleteLater();
            continue;
        }
        auto p = std::make_unique<Peer>();
        p->socket = s;
        Peer* raw = p.get();
        connections_[s] = std::move(p);
        connect(s, &QTcpSocket::readyRead, this, [this, raw] { readFrom(*raw); });
        connect(s, &QTcpSocket::disconnected, this, [this, raw] { drop(*raw); });
    }
}

void RelayServer::readFrom(Peer& p) {
    p.reader.append(p.socket->readAll());
    RelayMessage m;
    while (p.reader.next(m)) {
        if (p.name.isEmpty() && m.type != RelayType::Login) return drop(p);
        handle(p, m);
        if (!p.socket) return;  // dropped meanwhile
    }
    if (p.reader.bad()) {
        say(QStringLiteral("malformed from '%1'").arg(p.name));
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
    if (!p.name.isEmpty() && online_.value(p.name) == &p) {
        online_.remove(p.name);
        say(QStringLiteral("gone %1").arg(p.name));
        // Who bound this account keeps the binding and waits for it to come back; a
        // stand-in just lets it go.
        for (Peer* other : online_) {
            if (!other->socket)
                unbindFrom(*other, p.name, 0);
            else if (int k = slotOf(*other, p.name))
                deliver(*other, {RelayType::Slot, k, PeerStateAsked, 0, p.name, {}});
        }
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
    switch (m.type) {
    case RelayType::Login: return login(p, m);
    case RelayType::Request: return request(p, m.slot, m.name);
    case RelayType::Close: return close(p, m.slot);
    case RelayType::Format:
    case RelayType::Setting:
    case RelayType::Frame: return forward(p, m);
    default: return drop(p);  // the relay's own messages are not the client's to send
    }
}

void RelayServer::login(Peer& p, const RelayMessage& m) {
    if (!p.name.isEmpty()) return drop(p);  // one login per connection
    // An account online already is not taken over by a second login.
    if (online_.contains(m.name)) {
        say(QStringLiteral("refused %1").arg(m.name));
        deliver(p, {RelayType::LoginState, 0, RelayLoginRefused, 0, {}, {}});
        p.socket->flush();
        return drop(p);
    }
    p.name = m.name;
    p.slotCount = m.slot;
    online_.insert(p.name, &p);
    say(QStringLiteral("login %1").arg(p.name));
    deliver(p, {RelayType::LoginState, 0, RelayLoggedIn, 0, {}, {}});
    for (Peer* other : online_)
        if (other != &p && slotOf(*other, p.name)) linkWith(*other, p);
}

void RelayServer::request(Peer& a, int slot, const QString& name) {
    if (slot > a.slotCount || name == a.name) return drop(a);
    if (!a.bound[slot].isEmpty() && a.bound[slot] != name) close(a, slot);
    a.bound[slot] = name;
    say(QStringLiteral("request %1 %2 %3").arg(a.name).arg(slot).arg(name));
    deliver(a, {RelayType::Slot, slot, PeerStateAsked, 0, name, {}});
    if (Peer* b = online_.value(name)) linkWith(a, *b);
}

// a has bound b; b gets a slot bound to a if it has none and one is free; once both
// are bound, both hear that the link stands.
void RelayServer::linkWith(Peer& a, Peer& b) {
    int kb = slotOf(b, a.name);
    if (!kb) {
        kb = freeSlot(b);
        if (!kb) return;
        b.bound[kb] = a.name;
    }
    const int ka = slotOf(a, b.name);
    if (!ka) return;
    deliver(a, {RelayType::Slot, ka, linkedState_, 0, b.name, {}});
    deliver(b, {RelayType::Slot, kb, linkedState_, 0, a.name, {}});
}

void RelayServer::close(Peer& a, int slot) {
    if (slot > a.slotCount) return drop(a);
    const QString name = a.bound[slot];
    a.bound[slot].clear();
    if (name.isEmpty()) return;
    if (Peer* b = online_.value(name)) unbindFrom(*b, a.name, 0);
}

void RelayServer::unbindFrom(Peer& b, const QString& name, int state) {
    if (int kb = slotOf(b, name)) {
        b.bound[kb].clear();
        deliver(b, {RelayType::Slot, kb, state, 0, QString(), {}});
    }
}

void RelayServer::forward(Peer& a, const RelayMessage& m) {
    if (m.slot > a.slotCount) return drop(a);
    const QString& to = a.bound[m.slot];
    Peer* b = to.isEmpty() ? nullptr : online_.value(to);
    const int kb = b ? slotOf(*b, a.name) : 0;
    if (!kb) return;
    RelayMessage out = m;
    out.slot = kb;
    out.type = m.type == RelayType::Frame ? RelayType::PeerFrame
               : m.type == RelayType::Format ? RelayType::PeerFormat
                                             : RelayType::PeerSetting;
    deliver(*b, out);
}

void RelayServer::deliver(Peer& to, const RelayMessage& m) {
    if (!to.socket) return;
    // A receiver that falls behind misses frames rather than piling them up here.
    if (m.type == RelayType::PeerFrame && to.socket->bytesToWrite() > MaxQueuedBytes) return;
    to.socket->write(EncodeRelayMessage(m));
}

void RelayServer::standInTick() {
    for (auto& s : standIns_) {
        QByteArray frame;
        for (int k = 1; k <= s->slotCount; ++k) {
            Peer* b = s->bound[k].isEmpty() ? nullptr : online_.value(s->bound[k]);
            const int kb = b ? slotOf(*b, s->name) : 0;
            if (!kb) continue;
            if (frame.isEmpty()) frame = EncodeFrame(PaintTestPicture(++s->frameNo, s->name));
            deliver(*b, {RelayType::PeerFrame, kb, 0, 0, {}, frame});
        }
    }
}

}  // namespace tavlo
