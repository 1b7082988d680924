// The video relay: clients log in by account and bind peer slots to other accounts; two
// clients that have bound each other are linked, and what one sends on its slot reaches
// the other on the slot it bound to the sender. A client that asks for someone who is
// online gets a free slot of that someone bound to it, so one request links both ways.
//
// Stand-in peers (addStandIn) are accounts logged in by the relay itself that send the
// moving test picture to everyone linked with them.
#pragma once

#include "platform/video_relay_protocol.h"

#include <QHash>
#include <QObject>
#include <QTcpServer>
#include <QTimer>

#include <array>
#include <functional>
#include <map>
#include <memory>

class QTcpSocket;

namespace tavlo {

class RelayServer : public QObject {
public:
    explicit RelayServer(int linkedState = 15);
    ~RelayServer() override;
    bool listen(quint16 port);  // 0: any free port
    quint16 port() const { return server_.serverPort(); }
    void addStandIn(const QString& name);
    std::function<void(const QString&)> log;

private:
    struct Peer {
        QString name;
        int slotCount = 0;
        std::array<QString, RelayMaxSlots + 1> bound;
        QTcpSocket* socket = nullptr;  // null for a stand-in
        RelayReader reader;
        int frameNo = 0;
    };
    void accepted();
    void readFrom(Peer& p);
    void drop(Peer& p);
    void handle(Peer& p, const RelayMessage& m);
    void login(Peer& p, const RelayMessage& m);
    void request(Peer& a, int slot, const QString& name);
    void close(Peer& a, int slot);
    void forward(Peer& a, const RelayMessage& m);
    void linkWith(Peer& a, Peer& b);
    void unbindFrom(Peer& a, const QString& name, int state);
    void deliver(Peer& to, const RelayMessage& m);
    void standInTick();
    static int slotOf(const Peer& p, const QString& name);
    static int freeSlot(const Peer& p);
    void say(const QString& s) { if (log) log(s); }

    QTcpServer server_;
    QTimer standInTimer_;
    std::map<QTcpSocket*, std::unique_ptr<Peer>> connections_;
    std::vector<std::unique_ptr<Peer>> standIns_;
    std::vector<std::unique_ptr<Peer>> graveyard_;
    QHash<QString, Peer*> online_;
    int linkedState_;
};

}  // namespace tavlo
