#include "app/startup.h"

#include "cards/image_tables.h"
#include "cards/sound.h"
#include "commands/seat_info.h"
#include "common/gbk.h"
#include "common/state_cards.h"
#include "common/state_commands.h"
#include "common/state_link.h"
#include "common/state_play.h"
#include "common/state_side.h"
#include "common/state_table.h"
#include "game/hand.h"
#include "link/command_line.h"
#include "link/connection.h"
#include "link/hall_link.h"
#include "link/pump.h"
#include "link/shutdown.h"
#include "platform/dialogs.h"
#include "platform/program_end.h"
#include "platform/screen.h"
#include "platform/single_instance.h"
#include "play/seat.h"
#include "play/settle.h"
#include "protocol/client_packets.h"
#include "protocol/rings.h"
#include "side/chat_send.h"
#include "side/vosset.h"
#include "table/build.h"
#include "table/layout.h"
#include "table/sysmsg.h"
#include "table/table_flags.h"
#include "table/window_view.h"
#include "video/video.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace tavlo {

namespace {

constexpr int DesignWidth = 1024;
constexpr int DesignHeight = 768;
constexpr int SmallWidth = 800;     // the design at 800 / 1024
constexpr int SmallHeight = 600;    // and 600 / 768
constexpr int FrameSide = 8;        // left and right
constexpr int FrameTop = 20;        // the title strip
constexpr int FrameBottom = 8;
constexpr int RelayPort = 8888;
constexpr int RelaySlots = 3;
constexpr int FullVolume = 3000;
constexpr int LongLocation = 10;

const QString kWarning = QStringLiteral("警告");

// A command line the client cannot start from: the reason goes to the hall's log (the
// client's standard error), the screen back to the hall.
[[noreturn]] void errorPath(const QString& why) {
    std::fprintf(stderr, "tavlo: bad command line: %s\n", why.toUtf8().constData());
    RestoreHall();
    EndProgram(ExitBadCommandLine);
}

// One byte per character in the system's code page; nothing when a character needs two.
bool singleBytes(const QString& text, std::vector<std::uint8_t>& out) {
    QStringEncoder& gbk = GbkEncoder();
    out.clear();
    for (QChar ch : text) {
        const QByteArray b = gbk.encode(QStringView(&ch, 1));
        if (b.size() != 1 || ch.isSurrogate()) return false;
        out.push_back(static_cast<std::uint8_t>(b[0]));
    }
    return true;
}

void resetSharedState() {
    ClearRingMarks();
    hand().openTable();
    ResetLinkState();
    ResetChatGuards();
    ResetTableColour();
    SwitchAllSoundsOn();
}

void startSound() {
    if (g_musicOn) InitSoundPaths();
    if (g_functionSoundOn) {
        InitSound(nullptr);  // the output needs no window
        StopWav();
        PlayWav(g_soundPath[1], true);
        SetWavVolume(FullVolume);
    }
}

void showLocation(const QString& text, bool small) {
    double points = small ? 10 : 12;
    if (text.size() > LongLocation) points -= 2;
    ShowLocation(text, points);
}

void storeCommandLine(const CommandLine& c, bool small) {
    SetOwnAccount(c.userName);
    ApplyLinkSettings(c);
    showLocation(c.location, small);
}

}  // namespace

WindowLayout ComputeWindowLayout(QSize screen) { return ComputeWindowLayout(QRect(QPoint(0, 0), screen)); }

// The rule goes by the space the desktop leaves the window: a panel that takes part of a
// 1024 x 768 screen leaves too little for the full table, which would otherwise run under
// the panel or be cut by the window manager.
WindowLayout ComputeWindowLayout(const QRect& area) {
    WindowLayout l;
    const int w = area.width(), h = area.height();
    if (h < DesignHeight || w < DesignWidth) {
        l.scaleY = 600.0f / 768.0f;
        l.scaleX = 800.0f / 1024.0f;
    }
    // The window is the table's size, with a frame on each side where the area holds the
    // framed table: the design's 1024 x 768, or the small layout's 800 x 600 whatever the
    // area, so that an area between the two still shows the small table whole. Where the
    // frame would not fit, the window is the bare table; an area smaller than the table
    // gives the window its own size.
    const int tableW = l.small() ? SmallWidth : DesignWidth;
    const int tableH = l.small() ? SmallHeight : DesignHeight;
    l.frameTop = h >= FrameTop + tableH + FrameBottom;
    l.frameSide = w >= FrameSide + tableW + FrameSide;
    const int winH = l.frameTop ? FrameTop + tableH + FrameBottom : std::min(h, tableH);
    const int winW = l.frameSide ? FrameSide + tableW + FrameSide : std::min(w, tableW);
    l.window = QSize(winW, winH);
    l.place = area.topLeft();
    l.pic1 = QRect(l.frameSide ? FrameSide : 0, l.frameTop ? FrameTop : 0, l.frameSide ? tableW : winW,
                   l.frameTop ? tableH : winH);
    return l;
}

void Form_Load(const QString& commandLine, int argc, char** argv) {
    if (!AcquireSingleInstance()) {
        MsgBox(QStringLiteral("Tavlo已经运行！"), kWarning);
        RestoreHall();
        EndProgram(ExitSecondInstance);
    }
    ResetTableFlags();
    ForgetChromeHover();

    const WindowLayout layout = ComputeWindowLayout(ScreenAvailableArea());
    ApplyLayoutScale(layout.scaleX, layout.scaleY);
    ApplyWindowLayout(layout);

    resetSharedState();
    startSound();
    ForgetSeatedPlayers();

    InitImageTables();
    BuildSeatPanels();
    ForgetSettledHands();

    CommandLine c;
    QString why;
    switch (ParseCommandLine(commandLine, c, &why)) {
    case CommandLineResult::Empty:
        MsgBox(QStringLiteral("本游戏需从游戏大厅中启动！"), kWarning);
        EndProgram(ExitNoCommandLine);
    case CommandLineResult::Error:
        errorPath(why);
    case CommandLineResult::Ok:
        break;
    }
    if (argv) BlankSecretArguments(argc, argv);
    storeCommandLine(c, layout.small());

    RelayLogin(c.serverHost, RelayPort, RelaySlots, c.userName);

    SetSysmsgLine(0, QStringLiteral("正在连接服务器..."));

    StopPump();

    if (g_customTitle) {
        SetTableWindowTitle(g_tableCaption);
    } else {
        UseDefaultTitles(TableWindowTitle());
    }
    // Only now is the hall's title known: hand the screen to the hall the table came from.
    RestoreHall();

    std::vector<std::uint8_t> name, credential;
    if (!singleBytes(c.userName, name) || !singleBytes(c.credential, credential))
        errorPath(QStringLiteral("the account name (field 1) or the credential (field 2) holds a character of more "
                                 "than one byte"));
    switch (PrepareLogin(name, credential)) {
    case LoginBuild::Ok: break;
    // A longer name would corrupt the credential, a longer credential the frame's tail.
    case LoginBuild::NameTooLong: errorPath(QStringLiteral("the account name (field 1) is longer than 16 bytes"));
    case LoginBuild::CredentialTooLong:
        errorPath(QStringLiteral("the credential (field 2) is longer than %1 bytes").arg(MaxCredentialBytes));
    }

    WireGameSocket();
    WireLinkTimers();
    ConnectGameServer();

    MinimiseTableWindow();
    ShowSendChatButton();
    BuildPlayArea();
    ForgetOwnSeat();
    InstallMainWindowProc();
}

}  // namespace tavlo
