/*
 * Answers each HTTP connection with one reply and then closes it. Sockets taken from the server
 * feed their readyRead signals to answer(), which waits for the full header block, picks the page
 * or a 404, writes it and logs the request. listen() must succeed before url() gives a usable
 * address.
 */
#include "advert_page.h"

#include <QTcpSocket>

#include <cstdio>

namespace tavlo::tablegame {

namespace {

// Sized for the advert spot (about 60 to 80 pixels square at the table's layouts).
constexpr char kPage[] =
    "<!DOCTYPE html><html><head><meta charset='utf-8'><title>Tavlo</title></head>"
    "<body style='margin:0;height:100vh;display:flex;flex-direction:column;align-items:center;"
    "justify-content:center;background:linear-gradient(#2e7d4f,#14452a);color:#f3d36b;"
    "font:bold 15px sans-serif;overflow:hidden'><div>Tavlo</div><div style='font-size:12px'>演示桌</div>"
    "</body></html>";

constexpr int kMaxRequest = 8192;

}  // namespace

AdvertPage::AdvertPage(QObject* parent) : QObject(parent) {
    connect(&server_, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* s = server_.nextPendingConnection()) {
            connect(s, &QTcpSocket::readyRead, this, [this, s] { answer(s); });
            // Accepted sockets are children of server_, so without this they would pile up until
            // it is destroyed.
            connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        }
    });
}

// Port 0 lets the system pick a free port, which url() reads back.
bool AdvertPage::listen() { return server_.listen(QHostAddress::LocalHost, 0); }

QUrl AdvertPage::url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(server_.serverPort())); }

void AdvertPage::answer(QTcpSocket* s) {
    // The request line and headers end with an empty line; the body of a GET is ignored.
    if (!s->peek(kMaxRequest).contains("\r\n\r\n")) {
        // peek() consumes nothing, so an incomplete request stays buffered for the next readyRead
        // until it reaches kMaxRequest.
        if (s->bytesAvailable() >= kMaxRequest) s->abort();
        return;
    }
    const QList<QByteArray> line = s->readLine().trimmed().split(' ');
    s->readAll();
    // value() yields an empty array for a missing word, so a malformed line gets the 404.
    const bool page = line.value(0) == "GET" && line.value(1) == "/";
    const QByteArray body = page ? QByteArray(kPage) : QByteArray("not found");
    s->write((page ? "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\n"
                   : "HTTP/1.1 404 Not Found\r\nContent-Type: text/plain\r\n") +
             QByteArray("Cache-Control: no-store\r\nConnection: close\r\nContent-Length: ") +
             QByteArray::number(body.size()) + "\r\n\r\n" + body);
    // Closes only after the pending reply bytes are written.
    s->disconnectFromHost();
    std::fprintf(stdout, "advert %s %s %d\n", line.value(0).left(16).constData(), line.value(1).left(200).constData(),
                 page ? 200 : 404);
    std::fflush(stdout);
}

}  // namespace tavlo::tablegame
