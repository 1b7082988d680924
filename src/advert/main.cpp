// tavlo-advert: the table's advert page in a process of its own, so that the browser
// engine never loads into the table (platform/advert_pipe.h tells the lines it reads and
// writes). Usage: tavlo-advert [--into WINDOW-ID]. It quits when its input closes.
#include "advert_browser.h"

#include <QApplication>
#include <QSocketNotifier>

#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <cstdio>

namespace {

// The engine's sandbox cannot run for root (headless test and demo runs); it is switched
// off only there, and only when the caller has not chosen the engine's flags already.
void allowRootWithoutSandbox() {
    if (geteuid() != 0) return;
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    if (flags.contains("--no-sandbox")) return;
    flags += flags.isEmpty() ? "--no-sandbox" : " --no-sandbox";
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
}

void report(const tavlo::AdvertMessage& m) {
    const QByteArray line = tavlo::AdvertLine(m);
    std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), stdout);
    std::fflush(stdout);
}

// The table's lines on standard input, each handed over whole; the end of the input, or
// a line longer than any the table sends, quits.
class Input {
public:
    explicit Input(tavlo::AdvertBrowser& browser) : browser_(browser), notifier_(STDIN_FILENO, QSocketNotifier::Read) {
        QObject::connect(&notifier_, &QSocketNotifier::activated, [this] { read(); });
    }

private:
    void read() {
        char chunk[4096];
        const ssize_t n = ::read(STDIN_FILENO, chunk, sizeof chunk);
        if (n <= 0) return quit();
        buffer_.append(chunk, n);
        for (qsizetype end; (end = buffer_.indexOf('\n')) >= 0;) {
            browser_.handle(tavlo::ParseAdvertLine(buffer_.left(end)));
            buffer_.remove(0, end + 1);
        }
        if (buffer_.size() > tavlo::AdvertLineMax) quit();
    }
    void quit() {
        notifier_.setEnabled(false);
        QCoreApplication::quit();
    }
    tavlo::AdvertBrowser& browser_;
    QSocketNotifier notifier_;
    QByteArray buffer_;
};

}  // namespace

int main(int argc, char** argv) {
    // Should the table end without closing the pipe, the helper goes with it.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    allowRootWithoutSandbox();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    WId into = 0;
    const QStringList args = app.arguments();
    const qsizetype at = args.indexOf(QStringLiteral("--into"));
    if (at >= 0) into = static_cast<WId>(args.value(at + 1).toULongLong());
    tavlo::AdvertBrowser browser(into, report);
    Input input(browser);
    report({tavlo::AdvertMessage::Ready, {}, {}, browser.embedded()});
    return app.exec();
}
