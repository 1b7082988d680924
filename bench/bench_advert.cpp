// What an advert costs the table, whole processes on a private desktop (Xvfb and a session
// bus): the client seated with its test camera, once with a login reply that carries an
// advert address (a page served here on loopback) and once without, runs interleaved.
//   window-thread gaps   while the advert loads, the hall asks the table "in game?" again
//                        and again, one question at a time; each answer's delay is a stretch
//                        in which the table's window thread did not run its events
//   idle CPU, wake-ups   processor time and context switches over an idle stretch, of the
//                        table process alone and of it with every process it started
//   memory               the table's resident set; the proportional set of the whole tree
//   end of a stuck helper how long the advert view's end holds the window thread when its
//                        helper does not quit (in this process, with a stand-in helper)
// Usage: bench_advert [--runs N] [--idle-ms MS] [--client PROGRAM]   (medians over N runs of each)
#include "desktop_session.h"
#include "platform/advert_helper.h"
#include "platform/window_link.h"
#include "support/page_server.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QWidget>

#include <csignal>
#include <cstdio>

namespace {

using namespace tavlo::bench;
using tavlo::testing::PageServer;

constexpr int PacketSize = 272;
constexpr int WaitLimitMs = 20000;
constexpr int ProbeMs = 4000;     // questions asked after the login reply, at least
constexpr double GapMs = 16;      // a frame at 60 Hz
constexpr std::uint32_t InGame = 0x465, Leave = 0x400;

QString g_busAddress;

struct Sample {
    double shownMs = -1, longestGapMs = 0, gaps = 0;
    double processes = 0, cpuTable = -1, cpuTree = -1, wakeTable = -1, wakeTree = -1, rssTable = -1, pssTree = -1;
};

// Processor seconds and wake-ups of a set of processes so far.
std::pair<double, double> usage(const std::vector<qint64>& pids) {
    double cpu = 0, wake = 0;
    for (qint64 p : pids) {
        cpu += std::max(0.0, cpuSeconds(p));
        wake += wakeUps(p);
    }
    return {cpu, wake};
}

Sample runOnce(XServer& x, const QString& client, bool advert, int idleMs) {
    Sample s;
    QTemporaryDir rt(QDir("/dev/shm").exists() ? QStringLiteral("/dev/shm/tavlo-bench-XXXXXX") : QString());
    qputenv("XDG_RUNTIME_DIR", rt.path().toLocal8Bit());
    QElapsedTimer clock;
    clock.start();
    qint64 answeredAt = -1;
    tavlo::LocalWindowLink hall;
    hall.listen(QStringLiteral("Brannoch山庄"), [&](std::uint32_t m, std::uint32_t) {
        if (m == InGame || m == Leave) answeredAt = clock.nsecsElapsed();
    });
    PageServer pages;
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    QProcessEnvironment env = DesktopEnvironment(x.display(), g_busAddress, rt.path());
    env.insert("TAVLO_TEST_CAMERA", "bench");
    QProcess proc;
    proc.setProcessEnvironment(env);
    proc.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    proc.start(client, {QStringLiteral("bench$pw$127.0.0.1$%1$Loc$0$$0$$$0$$$").arg(server.serverPort())});
    QTcpSocket* game = nullptr;
    QByteArray login;
    while (clock.elapsed() < WaitLimitMs && proc.state() != QProcess::NotRunning && login.size() < PacketSize) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        if (!game && server.hasPendingConnections()) game = server.nextPendingConnection();
        if (game) login += game->readAll();
    }
    if (login.size() < PacketSize) {
        std::fprintf(stderr, "bench_advert: no login from the client\n");
        return s;
    }
    QByteArray reply(PacketSize, '\0');  // accepted, with the advert's address or none
    reply[3] = 18;
    reply[15] = 1;
    const QByteArray address = pages.url(QStringLiteral("/ad")).toLatin1();
    if (advert) reply.replace(16, address.size(), address);
    game->write(reply);
    game->flush();
    const qint64 replied = clock.nsecsElapsed();

    // One question at a time, the next 2 ms after an answer.
    qint64 askedAt = -1;
    for (;;) {
        const double since = static_cast<double>(clock.nsecsElapsed() - replied) / 1e6;
        if (advert && !pages.paths.filter("/shown").isEmpty() && s.shownMs < 0) s.shownMs = since;
        const bool loaded = !advert || s.shownMs >= 0;
        if (since > WaitLimitMs || (since > ProbeMs && loaded && since > s.shownMs + 1000)) break;
        if (askedAt >= 0 && answeredAt >= askedAt) {
            const double gap = static_cast<double>(answeredAt - askedAt) / 1e6;
            s.longestGapMs = std::max(s.longestGapMs, gap);
            if (gap > GapMs) ++s.gaps;
            askedAt = -1;
        }
        if (askedAt < 0 && clock.nsecsElapsed() > answeredAt + 2000000) {
            askedAt = clock.nsecsElapsed();
            hall.post(QStringLiteral("velsk"), InGame, 0);
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    if (advert && s.shownMs < 0) std::fprintf(stderr, "bench_advert: the advert was not shown\n");

    pump(2000);  // settle
    const std::vector<qint64> tree = processTree(proc.processId());
    s.processes = static_cast<double>(tree.size());
    const auto [cpu0, wake0] = usage({proc.processId()});
    const auto [treeCpu0, treeWake0] = usage(tree);
    QElapsedTimer idle;
    idle.start();
    pump(idleMs);
    const auto [cpu1, wake1] = usage({proc.processId()});
    const auto [treeCpu1, treeWake1] = usage(tree);
    const double seconds = static_cast<double>(idle.elapsed()) / 1000.0;
    s.cpuTable = 100.0 * (cpu1 - cpu0) / seconds;
    s.cpuTree = 100.0 * (treeCpu1 - treeCpu0) / seconds;
    s.wakeTable = (wake1 - wake0) / seconds;
    s.wakeTree = (treeWake1 - treeWake0) / seconds;
    s.rssTable = residentMiB(proc.processId());
    s.pssTree = 0;
    for (qint64 p : tree) s.pssTree += std::max(0.0, proportionalMiB(p));
    for (qint64 p : tree) ::kill(static_cast<pid_t>(p), SIGKILL);
    proc.waitForFinished(3000);
    return s;
}

// The view's end, timed, with a helper that is ready but stays on when its input closes
// (killed afterwards).
double endOfAStuckHelperMs(const QString& dir) {
    const QString script = dir + QStringLiteral("/stuck-helper");
    QFile f(script);
    if (!f.open(QIODevice::WriteOnly)) return -1;
    f.write("#!/bin/sh\necho 'ready alone'\nwhile read -r line; do :; done\nexec sleep 600\n");
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QWidget table;
    auto view = std::make_unique<tavlo::HelperAdvertView>(script);
    view->navigate(QUrl(QStringLiteral("http://127.0.0.1:9/ad")), &table);
    pump(500);
    const qint64 pid = view->helperPid();
    if (pid == 0) return -1;
    QElapsedTimer t;
    t.start();
    view.reset();
    const double ms = static_cast<double>(t.nsecsElapsed()) / 1e6;
    ::kill(static_cast<pid_t>(pid), SIGKILL);
    pump(200);
    return ms;
}

}  // namespace

int main(int argc, char** argv) {
    // Offscreen for the in-process view's widget; the client runs on the X server below.
    std::vector<char*> args(argv, argv + argc);
    char platformOption[] = "-platform", offscreen[] = "offscreen";
    args.insert(args.begin() + 1, {platformOption, offscreen});
    int count = static_cast<int>(args.size());
    QApplication app(count, args.data());
    int runs = 3, idleMs = 5000;
    QString client = QStringLiteral(TAVLO_BENCH_CLIENT);
    const QStringList a = app.arguments();
    for (int i = 1; i < a.size(); ++i) {
        if (a[i] == "--runs" && i + 1 < a.size()) runs = a[++i].toInt();
        if (a[i] == "--idle-ms" && i + 1 < a.size()) idleMs = a[++i].toInt();
        if (a[i] == "--client" && i + 1 < a.size()) client = a[++i];
    }
    SessionBus bus;
    if (bus.start()) g_busAddress = bus.address();
    XServer x;
    if (!x.start(QStringLiteral("1280x1024x24"))) {
        std::fprintf(stderr, "bench_advert: cannot start Xvfb\n");
        return 1;
    }
    std::vector<double> ends;
    {
        QTemporaryDir dir;
        for (int r = 0; r < runs; ++r) ends.push_back(endOfAStuckHelperMs(dir.path()));
    }
    std::vector<Sample> with, without;
    for (int r = 0; r < runs; ++r) {  // alternating, so both see the same machine load
        without.push_back(runOnce(x, client, false, idleMs));
        with.push_back(runOnce(x, client, true, idleMs));
        if (with.back().shownMs < 0 || without.back().rssTable < 0) return 1;
    }
    const auto med = [](const std::vector<Sample>& v, double Sample::*field) {
        std::vector<double> values;
        for (const Sample& s : v) values.push_back(s.*field);
        return median(values);
    };
    const auto row = [&](const char* name, double Sample::*field) {
        const double a = med(without, field), b = med(with, field);
        std::printf("%-42s %9.2f %9.2f %7.2f\n", name, a, b, a > 0 ? b / a : 0.0);
    };
    std::printf("seated with the test camera, median of %d runs    without      with   ratio\n", runs);
    row("processes: the table and its children", &Sample::processes);
    row("idle CPU, table process (% of one core)", &Sample::cpuTable);
    row("idle CPU, table and its children", &Sample::cpuTree);
    row("wake-ups/s, table process", &Sample::wakeTable);
    row("wake-ups/s, table and its children", &Sample::wakeTree);
    row("resident memory, table process (MiB)", &Sample::rssTable);
    row("proportional memory, with children (MiB)", &Sample::pssTree);
    row("window-thread gaps over 16 ms after login", &Sample::gaps);
    row("longest window-thread gap (ms)", &Sample::longestGapMs);
    std::printf("%-42s %9s %9.1f\n", "login reply -> advert shown (ms)", "-", med(with, &Sample::shownMs));
    std::printf("%-42s %9s %9.1f\n", "end of a stuck helper, thread held (ms)", "-", median(ends));
    return 0;
}
