// A private X server (Xvfb) for a test's programs, with a person's mouse: clicks go in
// through the X server's input (xdotool), to whichever window lies under the point, as a
// real mouse's would.
#pragma once

#include <QElapsedTimer>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QSize>
#include <QThread>

#include <optional>

#include "child_process.h"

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

    // The place on the screen of the visible top-level window of process pid that has
    // this size, once it is mapped (nothing when none appears within ms).
    std::optional<QRect> windowOf(qint64 pid, QSize size, int ms) {
        QElapsedTimer t;
        t.start();
        do {
            const QString ids = run({"search", "--onlyvisible", "--pid", QString::number(pid)});
            for (const QString& id : ids.split('\n', Qt::SkipEmptyParts)) {
                const QString shell = run({"getwindowgeometry", "--shell", id});
                auto value = [&](const char* key) {
                    return QRegularExpression(QStringLiteral("^%1=(-?\\d+)$").arg(key), QRegularExpression::MultilineOption)
                        .match(shell).captured(1).toInt();
                };
                const QRect r(value("X"), value("Y"), value("WIDTH"), value("HEIGHT"));
                if (r.size() == size) return r;
            }
            QThread::msleep(200);  // between searches while the window is being made
        } while (t.elapsed() < ms);
        return std::nullopt;
    }

    // Presses and releases a mouse button (1 left, 3 right) at a point of the screen.
    bool click(QPoint at, int button = 1) {
        QProcess p;
        p.setProcessEnvironment(environment());
        // Not "mousemove --sync": it waits for ever when the pointer already stands there.
        p.start("xdotool", {"mousemove", QString::number(at.x()), QString::number(at.y()), "click", QString::number(button)});
        return p.waitForFinished(10000) && p.exitCode() == 0;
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

private:
    QProcessEnvironment environment() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", display_);
        return env;
    }
    QString run(const QStringList& args) {
        QProcess p;
        p.setProcessEnvironment(environment());
        p.start("xdotool", args);
        p.waitForFinished(10000);
        return QString::fromLatin1(p.readAllStandardOutput());
    }

    Child xvfb_{QProcessEnvironment::systemEnvironment()};
    QString display_;
};

}  // namespace tavlo::test
