// The demo's advert: one small page of our own, served over HTTP on loopback, whose
// address the demo table sends in its login reply. Every request is logged as
// "advert <method> <path> <status>".
#pragma once

#include <QTcpServer>
#include <QUrl>

namespace tavlo::tablegame {

class AdvertPage : public QObject {
public:
    explicit AdvertPage(QObject* parent);
    // Listens on a free loopback port; false when it cannot.
    bool listen();
    QUrl url() const;

private:
    void answer(QTcpSocket* socket);
    QTcpServer server_;
};

}  // namespace tavlo::tablegame
