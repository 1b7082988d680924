// Window messages between the hall, the table and the music box, which find each other
// by window title. A window with title T listens on a local socket named after the
// SHA-256 of T in the user's own runtime folder, readable by its owner only.
// One connection carries one message: 8 bytes, the message number and wParam as unsigned
// 32-bit little-endian numbers. A window exists while its socket is there and takes
// connections; a window whose socket is there but busy (its queue full of other
// connections) still exists, and is waited for a bounded time.
#pragma once

#include <QPointer>
#include <QString>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>

class QLocalServer;
class QLocalSocket;
class QTimer;

namespace tavlo {

inline constexpr std::uint32_t WM_SYSCOMMAND = 0x0112;
inline constexpr std::uint32_t SC_RESTORE = 0xF120;
inline constexpr std::uint32_t SC_MINIMIZE = 0xF020;

using WindowMessageHandler = std::function<void(std::uint32_t message, std::uint32_t wParam)>;

// What became of a message.
enum class WindowReach {
    Delivered,  // handed to the window's socket
    Busy,       // the window is there, but did not take the connection within the wait
    Gone,       // no such window: no socket, or the socket refuses connections
};

class WindowLink {
public:
    virtual ~WindowLink();
    // false only when the window is gone; a busy window exists
    virtual bool exists(const QString& title) = 0;
    virtual WindowReach post(const QString& title, std::uint32_t message, std::uint32_t wParam) = 0;
    // Receive the messages sent to title; replaces an earlier listener of this link.
    virtual bool listen(const QString& title, WindowMessageHandler handler) = 0;
    virtual void stopListening() = 0;
};

// The socket path of a window title; empty when the user has no private folder for it.
QString WindowLinkPath(const QString& title);

class LocalWindowLink final : public WindowLink {
public:
    LocalWindowLink();
    ~LocalWindowLink() override;
    bool exists(const QString& title) override;
    WindowReach post(const QString& title, std::uint32_t message, std::uint32_t wParam) override;
    bool listen(const QString& title, WindowMessageHandler handler) override;
    void stopListening() override;

    // Listener: a connection is dropped when its 8 bytes have not come within the message
    // wait (2 s); at most MaxOpenConnections are open at once, and a new connection takes
    // the place of the longest-open silent one, so silent connections never keep a message
    // out; a closed server is replaced at the next check (every second).
    static constexpr int MaxOpenConnections = 32;
    void setTimings(int messageWaitMs, int relistenCheckMs);
    int openConnections() const;
    bool isListening() const;
    void closeServer();  // what a failed accept does to the server

    // Sender: how long a busy window is waited for (3 s, longer than a listener gives a
    // silent connection, so a queue held by silent ones has moved by then).
    void setBusyWait(int ms);

private:
    bool startServer();
    void acceptPending();
    void adopt(QLocalSocket* c);
    void take(QLocalSocket* c);
    std::unique_ptr<QLocalServer> server_;
    std::unique_ptr<QTimer> watch_;
    WindowMessageHandler handler_;
    QString path_;
    std::deque<QPointer<QLocalSocket>> open_;  // oldest first
    int messageWaitMs_ = 2000;
    int relistenCheckMs_ = 1000;
    int busyWaitMs_ = 3000;
};

WindowLink& windowLink();
void setWindowLink(WindowLink* w);  // nullptr restores the local-socket link

}  // namespace tavlo
