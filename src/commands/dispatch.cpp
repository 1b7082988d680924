#include "commands/dispatch.h"

#include "commands/game_end.h"
#include "commands/link_replies.h"
#include "commands/packet_check.h"
#include "commands/hand_commands.h"
#include "commands/seat_info.h"
#include "commands/settle_cmd.h"
#include "commands/table_fit.h"
#include "commands/table_state.h"
#include "common/state_commands.h"
#include "common/state_play.h"

#include <array>

namespace tavlo {
namespace {

constexpr std::array<CommandEntry, 13> Sections{{
    {CmdFaPai, &OnFaPai},
    {CmdJiaoZhu, &OnJiaoZhu},
    {CmdDiPai, &OnDiPai},
    {CmdDaPai, &OnDaPai},
    {CmdSettle, &OnSettle},
    {CmdTableState, &OnTableState},
    {CmdLogin, &OnLoginReply},
    {CmdChat, &OnChat},
    {CmdSeatInfo, &OnSeatInfo},
    {CmdPlayerLeft, &OnPlayerLeft},
    {CmdGameOver, &OnGameOver},
    {CmdReadyNotice, &OnReadyNotice},
    {CmdReconnectReply, &OnReconnectReply},
}};

}  // namespace

CommandSection FindSection(std::uint8_t code) {
    for (const CommandEntry& e : Sections)
        if (e.code == code) return e.section;
    return nullptr;
}

void DispatchCommand(const GamePacket& packet) {
    if (!PacketFits(packet, static_cast<std::uint8_t>(g_seat[0].seatBit)) || !FitsTable(packet)) return;
    const std::uint8_t code = packet[CmdCodeByte];
    // The reconnect request returns the tag of the last packet before the link broke.
    if (code != CmdReconnectReply) {
        g_serverTag[0] = packet[ServerTagOffset];
        g_serverTag[1] = packet[ServerTagOffset + 1];
    }
    if (CommandSection section = FindSection(code)) section(packet);
}

}  // namespace tavlo
