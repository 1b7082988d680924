// Start-up and idle cost of the whole client process, side by side with a bare Qt window
// showing one picture (bench_bare_window), in one run on one private desktop: an X server
// (Xvfb) and, when dbus-daemon is installed, a session bus, as every desktop session has:
//   exec -> first window   the first window the process maps, seen on the X server
//   exec -> login packet   the client's first 272 bytes on a game server of our own
//   memory at the table    resident set after the login reply, once idle
//   idle CPU               processor time over an idle stretch, in per cent of one core
// The harness plays the hall (its window link) and the game server.
// Usage: bench_startup [--runs N] [--idle-ms MS]   (medians over N runs of each)
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include "desktop_session.h"
#include "platform/window_link.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <unistd.h>
#include <vector>

namespace {

using namespace tavlo::bench;

constexpr int PacketSize = 272;
constexpr int WaitLimitMs = 20000;

QString g_busAddress;

struct Sample {
    double windowMs = -1, loginMs = -1, rssMiB = -1, idleCpuPct = -1;
};

// One run of a program: its window, and for the client its login; then memory and idle CPU.
Sample runOnce(XServer& x, const QString& program, bool client, int idleMs) {
    Sample s;
    // A desktop session's runtime folder is a memory file system: the client's lock file
    // is written there, and a disk's flush would time the disk, not the client.
    QTemporaryDir rt(QDir("/dev/shm").exists() ? QStringLiteral("/dev/shm/tavlo-bench-XXXXXX") : QString());
    // The hall's window: the client ends when it cannot hand the screen to and fro.
    qputenv("XDG_RUNTIME_DIR", rt.path().toLocal8Bit());
    tavlo::LocalWindowLink hall;
    if (client) hall.listen(QStringLiteral("Brannoch山庄"), [](std::uint32_t, std::uint32_t) {});
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", x.display());
    if (!g_busAddress.isEmpty()) env.insert("DBUS_SESSION_BUS_ADDRESS", g_busAddress);
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("XDG_RUNTIME_DIR", rt.path());
    env.insert("TMPDIR", rt.path());
    QProcess proc;
    proc.setProcessEnvironment(env);
    proc.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QStringList args;
    if (client) args << QStringLiteral("bench$pw$127.0.0.1$%1$Loc$0$$0$$$0$$$").arg(server.serverPort());
    x.drain();
    QElapsedTimer t;
    t.start();
    proc.start(program, args);
    QTcpSocket* game = nullptr;
    QByteArray login;
    while (t.elapsed() < WaitLimitMs && proc.state() != QProcess::NotRunning) {
        if (s.windowMs < 0 && x.mapped()) s.windowMs = static_cast<double>(t.nsecsElapsed()) / 1e6;
        if (client && !game && server.hasPendingConnections()) game = server.nextPendingConnection();
        if (game && login.size() < PacketSize) {
            login += game->readAll();
            if (login.size() >= PacketSize) s.loginMs = static_cast<double>(t.nsecsElapsed()) / 1e6;
        }
        if (s.windowMs >= 0 && (!client || s.loginMs >= 0)) break;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        if (game) game->waitForReadyRead(1);
    }
    if (game && s.loginMs >= 0) {
        QByteArray reply(PacketSize, '\0');  // the login accepted: the client sits at the table
        reply[3] = 18;
        reply[15] = 1;
        game->write(reply);
        game->flush();
    }
    if (s.windowMs < 0 || (client && s.loginMs < 0))
        std::fprintf(stderr, "bench_startup: %s state %d exit %d after %lld ms\n", qPrintable(program),
                     static_cast<int>(proc.state()), proc.exitCode(), static_cast<long long>(t.elapsed()));
    pump(1000);  // settle after start-up
    const double cpu0 = cpuSeconds(proc.processId());
    QElapsedTimer idle;
    idle.start();
    pump(idleMs);
    const double cpu1 = cpuSeconds(proc.processId());
    s.idleCpuPct = 100.0 * (cpu1 - cpu0) / (static_cast<double>(idle.elapsed()) / 1000.0);
    s.rssMiB = residentMiB(proc.processId());
    proc.kill();
    proc.waitForFinished(3000);
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    int runs = 5, idleMs = 5000;
    const QStringList a = app.arguments();
    for (int i = 1; i < a.size(); ++i) {
        if (a[i] == "--runs" && i + 1 < a.size()) runs = a[++i].toInt();
        if (a[i] == "--idle-ms" && i + 1 < a.size()) idleMs = a[++i].toInt();
    }
    const QString dir = QCoreApplication::applicationDirPath();
    const QString bare = dir + "/bench_bare_window";
    const QString client = QStringLiteral(TAVLO_BENCH_CLIENT);
    SessionBus bus;
    if (bus.start())
        g_busAddress = bus.address();
    else
        std::fprintf(stderr, "bench_startup: no session bus (dbus-daemon), the figures include each program's search for one\n");
    XServer x;
    if (!x.start()) {
        std::fprintf(stderr, "bench_startup: cannot start Xvfb\n");
        return 1;
    }
    std::vector<double> bw, cw, cl, bm, cm, bc, cc;
    for (int r = 0; r < runs; ++r) {  // alternating, so both see the same machine load
        const Sample b = runOnce(x, bare, false, idleMs);
        const Sample c = runOnce(x, client, true, idleMs);
        if (b.windowMs < 0 || c.windowMs < 0 || c.loginMs < 0) {
            std::fprintf(stderr, "bench_startup: run %d did not finish (bare %.0f, client %.0f / %.0f)\n", r,
                         b.windowMs, c.windowMs, c.loginMs);
            return 1;
        }
        bw.push_back(b.windowMs), cw.push_back(c.windowMs), cl.push_back(c.loginMs);
        bm.push_back(b.rssMiB), cm.push_back(c.rssMiB), bc.push_back(b.idleCpuPct), cc.push_back(c.idleCpuPct);
    }
    std::printf("whole process, median of %d runs      bare window    client   ratio\n", runs);
    std::printf("exec -> first window (ms)            %11.1f %9.1f %7.2f  (goal <= 1.5)\n", median(bw), median(cw),
                median(cw) / median(bw));
    std::printf("exec -> login packet (ms)            %11s %9.1f\n", "-", median(cl));
    std::printf("resident memory at idle (MiB)        %11.1f %9.1f %7.2f  (goal <= 1.5)\n", median(bm), median(cm),
                median(cm) / median(bm));
    std::printf("idle CPU (%% of one core, %d ms)    %11.2f %9.2f\n", idleMs, median(bc), median(cc));
    return 0;
}
