// The advert helper program (tavlo-advert) with the real browser engine, offscreen, told
// what to do over its pipe as the table tells it, against pages served on loopback: a page
// that loads is reported loaded and shown at its place; a failing page, a page with a frame
// that cannot be loaded and a redirect to a local file are reported failed; addresses that
// are no web pages are refused without a request; the end of its input ends it cleanly.
#include "platform/advert_pipe.h"

#include <QCoreApplication>
#include <QFile>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs the event loop, on which the page server answers, until done() holds; the
// deadline only bounds a failing test.
bool Until(const std::function<bool()>& done) {
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > 60000) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(5);
    }
    return true;
}

// /ad: a page that asks for /shown?w=..&h=.. once it is visible; /framed-X: a page whose
// frame shows /X; /drop: the connection closed unanswered; /to-file: a redirect to a local
// file; anything else 404. Every path asked for is kept.
class PageServer : public QObject {
public:
    PageServer() {
        server_.listen(QHostAddress::LocalHost, 0);
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = server_.nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, s, [this, s] { answer(s); });
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }
    QString url(const char* path) const {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(QLatin1String(path));
    }
    QStringList paths;

private:
    void answer(QTcpSocket* s) {
        const QByteArray request = s->readAll();
        if (!request.startsWith("GET ")) return;
        const QByteArray path = request.split(' ').value(1);
        if (path != "/favicon.ico") paths << QString::fromLatin1(path);
        if (path == "/drop") {
            s->disconnectFromHost();
            return;
        }
        QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\n", body;
        if (path == "/ad") {
            body = "<html><body style='margin:0;background:#fc0'><script>"
                   "function shown() {"
                   "  if (document.visibilityState !== 'visible') return;"
                   "  document.removeEventListener('visibilitychange', shown);"
                   "  new Image().src = '/shown?w=' + innerWidth + '&h=' + innerHeight;"
                   "}"
                   "document.addEventListener('visibilitychange', shown); shown();"
                   "</script></body></html>";
        } else if (path.startsWith("/framed-")) {
            body = "<html><body><iframe src='/" + path.mid(8) + "'></iframe></body></html>";
        } else if (path == "/to-file") {
            head = "HTTP/1.1 302 Found\r\nLocation: file:///etc/hostname\r\n";
        } else {
            head = "HTTP/1.1 404 Not Found\r\nContent-Type: text/html\r\n";
            body = "<html><body>missing</body></html>";
        }
        s->write(head + "Connection: close\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body);
        s->disconnectFromHost();
    }
    QTcpServer server_;
};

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
    tell("load " + pages.url("/ad").toLatin1());
    ASSERT_TRUE(says("^loaded " + QRegularExpression::escape(pages.url("/ad")) + "$")) << said();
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
        const QString url = QRegularExpression::escape(pages.url(c.path));
        tell("load " + pages.url(c.path).toLatin1());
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
    local.write("<html><body><img src='" + pages.url("/from-file").toLatin1() + "'></body></html>");
    local.close();
    for (const QString& address : {"file://" + file, "javascript:fetch('" + pages.url("/from-js") + "')",
                                   "data:text/html,<img src='" + pages.url("/from-data") + "'>"}) {
        SCOPED_TRACE(address.toStdString());
        lines.clear();
        const QByteArray encoded = QUrl(address).toEncoded();
        tell("load " + encoded);
        EXPECT_TRUE(says("^failed " + QRegularExpression::escape(QString::fromLatin1(encoded)) + "$")) << said();
    }
    tell("load " + pages.url("/ad").toLatin1());  // the page after them loads as ever
    EXPECT_TRUE(says("^loaded ")) << said();
    EXPECT_EQ(pages.paths, QStringList{"/ad"});
}

// The end of its input ends it at once and cleanly: the page goes before its profile, of
// which the engine would warn.
TEST_F(HelperProgram, TheEndOfItsInputEndsItCleanly) {
    tell("load " + pages.url("/ad").toLatin1());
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
