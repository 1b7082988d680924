// The end-to-end tests' child processes: the runnable tree and a process whose output is
// read line by line.
#pragma once

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

namespace tavlo::test {

inline QString Dist() { return qEnvironmentVariable("TAVLO_DIST_DIR"); }

// The children's environment: offscreen, with temporary and runtime folders of their own
// under dir.
inline QProcessEnvironment PrivateEnvironment(const QString& dir) {
    QDir(dir).mkdir("rt");
    QFile::setPermissions(dir + "/rt", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TMPDIR", dir);
    env.insert("XDG_RUNTIME_DIR", dir + "/rt");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    return env;
}

// A child process whose output is read line by line.
class Child {
public:
    explicit Child(const QProcessEnvironment& env) { proc.setProcessEnvironment(env); }
    ~Child() {
        if (proc.state() != QProcess::NotRunning) {
            proc.kill();
            proc.waitForFinished(3000);
        }
    }
    // Reads until a line matches re (or the time runs out); returns the match.
    QRegularExpressionMatch waitFor(const QRegularExpression& re, int ms = 15000) {
        QElapsedTimer t;
        t.start();
        for (;;) {
            while (proc.canReadLine()) {
                const QString line = QString::fromUtf8(proc.readLine()).trimmed();
                lines << line;
                const auto m = re.match(line);
                if (m.hasMatch()) return m;
            }
            if (t.elapsed() > ms || proc.state() == QProcess::NotRunning) return {};
            proc.waitForReadyRead(200);
        }
    }
    // Takes in what the process has written so far, without waiting.
    void drain() {
        proc.waitForReadyRead(0);
        while (proc.canReadLine()) lines << QString::fromUtf8(proc.readLine()).trimmed();
    }
    QProcess proc;
    QStringList lines;
};

// Starts the table server with args on a port it picks; its port, empty when it did not
// start listening (its lines say why).
inline QString StartTableServer(Child& server, QStringList args) {
    server.proc.start(Dist() + "/tools/tavlo-tableserver", args << "--port" << "0");
    return server.waitFor(QRegularExpression("^listening (\\d+)")).captured(1);
}

// Starts the hall stand-in, which starts the client as alice at the table server on port.
inline void StartHall(Child& hall, const QString& port) {
    const QString args = QString("alice$pw9$127.0.0.1$%1$Loc$0$$0$$$0$$$").arg(port);
    hall.proc.start(Dist() + "/tools/tavlo-hall", {"--client", Dist() + "/games/tavlo/tavlo", "--args", args});
}

}  // namespace tavlo::test
