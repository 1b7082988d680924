// Window messages between the hall, the table and the music box, which find each other
// by window title. A window with title T listens on a local socket named after the
// SHA-256 of T in the user's own runtime folder, readable by its owner only.
// One connection carries one message: 8 bytes, the message number and wParam as unsigned
// 32-bit little-endian numbers. A window exists while its socket is there and takes
// connections; a window whose socket is there but busy (its queue full of other
// connections) still exists: a message to it waits its turn in a queue that a thread of the
// link delivers, so that the sender's thread never waits on another window.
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
    Queued,     // the window is there but busy: the message goes when it takes it
    Busy,       // the window is there, but the message could not be handed over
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
    // Waits up to ms for queued messages to leave (a program about to end).
    virtual void flushQueued(int ms);
};

// The socket path of a window title; empty when the user has no private folder for it.
QString WindowLinkPath(const QString& title);

struct WindowSender;

class LocalWindowLink final : public WindowLink {
public:
    LocalWindowLink();
    ~LocalWindowLink() override;
    // Neither waits: a window whose queue is full answers at once that it is there.
    bool exists(const QString& title) override;
    WindowReach post(const QString& title, std::uint32_t message, std::uint32_t wParam) override;
    bool listen(const QString& title, WindowMessageHandler handler) override;
    void stopListening() override;
    void flushQueued(int ms) override;

    // Listener: a connection is dropped when its 8 bytes have not come within the message
    // wait (2 s); at most MaxOpenConnections are open at once, and a new connection takes
    // the place of the longest-open silent one, so silent connections never keep a message
    // out; a closed server is replaced at the next check (every second).
    static constexpr int MaxOpenConnections = 32;
    void setTimings(int messageWaitMs, int relistenCheckMs);
    int openConnections() const;
    bool isListening() const;
    void closeServer();  // what a failed accept does to the server

    // Sender: how long the link's thread waits for a busy window to take one message (3 s,
    // longer than a listener gives a silent connection, so a queue held by silent ones has
    // moved by then); a message it does not take by then is dropped. At most
    // MaxQueuedMessages wait; past that a message is dropped at once (Busy).
    static constexpr int MaxQueuedMessages = 64;
    void setBusyWait(int ms);
    int queuedMessages() const;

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
    std::shared_ptr<WindowSender> sender_;
};

WindowLink& windowLink();
void setWindowLink(WindowLink* w);  // nullptr restores the local-socket link

// Before the program ends: the window messages still queued leave first, for a bounded time.
void FlushWindowMessages();

}  // namespace tavlo
