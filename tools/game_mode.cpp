#include "game_mode.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QSocketNotifier>
#include <QStringEncoder>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <unistd.h>

#include <cstdio>
#include <deque>
#include <map>

namespace tavlo::tablegame {

namespace {

constexpr std::uint8_t LoginStartRefused = 2;
constexpr int LoginTimeoutLimitAt = 9;
constexpr std::uint8_t SubPlayerQuit = 1;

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
        reply[LoginTimeoutLimitAt] = static_cast<std::uint8_t>(options_.timeoutLimit);
        const QByteArray advert = options_.advertUrl.left(kAdvertBytes);
        std::copy(advert.begin(), advert.end(), reply.begin() + kAdvertFirst);
        write(s, reply, QStringLiteral("login reply"));
        resume();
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
        resume();
    }

    // The seat has a link again: what it missed follows the reply, at its own pace, so the
    // hand goes on.
    void resume() {
        if (!holding_) return;
        holding_ = false;
        Say(QStringLiteral("sending %1 packets held for the seat").arg(queue_.size()));
        if (!pace_.isActive()) next();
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
            if (line == QLatin1String("remove")) removeClient();
        }
    }

    void gameOver(const QString& text) {
        GamePacket p{};
        p[CmdCodeByte] = CmdGameOver;
        QStringEncoder gbk("GBK");
        const QByteArray bytes = QByteArray(gbk.encode(text)).left(GameOverTextField.size());
        std::copy(bytes.begin(), bytes.end(), p.begin() + GameOverTextField.first);
        toSeat(p, "stage game over");
    }

    // The server takes the client's player off the table: the table state without its seat.
    void removeClient() {
        GamePacket p{};
        p[CmdCodeByte] = CmdTableState;
        p[SeatByteOffset] = static_cast<std::uint8_t>(15 & ~TableGame::Bit(game_.clientSeat()));
        p[TableSubByte] = SubPlayerQuit;
        toSeat(p, "stage removed");
    }

    // A packet of the server's own, at once, or after what waits for a seat without a link.
    void toSeat(const GamePacket& p, const std::string& note) {
        if (client_) {
            write(client_, p, QString());
            Say(QString::fromStdString(note));
        } else {
            enqueue({Outgoing{p, 0, note, 0}});
        }
    }

    // While the seat has no link its packets wait, up to a bound, for the reconnection.
    void enqueue(const std::vector<Outgoing>& out) {
        for (const Outgoing& o : out) {
            if (!client_ && queue_.size() >= HeldForSeatMax) {
                Say(QStringLiteral("dropped cmd %1: %2 packets wait for the seat").arg(o.packet[CmdCodeByte]).arg(queue_.size()));
                continue;
            }
            queue_.push_back(o);
        }
        if (!pace_.isActive() && !holding_) next();
    }

    void next() {
        if (!queue_.empty()) pace_.start(queue_.front().delayMs);
    }

    void sendHead() {
        if (queue_.empty()) return;
        if (!client_) {
            holding_ = true;
            Say(QStringLiteral("holding %1 packets: the seat has no link").arg(queue_.size()));
            return;
        }
        const Outgoing o = queue_.front();
        queue_.pop_front();
        write(client_, o.packet, QString());
        game_.delivered(o.seq);
        bool dropNow = false;
        for (const QString& line : QString::fromStdString(o.note).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            Say(line);
            dropNow = dropNow || isDropStage(line);
        }
        if (dropNow) dropLink();
        next();
    }

    // --drop-after: the stage's log line, "stage NAME" alone or followed by its details.
    bool isDropStage(const QString& line) const {
        if (options_.dropAfter.isEmpty() || dropped_) return false;
        const QString stage = QStringLiteral("stage ") + options_.dropAfter;
        return line == stage || line.startsWith(stage + QLatin1Char(' '));
    }

    // The seat's link closes once, as a broken network would, with what was written flushed.
    void dropLink() {
        dropped_ = true;
        Say(QStringLiteral("dropping the seat's link t=%1").arg(now()));
        QTcpSocket* s = client_;
        client_ = nullptr;
        s->disconnectFromHost();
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
    bool holding_ = false;  // the queue waits for the seat's reconnection
    bool dropped_ = false;  // --drop-after has closed the link
    QSocketNotifier* input_ = nullptr;
    QString commandText_;
};

}  // namespace

bool StartGameMode(const GameModeOptions& options, QObject* parent) {
    return (new GameServer(options, parent))->listen();
}

}  // namespace tavlo::tablegame
