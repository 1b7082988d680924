// The table's side of the advert helper, with stand-in helpers (small shell scripts that
// speak the helper's pipe and note what they are told): the helper starts with the first
// advert and is told the table's window; its window follows the advert spot's place and
// showing; a helper that is missing, overruns a wait or ends leaves the spot empty; the
// view's end ends the helper. Addresses that are no web pages start nothing.
#include "platform/advert_helper.h"

#include "chrome_fixture.h"
#include "commands/dispatch.h"
#include "common/state_table.h"
#include "protocol/client_packets.h"
#include "support/page_server.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <signal.h>

#include <functional>

namespace tavlo {
namespace {

bool waitFor(const std::function<bool()>& done) { return testing::RunUntil(done, 60000); }

// What a stand-in does: its first line, its answers to a load and to a show, and what it
// does once its input has closed (by default it quits).
struct StandIn {
    const char* first;
    const char* onLoad;
    const char* onShow;
    const char* atEnd = ":";
};
// Stays on when its input closes, as a helper stuck in its engine would.
constexpr char kStaysOn[] = "exec sleep 600";
constexpr StandIn kAnswering{"echo 'ready alone'", "echo \"loaded ${line#load }\"", ":"};
constexpr StandIn kStuckAtEnd{"echo 'ready alone'", "echo \"loaded ${line#load }\"", ":", kStaysOn};
constexpr StandIn kNeverReady{":", ":", ":", kStaysOn};
constexpr StandIn kNeverAnswers{"echo 'ready alone'", ":", ":", kStaysOn};
constexpr StandIn kCrashesWhenShown{"echo 'ready alone'", "echo \"loaded ${line#load }\"", "kill -SEGV $$"};
constexpr StandIn kRambles{"head -c 5000 /dev/zero | tr '\\0' x; echo", ":", ":"};

class AdvertHelper : public testing::ChromeTest {
protected:
    void SetUp() override {
        testing::ChromeTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        qputenv(HelperAdvertView::TraceVariable, dir.filePath("trace").toLocal8Bit());
    }
    void TearDown() override {
        setAdvertView(nullptr);
        qunsetenv(HelperAdvertView::TraceVariable);
    }

    // Installs a view on a stand-in that writes its arguments, then each line it reads
    // (and "eof" at the end of its input), to files of its own.
    void install(const StandIn& s) {
        const QString script = dir.filePath("helper");
        QFile f(script);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("#!/bin/sh\n"
                               "echo \"$@\" > '%1/args'\n"
                               "%2\n"
                               "while IFS= read -r line; do\n"
                               "  echo \"$line\" >> '%1/got'\n"
                               "  case \"$line\" in load\\ *) %3;; show) %4;; esac\n"
                               "done\n"
                               "echo eof >> '%1/got'\n"
                               "%5\n")
                    .arg(dir.path(), QLatin1String(s.first), QLatin1String(s.onLoad), QLatin1String(s.onShow),
                         QLatin1String(s.atEnd))
                    .toLocal8Bit());
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        auto view = std::make_unique<HelperAdvertView>(script);
        helper = view.get();
        setAdvertView(std::move(view));
    }
    void login(const QString& url) {
        GamePacket p{};
        p[CmdCodeByte] = CmdLogin;
        p[15] = 1;
        const QByteArray bytes = url.toLatin1();
        for (int i = 0; i < bytes.size() && i < 100; ++i) p[static_cast<std::size_t>(16 + i)] = static_cast<std::uint8_t>(bytes[i]);
        DispatchCommand(p);
    }
    QStringList lines(const char* file) const {
        QFile f(dir.filePath(QLatin1String(file)));
        return f.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(f.readAll()).split('\n', Qt::SkipEmptyParts)
                                           : QStringList();
    }
    QStringList got() const { return lines("got"); }
    bool traced(const char* line) const { return lines("trace").contains(QLatin1String(line)); }
    // The advert spot's place in the table window, as the helper is told it.
    QString spotPlace() const {
        const QWidget* spot = f->WebBrowser1.widget();
        const QPoint at = spot->mapTo(f, QPoint(0, 0));
        return QStringLiteral("place %1 %2 %3 %4").arg(at.x()).arg(at.y()).arg(spot->width()).arg(spot->height());
    }
    // A process that has ended but is not reaped yet still counts.
    static bool alive(qint64 pid) { return pid > 0 && ::kill(static_cast<pid_t>(pid), 0) == 0; }
    static bool goneFor(qint64 pid) { return waitFor([&] { return !alive(pid); }); }

    QTemporaryDir dir;
    HelperAdvertView* helper = nullptr;
    const QString page = QStringLiteral("http://127.0.0.1:9/ad");
};

TEST_F(AdvertHelper, TheHelperWindowFollowsTheAdvertSpot) {
    ASSERT_NO_FATAL_FAILURE(install(kAnswering));
    login(page);
    ASSERT_TRUE(waitFor([&] { return f->WebBrowser1.Visible(); }));
    QWidget* spot = f->WebBrowser1.widget();
    ASSERT_NE(spot, nullptr);
    EXPECT_EQ(spot->parentWidget(), f->Pic1);
    EXPECT_TRUE(spot->isVisible());
    EXPECT_FALSE(g_advertFailed);
    EXPECT_EQ(lines("args"), QStringList(QStringLiteral("--into %1").arg(f->winId())));
    // Over the spot, two pixels in from its corner, at the spot's size.
    EXPECT_EQ(spot->geometry(), QRect(qRound(f->Bird->Left() + 2), qRound(f->Bird->Top() + 2), qRound(f->Bird->Width()),
                                      qRound(f->Bird->Height())));
    ASSERT_TRUE(waitFor([&] { return got().contains("show"); }));
    EXPECT_EQ(got(), (QStringList{"load " + page, spotPlace(), "show"}));

    f->WebBrowser1.Move(f->Bird->Left() - 10, f->Bird->Top() - 20);
    const QString moved = spotPlace();
    f->WebBrowser1.setVisible(false);
    ASSERT_TRUE(waitFor([&] { return got().size() >= 5; }));
    EXPECT_EQ(got().mid(3), (QStringList{moved, "hide"}));
}

TEST_F(AdvertHelper, TheHelperStartsWithTheFirstAdvertAndEndsWithTheView) {
    ASSERT_NO_FATAL_FAILURE(install(kAnswering));
    EXPECT_EQ(helper->helperPid(), 0);
    login(page);
    ASSERT_TRUE(waitFor([&] { return f->WebBrowser1.Visible(); }));
    const qint64 pid = helper->helperPid();
    EXPECT_TRUE(alive(pid));
    login(page + "2");  // a later login's advert goes to the same helper
    ASSERT_TRUE(waitFor([&] { return got().contains("load " + page + "2"); }));
    EXPECT_EQ(helper->helperPid(), pid);
    setAdvertView(nullptr);  // closes the helper's input; it quits and is reaped
    EXPECT_TRUE(waitFor([&] { return got().last() == "eof"; }));
    EXPECT_TRUE(goneFor(pid));
    EXPECT_TRUE(waitFor([] { return HelperAdvertView::endingHelpers() == 0; }));
}

// The view's end never waits for the helper: one that stays on after its input has closed
// is left its bound on the clock, then killed and reaped.
TEST_F(AdvertHelper, TheEndLeavesAStuckHelperItsBoundThenKillsIt) {
    ASSERT_NO_FATAL_FAILURE(install(kStuckAtEnd));
    login(page);
    ASSERT_TRUE(waitFor([&] { return f->WebBrowser1.Visible(); }));
    const qint64 pid = helper->helperPid();
    setAdvertView(nullptr);
    EXPECT_TRUE(alive(pid));
    ASSERT_TRUE(waitFor([&] { return got().contains("eof"); }));  // its input was closed
    EXPECT_EQ(HelperAdvertView::endingHelpers(), 1);
    fake.clock.clock.advance(HelperAdvertView::EndWaitMs);
    HelperAdvertView::checkEndings();
    EXPECT_TRUE(alive(pid));
    fake.clock.clock.advance(1);
    HelperAdvertView::checkEndings();
    EXPECT_TRUE(goneFor(pid));
    EXPECT_TRUE(waitFor([] { return HelperAdvertView::endingHelpers() == 0; }));
}

// The helper's start and each page's answer are bounded: past the bound the helper is
// killed at once, not asked to quit (it would not), and the spot stays empty for good.
TEST_F(AdvertHelper, AHelperThatOverrunsAWaitIsEndedAndTheSpotStaysEmpty) {
    struct Case {
        const char* name;
        StandIn standIn;
        std::int64_t bound;
    };
    for (const Case c : {Case{"never ready", kNeverReady, HelperAdvertView::StartWaitMs},
                         Case{"never answers", kNeverAnswers, HelperAdvertView::PageWaitMs}}) {
        SCOPED_TRACE(c.name);
        g_advertFailed = false;
        ASSERT_NO_FATAL_FAILURE(install(c.standIn));
        login(page);
        ASSERT_TRUE(waitFor([&] { return got().contains("load " + page); }));
        if (c.bound == HelperAdvertView::PageWaitMs) {
            ASSERT_TRUE(waitFor([&] { return traced("< ready alone"); }));
        }
        const qint64 pid = helper->helperPid();
        fake.clock.clock.advance(c.bound);
        helper->checkWaits();
        EXPECT_FALSE(g_advertFailed);
        EXPECT_TRUE(alive(pid));
        fake.clock.clock.advance(1);
        helper->checkWaits();
        EXPECT_TRUE(g_advertFailed);
        EXPECT_EQ(helper->helperPid(), 0);
        EXPECT_TRUE(goneFor(pid));
        EXPECT_FALSE(got().contains("eof"));
        EXPECT_FALSE(f->WebBrowser1.Visible());
        EXPECT_TRUE(f->Bird->Visible());
        QFile::remove(dir.filePath("got"));
        login(page);  // a failed helper is not started again
        EXPECT_EQ(helper->helperPid(), 0);
    }
}

// A helper that crashes once shown, or that garbles its pipe with a line longer than any
// of its own (and is ended for it), leaves the spot empty.
TEST_F(AdvertHelper, AHelperThatEndsLeavesTheSpotEmpty) {
    for (const StandIn& s : {kCrashesWhenShown, kRambles}) {
        SCOPED_TRACE(s.first);
        g_advertFailed = false;
        ASSERT_NO_FATAL_FAILURE(install(s));
        login(page);
        ASSERT_TRUE(waitFor([&] { return g_advertFailed != 0; }));
        EXPECT_TRUE(g_advertFailed);
        EXPECT_EQ(helper->helperPid(), 0);
        EXPECT_FALSE(f->WebBrowser1.Visible());
        EXPECT_FALSE(f->WebBrowser1.widget()->isVisible());
        EXPECT_TRUE(f->Bird->Visible());
    }
    EXPECT_TRUE(got().contains("show"));  // the first was shown before it crashed
}

TEST_F(AdvertHelper, WithoutTheHelperTheAdvertFails) {
    setAdvertView(std::make_unique<HelperAdvertView>(QStringLiteral("/nonexistent/tavlo-advert")));
    login(page);
    ASSERT_TRUE(waitFor([&] { return g_advertFailed != 0; }));
    EXPECT_TRUE(g_advertFailed);
    EXPECT_FALSE(f->WebBrowser1.Visible());
}

TEST_F(AdvertHelper, AddressesThatAreNoWebPagesStartNothingAndAreNeverSent) {
    ASSERT_NO_FATAL_FAILURE(install(kAnswering));
    for (const char* url : {"file:///etc/hostname", "javascript:alert(1)"}) {
        g_advertFailed = false;
        login(QString::fromLatin1(url));
        EXPECT_TRUE(g_advertFailed) << url;
        EXPECT_EQ(helper->helperPid(), 0) << url;  // no helper is even started
        EXPECT_EQ(f->WebBrowser1.widget(), nullptr) << url;
    }
    // Asked directly, the view refuses them as well, and sends the helper nothing.
    g_advertFailed = false;
    login(page);
    ASSERT_TRUE(waitFor([&] { return f->WebBrowser1.Visible(); }));
    advertView().navigate(QUrl(QStringLiteral("file:///etc/hostname")), f->Pic1);
    EXPECT_TRUE(g_advertFailed);
    EXPECT_FALSE(f->WebBrowser1.Visible());
    setAdvertView(nullptr);
    EXPECT_TRUE(got().filter("load").filter("file:").isEmpty()) << got().join('\n').toStdString();
}

}  // namespace
}  // namespace tavlo
