// The relay link: logs in under the own account, binds peer slots, and carries format,
// setting and frames both ways. A message from the relay that breaks the protocol ends
// this link (reported as not logged in); it never reaches the table. An ended link, a
// refused login or one left unanswered is tried again by itself after a growing wait; a
// login replaced by another of the same account waits for the next RelayLogin.
#include "platform/clock.h"
#include "platform/relay_pacing.h"
#include "platform/video_real.h"

#include <QRandomGenerator>
#include <QTcpSocket>

#include <algorithm>

namespace tavlo {

namespace {
constexpr int LoginNone = 0;
// What Qt takes from the kernel at a time: with the reader's unfinished message, all the
// link holds of what the relay sent.
constexpr qint64 ReadBufferBytes = 4 * (RelayMaxMessage + 4);
bool wantsStream(int state) { return state == PeerStateWantsStream || state == PeerStateFullRate; }
}  // namespace

std::unique_ptr<P2PSocketControl> MakeRelaySocket() { return std::make_unique<RelaySocket>(); }

RelaySocket::RelaySocket() : draw_([] { return QRandomGenerator::global()->generate(); }) {
    wakeTimer_.setSingleShot(true);
    QObject::connect(&wakeTimer_, &QTimer::timeout, [this] { tick(); });
    keepAliveTimer_.setInterval(KeepAliveMs);
    QObject::connect(&keepAliveTimer_, &QTimer::timeout,
                     [this] { send(EncodeRelayMessage({RelayType::KeepAlive, 0, 0, 0, {}, {}})); });
}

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
    host_ = host;
    port_ = port;
    const QByteArray name = user.toUtf8();
    if (slotCount_ < 1 || name.isEmpty() || name.size() > RelayMaxName || port <= 0 || port > 65535) {
        setLoginState(RelayLoginRefused);  // nothing would change on another try
        return;
    }
    wanted_ = true;
    nextWaitMs_ = RetryFirstMs;
    connectNow();
}

void RelaySocket::RelayLogout() {
    wanted_ = false;
    retryAt_ = -1;
    closeSocket();
    for (auto& s : slots_) s = Slot{};
    for (auto& r : reports_) r = Report{};
    loginState_ = LoginNone;
    arm();
}

void RelaySocket::closeSocket() {
    keepAliveTimer_.stop();
    loginDeadline_ = -1;
    if (socket_) {
        socket_->disconnect();
        socket_->abort();
        // Deleted later: this may run inside one of the socket's own signals.
        socket_.release()->deleteLater();
    }
    reader_.reset();
}

void RelaySocket::connectNow() {
    closeSocket();
    challenged_ = false;
    reader_ = std::make_unique<RelayReader>();
    flushed_ = 0;
    std::fill(std::begin(frameEnd_), std::end(frameEnd_), 0);
    socket_ = std::make_unique<QTcpSocket>();
    // Unlike bytesWritten, emitted for every write to the kernel, even one made inside a handler.
    QObject::connect(socket_.get(), &QTcpSocket::channelBytesWritten, [this](int, qint64 n) { flushed_ += n; });
    QObject::connect(socket_.get(), &QTcpSocket::connected, [this] { connected(); });
    QObject::connect(socket_.get(), &QTcpSocket::readyRead, [this] { readRelay(); });
    QObject::connect(socket_.get(), &QTcpSocket::disconnected, [this] { lost(); });
    QObject::connect(socket_.get(), &QTcpSocket::errorOccurred, [this] { lost(); });
    socket_->setReadBufferSize(ReadBufferBytes);
    loginDeadline_ = clock().nowMs() + LoginAnswerMs;
    arm();
    setLoginState(RelayLoginConnecting);
    socket_->connectToHost(host_, static_cast<quint16>(port_));
}

// The link is down: slots keep their accounts, waiting for the next login to bind them
// again, and the next attempt is scheduled.
void RelaySocket::endLink(int state) {
    if (!socket_) return;
    closeSocket();
    for (int s = 1; s <= slotCount_; ++s)
        if (slots_[s].state >= PeerStateLinked) slots_[s].state = PeerStateAsked;
    if (wanted_) {
        retryAt_ = clock().nowMs() + JitteredWaitMs(nextWaitMs_, draw_());
        nextWaitMs_ = std::min(nextWaitMs_ * 2, RetryMaxMs);
    }
    arm();
    setLoginState(state);
}

std::int64_t RelaySocket::retryInMs() const {
    return retryAt_ < 0 ? -1 : std::max<std::int64_t>(0, retryAt_ - clock().nowMs());
}

// Starts the timer for the earliest thing due: an unanswered login, the next attempt or a
// held report.
void RelaySocket::arm() {
    std::int64_t due = std::numeric_limits<std::int64_t>::max();
    if (loginDeadline_ >= 0) due = loginDeadline_;
    if (retryAt_ >= 0) due = std::min(due, retryAt_);
    for (int s = 1; s <= slotCount_; ++s)
        if (reports_[s].held) due = std::min(due, reports_[s].passedAt + AnswerIntervalMs);
    if (due == std::numeric_limits<std::int64_t>::max()) {
        wakeTimer_.stop();
        return;
    }
    wakeTimer_.start(static_cast<int>(std::clamp<std::int64_t>(due - clock().nowMs(), 0, RetryMaxMs)));
}

void RelaySocket::tick() {
    const std::int64_t now = clock().nowMs();
    if (loginDeadline_ >= 0 && now >= loginDeadline_) {
        endLink(RelayLoginRefused);  // arms the next attempt
    } else if (retryAt_ >= 0 && now >= retryAt_) {
        retryAt_ = -1;
        if (wanted_) connectNow();
    }
    passHeldReports(now);
    arm();
}

void RelaySocket::send(const QByteArray& message) {
    if (!socket_ || !loggedIn() || socket_->state() != QAbstractSocket::ConnectedState) return;
    // Nothing the link sends is worth keeping for a relay that does not read it.
    if (socket_->bytesToWrite() + message.size() > SendQueueCap) return lost();
    socket_->write(message);
}

void RelaySocket::connected() {
    socket_->setSocketOption(QAbstractSocket::LowDelayOption, 1);  // frames go out as they come
    socket_->setSocketOption(QAbstractSocket::SendBufferSizeSocketOption, SendBufferBytes);
    socket_->write(EncodeRelayMessage({RelayType::Login, slotCount_, 0, 0, user_, {}}));
}

void RelaySocket::answer(const RelayMessage& challenge) {
    const QByteArray salt = challenge.bytes.left(RelaySaltBytes);
    const QByteArray nonce = challenge.bytes.mid(RelaySaltBytes);
    if (key_.isEmpty() || salt != keySalt_ || challenge.value != keyIterations_) {
        key_ = RelayClientKey(credential_, salt, challenge.value);
        keySalt_ = salt;
        keyIterations_ = challenge.value;
    }
    socket_->write(EncodeRelayMessage({RelayType::Proof, 0, 0, 0, {}, RelayProof(key_, nonce, user_)}));
}

// Slots bound before the link went down are asked for again before the table hears of
// the login, so that its own requests do not go out twice.
void RelaySocket::loggedInNow() {
    nextWaitMs_ = RetryFirstMs;
    loginDeadline_ = -1;
    loginState_ = RelayLoggedIn;
    for (int s = 1; s <= slotCount_; ++s) {
        if (slots_[s].user.isEmpty()) continue;
        slots_[s].state = PeerStateAsked;
        send(EncodeRelayMessage({RelayType::Request, s, 0, 0, slots_[s].user, {}}));
    }
    if (!socket_) return;  // a send found the relay not reading
    arm();
    keepAliveTimer_.start();
    if (onLoginState) onLoginState(RelayLoggedIn);
}

// false when the message breaks the protocol.
bool RelaySocket::take(const RelayMessage& m) {
    switch (m.type) {
    case RelayType::Challenge:
        if (challenged_ || loggedIn()) return false;
        challenged_ = true;
        answer(m);
        return true;
    case RelayType::LoginState:
        // Replaced comes only to a live login, every other state only before one.
        if (loggedIn() != (m.state == RelayLoginReplaced)) return false;
        if (m.state == RelayLoggedIn) {
            loggedInNow();
            return true;
        }
        // Another client of this account took over: logging in again would take it back,
        // and the two would take turns for ever.
        if (m.state == RelayLoginReplaced) wanted_ = false;
        endLink(m.state);
        return true;
    case RelayType::Slot:
        if (!loggedIn() || !validSlot(m.slot)) return false;
        slots_[m.slot] = {m.name, m.state};
        report(m.slot);
        return true;
    case RelayType::PeerFrame:
        if (!loggedIn() || !validSlot(m.slot)) return false;
        if (onFrameArrival) onFrameArrival(m.slot, m.bytes);
        return true;
    case RelayType::KeepAlive:  // the relay asks whether this login is still here
        if (!loggedIn()) return false;
        send(EncodeRelayMessage({RelayType::KeepAlive, 0, 0, 0, {}, {}}));
        return true;
    case RelayType::PeerFormat:
    case RelayType::PeerSetting:
        return loggedIn() && validSlot(m.slot);  // every frame is a whole JPEG picture: nothing to set up
    default: return false;  // a client's message coming back is not the relay speaking
    }
}

void RelaySocket::report(int slot) {
    const int state = slots_[slot].state;
    if (wantsStream(state)) {
        Report& r = reports_[slot];
        const std::int64_t now = clock().nowMs();
        if (now - r.passedAt < AnswerIntervalMs) {
            if (!r.held) {
                r.held = true;
                arm();
            }
            return;
        }
        r.passedAt = now;
        r.held = false;
    }
    if (onPeerNotify) onPeerNotify(slot, state);
}

// A held report is passed on only while the slot still wants the stream; the last state
// reported is the one answered.
void RelaySocket::passHeldReports(std::int64_t now) {
    for (int s = 1; s <= slotCount_; ++s) {
        Report& r = reports_[s];
        if (!r.held || now - r.passedAt < AnswerIntervalMs) continue;
        r.held = false;
        if (loggedIn() && wantsStream(slots_[s].state)) report(s);
    }
}

void RelaySocket::readRelay() {
    if (!socket_ || !reader_) return;
    reader_->append(socket_->readAll());
    RelayMessage m;
    // Each message may end the link (and with it the reader).
    while (reader_ && reader_->next(m))
        if (!take(m)) return lost();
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
    if (!validSlot(slot) || slots_[slot].state < PeerStateLinked || frame.size() >= RelayMaxMessage - 16 || !socket_ ||
        !FrameMayGo(frameEnd_[slot], flushed_))
        return;
    send(EncodeRelayMessage({RelayType::Frame, slot, 0, 0, {}, frame}));
    if (socket_) frameEnd_[slot] = flushed_ + socket_->bytesToWrite();
}

}  // namespace tavlo
