#include "game_mode.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <cstdio>
#include <deque>

namespace tavlo::tablegame {

namespace {

// The login reply's advert address: bytes 16 to 115.
constexpr int kAdvertFirst = 16;
constexpr int kAdvertBytes = 100;

void Say(const QString& text) {
    std::fprintf(stdout, "%s\n", text.toUtf8().constData());
    std::fflush(stdout);
}

QString Text(const GamePacket& p, int at, int width) {
    QString s;
    for (int i = at; i < at + width && p[static_cast<std::size_t>(i)] != 0; ++i) s += QChar(p[static_cast<std::size_t>(i)]);
    return s;
}

class GameServer : public QObject {
public:
    GameServer(const GameModeOptions& o, QObject* parent) : QObject(parent), options_(o), game_(o.game) {
        clock_.start();
        pace_.setSingleShot(true);
        connect(&pace_, &QTimer::timeout, this, &GameServer::sendHead);
        connect(&server_, &QTcpServer::newConnection, this, &GameServer::accept);
    }

    bool listen() {
        if (!server_.listen(QHostAddress::LocalHost, options_.port)) return false;
        Say(QStringLiteral("listening %1").arg(server_.serverPort()));
        Say(QStringLiteral("game seed=%1 client seat=%2").arg(options_.game.seed).arg(TableGame::Bit(game_.clientSeat())));
        return true;
    }

private:
    qint64 now() const { return clock_.elapsed(); }

    void accept() {
        while (QTcpSocket* s = server_.nextPendingConnection()) {
            if (client_) client_->deleteLater();
            client_ = s;
            buffer_.clear();
            Say(QStringLiteral("connected t=%1").arg(now()));
            connect(s, &QTcpSocket::readyRead, this, [this, s] { read(s); });
            connect(s, &QTcpSocket::disconnected, this, [this, s] {
                Say(QStringLiteral("disconnected t=%1").arg(now()));
                if (client_ == s) client_ = nullptr;
                s->deleteLater();
            });
        }
    }

    void read(QTcpSocket* s) {
        if (s != client_) return;
        buffer_ += s->readAll();
        while (buffer_.size() >= PktSize) {
            GamePacket p{};
            std::copy(buffer_.begin(), buffer_.begin() + PktSize, p.begin());
            buffer_.remove(0, PktSize);
            Say(QStringLiteral("recv t=%1 cmd=%2 seat=%3").arg(now()).arg(p[CmdCodeByte]).arg(p[SeatByteOffset]));
            handle(p);
        }
    }

    void handle(const GamePacket& p) {
        if (p[CmdCodeByte] == CmdLogin || p[CmdCodeByte] == CmdReconnect) {
            GamePacket reply{};
            const bool login = p[CmdCodeByte] == CmdLogin;
            reply[CmdCodeByte] = login ? CmdLogin : CmdReconnectReply;
            reply[15] = 1;
            if (login) {
                // The turn hint: the client stores it, but every turn starts its own 10 s clock.
                reply[11] = 10;
                const QByteArray advert = options_.advertUrl.left(kAdvertBytes);
                std::copy(advert.begin(), advert.end(), reply.begin() + kAdvertFirst);
            }
            write(reply, login ? QStringLiteral("login reply") : QStringLiteral("reconnect reply"));
            if (!login || seated_) return;
            seated_ = true;
            enqueue(game_.loggedIn(Text(p, 16, 16).toStdString()));
            if (options_.autostart) {
                std::vector<Outgoing> dealt = game_.deal();
                dealt.front().delayMs = options_.firstDealMs;
                enqueue(dealt);
            }
            return;
        }
        const std::size_t known = game_.mismatches().size();
        enqueue(game_.receive(p));
        for (std::size_t i = known; i < game_.mismatches().size(); ++i)
            Say(QStringLiteral("MISMATCH %1").arg(QString::fromStdString(game_.mismatches()[i])));
    }

    void enqueue(const std::vector<Outgoing>& out) {
        queue_.insert(queue_.end(), out.begin(), out.end());
        if (!pace_.isActive()) next();
    }

    void next() {
        if (!queue_.empty()) pace_.start(queue_.front().delayMs);
    }

    void sendHead() {
        if (queue_.empty()) return;
        const Outgoing o = queue_.front();
        queue_.pop_front();
        write(o.packet, QString());
        game_.delivered(o.seq);
        for (const QString& line : QString::fromStdString(o.note).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            Say(line);
        next();
    }

    void write(const GamePacket& p, const QString& what) {
        if (!client_) {
            Say(QStringLiteral("no client for cmd %1").arg(p[CmdCodeByte]));
            return;
        }
        client_->write(reinterpret_cast<const char*>(p.data()), PktSize);
        client_->flush();
        Say(QStringLiteral("sent t=%1 cmd=%2%3").arg(now()).arg(p[CmdCodeByte]).arg(what.isEmpty() ? QString() : " " + what));
    }

    GameModeOptions options_;
    TableGame game_;
    QTcpServer server_;
    QTcpSocket* client_ = nullptr;
    QByteArray buffer_;
    std::deque<Outgoing> queue_;
    QTimer pace_;
    QElapsedTimer clock_;
    bool seated_ = false;
};

}  // namespace

bool StartGameMode(const GameModeOptions& options, QObject* parent) {
    return (new GameServer(options, parent))->listen();
}

}  // namespace tavlo::tablegame
