// Start-up and idle cost of the whole client process, side by side with a bare Qt window
// showing one picture (bench_bare_window), in one run on one private desktop: an X server
// (Xvfb) and, when dbus-daemon is installed, a session bus, as every desktop session has:
//   exec -> first window   the first window the process maps, seen on the X server
//   exec -> login packet   the client's first 272 bytes on a game server of our own
//   memory at the table    resident set after the login reply, once idle
//   idle CPU               processor time over an idle stretch, in per cent of one core
//   proportional memory    PSS after the idle stretch (shared pages counted by their share)
// The harness plays the hall (its window link) and the game server. With --maps, the last
// run's memory of each program is broken down by mapped file (RSS and PSS, KiB).
#include "desktop_session.h"
#include "platform/window_link.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <vector>

namespace {

using namespace tavlo::bench;

constexpr int PacketSize = 272;
constexpr int WaitLimitMs = 20000;

QString g_busAddress;

// Resident and proportional KiB of one mapped file (or anonymous memory).
struct Footprint {
    qint64 rss = 0, pss = 0;
};
using MapFootprints = std::map<QString, Footprint>;

struct Sample {
    double windowMs = -1, loginMs = -1, rssMiB = -1, pssMiB = -1, idleCpuPct = -1;
    MapFootprints maps;
};

qint64 kibField(const QByteArray& line) { return line.mid(line.indexOf(':') + 1).trimmed().split(' ').first().toLongLong(); }

// The process's memory by mapping name: a file by its base name, anonymous memory as
// "[anon]", the heap and the stack by their names.
MapFootprints footprintsByFile(qint64 pid) {
    MapFootprints out;
    QFile f(QStringLiteral("/proc/%1/smaps").arg(pid));
    if (!f.open(QIODevice::ReadOnly)) return out;
    QString current;
    for (const QByteArray& line : f.readAll().split('\n')) {
        if (line.isEmpty()) continue;
        // A mapping's header starts with its address range; its fields start with "Name:".
        if (!line.left(line.indexOf(' ')).endsWith(':')) {
            const QList<QByteArray> parts = line.simplified().split(' ');
            const QString name = parts.size() >= 6 ? QString::fromLocal8Bit(parts.mid(5).join(' ')) : QString();
            current = name.isEmpty() ? QStringLiteral("[anon]") : name.section('/', -1);
            continue;
        }
        if (line.startsWith("Rss:")) out[current].rss += kibField(line);
        if (line.startsWith("Pss:")) out[current].pss += kibField(line);
    }
    return out;
}

double rollupMiB(qint64 pid, const char* field) {
    QFile f(QStringLiteral("/proc/%1/smaps_rollup").arg(pid));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(field)) return static_cast<double>(kibField(line)) / 1024.0;
    return -1;
}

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
    QProcessEnvironment env = DesktopEnvironment(x.display(), g_busAddress, rt.path());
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
    s.pssMiB = rollupMiB(proc.processId(), "Pss:");
    s.maps = footprintsByFile(proc.processId());
    proc.kill();
    proc.waitForFinished(3000);
    return s;
}

// A program's samples over the runs.
struct Series {
    explicit Series(QString p) : program(std::move(p)) {}
    QString program;
    std::vector<double> window, login, rss, pss, cpu;
    MapFootprints maps;  // the last run's
    void add(const Sample& s) {
        window.push_back(s.windowMs), login.push_back(s.loginMs), rss.push_back(s.rssMiB);
        pss.push_back(s.pssMiB), cpu.push_back(s.idleCpuPct);
        maps = s.maps;
    }
};

// One row: the bare window's median, then each client's median and its ratio to the bare one.
void printRow(const char* what, const std::vector<Series>& all, std::vector<double> Series::*field, const char* goal) {
    std::printf("%-34s", what);
    const double bare = median(all[0].*field);
    for (std::size_t i = 0; i < all.size(); ++i) {
        const double m = median(all[i].*field);
        if (i == 0)
            std::printf(" %9.1f", m);
        else if (bare > 0)
            std::printf(" %9.1f %6.2f", m, m / bare);
        else
            std::printf(" %9.1f %6s", m, "-");
    }
    std::printf("  %s\n", goal);
}

void printMaps(const std::vector<Series>& all) {
    std::map<QString, qint64> order;  // by the first client's PSS, largest first
    for (const Series& s : all)
        for (const auto& [name, f] : s.maps) order[name];
    for (const auto& [name, f] : all.back().maps) order[name] = f.pss;
    std::vector<std::pair<qint64, QString>> rows;
    for (const auto& [name, pss] : order) rows.emplace_back(pss, name);
    std::sort(rows.begin(), rows.end(), [](const auto& x, const auto& y) { return x.first > y.first; });
    std::printf("\nlast run, KiB by mapping (RSS/PSS)");
    for (const Series& s : all) std::printf(" %18s", qPrintable(QFileInfo(s.program).fileName().right(18)));
    std::printf("\n");
    std::vector<Footprint> total(all.size());
    for (const auto& [pss, name] : rows) {
        std::printf("%-34s", qPrintable(name.left(34)));
        for (std::size_t i = 0; i < all.size(); ++i) {
            const auto f = all[i].maps.find(name);
            const Footprint v = f == all[i].maps.end() ? Footprint{} : f->second;
            total[i].rss += v.rss, total[i].pss += v.pss;
            std::printf(" %9lld/%-8lld", static_cast<long long>(v.rss), static_cast<long long>(v.pss));
        }
        std::printf("\n");
    }
    std::printf("%-34s", "total");
    for (const Footprint& t : total) std::printf(" %9lld/%-8lld", static_cast<long long>(t.rss), static_cast<long long>(t.pss));
    std::printf("\n");
}

}  // namespace

// Usage: bench_startup [--runs N] [--idle-ms MS] [--maps] [--client PATH]...
// Each --client names a client program to run in turn with the others (the built one
// when none is given), so that two builds compare under one machine load.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    int runs = 5, idleMs = 5000;
    bool maps = false;
    std::vector<Series> all{Series(QCoreApplication::applicationDirPath() + "/bench_bare_window")};
    const QStringList a = app.arguments();
    for (int i = 1; i < a.size(); ++i) {
        if (a[i] == "--maps") maps = true;
        if (a[i] == "--runs" && i + 1 < a.size()) runs = a[++i].toInt();
        if (a[i] == "--idle-ms" && i + 1 < a.size()) idleMs = a[++i].toInt();
        if (a[i] == "--client" && i + 1 < a.size()) all.emplace_back(QFileInfo(a[++i]).absoluteFilePath());
    }
    if (all.size() == 1) all.emplace_back(QStringLiteral(TAVLO_BENCH_CLIENT));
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
    for (int r = 0; r < runs; ++r) {  // in turn, so that all see the same machine load
        for (std::size_t i = 0; i < all.size(); ++i) {
            const bool client = i > 0;
            const Sample s = runOnce(x, all[i].program, client, idleMs);
            if (s.windowMs < 0 || (client && s.loginMs < 0)) {
                std::fprintf(stderr, "bench_startup: run %d of %s did not finish (%.0f / %.0f)\n", r,
                             qPrintable(all[i].program), s.windowMs, s.loginMs);
                return 1;
            }
            all[i].add(s);
        }
    }
    std::printf("whole process, median of %d runs    bare window", runs);
    for (std::size_t i = 1; i < all.size(); ++i) std::printf("  client%zu  ratio", i);
    std::printf("\n");
    for (std::size_t i = 1; i < all.size(); ++i) std::printf("client%zu: %s\n", i, qPrintable(all[i].program));
    printRow("exec -> first window (ms)", all, &Series::window, "(goal <= 1.5)");
    printRow("exec -> login packet (ms)", all, &Series::login, "");
    printRow("resident memory at idle (MiB)", all, &Series::rss, "(goal <= 1.5)");
    printRow("proportional memory at idle (MiB)", all, &Series::pss, "");
    printRow("idle CPU (% of one core)", all, &Series::cpu, "");
    if (maps) printMaps(all);
    return 0;
}
