// tavlo-tableserver: a scripted game server on loopback for the end-to-end tests and the
// demo. It accepts one client at a time and walks a scenario, one step per line:
//
//   send <cmd> [<byte>=<value> ...]     a packet; value: 12, 0x1f, or "text" (GBK bytes)
//   expect <cmd> [<byte>=<value> ...] [within=<ms>]
//                                       the next client packet must have this command and
//                                       these bytes (default wait 10000 ms)
//   ignore <cmd> / heed <cmd>           skip (or stop skipping) packets of cmd in expect
//   pause <ms>
//   close                               close the client's connection
//   # comment
//
// Every packet received is logged as "recv t=<ms> cmd=<cmd> seat=<seat>" (t since the
// server started). At the end of the scenario it prints "done mismatches=<n>" and, with
// --exit-at-end, exits (status 1 when anything did not match); otherwise it keeps serving.
// Usage: tavlo-tableserver --scenario FILE [--port N] [--exit-at-end]; port 0 (the
// default) picks a free port; "listening <port>" is printed first.
//
// Game mode, in place of a scenario: tavlo-tableserver --game SEED [--seat BIT] [--autostart]
// [--first-deal-ms MS] [--declare-seconds N] [--bury-seconds N] [--bot-delay MS] [--advert]
// [--advert-url URL] [--hands N] [--commands] [--timeout-limit N] [--drop-after STAGE].
// The client plays hands against three players of the server's own (game_mode.h). A login
// is refused (result 2, the connection closed) while another connection holds the seat, or
// while a hand is under way for another account; a reconnect request is refused (result 0)
// unless this server seated its account, so a server started afresh takes nobody back. While the
// seated player's link is down, the packets for it wait (up to a bound) and follow the
// reconnect reply. --drop-after closes that link once, right after the packet whose log line
// is "stage STAGE" (kitty, playing, trick 3, ...). Besides
// "recv" and "sent" lines the log has "stage <name>" at each stage, "play seat=<bit>
// cards=<n> turn=<bit>" per play (turn: who plays next) and "MISMATCH ..." for every client
// packet that breaks the rules. With --advert the server also serves the demo's advert page
// on loopback (advert_page.h), logs "advert <url>" and sends that address in its login reply;
// --advert-url sends the given address instead (a test's page).
// With --commands it reads lines on its standard input: "gameover TEXT" sends the game-over
// command with that text and logs "stage game over"; "remove" takes the client's player off
// the table (the table state without its seat) and logs "stage removed". --timeout-limit
// goes into the login reply: the client's own turns that may time out in a row before it
// hides its table (and plays each later turn within a second).
#include "advert_page.h"
#include "cards/cardcode.h"
#include "common/types.h"
#include "game_mode.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QStringEncoder>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTextStream>
#include <QTimer>

#include <climits>
#include <cstdio>
#include <deque>
#include <set>
#include <vector>

using tavlo::GamePacket;
using tavlo::PktSize;

namespace {

struct ByteCheck {
    int offset;
    QByteArray bytes;
};

struct Step {
    enum Kind { Send, Expect, Ignore, Heed, Pause, Close } kind;
    int cmd = 0;
    int ms = 0;
    std::vector<ByteCheck> bytes;
    int line = 0;
};

void say(const QString& text) {
    std::fprintf(stdout, "%s\n", text.toUtf8().constData());
    std::fflush(stdout);
}

int number(const QString& t, bool* ok) { return t.startsWith(QLatin1String("0x")) ? t.mid(2).toInt(ok, 16) : t.toInt(ok); }

bool parseLine(const QString& raw, int lineNo, Step& out, QString& error) {
    static const QRegularExpression token(QStringLiteral("(\\S+=\"[^\"]*\"|\\S+)"));
    QStringList parts;
    for (auto it = token.globalMatch(raw); it.hasNext();) parts << it.next().captured(1);
    const QString op = parts.value(0);
    static const QHash<QString, Step::Kind> kinds = {{"send", Step::Send},     {"expect", Step::Expect},
                                                    {"ignore", Step::Ignore}, {"heed", Step::Heed},
                                                    {"pause", Step::Pause},   {"close", Step::Close}};
    if (!kinds.contains(op)) {
        error = QStringLiteral("unknown step '%1'").arg(op);
        return false;
    }
    out = Step{kinds[op], 0, 10000, {}, lineNo};
    bool ok = true;
    if (out.kind == Step::Pause) out.ms = number(parts.value(1), &ok);
    else if (out.kind != Step::Close) out.cmd = number(parts.value(1), &ok);
    if (!ok) {
        error = QStringLiteral("bad number '%1'").arg(parts.value(1));
        return false;
    }
    QStringEncoder gbk("GBK");
    for (int i = 2; i < parts.size(); ++i) {
        const int eq = parts[i].indexOf(QLatin1Char('='));
        const QString key = parts[i].left(eq), value = parts[i].mid(eq + 1);
        if (eq < 0) {
            error = QStringLiteral("expected <byte>=<value>: '%1'").arg(parts[i]);
            return false;
        }
        if (key == QLatin1String("within")) {
            out.ms = number(value, &ok);
            continue;
        }
        const int offset = number(key, &ok);
        QByteArray bytes;
        if (value.startsWith(QLatin1Char('"'))) {
            bytes = gbk.encode(value.mid(1, value.size() - 2));
        } else {
            bytes.append(static_cast<char>(number(value, &ok)));
        }
        if (!ok || offset < 0 || offset + bytes.size() > PktSize) {
            error = QStringLiteral("bad byte '%1'").arg(parts[i]);
            return false;
        }
        out.bytes.push_back({offset, bytes});
    }
    return true;
}

class Server : public QObject {
public:
    Server(std::vector<Step> steps, bool exitAtEnd) : steps_(std::move(steps)), exitAtEnd_(exitAtEnd) {
        clock_.start();
        connect(&server_, &QTcpServer::newConnection, this, &Server::accept);
        connect(&wait_, &QTimer::timeout, this, &Server::expectTimedOut);
        wait_.setSingleShot(true);
    }
    bool listen(quint16 port) {
        if (!server_.listen(QHostAddress::LocalHost, port)) return false;
        say(QStringLiteral("listening %1").arg(server_.serverPort()));
        return true;
    }

private:
    void accept() {
        while (QTcpSocket* s = server_.nextPendingConnection()) {
            if (client_) client_->deleteLater();
            client_ = s;
            buffer_.clear();
            say(QStringLiteral("connected t=%1").arg(clock_.elapsed()));
            connect(s, &QTcpSocket::readyRead, this, [this, s] { read(s); });
            connect(s, &QTcpSocket::disconnected, this, [this, s] {
                say(QStringLiteral("disconnected t=%1").arg(clock_.elapsed()));
                if (client_ == s) client_ = nullptr;
                s->deleteLater();
            });
            if (!started_) {
                started_ = true;
                run();
            }
        }
    }

    void read(QTcpSocket* s) {
        buffer_ += s->readAll();
        while (buffer_.size() >= PktSize) {
            const QByteArray packet = buffer_.left(PktSize);
            buffer_.remove(0, PktSize);
            const int cmd = static_cast<unsigned char>(packet[3]);
            say(QStringLiteral("recv t=%1 cmd=%2 seat=%3").arg(clock_.elapsed()).arg(cmd).arg(static_cast<unsigned char>(packet[6])));
            if (!ignored_.count(cmd)) received_.push_back(packet);
        }
        if (waiting_) run();
    }

    void mismatch(const Step& s, const QString& what) {
        ++mismatches_;
        say(QStringLiteral("MISMATCH line %1: %2").arg(s.line).arg(what));
    }

    void check(const Step& s, const QByteArray& p) {
        const int cmd = static_cast<unsigned char>(p[3]);
        if (cmd != s.cmd) return mismatch(s, QStringLiteral("expected cmd %1, got %2").arg(s.cmd).arg(cmd));
        for (const auto& b : s.bytes)
            if (p.mid(b.offset, b.bytes.size()) != b.bytes)
                return mismatch(s, QStringLiteral("cmd %1: bytes at %2 are %3, expected %4")
                                       .arg(cmd).arg(b.offset)
                                       .arg(QString::fromLatin1(p.mid(b.offset, b.bytes.size()).toHex()))
                                       .arg(QString::fromLatin1(b.bytes.toHex())));
        say(QStringLiteral("ok line %1 cmd %2").arg(s.line).arg(cmd));
    }

    void expectTimedOut() {
        if (!waiting_) return;
        waiting_ = false;
        mismatch(steps_[next_], QStringLiteral("no cmd %1 within %2 ms").arg(steps_[next_].cmd).arg(steps_[next_].ms));
        ++next_;
        run();
    }

    void run() {
        while (next_ < steps_.size()) {
            const Step& s = steps_[next_];
            switch (s.kind) {
            case Step::Send: {
                GamePacket p{};
                p[3] = static_cast<std::uint8_t>(s.cmd);
                for (const auto& b : s.bytes)
                    for (int i = 0; i < b.bytes.size(); ++i) p[static_cast<std::size_t>(b.offset + i)] = static_cast<std::uint8_t>(b.bytes[i]);
                if (client_) {
                    client_->write(reinterpret_cast<const char*>(p.data()), PktSize);
                    client_->flush();
                    say(QStringLiteral("sent t=%1 cmd=%2").arg(clock_.elapsed()).arg(s.cmd));
                } else {
                    mismatch(s, QStringLiteral("no client to send cmd %1 to").arg(s.cmd));
                }
                break;
            }
            case Step::Expect:
                if (received_.empty()) {
                    if (!waiting_) {
                        waiting_ = true;
                        wait_.start(s.ms);
                    }
                    return;
                }
                waiting_ = false;
                wait_.stop();
                check(s, received_.front());
                received_.pop_front();
                break;
            case Step::Ignore: ignored_.insert(s.cmd); break;
            case Step::Heed: ignored_.erase(s.cmd); break;
            case Step::Pause:
                ++next_;
                QTimer::singleShot(s.ms, this, [this] { run(); });
                return;
            case Step::Close:
                if (client_) client_->disconnectFromHost();
                break;
            }
            ++next_;
        }
        if (done_) return;
        done_ = true;
        say(QStringLiteral("done mismatches=%1").arg(mismatches_));
        if (exitAtEnd_) QCoreApplication::exit(mismatches_ ? 1 : 0);
    }

    std::vector<Step> steps_;
    bool exitAtEnd_;
    QTcpServer server_;
    QTcpSocket* client_ = nullptr;
    QByteArray buffer_;
    std::deque<QByteArray> received_;
    std::set<int> ignored_;
    QTimer wait_;
    QElapsedTimer clock_;
    std::size_t next_ = 0;
    bool started_ = false;
    bool waiting_ = false;
    bool done_ = false;
    int mismatches_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser cli;
    cli.addOption({"scenario", "Scenario file.", "file"});
    cli.addOption({"port", "Port on 127.0.0.1 (0 picks one).", "port", "0"});
    cli.addOption({"exit-at-end", "Exit when the scenario is done."});
    cli.addOption({"game", "Play hands against the server's players, dealt from this seed.", "seed"});
    cli.addOption({"seat", "The client's seat bit in the game (1, 2, 4 or 8).", "bit", "1"});
    cli.addOption({"autostart", "Deal the first hand without waiting for the client's ready."});
    cli.addOption({"first-deal-ms", "With --autostart, the pause between the table greeting and the first deal.", "ms", "500"});
    cli.addOption({"declare-seconds", "Declaration countdown of each deal.", "s", "15"});
    cli.addOption({"bury-seconds", "Bury countdown.", "s", "30"});
    cli.addOption({"bot-delay", "Pause before each play of the server's players.", "ms", "700"});
    cli.addOption({"advert", "Serve the demo's advert page on loopback and send its address at login."});
    cli.addOption({"advert-url", "Send this advert address at login.", "url"});
    cli.addOption({"hands", "Deal at most this many hands (0: no limit).", "n", "0"});
    cli.addOption({"commands", "Read commands from standard input: \"gameover TEXT\" ends the game at the table, "
                               "\"remove\" takes the client's player off it."});
    cli.addOption({"timeout-limit", "Turn time-outs in a row before the client hides its table (0: never).", "n", "0"});
    cli.addOption({"drop-after", "Close the seated player's link once, after the packet of this stage.", "stage"});
    cli.addHelpOption();
    cli.process(app);

    if (cli.isSet("game")) {
        tavlo::tablegame::GameModeOptions o;
        bool ok = true;
        auto value = [&](const char* name, int lo, int hi) {
            bool good = false;
            const int v = cli.value(name).toInt(&good);
            if (!good || v < lo || v > hi) {
                say(QStringLiteral("bad --%1 '%2'").arg(name, cli.value(name)));
                ok = false;
            }
            return v;
        };
        o.game.seed = static_cast<std::uint32_t>(value("game", 0, INT_MAX));
        const int seatBit = value("seat", 1, 8);
        if (seatBit != 1 && seatBit != 2 && seatBit != 4 && seatBit != 8) ok = false, say("bad --seat: 1, 2, 4 or 8");
        o.game.clientSeat = tavlo::BitToIndex(static_cast<std::int16_t>(seatBit));
        o.game.declareSeconds = value("declare-seconds", 1, 255);
        o.game.burySeconds = value("bury-seconds", 1, 255);
        o.game.botDelayMs = value("bot-delay", 0, 60000);
        o.port = static_cast<quint16>(cli.value("port").toUInt());
        o.autostart = cli.isSet("autostart");
        o.firstDealMs = value("first-deal-ms", 0, 600000);
        if (!ok) return 2;
        o.commands = cli.isSet("commands");
        o.hands = value("hands", 0, INT_MAX);
        o.timeoutLimit = value("timeout-limit", 0, 255);
        o.dropAfter = cli.value("drop-after");
        if (!ok) return 2;
        if (cli.isSet("advert-url")) o.advertUrl = cli.value("advert-url").toLatin1();
        if (cli.isSet("advert")) {
            auto* advert = new tavlo::tablegame::AdvertPage(&app);
            if (!advert->listen()) return 2;
            o.advertUrl = advert->url().toEncoded();
        }
        if (!tavlo::tablegame::StartGameMode(o, &app)) return 2;
        if (!o.advertUrl.isEmpty()) say(QStringLiteral("advert %1").arg(QString::fromLatin1(o.advertUrl)));
        return app.exec();
    }

    QFile file(cli.value("scenario"));
    if (!file.open(QIODevice::ReadOnly)) {
        say(QStringLiteral("cannot read scenario '%1'").arg(cli.value("scenario")));
        return 2;
    }
    std::vector<Step> steps;
    QTextStream in(&file);
    for (int lineNo = 1; !in.atEnd(); ++lineNo) {
        QString line = in.readLine();
        const int hash = line.indexOf(QLatin1Char('#'));
        if (hash >= 0 && line.left(hash).count(QLatin1Char('"')) % 2 == 0) line = line.left(hash);
        if (line.trimmed().isEmpty()) continue;
        Step s;
        QString error;
        if (!parseLine(line.trimmed(), lineNo, s, error)) {
            say(QStringLiteral("scenario line %1: %2").arg(lineNo).arg(error));
            return 2;
        }
        steps.push_back(s);
    }
    Server server(std::move(steps), cli.isSet("exit-at-end"));
    if (!server.listen(static_cast<quint16>(cli.value("port").toUInt()))) return 2;
    return app.exec();
}
