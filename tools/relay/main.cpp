// tavlo-relay: the video relay the table clients log in to (port 8888 by default).
//
// Usage: tavlo-relay [--port N] [--peers name,name,...] [--thin]
//   --peers  accounts played by the relay itself: each sends the moving test picture
//            to everyone who asks for its video (the demo table's other players)
//   --thin   links report that peers take the stream thinned instead of at full rate
// Log lines: "listening <port>", "login <name>", "request <name> <slot> <name>", "gone <name>".
#include "relay_server.h"

#include <QCommandLineParser>
#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>

using namespace tavlo;

int main(int argc, char** argv) {
    // The test picture is painted without a screen.
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    QCommandLineParser cli;
    cli.addOption({"port", "Port to listen on (0: any).", "port", "8888"});
    cli.addOption({"peers", "Stand-in accounts that send a test picture.", "names"});
    cli.addOption({"thin", "Peers take the stream thinned."});
    cli.addHelpOption();
    cli.process(app);

    auto say = [](const QString& s) {
        std::fprintf(stdout, "%s\n", s.toUtf8().constData());
        std::fflush(stdout);
    };
    RelayServer relay(cli.isSet("thin") ? 14 : 15);
    relay.log = say;
    bool ok = false;
    const int port = cli.value("port").toInt(&ok);
    if (!ok || port < 0 || port > 65535 || !relay.listen(static_cast<quint16>(port))) {
        say(QStringLiteral("cannot listen on port %1").arg(cli.value("port")));
        return 2;
    }
    for (const QString& name : cli.value("peers").split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QByteArray raw = name.toUtf8();
        if (raw.size() > RelayMaxName) continue;
        relay.addStandIn(name);
    }
    say(QStringLiteral("listening %1").arg(relay.port()));
    return app.exec();
}
