#include "commands/link_replies.h"

#include "commands/chat_receive.h"
#include "commands/packet_text.h"
#include "common/state_commands.h"
#include "common/state_link.h"
#include "common/state_table.h"
#include "game/hand.h"
#include "link/connection.h"
#include "link/hall_link.h"
#include "link/pump.h"
#include "platform/advert_view.h"
#include "platform/dialogs.h"
#include "platform/program_end.h"
#include "side/side_windows.h"
#include "table/sysmsg.h"
#include "table/table_view.h"

namespace tavlo {
namespace {

constexpr int LoginAccepted = 1;
constexpr int LoginStartRefused = 2;
constexpr int ReconnectAccepted = 1;

// Exit status of a refused login or reconnection.
constexpr int RefusedExitCode = 1;

void SetSysmsgLines(const QString& upper, const QString& lower) {
    SetSysmsgLine(0, upper);
    ClearSysmsgLine(1);
    if (!lower.isEmpty()) SetSysmsgLine(1, lower);
}

// Only web pages are loaded: any other scheme the server might send (file:, javascript:,
// custom handlers) is a navigation error. The view shows itself when its page completes.
void ShowAdvert(const QString& text) {
    const QUrl url = AdvertUrlFromText(text);
    if (url.isEmpty()) {
        RaiseAdvertNavigateError();
        return;
    }
    ShowAdvertPage(url);
}

[[noreturn]] void RefuseLogin(const QString& text) {
    PostToHall(HallMsgConnect);
    SetSysmsgLine(0, text);
    RestoreHall();
    EndProgram(RefusedExitCode);
}

}  // namespace

void OnLoginReply(const LoginReply& reply) {
    // Keep-alives run from every reply on, whatever it says.
    StartKeepAlive();
    NoteLoginAnswered();

    const int result = reply.result;
    if (result == LoginStartRefused) RefuseLogin(QStringLiteral("启动游戏失败，请重新在大厅就座后进入游戏！"));
    if (result != LoginAccepted) RefuseLogin(QStringLiteral("验证错误，请重新在大厅就座后进入游戏！"));

    NoteLoggedIn();
    PostToHall(HallMsgConnected);
    g_timeoutLimit = reply.timeoutLimit;
    SetSysmsgLines(QStringLiteral("连接服务器成功！"),
                   QStringLiteral("欢迎进入") + QLatin1String(PlatformWebHost) + QStringLiteral(" 、") +
                       QLatin1String(PlatformWebHost2));
    // One-second turns while the boss key hides the table, and for a start with a custom
    // title.
    hand().loginReplied(g_bossKeyHidden || g_customTitle ? 1 : reply.turnSeconds);
    g_advertUrl = ByteText(reply.advertUrl);
    if (!g_advertUrl.isEmpty()) ShowAdvert(g_advertUrl);
}

void OnChat(const ChatCommand& chat) { ReceiveChat(chat); }

void OnReconnectReply(const ReconnectReply& reply) {
    if (reply.result == ReconnectAccepted) {
        NoteReconnected();
        // The link is back: the line says so, rather than asking the player to wait on
        // for the rest of the hand.
        SetSysmsgLines(QStringLiteral("已重新连接服务器！"), QString());
        return;
    }
    MsgBox(QStringLiteral("重连服务器失败，退出后请重新入座！"));
    RestoreHall();
    EndProgram(RefusedExitCode);
}

}  // namespace tavlo
