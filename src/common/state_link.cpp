/*
 * Defines the link's Qt-typed state; the title and caption start from the header's defaults.
 */
#include "common/state_link.h"

namespace tavlo {

HostPort g_server;
HostPort g_proxy;
ProxyLogin g_proxyLogin;
QString m_credential;
QString g_hallTitle = DefaultHallTitle;
QString g_tableCaption = DefaultTableCaption;
bool g_hallWnd = false;

}  // namespace tavlo
