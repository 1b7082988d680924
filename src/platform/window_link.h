// Window messages between the hall, the table and the music box, which find each other
// by window title. A window with title T listens on a local socket named after the
// SHA-256 of T in the user's own runtime folder, readable by its owner only.
// One connection carries one message: 8 bytes, the message number and wParam as unsigned
// 32-bit little-endian numbers. A window "exists" when its socket accepts a connection.
#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class QLocalServer;
class QTimer;

namespace tavlo {

inline constexpr std::uint32_t WM_SYSCOMMAND = 0x0112;
inline constexpr std::uint32_t SC_RESTORE = 0xF120;
inline constexpr std::uint32_t SC_MINIMIZE = 0xF020;

using WindowMessageHandler = std::function<void(std::uint32_t message, std::uint32_t wParam)>;

class WindowLink {
public:
    virtual ~WindowLink();
    virtual bool exists(const QString& title) = 0;
    // false when no window has that title
    virtual bool post(const QString& title, std::uint32_t message, std::uint32_t wParam) = 0;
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
    bool post(const QString& title, std::uint32_t message, std::uint32_t wParam) override;
    bool listen(const QString& title, WindowMessageHandler handler) override;
    void stopListening() override;

    // A connection is dropped when its 8 bytes have not come within the message wait (2 s);
    // at most MaxOpenConnections are open at once; a closed server is replaced at the next
    // check (every second).
    static constexpr int MaxOpenConnections = 32;
    void setTimings(int messageWaitMs, int relistenCheckMs);
    int openConnections() const;
    bool isListening() const;
    void closeServer();  // what a failed accept does to the server

private:
    bool startServer();
    void acceptPending();
    std::unique_ptr<QLocalServer> server_;
    std::unique_ptr<QTimer> watch_;
    WindowMessageHandler handler_;
    QString path_;
    int open_ = 0;
    int messageWaitMs_ = 2000;
    int relistenCheckMs_ = 1000;
};

WindowLink& windowLink();
void setWindowLink(WindowLink* w);  // nullptr restores the local-socket link

}  // namespace tavlo
