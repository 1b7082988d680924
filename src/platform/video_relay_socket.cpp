// The relay link: logs in under the own account, binds peer slots, and carries format,
// setting and frames both ways. A message from the relay that breaks the protocol ends
// this link (reported as not logged in); it never reaches the table.
#include "platform/video_real.h"

#include <QTcpSocket>

namespace tavlo {

namespace {
constexpr int LoginNone = 0;
constexpr qint64 MaxQueuedBytes = 1 << 20;
}  // namespace

std::unique_ptr<P2PSocketControl> MakeRelaySocket() { return std::make_unique<RelaySocket>(); }

RelaySocket::RelaySocket() = default;

RelaySocket::~RelaySocket() {
    if (socket_) socket_->disconnect();
}

QString RelaySocket::UserID(int slot) const { return validSlot(slot) ? slots_[slot].user : QString(); }
int RelaySocket::SlotState(int slot) const { return validSlot(slot) ? slots_[slot].state : 0; }

void RelaySocket::setLoginState(int state) {
    if (state == loginState_) return;
    loginState_ = state;
    if (onLoginState) onLoginState(state);
}

void RelaySocket::RelayLogin(const QString& host, int port, int slotCount, const QString& user) {
    RelayLogout();
    slotCount_ = std::clamp(slotCount, 0, RelayMaxSlots);
    user_ = user;
    const QByteArray name = user.toUtf8();
    if (slotCount_ < 1 || name.isEmpty() || name.size() > RelayMaxName || port <= 0 || port > 65535) {
        setLoginState(RelayLoginRefused);
        return;
    }
    reader_ = std::make_unique<RelayReader>();
    socket_ = std::make_unique<QTcpSocket>();
    QObject::connect(socket_.get(), &QTcpSocket::connected, [this] { connected(); });
    QObject::connect(socket_.get(), &QTcpSocket::readyRead, [this] { readRelay(); });
    QObject::connect(socket_.get(), &QTcpSocket::disconnected, [this] { lost(); });
    QObject::connect(socket_.get(), &QTcpSocket::errorOccurred, [this] { lost(); });
    setLoginState(RelayLoginConnecting);
    socket_->connectToHost(host, static_cast<quint16>(port));
}

void RelaySocket::RelayLogout() {
    if (socket_) {
        socket_->disconnect();
        socket_->abort();
        // Deleted later: this may run inside one of the socket's own signals.
        socket_.release()->deleteLater();
    }
    reader_.reset();
    for (auto& s : slots_) s = Slot{};
    loginState_ = LoginNone;
}

void RelaySocket::send(const QByteArray& message) {
    if (socket_ && socket_->state() == QAbstractSocket::ConnectedState) socket_->write(message);
}

void RelaySocket::connected() {
    RelayMessage m;
    m.type = RelayType::Login;
    m.slot = slotCount_;
    m.name = user_;
    send(EncodeRelayMessage(m));
    // Slots bound before a lost link are asked again under the new login.
    for (int s = 1; s <= slotCount_; ++s) {
        if (slots_[s].user.isEmpty()) continue;
        slots_[s].state = PeerStateAsked;
        send(EncodeRelayMessage({RelayType::Request, s, 0, 0, slots_[s].user, {}}));
    }
}

void RelaySocket::lost() {
    if (!socket_) return;
    socket_->disconnect();
    socket_->abort();
    socket_.release()->deleteLater();
    reader_.reset();
    for (int s = 1; s <= slotCount_; ++s)
        if (slots_[s].state >= PeerStateLinked) slots_[s].state = PeerStateAsked;
    setLoginState(LoginNone);
}

void RelaySocket::readRelay() {
    if (!socket_ || !reader_) return;
    reader_->append(socket_->readAll());
    RelayMessage m;
    while (reader_ && reader_->next(m)) {
        switch (m.type) {
        case RelayType::LoginState: setLoginState(m.state); break;
        case RelayType::Slot:
            if (!validSlot(m.slot)) return lost();
            slots_[m.slot] = {m.name, m.state};
            if (onPeerNotify) onPeerNotify(m.slot, m.state);
            break;
        case RelayType::PeerFrame:
            if (!validSlot(m.slot)) return lost();
            if (onFrameArrival) onFrameArrival(m.slot, m.bytes);
            break;
        case RelayType::PeerFormat:
        case RelayType::PeerSetting:
            if (!validSlot(m.slot)) return lost();
            break;  // every frame is a whole JPEG picture: nothing to set up
        default: return lost();  // a client's message coming back is not the relay speaking
        }
    }
    if (reader_ && reader_->bad()) lost();
}

void RelaySocket::RequestVideo(int slot, const QString& name) {
    const QByteArray raw = name.toUtf8();
    if (!validSlot(slot) || raw.isEmpty() || raw.size() > RelayMaxName) return;
    if (slots_[slot].user != name || slots_[slot].state < PeerStateLinked) slots_[slot] = {name, PeerStateAsked};
    send(EncodeRelayMessage({RelayType::Request, slot, 0, 0, name, {}}));
}

void RelaySocket::CloseSlot(int slot) {
    if (!validSlot(slot)) return;
    slots_[slot] = Slot{};
    send(EncodeRelayMessage({RelayType::Close, slot, 0, 0, {}, {}}));
}

void RelaySocket::SendFormat(int slot, const QByteArray& format) {
    if (validSlot(slot) && slots_[slot].state >= PeerStateLinked)
        send(EncodeRelayMessage({RelayType::Format, slot, 0, 0, {}, format}));
}

void RelaySocket::SendSetting(int slot, int value) {
    if (validSlot(slot) && slots_[slot].state >= PeerStateLinked)
        send(EncodeRelayMessage({RelayType::Setting, slot, 0, value, {}, {}}));
}

void RelaySocket::SendFrame(int slot, const QByteArray& frame) {
    // While the relay is behind, frames are skipped rather than queued.
    if (validSlot(slot) && slots_[slot].state >= PeerStateLinked && frame.size() < RelayMaxMessage - 16 && socket_ &&
        socket_->bytesToWrite() < MaxQueuedBytes)
        send(EncodeRelayMessage({RelayType::Frame, slot, 0, 0, {}, frame}));
}

}  // namespace tavlo
