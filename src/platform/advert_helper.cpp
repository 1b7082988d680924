#include "platform/advert_helper.h"

#include "platform/clock.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QTimer>
#include <QWidget>

#include <vector>

namespace tavlo {

namespace {

constexpr int WaitCheckMs = 250;

// Helpers on their way out. Each has EndWaitMs on the clock to quit once its input is
// closed and is killed after that; each is reaped when it has gone, and nothing waits for
// it. It outlives the view and the application: should the program end first, the
// helper's parent-death signal ends it.
class Endings : public QObject {
public:
    Endings() {
        checks_.setInterval(WaitCheckMs);
        connect(&checks_, &QTimer::timeout, this, [this] { check(); });
    }
    void take(QProcess* p) {
        p->setParent(this);
        connect(p, &QProcess::finished, p, &QObject::deleteLater);
        ending_.push_back({p, clock().nowMs()});
        checks_.start();
    }
    void check() {
        const std::int64_t now = clock().nowMs();
        std::erase_if(ending_, [](const Ending& e) { return e.process.isNull(); });
        for (const Ending& e : ending_) {
            // A clock that went back (another clock installed) counts as overrun.
            const std::int64_t since = now - e.since;
            if (since > HelperAdvertView::EndWaitMs || since < 0) e.process->kill();
        }
        if (ending_.empty()) checks_.stop();
    }
    int count() {
        std::erase_if(ending_, [](const Ending& e) { return e.process.isNull(); });
        return static_cast<int>(ending_.size());
    }

private:
    struct Ending {
        QPointer<QProcess> process;
        std::int64_t since;
    };
    std::vector<Ending> ending_;
    QTimer checks_;
};

Endings& endings() {
    static auto* e = new Endings;  // never destroyed: see above
    return *e;
}

// The spot the helper's window covers: paints nothing and takes no input, so the table
// shows through wherever the helper's window is not.
QWidget* makeSpot(QWidget* parent) {
    auto* spot = new QWidget(parent);
    spot->setAttribute(Qt::WA_NoSystemBackground);
    spot->setAttribute(Qt::WA_TransparentForMouseEvents);
    spot->setVisible(false);
    return spot;
}

}  // namespace

struct HelperAdvertView::Helper : QObject {
    explicit Helper(QString path) : program(std::move(path)) {
        waits.setInterval(WaitCheckMs);
        QObject::connect(&waits, &QTimer::timeout, this, [this] { checkWaits(); });
        const QString tracePath = qEnvironmentVariable(TraceVariable);
        if (!tracePath.isEmpty()) {
            trace.setFileName(tracePath);
            if (!trace.open(QIODevice::Append | QIODevice::Unbuffered)) trace.setFileName(QString());
        }
    }
    ~Helper() override { end(); }

    void start(QWidget* table) {
        process = new QProcess(this);
        // The engine's own messages are no business of the table's operator.
        process->setStandardErrorFile(QProcess::nullDevice());
        QObject::connect(process, &QProcess::readyReadStandardOutput, this, [this] { read(); });
        QObject::connect(process, &QProcess::finished, this, [this] { gone(); });
        QObject::connect(process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError e) {
            if (e == QProcess::FailedToStart) gone();
        });
        startedAt = clock().nowMs();
        // The table's window must not be re-created for the helper: winId() only reads the
        // id of the window the table already has (or makes the one it will have).
        process->start(program, {QStringLiteral("--into"), QString::number(table->window()->winId())});
        waits.start();
    }

    void send(const AdvertMessage& m) {
        if (!process) return;
        const QByteArray line = AdvertLine(m);
        note("> ", line);
        process->write(line);
    }

    void load(const QUrl& url) {
        send({AdvertMessage::Load, url, {}, false});
        pageSince = clock().nowMs();
        waits.start();
    }

    // The helper's window follows the spot: its place in the table window and whether the
    // table shows it.
    void sync() {
        if (!spot || !process) return;
        const QRect place(spot->mapTo(spot->window(), QPoint(0, 0)), spot->size());
        if (place != sentPlace) {
            sentPlace = place;
            send({AdvertMessage::Place, {}, place, false});
        }
        const bool shown = spot->isVisibleTo(spot->window());
        if (shown != sentShown) {
            sentShown = shown;
            send({shown ? AdvertMessage::Show : AdvertMessage::Hide, {}, {}, false});
        }
    }

    bool eventFilter(QObject*, QEvent* e) override {
        switch (e->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::ShowToParent:
        case QEvent::HideToParent:
        case QEvent::ParentChange: sync(); break;
        default: break;
        }
        return false;
    }

    // The spot and every widget between it and the window: a move of any moves the page.
    void watch(QWidget* w) {
        for (; w && !w->isWindow(); w = w->parentWidget()) w->installEventFilter(this);
    }

    void read() {
        while (process && process->canReadLine()) {
            QByteArray line = process->readLine(AdvertLineMax + 2);
            if (!line.endsWith('\n')) return fail();  // longer than any line of the helper's
            note("< ", line);
            line.chop(1);
            handle(ParseAdvertLine(line));
        }
        if (process && process->bytesAvailable() > AdvertLineMax) fail();
    }

    void handle(const AdvertMessage& m) {
        switch (m.kind) {
        case AdvertMessage::Ready:
            ready = true;
            if (pageSince >= 0) pageSince = clock().nowMs();  // the helper loads from now on
            break;
        case AdvertMessage::Loaded:
            pageSince = -1;
            RaiseAdvertDocumentComplete();
            break;
        case AdvertMessage::Failed:
            pageSince = -1;
            RaiseAdvertNavigateError();
            break;
        default: break;
        }
        updateWaits();
    }

    void checkWaits() {
        const std::int64_t now = clock().nowMs();
        if (process && !ready && now - startedAt > StartWaitMs) return fail();
        if (process && ready && pageSince >= 0 && now - pageSince > PageWaitMs) return fail();
        updateWaits();
    }

    void updateWaits() {
        if (!process || (ready && pageSince < 0)) waits.stop();
    }

    // A helper that has ended, or is ended here, leaves the spot empty for good.
    void fail() {
        end(true);
        gone();
    }

    void gone() {
        if (failed) return;
        failed = true;
        waits.stop();
        if (process) process->deleteLater();
        process = nullptr;
        RaiseAdvertNavigateError();
    }

    // Closing its input asks the helper to quit (kill: it is killed at once instead); the
    // window thread never waits for it.
    void end(bool kill = false) {
        if (!process) return;
        QProcess* p = process;
        p->disconnect(this);
        process = nullptr;
        if (p->state() == QProcess::NotRunning) {
            delete p;
            return;
        }
        if (kill)
            p->kill();
        else
            p->closeWriteChannel();
        endings().take(p);
    }

    void note(const char* direction, const QByteArray& line) {
        if (trace.isOpen()) trace.write(direction + line);
    }

    QString program;
    QFile trace;
    QPointer<QWidget> spot;
    QProcess* process = nullptr;
    QTimer waits;
    std::int64_t startedAt = 0;
    std::int64_t pageSince = -1;  // a page's outcome awaited since then
    bool ready = false;
    bool failed = false;
    QRect sentPlace;
    bool sentShown = false;  // the helper's window starts hidden
};

HelperAdvertView::HelperAdvertView(QString program) : d_(std::make_unique<Helper>(std::move(program))) {}

// The spot goes with the table; the helper goes here, before the application.
HelperAdvertView::~HelperAdvertView() = default;

QWidget* HelperAdvertView::navigate(const QUrl& url, QWidget* parent) {
    if (!IsWebUrl(url) || d_->failed) {
        RaiseAdvertNavigateError();
        return d_->spot;
    }
    if (!d_->spot) {
        d_->spot = makeSpot(parent);
        d_->watch(d_->spot);
        d_->start(parent);
    }
    d_->load(url);
    // The caller places the spot on its return; the helper learns the place then.
    QTimer::singleShot(0, d_.get(), [h = d_.get()] { h->sync(); });
    return d_->spot;
}

void HelperAdvertView::checkWaits() { d_->checkWaits(); }

void HelperAdvertView::checkEndings() { endings().check(); }

int HelperAdvertView::endingHelpers() { return endings().count(); }

qint64 HelperAdvertView::helperPid() const { return d_->process ? d_->process->processId() : 0; }

QString AdvertHelperPath() { return QCoreApplication::applicationDirPath() + QStringLiteral("/tavlo-advert"); }

}  // namespace tavlo
