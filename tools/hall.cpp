// tavlo-hall: the game hall stand-in. It listens under its title on the window link,
// starts the client with the thirteen "$"-ended fields, logs every message it receives,
// hands the screen to the table (restores the table window, which opens minimised) once
// the client has logged in, and sends the hall's messages to the table on request: lines
// on its standard input such as "send 0x465" (to the table) or "restore" / "minimize";
// "close" closes the hall window (it stops listening) while the program stays to report
// the client's end. It ends when the client ends, with the client's exit status.
//
// Usage: tavlo-hall --client PATH --args "f1$f2$...$f13$" [--title T] [--caption C]
// Log lines: "started pid=<pid>", "msg t=<ms> 0x<message> wparam=0x<wparam>",
// "sent 0x<message> ok|queued|busy|no table", "hall closed", "client exit=<n>".
#include "platform/window_link.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QSocketNotifier>
#include <QTextStream>

#include <unistd.h>

#include <cstdio>

using namespace tavlo;

namespace {

constexpr std::uint32_t HallMsgConnected = 0x303;

void say(const QString& text) {
    std::fprintf(stdout, "%s\n", text.toUtf8().constData());
    std::fflush(stdout);
}

QString hex(std::uint32_t v) { return QStringLiteral("0x%1").arg(v, 0, 16); }

QString reachWord(WindowReach r) {
    switch (r) {
    case WindowReach::Delivered: return QStringLiteral("ok");
    case WindowReach::Queued: return QStringLiteral("queued");
    case WindowReach::Busy: return QStringLiteral("busy");
    case WindowReach::Gone: break;
    }
    return QStringLiteral("no table");
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser cli;
    cli.addOption({"client", "The client program.", "path"});
    cli.addOption({"args", "The client's command line (13 fields, each ended by $).", "text"});
    cli.addOption({"title", "The hall window's title.", "title", QStringLiteral("Brannoch山庄")});
    cli.addOption({"caption", "The table window's caption.", "caption", QStringLiteral("velsk")});
    cli.addHelpOption();
    cli.process(app);

    const QString caption = cli.value("caption");
    QElapsedTimer clock;
    clock.start();
    LocalWindowLink link;
    bool tableShown = false;
    const bool listening = link.listen(cli.value("title"), [&](std::uint32_t m, std::uint32_t w) {
        say(QStringLiteral("msg t=%1 %2 wparam=%3").arg(clock.elapsed()).arg(hex(m)).arg(hex(w)));
        // The second "connected" is the accepted login: the table takes the screen.
        static int connected = 0;
        if (m == HallMsgConnected && ++connected == 2 && !tableShown) {
            const WindowReach r = link.post(caption, WM_SYSCOMMAND, SC_RESTORE);
            tableShown = r == WindowReach::Delivered || r == WindowReach::Queued;
            say(QStringLiteral("restore table %1").arg(tableShown ? "ok" : "failed"));
        }
    });
    if (!listening) {
        say(QStringLiteral("cannot listen as '%1'").arg(cli.value("title")));
        return 2;
    }

    QProcess client;
    client.setProcessChannelMode(QProcess::ForwardedChannels);
    QObject::connect(&client, &QProcess::finished, &app, [&](int code, QProcess::ExitStatus) {
        say(QStringLiteral("client exit=%1").arg(code));
        QCoreApplication::exit(code);
    });
    client.start(cli.value("client"), {cli.value("args")});
    if (!client.waitForStarted(10000)) {
        say(QStringLiteral("cannot start %1").arg(cli.value("client")));
        return 2;
    }
    say(QStringLiteral("started pid=%1").arg(client.processId()));

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        char line[256];
        const ssize_t n = ::read(STDIN_FILENO, line, sizeof line - 1);
        if (n <= 0) {
            input.setEnabled(false);
            return;
        }
        line[n] = 0;
        for (const QString& cmd : QString::fromUtf8(line).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const QStringList w = cmd.simplified().split(QLatin1Char(' '));
            bool ok = false;
            if (w.value(0) == QLatin1String("send")) {
                const auto m = w.value(1).toUInt(&ok, 0);
                if (ok) say(QStringLiteral("sent %1 %2").arg(hex(m)).arg(reachWord(link.post(caption, m, 0))));
            } else if (w.value(0) == QLatin1String("restore")) {
                link.post(caption, WM_SYSCOMMAND, SC_RESTORE);
            } else if (w.value(0) == QLatin1String("minimize")) {
                link.post(caption, WM_SYSCOMMAND, SC_MINIMIZE);
            } else if (w.value(0) == QLatin1String("close")) {
                link.stopListening();
                say(QStringLiteral("hall closed"));
            } else if (w.value(0) == QLatin1String("quit")) {
                client.terminate();
            }
        }
    });
    return app.exec();
}
