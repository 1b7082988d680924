// Real local sockets around the window link, for tests that crowd or stall a window:
//   SilentConnections  connections that say nothing and stay open, as a stray process of
//                      the same user might hold them
//   StalledWindow      a socket that listens but never takes a connection, its queue full
//   RefusingSocket     a socket file that refuses connections (nothing listens on it)
//   ThreadWindow       a window listening in a thread of its own, as another process would,
//                      so that a sender's waits never hold up its listener
#pragma once

#include "platform/window_link.h"

#include <QEventLoop>
#include <QFile>
#include <QThread>

#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace tavlo::testing {

inline sockaddr_un LocalAddress(const QString& path) {
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    std::memcpy(a.sun_path, name.constData(), std::min<std::size_t>(static_cast<std::size_t>(name.size()), sizeof a.sun_path - 1));
    return a;
}

class SilentConnections {
public:
    // Opens up to n connections to path; stops at the first one the socket does not take
    // within waitMs (its queue stays full).
    SilentConnections(const QString& path, int n, int waitMs) {
        const sockaddr_un a = LocalAddress(path);
        for (int i = 0; i < n; ++i) {
            const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            if (fd < 0) return;
            timeval tv{waitMs / 1000, (waitMs % 1000) * 1000};
            ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
            if (::connect(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0) {
                ::close(fd);
                return;
            }
            fds_.push_back(fd);
        }
    }
    ~SilentConnections() {
        for (int fd : fds_) ::close(fd);
    }
    SilentConnections(const SilentConnections&) = delete;
    SilentConnections& operator=(const SilentConnections&) = delete;
    int opened() const { return static_cast<int>(fds_.size()); }

private:
    std::vector<int> fds_;
};

class StalledWindow {
public:
    explicit StalledWindow(const QString& path) : path_(path) {
        fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const sockaddr_un a = LocalAddress(path);
        QFile::remove(path);
        ok_ = fd_ >= 0 && ::bind(fd_, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0 && ::listen(fd_, 0) == 0;
        if (ok_) queue_ = std::make_unique<SilentConnections>(path, 8, 50);
    }
    ~StalledWindow() {
        queue_.reset();
        if (fd_ >= 0) ::close(fd_);
        QFile::remove(path_);
    }
    StalledWindow(const StalledWindow&) = delete;
    StalledWindow& operator=(const StalledWindow&) = delete;
    // Listening, with its queue full.
    bool ok() const { return ok_ && queue_ && queue_->opened() > 0 && queue_->opened() < 8; }

private:
    QString path_;
    int fd_ = -1;
    bool ok_ = false;
    std::unique_ptr<SilentConnections> queue_;
};

class RefusingSocket {
public:
    explicit RefusingSocket(const QString& path) : path_(path) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const sockaddr_un a = LocalAddress(path);
        QFile::remove(path);
        ok_ = fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0;
        if (fd >= 0) ::close(fd);  // the file stays, and nothing listens on it
    }
    ~RefusingSocket() { QFile::remove(path_); }
    RefusingSocket(const RefusingSocket&) = delete;
    RefusingSocket& operator=(const RefusingSocket&) = delete;
    bool ok() const { return ok_; }

private:
    QString path_;
    bool ok_ = false;
};

class ThreadWindow {
public:
    using Message = std::pair<std::uint32_t, std::uint32_t>;

    explicit ThreadWindow(const QString& title) {
        thread_.reset(QThread::create([this, title] { run(title); }));
        thread_->start();
        std::unique_lock<std::mutex> lock(m_);
        ready_.wait(lock, [this] { return loop_ != nullptr; });
    }
    ~ThreadWindow() {
        QEventLoop* loop = nullptr;
        {
            std::lock_guard<std::mutex> lock(m_);
            loop = loop_;
        }
        QMetaObject::invokeMethod(loop, [loop] { loop->quit(); }, Qt::QueuedConnection);
        thread_->wait();
    }
    ThreadWindow(const ThreadWindow&) = delete;
    ThreadWindow& operator=(const ThreadWindow&) = delete;

    bool listening() const {
        std::lock_guard<std::mutex> lock(m_);
        return listening_;
    }
    // The messages received once there are n of them (or after a bound kept for safety).
    std::vector<Message> waitFor(std::size_t n) {
        std::unique_lock<std::mutex> lock(m_);
        got_.wait_for(lock, std::chrono::seconds(20), [&] { return messages_.size() >= n; });
        return messages_;
    }

private:
    void run(const QString& title) {
        QEventLoop loop;
        LocalWindowLink link;
        const bool ok = link.listen(title, [this](std::uint32_t m, std::uint32_t w) {
            {
                std::lock_guard<std::mutex> lock(m_);
                messages_.push_back({m, w});
            }
            got_.notify_all();
        });
        {
            std::lock_guard<std::mutex> lock(m_);
            listening_ = ok;
            loop_ = &loop;
        }
        ready_.notify_all();
        loop.exec();
    }

    std::unique_ptr<QThread> thread_;
    mutable std::mutex m_;
    std::condition_variable ready_, got_;
    QEventLoop* loop_ = nullptr;
    bool listening_ = false;
    std::vector<Message> messages_;
};

}  // namespace tavlo::testing
