#include "game_mode.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QSocketNotifier>
#include <QStringEncoder>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <cstdio>
#include <deque>
#include <map>
#include <unistd.h>

namespace tavlo::tablegame {

namespace {

constexpr std::uint8_t LoginStartRefused = 2;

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
        if (o.commands) {
            input_ = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, this);
            connect(input_, &QSocketNotifier::activated, this, &GameServer::readCommands);
        }
    }

    bool listen() {
        if (!server_.listen(QHostAddress::LocalHost, options_.port)) return false;
        Say(QStringLiteral("listening %1").arg(server_.serverPort()));
        Say(QStringLiteral("game seed=%1 client seat=%2").arg(options_.game.seed).arg(TableGame::Bit(game_.clientSeat())));
        return true;
    }

private:
    qint64 now() const { return clock_.elapsed(); }

    // Every connection is heard, but only the one that holds the seat plays: a login takes
    // the seat unless another connection holds it, or a hand is under way for another
    // account; a reconnect request is taken back only for the account this server seated.
    void accept() {
        while (QTcpSocket* s = server_.nextPendingConnection()) {
            Say(QStringLiteral("connected t=%1").arg(now()));
            buffers_[s].clear();
            connect(s, &QTcpSocket::readyRead, this, [this, s] { read(s); });
            connect(s, &QTcpSocket::disconnected, this, [this, s] {
                Say(QStringLiteral("disconnected t=%1").arg(now()));
                if (client_ == s) client_ = nullptr;
                buffers_.erase(s);
                s->deleteLater();
            });
        }
    }

    void read(QTcpSocket* s) {
        const QPointer<QTcpSocket> alive(s);
        while (alive && buffers_.count(s)) {
            QByteArray& buffer = buffers_[s];
            buffer += s->readAll();
            if (buffer.size() < PktSize) return;
            GamePacket p{};
            std::copy(buffer.begin(), buffer.begin() + PktSize, p.begin());
            buffer.remove(0, PktSize);
            Say(QStringLiteral("recv t=%1 cmd=%2 seat=%3").arg(now()).arg(p[CmdCodeByte]).arg(p[SeatByteOffset]));
            handle(s, p);
        }
    }

    bool handUnderWay() const {
        const Stage st = game_.stage();
        return st == Stage::Dealt || st == Stage::Kitty || st == Stage::Playing;
    }

    void refuse(QTcpSocket* s, std::uint8_t cmd, std::uint8_t result, const QString& why) {
        GamePacket reply{};
        reply[CmdCodeByte] = cmd;
        reply[15] = result;
        write(s, reply, why);
        s->disconnectFromHost();
    }

    void handle(QTcpSocket* s, const GamePacket& p) {
        if (p[CmdCodeByte] == CmdLogin) return login(s, p);
        if (p[CmdCodeByte] == CmdReconnect) return reconnect(s, p);
        if (s != client_) {
            Say(QStringLiteral("ignored cmd %1 from a connection without the seat").arg(p[CmdCodeByte]));
            return;
        }
        if (options_.hands > 0 && game_.hands() >= options_.hands && game_.stage() == Stage::Settled &&
            p[CmdCodeByte] == CmdTableState && p[TableSubByte] == 1) {
            Say(QStringLiteral("ready after the last hand: no deal"));
            return;
        }
        const std::size_t known = game_.mismatches().size();
        enqueue(game_.receive(p));
        for (std::size_t i = known; i < game_.mismatches().size(); ++i)
            Say(QStringLiteral("MISMATCH %1").arg(QString::fromStdString(game_.mismatches()[i])));
    }

    void login(QTcpSocket* s, const GamePacket& p) {
        const QString name = Text(p, 16, 16);
        if ((client_ && client_ != s) || (seated_ && handUnderWay() && name != account_)) {
            refuse(s, CmdLogin, LoginStartRefused, QStringLiteral("login refused: the seat is held"));
            return;
        }
        client_ = s;
        GamePacket reply{};
        reply[CmdCodeByte] = CmdLogin;
        reply[15] = 1;
        // The turn hint: the client stores it, but every turn starts its own 10 s clock.
        reply[11] = 10;
        const QByteArray advert = options_.advertUrl.left(kAdvertBytes);
        std::copy(advert.begin(), advert.end(), reply.begin() + kAdvertFirst);
        write(s, reply, QStringLiteral("login reply"));
        if (seated_) return;
        seated_ = true;
        account_ = name;
        enqueue(game_.loggedIn(name.toStdString()));
        if (options_.autostart) {
            std::vector<Outgoing> dealt = game_.deal();
            dealt.front().delayMs = options_.firstDealMs;
            enqueue(dealt);
        }
    }

    // A server started afresh holds no table, so it takes nobody back.
    void reconnect(QTcpSocket* s, const GamePacket& p) {
        const QString name = Text(p, 16, 16);
        if (!seated_ || name != account_) {
            refuse(s, CmdReconnectReply, 0, QStringLiteral("reconnect refused: no table for '%1'").arg(name));
            return;
        }
        if (client_ && client_ != s) client_->disconnectFromHost();  // the seat's old link, not yet seen to drop
        client_ = s;
        GamePacket reply{};
        reply[CmdCodeByte] = CmdReconnectReply;
        reply[15] = 1;
        write(s, reply, QStringLiteral("reconnect reply"));
    }

    void readCommands() {
        char bytes[512];
        const ssize_t n = ::read(STDIN_FILENO, bytes, sizeof bytes);
        if (n <= 0) {
            input_->setEnabled(false);
            return;
        }
        commandText_ += QString::fromUtf8(bytes, static_cast<int>(n));
        for (qsizetype end; (end = commandText_.indexOf(QLatin1Char('\n'))) >= 0;) {
            const QString line = commandText_.left(end).trimmed();
            commandText_.remove(0, end + 1);
            if (line.startsWith(QLatin1String("gameover"))) gameOver(line.mid(8).trimmed());
        }
    }

    void gameOver(const QString& text) {
        GamePacket p{};
        p[CmdCodeByte] = CmdGameOver;
        QStringEncoder gbk("GBK");
        const QByteArray bytes = QByteArray(gbk.encode(text)).left(GameOverTextField.size());
        std::copy(bytes.begin(), bytes.end(), p.begin() + GameOverTextField.first);
        write(client_, p, QString());
        Say(QStringLiteral("stage game over"));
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
        write(client_, o.packet, QString());
        game_.delivered(o.seq);
        for (const QString& line : QString::fromStdString(o.note).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            Say(line);
        next();
    }

    void write(QTcpSocket* to, const GamePacket& p, const QString& what) {
        if (!to) {
            Say(QStringLiteral("no client for cmd %1").arg(p[CmdCodeByte]));
            return;
        }
        to->write(reinterpret_cast<const char*>(p.data()), PktSize);
        to->flush();
        Say(QStringLiteral("sent t=%1 cmd=%2%3").arg(now()).arg(p[CmdCodeByte]).arg(what.isEmpty() ? QString() : " " + what));
    }

    GameModeOptions options_;
    TableGame game_;
    QTcpServer server_;
    QTcpSocket* client_ = nullptr;  // the connection that holds the seat
    std::map<QTcpSocket*, QByteArray> buffers_;
    QString account_;  // the seated account
    std::deque<Outgoing> queue_;
    QTimer pace_;
    QElapsedTimer clock_;
    bool seated_ = false;
    QSocketNotifier* input_ = nullptr;
    QString commandText_;
};

}  // namespace

bool StartGameMode(const GameModeOptions& options, QObject* parent) {
    return (new GameServer(options, parent))->listen();
}

}  // namespace tavlo::tablegame
