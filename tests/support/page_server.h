// Advert pages on loopback for the tests and the benchmark that show one, answered on the
// caller's event loop (RunUntil runs it):
//   /ad          one colour (kColour) filling the page; once the page is visible it asks
//                for /shown?w=<width>&h=<height>
//   /asks        /ad that asks the person through every dialog a script can open (alert,
//                confirm, prompt), then asks for /answered?confirm=<answer>&prompt=<answer>,
//                and asks for the right to show notifications, then for /notifications?<answer>
//   /login       401, asking for a user name and password
//   /framed-X    a page whose frame shows /X
//   /drop        the connection closed unanswered
//   /to-file     a redirect to a local file
//   anything else 404.
// Every path asked for is kept (the engine's own icon request apart).
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QRgb>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <functional>
#include <utility>
#include <vector>

namespace tavlo::testing {

// Runs the event loop until done() holds or ms have passed; whether it holds. The bound
// only ever runs out in a failing test.
inline bool RunUntil(const std::function<bool()>& done, int ms) {
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > ms) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(5);
    }
    return true;
}

class PageServer : public QObject {
public:
    static constexpr QRgb kColour = 0xffffcc00;
    PageServer() {
        server_.listen(QHostAddress::LocalHost, 0);
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = server_.nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, s, [this, s] { answer(s); });
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }
    QString url(const QString& path) const {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path);
    }
    QStringList paths;
    // While held, the pages (/ad and /asks) are asked for but not answered; release()
    // answers them.
    bool hold = false;
    void release() {
        hold = false;
        for (const auto& [s, path] : held_)
            if (s) respond(s, path);
        held_.clear();
    }

private:
    void answer(QTcpSocket* s) {
        const QByteArray request = s->readAll();
        if (!request.startsWith("GET ")) return;
        const QByteArray path = request.split(' ').value(1);
        if (path != "/favicon.ico") paths << QString::fromLatin1(path);
        if (hold && (path == "/ad" || path == "/asks")) {
            held_.push_back({s, path});
            return;
        }
        respond(s, path);
    }
    void respond(QTcpSocket* s, const QByteArray& path) {
        if (path == "/drop") {
            s->disconnectFromHost();
            return;
        }
        QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\n", body;
        if (path == "/ad" || path == "/asks") {
            body = "<html><body style='margin:0;background:#fc0'><script>"
                   "function shown() {"
                   "  if (document.visibilityState !== 'visible') return;"
                   "  document.removeEventListener('visibilitychange', shown);"
                   "  new Image().src = '/shown?w=' + innerWidth + '&h=' + innerHeight;"
                   "}"
                   "document.addEventListener('visibilitychange', shown); shown();"
                   "</script></body></html>";
            if (path == "/asks")
                body.replace("</script>",
                             "setTimeout(() => {"
                             "  alert('Session expired');"
                             "  const c = confirm('Stay logged in?');"
                             "  const p = prompt('Session expired: enter your game password', '');"
                             "  new Image().src = '/answered?confirm=' + c + '&prompt=' + p;"
                             "  Notification.requestPermission().then(n => { new Image().src = '/notifications?' + n; });"
                             "}, 300);</script>");
        } else if (path.startsWith("/framed-")) {
            body = "<html><body><iframe src='/" + path.mid(8) + "'></iframe></body></html>";
        } else if (path == "/login") {
            head = "HTTP/1.1 401 Unauthorized\r\nWWW-Authenticate: Basic realm=\"game account\"\r\n"
                   "Content-Type: text/html\r\n";
            body = "<html><body>who are you?</body></html>";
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
    std::vector<std::pair<QPointer<QTcpSocket>, QByteArray>> held_;
};

}  // namespace tavlo::testing
