#include "platform/window_link.h"

#include "platform/runtime_dir.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QTimer>
#include <QtEndian>

namespace tavlo {

WindowLink::~WindowLink() = default;

QString WindowLinkPath(const QString& title) {
    const QString dir = UserRuntimeDir();
    if (dir.isEmpty()) return QString();
    const QByteArray hash = QCryptographicHash::hash(title.toUtf8(), QCryptographicHash::Sha256);
    return QDir(dir).filePath(QStringLiteral("tavlo-win-") + QString::fromLatin1(hash.toHex().left(16)));
}

namespace {
constexpr int ConnectTimeoutMs = 500;
}

LocalWindowLink::LocalWindowLink() = default;
LocalWindowLink::~LocalWindowLink() { stopListening(); }

bool LocalWindowLink::exists(const QString& title) {
    const QString path = WindowLinkPath(title);
    if (path.isEmpty()) return false;
    QLocalSocket s;
    s.connectToServer(path);
    const bool ok = s.waitForConnected(ConnectTimeoutMs);
    s.abort();
    return ok;
}

bool LocalWindowLink::post(const QString& title, std::uint32_t message, std::uint32_t wParam) {
    const QString path = WindowLinkPath(title);
    if (path.isEmpty()) return false;
    QLocalSocket s;
    s.connectToServer(path);
    if (!s.waitForConnected(ConnectTimeoutMs)) return false;
    char bytes[8];
    qToLittleEndian<quint32>(message, bytes);
    qToLittleEndian<quint32>(wParam, bytes + 4);
    s.write(bytes, sizeof bytes);
    s.waitForBytesWritten(ConnectTimeoutMs);
    s.disconnectFromServer();
    return true;
}

bool LocalWindowLink::listen(const QString& title, WindowMessageHandler handler) {
    stopListening();
    handler_ = std::move(handler);
    path_ = WindowLinkPath(title);
    if (path_.isEmpty() || !startServer()) return false;
    // A failed accept (at the descriptor limit) closes a local server for good: listen again.
    watch_ = std::make_unique<QTimer>();
    watch_->setInterval(relistenCheckMs_);
    QObject::connect(watch_.get(), &QTimer::timeout, [this] {
        if (!server_ || !server_->isListening()) startServer();
    });
    watch_->start();
    return true;
}

bool LocalWindowLink::startServer() {
    server_.reset();
    open_ = 0;
    QLocalServer::removeServer(path_);  // a stale socket file of an ended window
    server_ = std::make_unique<QLocalServer>();
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    server_->setMaxPendingConnections(MaxOpenConnections);
    if (!server_->listen(path_)) {
        server_.reset();
        return false;
    }
    QObject::connect(server_.get(), &QLocalServer::newConnection, [this] { acceptPending(); });
    return true;
}

// Takes waiting connections while fewer than MaxOpenConnections are open; the rest wait
// in the server's queue (which stops accepting when full) until one of these ends.
void LocalWindowLink::acceptPending() {
    if (!server_) return;
    QPointer<QLocalServer> server(server_.get());
    while (open_ < MaxOpenConnections) {
        QLocalSocket* c = server_->nextPendingConnection();
        if (!c) return;
        ++open_;
        QPointer<QLocalSocket> conn(c);
        QObject::connect(c, &QObject::destroyed, [this, server] {
            if (!server) return;  // the server itself is going
            --open_;
            QMetaObject::invokeMethod(server, [this] { acceptPending(); }, Qt::QueuedConnection);
        });
        auto take = [this, conn] {
            if (!conn || conn->bytesAvailable() < 8) return;
            char bytes[8];
            conn->read(bytes, sizeof bytes);
            conn->abort();
            conn->deleteLater();
            if (handler_) handler_(qFromLittleEndian<quint32>(bytes), qFromLittleEndian<quint32>(bytes + 4));
        };
        QObject::connect(c, &QLocalSocket::readyRead, take);
        QObject::connect(c, &QLocalSocket::disconnected, c, &QObject::deleteLater);
        // A sender that never delivers its message does not keep a connection.
        QTimer::singleShot(messageWaitMs_, c, [conn] {
            if (!conn) return;
            conn->abort();
            conn->deleteLater();
        });
        take();  // the 8 bytes may already be there
    }
}

void LocalWindowLink::stopListening() {
    watch_.reset();
    if (server_) {
        server_->close();
        server_.reset();
    }
    open_ = 0;
}

int LocalWindowLink::openConnections() const { return open_; }
bool LocalWindowLink::isListening() const { return server_ && server_->isListening(); }
void LocalWindowLink::closeServer() {
    if (server_) server_->close();
}
void LocalWindowLink::setTimings(int messageWaitMs, int relistenCheckMs) {
    messageWaitMs_ = messageWaitMs;
    relistenCheckMs_ = relistenCheckMs;
    if (watch_) watch_->setInterval(relistenCheckMs_);
}

namespace {
WindowLink* g_installed = nullptr;
}

WindowLink& windowLink() {
    if (g_installed) return *g_installed;
    static LocalWindowLink* local = new LocalWindowLink;  // lives until the program ends
    return *local;
}

void setWindowLink(WindowLink* w) { g_installed = w; }

}  // namespace tavlo
