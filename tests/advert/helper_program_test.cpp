// The advert helper program (tavlo-advert) with the real browser engine, offscreen, told
// what to do over its pipe as the table tells it, against pages served on loopback: a page
// that loads is reported loaded and shown at its place; a failing page, a page with a frame
// that cannot be loaded and a redirect to a local file are reported failed; addresses that
// are no web pages are refused without a request; the end of its input ends it cleanly.
#include "platform/advert_pipe.h"
#include "support/page_server.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

using tavlo::testing::PageServer;

// Runs the event loop, on which the page server answers, until done() holds.
bool Until(const std::function<bool()>& done) { return tavlo::testing::RunUntil(done, 60000); }

class HelperProgram : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_NO_FATAL_FAILURE(start());
    }
    void TearDown() override { stop(); }
    void start() {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_RUNTIME_DIR", dir.path());
        env.insert("TMPDIR", dir.path());
        helper.setProcessEnvironment(env);
        lines.clear();
        helper.start(qEnvironmentVariable("TAVLO_DIST_DIR") + "/games/tavlo/tavlo-advert", {"--into", "0"});
        ASSERT_TRUE(says("^ready alone$")) << said();
    }
    void stop() {
        if (helper.state() == QProcess::NotRunning) return;
        helper.kill();
        helper.waitForFinished(5000);
    }
    void tell(const QByteArray& line) { helper.write(line + '\n'); }
    // Waits for a line that matches, reading every line the helper writes.
    bool says(const QString& pattern) {
        const QRegularExpression re(pattern);
        return Until([&] {
            while (helper.canReadLine()) lines << QString::fromLatin1(helper.readLine()).trimmed();
            return !lines.filter(re).isEmpty() || helper.state() == QProcess::NotRunning;
        }) && !lines.filter(re).isEmpty();
    }
    std::string said() const { return lines.join('\n').toStdString(); }

    QTemporaryDir dir;
    QProcess helper;
    QStringList lines;
    PageServer pages;
};

TEST_F(HelperProgram, APageIsLoadedThenShownAtItsPlace) {
    tell("load " + pages.url(QStringLiteral("/ad")).toLatin1());
    ASSERT_TRUE(says("^loaded " + QRegularExpression::escape(pages.url(QStringLiteral("/ad"))) + "$")) << said();
    tell("place 10 20 82 80");
    EXPECT_TRUE(says("^placed 10 20 82 80 hidden$")) << said();
    EXPECT_TRUE(pages.paths.filter("/shown").isEmpty());  // hidden until the table shows it
    tell("show");
    EXPECT_TRUE(says("^placed 10 20 82 80 shown$")) << said();
    EXPECT_TRUE(Until([&] { return pages.paths.contains("/shown?w=82&h=80"); })) << pages.paths.join(' ').toStdString();
    lines.clear();
    tell("hide");
    EXPECT_TRUE(says("^placed 10 20 82 80 hidden$")) << said();
    EXPECT_EQ(pages.paths.count("/ad"), 1);
}

// The engine reports the top frame's load alone; a frame of the page that fails makes the
// page fail as well, and one that loads does not. One helper for each page.
TEST_F(HelperProgram, PagesThatCannotBeShownWhollyAreReportedFailed) {
    struct Case {
        const char* path;
        bool fails;
    };
    for (const Case c : {Case{"/missing", true}, Case{"/framed-drop", true}, Case{"/to-file", true},
                         Case{"/framed-ad", false}}) {
        SCOPED_TRACE(c.path);
        stop();
        ASSERT_NO_FATAL_FAILURE(start());
        const QString url = QRegularExpression::escape(pages.url(QLatin1String(c.path)));
        tell("load " + pages.url(QLatin1String(c.path)).toLatin1());
        if (c.fails) {
            EXPECT_TRUE(says("^failed ")) << said();
            EXPECT_TRUE(lines.filter("loaded file:").isEmpty()) << said();
        } else {
            ASSERT_TRUE(says("^loaded " + url + "$")) << said();
            EXPECT_TRUE(lines.filter("failed").isEmpty()) << said();
        }
    }
    EXPECT_EQ(pages.paths.count("/ad"), 1);  // the frame that loads
}

TEST_F(HelperProgram, AddressesThatAreNoWebPagesAreRefusedWithoutARequest) {
    const QString file = dir.filePath("ad.html");
    QFile local(file);
    ASSERT_TRUE(local.open(QIODevice::WriteOnly));
    local.write("<html><body><img src='" + pages.url(QStringLiteral("/from-file")).toLatin1() + "'></body></html>");
    local.close();
    for (const QString& address : {"file://" + file, "javascript:fetch('" + pages.url(QStringLiteral("/from-js")) + "')",
                                   "data:text/html,<img src='" + pages.url(QStringLiteral("/from-data")) + "'>"}) {
        SCOPED_TRACE(address.toStdString());
        lines.clear();
        const QByteArray encoded = QUrl(address).toEncoded();
        tell("load " + encoded);
        EXPECT_TRUE(says("^failed " + QRegularExpression::escape(QString::fromLatin1(encoded)) + "$")) << said();
    }
    tell("load " + pages.url(QStringLiteral("/ad")).toLatin1());  // the page after them loads as ever
    EXPECT_TRUE(says("^loaded ")) << said();
    EXPECT_EQ(pages.paths, QStringList{"/ad"});
}

// The page gets no answer from anyone: every dialog a script opens is cancelled at once,
// and a permission it asks for is refused, without anything shown (a dialog shown would
// hold the script).
TEST_F(HelperProgram, APageThatAsksGetsNoAnswer) {
    tell("load " + pages.url(QStringLiteral("/asks")).toLatin1());
    ASSERT_TRUE(says("^loaded ")) << said();
    tell("place 0 0 82 80");
    tell("show");
    EXPECT_TRUE(Until([&] { return !pages.paths.filter("/notifications?").isEmpty(); }))
        << pages.paths.join(' ').toStdString();
    EXPECT_TRUE(pages.paths.contains("/answered?confirm=false&prompt=null")) << pages.paths.join(' ').toStdString();
    EXPECT_TRUE(pages.paths.contains("/notifications?denied")) << pages.paths.join(' ').toStdString();
}

// A page that asks for a login is answered with none at once: no dialog holds its load.
TEST_F(HelperProgram, APageThatAsksForALoginGetsNone) {
    tell("load " + pages.url(QStringLiteral("/login")).toLatin1());
    EXPECT_TRUE(says("^(loaded|failed) ")) << said();
    EXPECT_EQ(pages.paths.count("/login"), 1);
}

// The end of its input ends it at once and cleanly: the page goes before its profile, of
// which the engine would warn.
TEST_F(HelperProgram, TheEndOfItsInputEndsItCleanly) {
    tell("load " + pages.url(QStringLiteral("/ad")).toLatin1());
    ASSERT_TRUE(says("^loaded ")) << said();
    helper.closeWriteChannel();
    ASSERT_TRUE(Until([&] { return helper.state() == QProcess::NotRunning; }));
    EXPECT_EQ(helper.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(helper.exitCode(), 0);
    const QString err = QString::fromLocal8Bit(helper.readAllStandardError());
    EXPECT_FALSE(err.contains("Release of profile")) << err.toStdString();
}

TEST_F(HelperProgram, ALineLongerThanAnyTheTableSendsEndsIt) {
    helper.write(QByteArray(tavlo::AdvertLineMax + 1, 'x'));
    EXPECT_TRUE(Until([&] { return helper.state() == QProcess::NotRunning; }));
}

}  // namespace
