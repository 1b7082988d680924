// Window messages between the hall, the table and the music box, which find each other
// by window title. A window with title T listens on a local socket named after the
// SHA-256 of T in $TMPDIR (or the system's temporary folder), readable by its owner only.
// One connection carries one message: 8 bytes, the message number and wParam as unsigned
// 32-bit little-endian numbers. A window "exists" when its socket accepts a connection.
#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class QLocalServer;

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

// The socket path of a window title.
QString WindowLinkPath(const QString& title);

class LocalWindowLink final : public WindowLink {
public:
    LocalWindowLink();
    ~LocalWindowLink() override;
    bool exists(const QString& title) override;
    bool post(const QString& title, std::uint32_t message, std::uint32_t wParam) override;
    bool listen(const QString& title, WindowMessageHandler handler) override;
    void stopListening() override;

private:
    std::unique_ptr<QLocalServer> server_;
    WindowMessageHandler handler_;
};

WindowLink& windowLink();
void setWindowLink(WindowLink* w);  // nullptr restores the local-socket link

}  // namespace tavlo
