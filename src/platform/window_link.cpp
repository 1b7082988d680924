#include "platform/window_link.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QtEndian>

namespace tavlo {

WindowLink::~WindowLink() = default;

QString WindowLinkPath(const QString& title) {
    QString tmp = qEnvironmentVariable("TMPDIR");
    if (tmp.isEmpty()) tmp = QDir::tempPath();
    const QByteArray hash = QCryptographicHash::hash(title.toUtf8(), QCryptographicHash::Sha256);
    return QDir(tmp).filePath(QStringLiteral("tavlo-win-") + QString::fromLatin1(hash.toHex().left(16)));
}

namespace {
constexpr int ConnectTimeoutMs = 500;
}

LocalWindowLink::LocalWindowLink() = default;
LocalWindowLink::~LocalWindowLink() { stopListening(); }

bool LocalWindowLink::exists(const QString& title) {
    QLocalSocket s;
    s.connectToServer(WindowLinkPath(title));
    const bool ok = s.waitForConnected(ConnectTimeoutMs);
    s.abort();
    return ok;
}

bool LocalWindowLink::post(const QString& title, std::uint32_t message, std::uint32_t wParam) {
    QLocalSocket s;
    s.connectToServer(WindowLinkPath(title));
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
    const QString path = WindowLinkPath(title);
    QLocalServer::removeServer(path);  // a stale socket file of an ended window
    server_ = std::make_unique<QLocalServer>();
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(path)) {
        server_.reset();
        return false;
    }
    QObject::connect(server_.get(), &QLocalServer::newConnection, [this] {
        while (QLocalSocket* c = server_->nextPendingConnection()) {
            QPointer<QLocalSocket> conn(c);
            auto take = [this, conn] {
                if (!conn || conn->bytesAvailable() < 8) return;
                char bytes[8];
                conn->read(bytes, sizeof bytes);
                conn->disconnectFromServer();
                conn->deleteLater();
                if (handler_) handler_(qFromLittleEndian<quint32>(bytes), qFromLittleEndian<quint32>(bytes + 4));
            };
            QObject::connect(c, &QLocalSocket::readyRead, take);
            QObject::connect(c, &QLocalSocket::disconnected, c, &QObject::deleteLater);
            take();  // the 8 bytes may already be there
        }
    });
    return true;
}

void LocalWindowLink::stopListening() {
    if (server_) {
        server_->close();
        server_.reset();
    }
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
