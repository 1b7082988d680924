// A private X server (Xvfb) for a test's programs, with a person's mouse and keyboard:
// clicks and keys go in through the X server's input (xdotool), to whichever window lies
// under the point or has the focus, as a real mouse's and keyboard's would. A test may run
// a window manager on it, as every desktop has one: openbox (no panel) or icewm (with its
// taskbar, which takes a strip of the screen out of the work area).
#pragma once

#include "child_process.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QSize>
#include <QTemporaryDir>
#include <QThread>

#include <optional>
#include <utility>

namespace tavlo::test {

class Desktop {
public:
    // Starts Xvfb on a display number it picks itself (-displayfd), so that tests running
    // side by side never share one.
    bool start(QSize screen) {
        xvfb_.proc.start("Xvfb", {"-displayfd", "1", "-screen", "0",
                                  QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height()), "-nolisten", "tcp"});
        const auto m = xvfb_.waitFor(QRegularExpression("^(\\d+)$"), 20000);
        if (!m.hasMatch()) return false;
        display_ = ":" + m.captured(1);
        return true;
    }
    QString display() const { return display_; }
    // The environment of a test's programs on this display (folders of their own in dir).
    QProcessEnvironment programEnvironment(const QString& dir) const {
        QProcessEnvironment env = PrivateEnvironment(dir);
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.insert("DISPLAY", display_);
        return env;
    }

    enum class WindowManager { Openbox, IceWM };
    static const char* name(WindowManager wm) { return wm == WindowManager::IceWM ? "icewm" : "openbox"; }

    // Starts a window manager on the display; true once it manages windows (it has set its
    // check window on the root) and, for one with a panel, has taken the panel's strip out of
    // the work area, within a generous bound.
    bool startWindowManager(WindowManager wm = WindowManager::Openbox) {
        QProcessEnvironment env = environment();
        if (wm == WindowManager::IceWM) {
            // Its own empty home, so that no preferences of the machine's user change the panel.
            home_.emplace();
            env.insert("HOME", home_->path());
        }
        wm_.proc.setProcessEnvironment(env);
        wm_.proc.setProcessChannelMode(QProcess::MergedChannels);
        if (wm == WindowManager::IceWM)
            wm_.proc.start("icewm", {});
        else
            wm_.proc.start("openbox", {"--sm-disable"});
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 30000 && wm_.proc.state() != QProcess::NotRunning) {
            if (rootWindows("_NET_SUPPORTING_WM_CHECK").size() == 1 &&
                (wm != WindowManager::IceWM || workArea().height() < screenSize().height()))
                return true;
            QThread::msleep(100);
        }
        return false;
    }

    // What the window manager said (for a failure's message).
    QString windowManagerLog() {
        wm_.drain();
        return wm_.lines.join('\n');
    }

    // A visible top-level window: its X id and its place on the screen.
    struct Window {
        qulonglong id = 0;
        QRect place;
    };

    // The visible top-level window of process pid that has this size, once it is mapped
    // (nothing when none appears within ms).
    std::optional<Window> shown(qint64 pid, QSize size, int ms) {
        QElapsedTimer t;
        t.start();
        do {
            if (auto w = find(pid, size)) return w;
            QThread::msleep(200);  // between searches while the window is being made
        } while (t.elapsed() < ms);
        return std::nullopt;
    }
    std::optional<QRect> windowOf(qint64 pid, QSize size, int ms) {
        const auto w = shown(pid, size, ms);
        return w ? std::optional<QRect>(w->place) : std::nullopt;
    }
    // True once process pid shows no window of this size (false when one is still up after ms).
    bool gone(qint64 pid, QSize size, int ms) {
        QElapsedTimer t;
        t.start();
        do {
            if (!find(pid, size)) return true;
            QThread::msleep(200);
        } while (t.elapsed() < ms);
        return false;
    }

    // The windows the window manager manages, bottom first (_NET_CLIENT_LIST_STACKING;
    // empty without a window manager).
    QList<qulonglong> stacking() { return rootWindows("_NET_CLIENT_LIST_STACKING"); }
    // True when the window manager stacks window over window under.
    bool stackedAbove(qulonglong over, qulonglong under) {
        const QList<qulonglong> order = stacking();
        const qsizetype o = order.indexOf(over), u = order.indexOf(under);
        return o >= 0 && u >= 0 && o > u;
    }

    // True once the window manager has given window the focus (_NET_ACTIVE_WINDOW).
    bool active(qulonglong window, int ms) {
        QElapsedTimer t;
        t.start();
        do {
            if (rootWindows("_NET_ACTIVE_WINDOW").value(0) == window) return true;
            QThread::msleep(100);
        } while (t.elapsed() < ms);
        return false;
    }

    // The whole screen, and the part of it the window manager leaves to windows
    // (_NET_WORKAREA of the first desktop; the whole screen when it is not set).
    QSize screenSize() {
        const auto m = QRegularExpression("dimensions:\\s+(\\d+)x(\\d+)").match(output("xdpyinfo", {}));
        return m.hasMatch() ? QSize(m.captured(1).toInt(), m.captured(2).toInt()) : QSize();
    }
    QRect workArea() {
        const QList<qulonglong> v = rootCardinals("_NET_WORKAREA");
        if (v.size() < 4) return QRect(QPoint(0, 0), screenSize());
        return QRect(int(v[0]), int(v[1]), int(v[2]), int(v[3]));
    }

    // The atoms of a window's _NET_WM_STATE ("_NET_WM_STATE_SKIP_TASKBAR", ...).
    QStringList windowState(qulonglong window) {
        const QString text = output("xprop", {"-id", QString::number(window), "_NET_WM_STATE"});
        const qsizetype eq = text.indexOf('=');
        QStringList atoms;
        if (eq < 0) return atoms;
        for (const QString& a : text.mid(eq + 1).split(',', Qt::SkipEmptyParts)) atoms << a.trimmed();
        return atoms;
    }
    // The window manager's size limits of a window (WM_NORMAL_HINTS): minimum and maximum.
    std::pair<QSize, QSize> sizeLimits(qulonglong window) {
        const QString text = output("xprop", {"-id", QString::number(window), "WM_NORMAL_HINTS"});
        auto size = [&](const char* what) {
            const auto m = QRegularExpression(QStringLiteral("%1 size: (\\d+) by (\\d+)").arg(what)).match(text);
            return m.hasMatch() ? QSize(m.captured(1).toInt(), m.captured(2).toInt()) : QSize();
        };
        return {size("minimum"), size("maximum")};
    }
    // Every visible top-level window of process pid, with its place.
    QList<Window> windowsOf(qint64 pid) {
        QList<Window> all;
        const QString ids = run({"search", "--onlyvisible", "--pid", QString::number(pid)});
        for (const QString& id : ids.split('\n', Qt::SkipEmptyParts)) {
            const qulonglong w = id.trimmed().toULongLong();
            all << Window{w, geometry(w)};
        }
        return all;
    }
    // The window a window lies in (0 when it cannot be read).
    qulonglong parentOf(qulonglong window) {
        const auto m = QRegularExpression("Parent window id: (0x[0-9a-fA-F]+)")
                           .match(output("xwininfo", {"-children", "-id", QString::number(window)}));
        return m.hasMatch() ? m.captured(1).toULongLong(nullptr, 0) : 0;
    }
    // The window that has the X input focus, as the X server has it (not the top-level
    // window it lies in).
    qulonglong focus() { return run({"getwindowfocus", "-f"}).trimmed().toULongLong(); }
    // Moves a top-level window as a person dragging it would end up (through the window
    // manager when one runs).
    bool move(qulonglong window, QPoint to) {
        return xdotool({"windowmove", QString::number(window), QString::number(to.x()), QString::number(to.y())});
    }

    // Key presses to the window that has the focus, in turn: "Escape", "Alt_L", "c".
    bool keys(const QStringList& names) { return xdotool(QStringList{"key"} + names); }

    // Presses and releases a mouse button (1 left, 3 right) at a point of the screen.
    bool click(QPoint at, int button = 1) {
        // Not "mousemove --sync": it waits for ever when the pointer already stands there.
        return xdotool({"mousemove", QString::number(at.x()), QString::number(at.y()), "click", QString::number(button)});
    }

    // The colour of one pixel of the screen as "#rrggbb" (empty when it cannot be read).
    QString pixel(QPoint at) {
        QProcess p;
        p.setProcessEnvironment(environment());
        p.start("import", {"-window", "root", "-crop", QStringLiteral("1x1+%1+%2").arg(at.x()).arg(at.y()), "-depth", "8",
                           "txt:-"});
        p.waitForFinished(20000);
        return QRegularExpression("#[0-9A-Fa-f]{6}").match(QString::fromLatin1(p.readAllStandardOutput())).captured(0);
    }

    // Saves the whole screen as a picture (for a failure's report).
    void screenshot(const QString& file) {
        QProcess p;
        p.setProcessEnvironment(environment());
        p.start("import", {"-window", "root", file});
        p.waitForFinished(20000);
    }
    // Saves the screen as build/screens/<name>-failure.png; the file's path.
    QString failureShot(const QString& name) {
        const QString file =
            QDir(qEnvironmentVariable("TAVLO_BUILD_DIR")).absoluteFilePath(QStringLiteral("screens/%1-failure.png").arg(name));
        QDir().mkpath(QFileInfo(file).path());
        screenshot(file);
        return file;
    }

private:
    QProcessEnvironment environment() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", display_);
        return env;
    }
    QString output(const QString& program, const QStringList& args) {
        QProcess p;
        p.setProcessEnvironment(environment());
        p.start(program, args);
        p.waitForFinished(10000);
        return QString::fromLatin1(p.readAllStandardOutput());
    }
    QString run(const QStringList& args) { return output("xdotool", args); }
    bool xdotool(const QStringList& args) {
        QProcess p;
        p.setProcessEnvironment(environment());
        p.start("xdotool", args);
        return p.waitForFinished(10000) && p.exitCode() == 0;
    }
    // The window ids a property of the root window lists.
    QList<qulonglong> rootWindows(const char* property) {
        const QString text = output("xprop", {"-root", property});
        QList<qulonglong> ids;
        const qsizetype list = text.indexOf('#');
        if (list < 0) return ids;
        for (const QString& id : text.mid(list + 1).split(',', Qt::SkipEmptyParts)) {
            bool ok = false;
            const qulonglong value = id.trimmed().toULongLong(&ok, 0);
            if (ok) ids << value;
        }
        return ids;
    }
    // The numbers a CARDINAL property of the root window holds.
    QList<qulonglong> rootCardinals(const char* property) {
        const QString text = output("xprop", {"-root", property});
        QList<qulonglong> v;
        const qsizetype eq = text.indexOf('=');
        if (eq < 0) return v;
        for (const QString& n : text.mid(eq + 1).split(',', Qt::SkipEmptyParts)) v << n.trimmed().toULongLong();
        return v;
    }
    QRect geometry(qulonglong window) {
        const QString shell = run({"getwindowgeometry", "--shell", QString::number(window)});
        auto value = [&](const char* key) {
            return QRegularExpression(QStringLiteral("^%1=(-?\\d+)$").arg(key), QRegularExpression::MultilineOption)
                .match(shell).captured(1).toInt();
        };
        return QRect(value("X"), value("Y"), value("WIDTH"), value("HEIGHT"));
    }
    std::optional<Window> find(qint64 pid, QSize size) {
        for (const Window& w : windowsOf(pid))
            if (w.place.size() == size) return w;
        return std::nullopt;
    }

    Child xvfb_{QProcessEnvironment::systemEnvironment()};
    std::optional<QTemporaryDir> home_;  // the window manager's home, when it has its own
    Child wm_{QProcessEnvironment::systemEnvironment()};  // ends before the X server
    QString display_;
};

}  // namespace tavlo::test
