// The game-server connection: connect, state (7 connected, 0 closed, others on the way),
// close, send bytes; arrivals and the peer's close come as callbacks on the window thread.
// The program uses a TCP socket; tests install a fake.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class QTcpSocket;

namespace tavlo {

class GameSocket {
public:
    static constexpr int StateClosed = 0;
    static constexpr int StateResolving = 4;
    static constexpr int StateConnecting = 6;
    static constexpr int StateConnected = 7;
    static constexpr int StateClosing = 8;

    virtual ~GameSocket();
    virtual void Connect(const QString& host, int port) = 0;  // in the background
    virtual int State() const = 0;
    virtual void Close() = 0;
    virtual bool SendData(const std::uint8_t* data, int size) = 0;

    std::function<void(const QByteArray&)> onDataArrival;
    std::function<void()> onClose;  // the peer closed the connection
};

class TcpGameSocket final : public GameSocket {
public:
    TcpGameSocket();
    ~TcpGameSocket() override;
    void Connect(const QString& host, int port) override;
    int State() const override;
    void Close() override;
    bool SendData(const std::uint8_t* data, int size) override;

private:
    std::unique_ptr<QTcpSocket> socket_;
};

// The table window's socket; a TCP socket unless a test installed another.
GameSocket& Winsock1();
void setWinsock1(GameSocket* s);  // nullptr restores the TCP socket

}  // namespace tavlo
