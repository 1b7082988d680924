// What the whole-process benchmarks share: a private desktop (an X server and a session
// bus, as every desktop session has) and the figures of a running process read from /proc.
#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace tavlo::bench {

inline double median(std::vector<double> v) {
    if (v.empty()) return -1;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Starts a server that prints where it listens as its first line; that line, or "".
inline QString startAndReadLine(QProcess& proc, const QString& program, const QStringList& args) {
    proc.start(program, args);
    if (!proc.waitForStarted(5000)) return {};
    QElapsedTimer t;
    t.start();
    while (!proc.canReadLine() && t.elapsed() < 10000) proc.waitForReadyRead(100);
    return QString::fromLatin1(proc.readLine()).trimmed();
}

// The environment of a program started on the private desktop: its display and session
// bus, offscreen never, and its own runtime and temporary folder.
inline QProcessEnvironment DesktopEnvironment(const QString& display, const QString& busAddress,
                                              const QString& runtimeDir) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", display);
    if (!busAddress.isEmpty()) env.insert("DBUS_SESSION_BUS_ADDRESS", busAddress);
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("XDG_RUNTIME_DIR", runtimeDir);
    env.insert("TMPDIR", runtimeDir);
    return env;
}

// A private X server for the run, its display number read from -displayfd.
class XServer {
public:
    bool start(const QString& screen = QStringLiteral("1024x768x24")) {
        const QString number = startAndReadLine(proc_, "Xvfb", {"-displayfd", "1", "-screen", "0", screen, "-nolisten", "tcp"});
        if (number.isEmpty()) return false;
        display_ = ":" + number;
        conn_ = xcb_connect(display_.toLatin1().constData(), nullptr);
        if (xcb_connection_has_error(conn_)) return false;
        root_ = xcb_setup_roots_iterator(xcb_get_setup(conn_)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(conn_, root_, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(conn_);
        return true;
    }
    ~XServer() {
        if (conn_) xcb_disconnect(conn_);
        proc_.terminate();
        proc_.waitForFinished(3000);
    }
    QString display() const { return display_; }
    void drain() {
        while (xcb_generic_event_t* e = xcb_poll_for_event(conn_)) free(e);
    }
    // True once a top-level window has been mapped since the last drain.
    bool mapped() {
        bool seen = false;
        while (xcb_generic_event_t* e = xcb_poll_for_event(conn_)) {
            if ((e->response_type & 0x7F) == XCB_MAP_NOTIFY) seen = true;
            free(e);
        }
        return seen;
    }

private:
    QProcess proc_;
    QString display_;
    xcb_connection_t* conn_ = nullptr;
    xcb_window_t root_ = 0;
};

// A private session bus; without one each program's accessibility start-up first fails to
// find a bus, which a desktop never makes it do.
class SessionBus {
public:
    bool start() {
        address_ = startAndReadLine(proc_, "dbus-daemon", {"--session", "--nofork", "--print-address=1"});
        return !address_.isEmpty();
    }
    ~SessionBus() {
        proc_.terminate();
        proc_.waitForFinished(3000);
    }
    QString address() const { return address_; }

private:
    QProcess proc_;
    QString address_;
};

// A "Key: value kB" line of a /proc file, in MiB; -1 when it is not there.
inline double procKiBField(const QString& file, const QByteArray& key) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(key)) return line.mid(key.size()).trimmed().split(' ').first().toDouble() / 1024.0;
    return -1;
}

inline double residentMiB(qint64 pid) { return procKiBField(QStringLiteral("/proc/%1/status").arg(pid), "VmRSS:"); }
// Proportional set size: shared pages counted by the share of each process that maps them.
inline double proportionalMiB(qint64 pid) {
    return procKiBField(QStringLiteral("/proc/%1/smaps_rollup").arg(pid), "Pss:");
}

// The fields of /proc/PID/stat after the program's name (the first is the state).
inline QList<QByteArray> statFields(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray all = f.readAll();
    return all.mid(all.lastIndexOf(')') + 2).split(' ');
}

inline double cpuSeconds(qint64 pid) {
    const QList<QByteArray> fields = statFields(QStringLiteral("/proc/%1/stat").arg(pid));
    // utime and stime: fields 14 and 15 of the line, 12 and 13 after the name.
    return (fields.value(11).toDouble() + fields.value(12).toDouble()) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Wake-ups of a process so far: the context switches of all its threads.
inline double wakeUps(qint64 pid) {
    double n = 0;
    const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
    for (const QString& tid : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile f(tasks + "/" + tid + "/status");
        if (!f.open(QIODevice::ReadOnly)) continue;
        for (const QByteArray& line : f.readAll().split('\n'))
            if (line.startsWith("voluntary_ctxt_switches:") || line.startsWith("nonvoluntary_ctxt_switches:"))
                n += line.mid(line.indexOf(':') + 1).trimmed().toDouble();
    }
    return n;
}

// The process and every process below it.
inline std::vector<qint64> processTree(qint64 pid) {
    std::vector<std::pair<qint64, qint64>> parentOf;  // (pid, parent)
    for (const QString& name : QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool number = false;
        const qint64 p = name.toLongLong(&number);
        if (!number) continue;
        const QList<QByteArray> fields = statFields("/proc/" + name + "/stat");
        if (fields.size() > 1) parentOf.emplace_back(p, fields[1].toLongLong());
    }
    std::vector<qint64> tree{pid};
    for (std::size_t i = 0; i < tree.size(); ++i)
        for (const auto& [p, parent] : parentOf)
            if (parent == tree[i]) tree.push_back(p);
    return tree;
}

inline void pump(int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

}  // namespace tavlo::bench
