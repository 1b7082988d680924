#include "platform/window_link.h"

#include "platform/runtime_dir.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>
#include <QtEndian>

#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

namespace tavlo {

WindowLink::~WindowLink() = default;

QString WindowLinkPath(const QString& title) {
    const QString dir = UserRuntimeDir();
    if (dir.isEmpty()) return QString();
    const QByteArray hash = QCryptographicHash::hash(title.toUtf8(), QCryptographicHash::Sha256);
    return QDir(dir).filePath(QStringLiteral("tavlo-win-") + QString::fromLatin1(hash.toHex().left(16)));
}

namespace {

constexpr int MessageSize = 8;

// One connection to a window's socket. Without a wait it is tried once: a window whose
// queue is full answers at once that it is there. With one, while the listener's queue is
// full the connect sleeps in the system, which wakes it as soon as the listener takes a
// connection; the send timeout bounds that sleep. Only a missing socket or an outright
// refusal means the window is gone.
class WindowConnection {
public:
    WindowConnection(const QString& path, int waitMs) : wait_(waitMs > 0), deadline_(std::max(waitMs, 1)) { reach_ = open(path); }
    ~WindowConnection() {
        if (fd_ >= 0) ::close(fd_);
    }
    WindowConnection(const WindowConnection&) = delete;
    WindowConnection& operator=(const WindowConnection&) = delete;

    // Delivered here means connected.
    WindowReach reach() const { return reach_; }

    WindowReach send(const char* bytes, int size) {
        if (reach_ != WindowReach::Delivered) return reach_;
        int done = 0;
        while (done < size) {
            if (!limitSendTime()) return WindowReach::Busy;
            const ssize_t n = ::send(fd_, bytes + done, static_cast<std::size_t>(size - done), MSG_NOSIGNAL);
            if (n > 0) {
                done += static_cast<int>(n);
            } else if (errno != EINTR) {
                return WindowReach::Busy;  // the window closed the connection unread, or stayed full
            }
        }
        return WindowReach::Delivered;
    }

private:
    WindowReach open(const QString& path) {
        const QByteArray name = QFile::encodeName(path);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        // A window cannot listen on a path that does not fit.
        if (name.isEmpty() || static_cast<std::size_t>(name.size()) >= sizeof addr.sun_path) return WindowReach::Gone;
        std::memcpy(addr.sun_path, name.constData(), static_cast<std::size_t>(name.size()));
        fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | (wait_ ? 0 : SOCK_NONBLOCK), 0);
        if (fd_ < 0) return WindowReach::Busy;  // our own descriptors ran out: the window is not known gone
        for (;;) {
            if (!limitSendTime()) return WindowReach::Busy;
            if (::connect(fd_, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0) return WindowReach::Delivered;
            switch (errno) {
            case EINTR: continue;
            case ENOENT:
            case ECONNREFUSED: return WindowReach::Gone;
            default: return WindowReach::Busy;  // EAGAIN: full, and no (more) waiting
            }
        }
    }

    // Sets the send timeout to the time left; false when none is left. Without a wait the
    // socket does not block at all.
    bool limitSendTime() {
        if (!wait_) return true;
        const qint64 left = deadline_.remainingTime();
        if (left <= 0) return false;
        timeval tv{};
        tv.tv_sec = static_cast<time_t>(left / 1000);
        tv.tv_usec = static_cast<suseconds_t>((left % 1000) * 1000);
        return ::setsockopt(fd_, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv) == 0;
    }

    bool wait_;
    QDeadlineTimer deadline_;
    int fd_ = -1;
    WindowReach reach_ = WindowReach::Gone;
};

using MessageBytes = std::array<char, MessageSize>;

MessageBytes encode(std::uint32_t message, std::uint32_t wParam) {
    MessageBytes bytes{};
    qToLittleEndian<quint32>(message, bytes.data());
    qToLittleEndian<quint32>(wParam, bytes.data() + 4);
    return bytes;
}

// Nothing has arrived on the connection yet (or only its end).
bool silent(QLocalSocket* s) {
    if (s->bytesAvailable() > 0) return false;
    char b = 0;
    return ::recv(static_cast<int>(s->socketDescriptor()), &b, 1, MSG_PEEK | MSG_DONTWAIT) <= 0;
}

void drop(QLocalSocket* s) {
    s->abort();
    s->deleteLater();
}

}  // namespace

void WindowLink::flushQueued(int) {}

// The messages that met a busy window, in the order they were posted, and the thread that
// delivers them. Shared with that thread, which may outlive the link by one message.
struct WindowSender {
    struct Item {
        QString path;
        MessageBytes bytes;
    };
    std::mutex m;
    std::condition_variable changed;
    std::deque<Item> queue;
    bool delivering = false;  // the thread holds one taken from the queue
    bool stopping = false;
    std::atomic<int> busyWaitMs{3000};
    std::thread thread;

    int pending() const { return static_cast<int>(queue.size()) + (delivering ? 1 : 0); }

    static void run(const std::shared_ptr<WindowSender>& self) {
        std::unique_lock<std::mutex> lock(self->m);
        for (;;) {
            self->changed.wait(lock, [&] { return self->stopping || !self->queue.empty(); });
            if (self->stopping) return;
            const Item item = self->queue.front();
            self->queue.pop_front();
            self->delivering = true;
            lock.unlock();
            // Not taken in time, or gone meanwhile: dropped, as an undelivered post is.
            WindowConnection(item.path, self->busyWaitMs).send(item.bytes.data(), MessageSize);
            lock.lock();
            self->delivering = false;
            self->changed.notify_all();
        }
    }
};

LocalWindowLink::LocalWindowLink() : sender_(std::make_shared<WindowSender>()) {}

LocalWindowLink::~LocalWindowLink() {
    stopListening();
    {
        std::lock_guard<std::mutex> lock(sender_->m);
        sender_->stopping = true;
        sender_->queue.clear();
    }
    sender_->changed.notify_all();
    // A message being delivered ends within its wait; the thread keeps what it needs.
    if (sender_->thread.joinable()) sender_->thread.detach();
}

bool LocalWindowLink::exists(const QString& title) {
    return WindowConnection(WindowLinkPath(title), 0).reach() != WindowReach::Gone;
}

WindowReach LocalWindowLink::post(const QString& title, std::uint32_t message, std::uint32_t wParam) {
    const QString path = WindowLinkPath(title);
    const MessageBytes bytes = encode(message, wParam);
    WindowConnection now(path, 0);
    std::lock_guard<std::mutex> lock(sender_->m);
    // Straight to a window that takes it at once, unless earlier messages still wait.
    if (now.reach() == WindowReach::Gone) return WindowReach::Gone;
    if (sender_->pending() == 0 && now.send(bytes.data(), MessageSize) == WindowReach::Delivered) return WindowReach::Delivered;
    if (sender_->pending() >= MaxQueuedMessages) return WindowReach::Busy;
    sender_->queue.push_back({path, bytes});
    if (!sender_->thread.joinable()) sender_->thread = std::thread(WindowSender::run, sender_);
    sender_->changed.notify_all();
    return WindowReach::Queued;
}

void LocalWindowLink::flushQueued(int ms) {
    std::unique_lock<std::mutex> lock(sender_->m);
    sender_->changed.wait_for(lock, std::chrono::milliseconds(std::max(ms, 0)), [&] { return sender_->pending() == 0; });
}

int LocalWindowLink::queuedMessages() const {
    std::lock_guard<std::mutex> lock(sender_->m);
    return sender_->pending();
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
    server_.reset();  // its connections with it
    open_.clear();
    QLocalServer::removeServer(path_);  // a stale socket file of an ended window
    server_ = std::make_unique<QLocalServer>();
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(path_)) {
        server_.reset();
        return false;
    }
    QObject::connect(server_.get(), &QLocalServer::newConnection, [this] { acceptPending(); });
    return true;
}

// Every connection is taken as it comes, so the system's queue does not fill up behind
// connections that say nothing.
void LocalWindowLink::acceptPending() {
    while (server_) {
        QLocalSocket* c = server_->nextPendingConnection();
        if (!c) return;
        adopt(c);
    }
}

void LocalWindowLink::adopt(QLocalSocket* c) {
    std::erase_if(open_, [](const QPointer<QLocalSocket>& s) { return !s || s->state() == QLocalSocket::UnconnectedState; });
    if (static_cast<int>(open_.size()) >= MaxOpenConnections) {
        // The longest-open connection that has sent nothing gives way; one whose message
        // is waiting to be read keeps its place.
        const auto it = std::find_if(open_.begin(), open_.end(), [](const QPointer<QLocalSocket>& s) { return silent(s); });
        if (it != open_.end()) {
            QLocalSocket* old = *it;
            open_.erase(it);
            drop(old);
        }
    }
    open_.push_back(c);
    QObject::connect(c, &QLocalSocket::readyRead, c, [this, c] { take(c); });
    QObject::connect(c, &QLocalSocket::disconnected, c, &QObject::deleteLater);
    // A sender that never delivers its message does not keep a connection.
    QTimer::singleShot(messageWaitMs_, c, [c] { drop(c); });
}

void LocalWindowLink::take(QLocalSocket* c) {
    if (c->bytesAvailable() < MessageSize) return;
    char bytes[MessageSize];
    c->read(bytes, sizeof bytes);
    drop(c);
    // A copy: the handler may listen afresh, which replaces handler_.
    const WindowMessageHandler handler = handler_;
    if (handler) handler(qFromLittleEndian<quint32>(bytes), qFromLittleEndian<quint32>(bytes + 4));
}

void LocalWindowLink::stopListening() {
    watch_.reset();
    if (server_) {
        server_->close();
        server_.reset();
    }
    open_.clear();
}

int LocalWindowLink::openConnections() const {
    return static_cast<int>(std::count_if(open_.begin(), open_.end(), [](const QPointer<QLocalSocket>& s) {
        return s && s->state() != QLocalSocket::UnconnectedState;
    }));
}
bool LocalWindowLink::isListening() const { return server_ && server_->isListening(); }
void LocalWindowLink::closeServer() {
    if (server_) server_->close();
}
void LocalWindowLink::setTimings(int messageWaitMs, int relistenCheckMs) {
    messageWaitMs_ = messageWaitMs;
    relistenCheckMs_ = relistenCheckMs;
    if (watch_) watch_->setInterval(relistenCheckMs_);
}
void LocalWindowLink::setBusyWait(int ms) { sender_->busyWaitMs = ms; }

namespace {
WindowLink* g_installed = nullptr;
}

WindowLink& windowLink() {
    if (g_installed) return *g_installed;
    static LocalWindowLink* local = new LocalWindowLink;  // lives until the program ends
    return *local;
}

void setWindowLink(WindowLink* w) { g_installed = w; }

void FlushWindowMessages() {
    // Each queued message waits at most the busy wait; the first of them bounds the rest.
    constexpr int FlushMs = 3000;
    windowLink().flushQueued(FlushMs);
}

}  // namespace tavlo
