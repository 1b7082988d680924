// State of the server link kept in Qt types: the server, the proxy and its login, the
// hall's title and the table caption from the command line. The Qt-free part (rings,
// pump counters, countdowns, layout factors) is in state_link_pure.h, included here.
#pragma once

#include "common/state_link_pure.h"

#include <QString>

namespace tavlo {

struct HostPort {
    QString host;
    int port = 0;
};

struct ProxyLogin {
    QString user;
    QString password;  // never logged or shown
    int userLen = 0;
    int passwordLen = 0;
};

extern HostPort g_server;
extern HostPort g_proxy;
extern ProxyLogin g_proxyLogin;

// The second login credential (command-line field 2); never logged or shown.
extern QString m_credential;

inline const QString DefaultHallTitle = QStringLiteral("Brannoch山庄");
inline const QString DefaultTableCaption = QStringLiteral("velsk");

// Looked up under this title at every use; the default until the command line says otherwise.
extern QString g_hallTitle;
extern QString g_tableCaption;
extern bool g_hallWnd;  // the last lookup found the hall window

}  // namespace tavlo
