// tavlo-relay: the video relay the table clients log in to (port 8888 by default).
//
// Usage: tavlo-relay [--listen ADDRESS] [--port N] [--accounts FILE] [--peers a,b,...] [--thin]
//                    [--max-connections N] [--max-per-address N]
//        tavlo-relay --account-line NAME   (reads the credential from standard input)
//   --listen    the address to listen on (127.0.0.1 unless given)
//   --accounts  who may log in, each proving the credential the hall gives the client
//               (relay_accounts.h); --account-line prints one line of it. Without the file
//               account names are taken as given, and the relay says so at start
//   --peers     accounts played by the relay itself: each sends the moving test picture
//               to everyone who asks for its video (the demo table's other players)
//   --thin      links report that peers take the stream thinned instead of at full rate
// Log: first "listening <port>" and what it does about accounts, then lines of what
// happens, each after its time (UTC, ISO 8601), names escaped: "login <name>", "gone
// <name>", "refused <name> ...", "request <name> <slot> <name>", why a connection was
// turned away, closed or dropped, each kind within a budget of its own (relay_log.h), and
// every minute in which some were left out "left out in the last <s> s: <count> <reason>,
// ..."; always "replaced <name>: ...", "evicted <name> ..." and "failed proofs ...".
#include "relay_server.h"

#include <QCommandLineParser>
#include <QDateTime>
#include <QFile>
#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>
#include <cstdlib>

using namespace tavlo;

namespace {

void say(const QString& s) {
    std::fprintf(stdout, "%s\n", s.toUtf8().constData());
    std::fflush(stdout);
}

bool positive(const QCommandLineParser& cli, const char* option, int& out) {
    bool ok = false;
    const int v = cli.value(QLatin1String(option)).toInt(&ok);
    if (!ok || v < 1) return false;
    out = v;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // The test picture is painted without a screen.
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    RelayLimits limits;
    QCommandLineParser cli;
    cli.addOption({"listen", "Address to listen on.", "address", "127.0.0.1"});
    cli.addOption({"port", "Port to listen on (0: any).", "port", "8888"});
    cli.addOption({"accounts", "Accounts file: logins prove their credential.", "file"});
    cli.addOption({"account-line", "Print the accounts-file line for an account; the credential is read from "
                                   "standard input.", "name"});
    cli.addOption({"peers", "Stand-in accounts that send a test picture.", "names"});
    cli.addOption({"thin", "Peers take the stream thinned."});
    cli.addOption({"max-connections", "Connections at once.", "n", QString::number(limits.maxConnections)});
    cli.addOption({"max-per-address", "Connections at once from one address.", "n",
                   QString::number(limits.maxPerAddress)});
    cli.addHelpOption();
    cli.process(app);

    if (cli.isSet("account-line")) {
        const QString name = cli.value("account-line");
        const QByteArray raw = name.toUtf8();
        if (raw.size() > RelayMaxName || !RelayAccountNameValid(name)) {
            say(QStringLiteral("the account name must be 1 to %1 bytes without control characters or a space "
                               "at either end")
                    .arg(RelayMaxName));
            return 2;
        }
        const QString credential = QTextStream(stdin).readLine();
        if (credential.isEmpty()) {
            say(QStringLiteral("no credential on standard input"));
            return 2;
        }
        say(QString::fromUtf8(RelayAccounts::Line(name, credential)));
        return 0;
    }

    if (!positive(cli, "max-connections", limits.maxConnections) ||
        !positive(cli, "max-per-address", limits.maxPerAddress)) {
        say(QStringLiteral("connection limits must be positive numbers"));
        return 2;
    }
    RelayServer relay(cli.isSet("thin") ? PeerStateWantsStream : PeerStateFullRate, limits);
    // Each line of what happens carries its time (UTC), for lining it up with other logs.
    relay.setLog([](const QString& line) {
        say(QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs) + QLatin1Char(' ') + line);
    });
    QString accountsNote = QStringLiteral("no accounts file: account names are taken as given");
    if (cli.isSet("accounts")) {
        RelayAccounts accounts;
        QString error;
        if (!accounts.load(cli.value("accounts"), error)) {
            say(error);
            return 2;
        }
        accountsNote = QStringLiteral("accounts: %1 from %2").arg(accounts.size()).arg(cli.value("accounts"));
        if (QFile::permissions(cli.value("accounts")) & QFileDevice::ReadOther)
            accountsNote += QStringLiteral("\nwarning: every user can read %1: make it readable by the relay alone")
                                .arg(cli.value("accounts"));
        relay.setAccounts(std::move(accounts));
    }
    bool ok = false;
    const int port = cli.value("port").toInt(&ok);
    const QHostAddress address(cli.value("listen"));
    if (!ok || port < 0 || port > 65535 || address.isNull() ||
        !relay.listen(address, static_cast<quint16>(port))) {
        say(QStringLiteral("cannot listen on %1 port %2").arg(cli.value("listen"), cli.value("port")));
        return 2;
    }
    for (const QString& name : cli.value("peers").split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QByteArray raw = name.toUtf8();
        if (raw.size() > RelayMaxName) continue;
        relay.addStandIn(name);
    }
    say(QStringLiteral("listening %1").arg(relay.port()));
    say(accountsNote);
    return app.exec();
}
