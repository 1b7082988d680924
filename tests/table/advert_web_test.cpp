// The advert view on the real browser engine, against pages served on loopback: a page
// that loads is shown over the advert spot; a failing page, a page with a frame that
// cannot be loaded, a redirect to a local file and addresses that are no web pages are
// never shown.
#include "chrome_fixture.h"

#include "commands/dispatch.h"
#include "common/state_table.h"
#include "platform/advert_loader.h"
#include "platform/web_advert_view.h"
#include "protocol/client_packets.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QWebEnginePage>
#include <QWebEngineProfile>

#include <functional>

#if defined(__SANITIZE_ADDRESS__)
// The browser engine frees some of its own objects with another size than it allocated
// them with, and keeps allocations of its own threads past the end: both lie inside the
// engine, so these two checks are left out for this binary only.
extern "C" const char* __asan_default_options() { return "new_delete_type_mismatch=0:detect_leaks=0"; }
#endif

namespace tavlo {
namespace {

// Answers GET /ad with a page, /framed-ad and /framed-drop with a page whose frame shows
// /ad or /drop, /drop by closing the connection unanswered, /to-file with a redirect to a
// local file and anything else with 404.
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
    int adRequests = 0;  // of /ad alone: the engine may also ask for an icon

private:
    void answer(QTcpSocket* s) {
        const QByteArray request = s->readAll();
        if (!request.startsWith("GET ")) return;
        const QByteArray path = request.split(' ').value(1);
        if (path == "/ad") ++adRequests;
        if (path == "/drop") {
            s->disconnectFromHost();
            return;
        }
        QByteArray head, body;
        if (path == "/ad") {
            head = "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\n";
            body = "<html><body style='background:#fc0'>Tavlo</body></html>";
        } else if (path.startsWith("/framed-")) {
            head = "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\n";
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

// Runs the event loop until done() holds; the deadline only bounds a failing test.
bool waitFor(const std::function<bool()>& done) {
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > 60000) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(5);
    }
    return true;
}

class AdvertWeb : public testing::ChromeTest {
protected:
    void SetUp() override {
        testing::ChromeTest::SetUp();
        auto view = std::make_unique<WebAdvertView>();
        web = view.get();
        setAdvertView(std::move(view));
    }
    void TearDown() override { setAdvertView(nullptr); }

    void login(const QString& url) {
        GamePacket p{};
        p[CmdCodeByte] = CmdLogin;
        p[15] = 1;
        const QByteArray bytes = url.toLatin1();
        for (int i = 0; i < bytes.size() && i < 100; ++i) p[static_cast<std::size_t>(16 + i)] = static_cast<std::uint8_t>(bytes[i]);
        DispatchCommand(p);
    }
    // Navigates and waits until the engine reports the load's end.
    void loadAndWait(const QString& url) {
        ASSERT_NE(web->view(), nullptr);
        QSignalSpy finished(web->view(), &QWebEngineView::loadFinished);
        web->navigate(QUrl(url), f->Pic1);
        ASSERT_TRUE(waitFor([&] { return finished.count() > 0; }));
    }

    PageServer pages;
    WebAdvertView* web = nullptr;
};

TEST_F(AdvertWeb, ALoadedPageIsShownOverTheAdvertSpot) {
    login(pages.url("/ad"));
    ASSERT_NE(web->view(), nullptr);
    EXPECT_EQ(f->WebBrowser1.widget(), web->view());
    EXPECT_EQ(web->view()->parentWidget(), f->Pic1);
    ASSERT_TRUE(waitFor([&] { return f->WebBrowser1.Visible(); }));
    EXPECT_TRUE(web->view()->isVisible());
    EXPECT_EQ(pages.adRequests, 1);
    EXPECT_EQ(g_advertFailed, 0);
    EXPECT_DOUBLE_EQ(f->WebBrowser1.Left(), f->Bird->Left() + 2);
    EXPECT_DOUBLE_EQ(f->WebBrowser1.Top(), f->Bird->Top() + 2);
    EXPECT_EQ(web->view()->geometry().topLeft(), QPoint(qRound(f->Bird->Left() + 2), qRound(f->Bird->Top() + 2)));
}

TEST_F(AdvertWeb, AFailingPageHidesTheAdvertForGood) {
    login(pages.url("/missing"));
    ASSERT_TRUE(waitFor([&] { return g_advertFailed != 0; }));
    EXPECT_FALSE(f->WebBrowser1.Visible());
    loadAndWait(pages.url("/ad"));  // a later page completes, and stays hidden
    EXPECT_FALSE(f->WebBrowser1.Visible());
    EXPECT_FALSE(web->view()->isVisible());
}

// The engine reports the top frame's load alone; a frame of the page that fails makes the
// page fail as well, and one that loads does not.
TEST_F(AdvertWeb, AFrameThatFailsToLoadFailsThePage) {
    struct Case {
        const char* path;
        bool fails;
    };
    for (const Case c : {Case{"/framed-ad", false}, Case{"/framed-drop", true}}) {
        SCOPED_TRACE(c.path);
        g_advertFailed = 0;
        f->WebBrowser1.setVisible(false);
        auto view = std::make_unique<WebAdvertView>();
        web = view.get();
        setAdvertView(std::move(view));
        login(pages.url(c.path));
        ASSERT_NE(web->view(), nullptr);
        QSignalSpy finished(web->view(), &QWebEngineView::loadFinished);
        ASSERT_TRUE(waitFor([&] { return finished.count() > 0 && (!c.fails || g_advertFailed != 0); }));
        EXPECT_EQ(g_advertFailed != 0, c.fails);
        EXPECT_EQ(f->WebBrowser1.Visible(), !c.fails);
    }
    EXPECT_EQ(pages.adRequests, 1);  // the frame that loads
}

// The view takes its browser with it, the page before the profile: the engine warns of
// trouble when a profile is released with its pages alive.
TEST_F(AdvertWeb, TheViewsPageGoesBeforeItsProfile) {
    login(pages.url("/ad"));
    ASSERT_TRUE(waitFor([&] { return f->WebBrowser1.Visible(); }));
    QWebEnginePage* page = web->view()->page();
    QWebEngineProfile* profile = page->profile();
    std::vector<QObject*> gone;
    for (QObject* o : {static_cast<QObject*>(page), static_cast<QObject*>(profile)})
        QObject::connect(o, &QObject::destroyed, [&gone](QObject* which) { gone.push_back(which); });
    static QStringList warnings;
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) { warnings << m; });
    setAdvertView(nullptr);
    qInstallMessageHandler(previous);
    EXPECT_EQ(gone, (std::vector<QObject*>{page, profile}));
    EXPECT_EQ(f->WebBrowser1.widget(), nullptr);
    EXPECT_TRUE(warnings.filter(QStringLiteral("profile")).isEmpty()) << warnings.join('\n').toStdString();
}

TEST_F(AdvertWeb, ARedirectToALocalFileIsANavigationError) {
    login(pages.url("/to-file"));
    ASSERT_TRUE(waitFor([&] { return g_advertFailed != 0; }));
    EXPECT_FALSE(f->WebBrowser1.Visible());
    EXPECT_NE(web->view()->url().scheme(), QStringLiteral("file"));
}

TEST_F(AdvertWeb, AddressesThatAreNoWebPagesAreNeverLoaded) {
    for (const char* url : {"file:///etc/hostname", "javascript:alert(1)"}) {
        g_advertFailed = 0;
        login(QString::fromLatin1(url));
        EXPECT_EQ(g_advertFailed, -1) << url;
        EXPECT_EQ(web->view(), nullptr) << url;  // no browser is even created
        EXPECT_FALSE(f->WebBrowser1.Visible()) << url;
    }
    // Asked directly, the view refuses them as well, and loads nothing.
    g_advertFailed = 0;
    login(pages.url("/ad"));
    ASSERT_TRUE(waitFor([&] { return f->WebBrowser1.Visible(); }));
    g_advertFailed = 0;
    web->navigate(QUrl(QStringLiteral("file:///etc/hostname")), f->Pic1);
    EXPECT_EQ(g_advertFailed, -1);
    EXPECT_FALSE(f->WebBrowser1.Visible());
    EXPECT_EQ(web->view()->url().scheme(), QStringLiteral("http"));
}

// The client's own path: the engine arrives as a module loaded on the first advert.
TEST_F(AdvertWeb, TheClientLoadsTheEngineModuleOnTheFirstAdvert) {
    setAdvertView(std::make_unique<LoadedAdvertView>(QStringLiteral(TAVLO_TEST_DIST_DIR "/games/tavlo/libtavlo_advert.so")));
    login(pages.url("/ad"));
    ASSERT_NE(f->WebBrowser1.widget(), nullptr);
    EXPECT_NE(qobject_cast<QWebEngineView*>(f->WebBrowser1.widget()), nullptr);
    ASSERT_TRUE(waitFor([&] { return f->WebBrowser1.Visible(); }));
    EXPECT_EQ(pages.adRequests, 1);
}

TEST_F(AdvertWeb, WithoutTheModuleTheAdvertFails) {
    setAdvertView(std::make_unique<LoadedAdvertView>(QStringLiteral("/nonexistent/libtavlo_advert.so")));
    login(pages.url("/ad"));
    EXPECT_EQ(g_advertFailed, -1);
    EXPECT_FALSE(f->WebBrowser1.Visible());
    EXPECT_EQ(pages.adRequests, 0);
}

}  // namespace
}  // namespace tavlo
