/*
 * Carries raw bytes between the game server and the program's callbacks over one TCP socket. Qt's
 * signals drive the receiving side, and its socket states are translated into the numeric ones
 * callers compare.
 */
#include "platform/game_socket.h"

#include <QTcpSocket>

namespace tavlo {

GameSocket::~GameSocket() = default;

TcpGameSocket::TcpGameSocket() : socket_(std::make_unique<QTcpSocket>()) {
    QObject::connect(socket_.get(), &QTcpSocket::readyRead, [this] {
        // TCP keeps no message borders, so these bytes may hold part of a message or several.
        const QByteArray bytes = socket_->readAll();
        if (!bytes.isEmpty() && onDataArrival) onDataArrival(bytes);
    });
    QObject::connect(socket_.get(), &QTcpSocket::disconnected, [this] {
        if (onClose) onClose();
    });
}

TcpGameSocket::~TcpGameSocket() {
    // Aborting a live connection emits disconnected; cutting the signals first keeps onClose from
    // running during destruction.
    socket_->disconnect();
    socket_->abort();
}

void TcpGameSocket::Connect(const QString& host, int port) {
    // Qt refuses to connect a socket that is already in use, so the old attempt or connection is
    // dropped first.
    if (socket_->state() != QAbstractSocket::UnconnectedState) socket_->abort();
    socket_->connectToHost(host, static_cast<quint16>(port));
}

int TcpGameSocket::State() const {
    switch (socket_->state()) {
    case QAbstractSocket::UnconnectedState: return StateClosed;
    case QAbstractSocket::HostLookupState: return StateResolving;
    case QAbstractSocket::ConnectingState: return StateConnecting;
    case QAbstractSocket::ConnectedState: return StateConnected;
    case QAbstractSocket::ClosingState: return StateClosing;
    default: return StateClosed;
    }
}

void TcpGameSocket::Close() {
    // Whatever was written goes to the system first; the connection then ends at once.
    socket_->flush();
    socket_->abort();
}

bool TcpGameSocket::SendData(const std::uint8_t* data, int size) {
    if (socket_->state() != QAbstractSocket::ConnectedState) return false;
    const qint64 n = socket_->write(reinterpret_cast<const char*>(data), size);
    socket_->flush();
    // True means that Qt accepted all the bytes, not that the peer received them.
    return n == size;
}

namespace {
GameSocket* g_installed = nullptr;
}

GameSocket& Winsock1() {
    if (g_installed) return *g_installed;
    static TcpGameSocket* tcp = new TcpGameSocket;  // lives until the program ends
    return *tcp;
}

void setWinsock1(GameSocket* s) { g_installed = s; }

}  // namespace tavlo
