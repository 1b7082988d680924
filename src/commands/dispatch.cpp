/*
 * Turns one raw packet into a typed command and runs its handler. DispatchCommand stores the
 * packet's tag, decodes the packet with the own seat bit, checks the command against the table and
 * visits it with Sections. A packet that fails to decode or to fit reaches no handler.
 */
#include "commands/dispatch.h"

#include "commands/game_end.h"
#include "commands/hand_commands.h"
#include "commands/link_replies.h"
#include "commands/seat_info.h"
#include "commands/settle_command.h"
#include "commands/table_fit.h"
#include "commands/table_state_command.h"
#include "common/state_commands.h"
#include "game/hand.h"
#include "protocol/server_commands.h"

#include <variant>

namespace tavlo {
namespace {

// The section of each decoded command; any other code has none.
struct Sections {
    // std::visit needs a matching overload for each alternative of the command, so codes without a
    // section get this empty one.
    void operator()(const OtherCommand&) const {}
    void operator()(const FaPaiCommand& c) const { OnFaPai(c); }
    void operator()(const JiaoZhuCommand& c) const { OnJiaoZhu(c); }
    void operator()(const DiPaiCommand& c) const { OnDiPai(c); }
    void operator()(const DaPaiCommand& c) const { OnDaPai(c); }
    void operator()(const SettleCommand& c) const { OnSettle(c); }
    void operator()(const TableStateCommand& c) const { OnTableState(c); }
    void operator()(const LoginReply& c) const { OnLoginReply(c); }
    void operator()(const ChatCommand& c) const { OnChat(c); }
    void operator()(const SeatInfoCommand& c) const { OnSeatInfo(c); }
    void operator()(const PlayerLeftCommand& c) const { OnPlayerLeft(c); }
    void operator()(const GameOverCommand& c) const { OnGameOver(c); }
    void operator()(const ReadyNoticeCommand& c) const { OnReadyNotice(c); }
    void operator()(const ReconnectReply& c) const { OnReconnectReply(c); }
};

}  // namespace

void DispatchCommand(const GamePacket& packet) {
    // The reconnect request returns the tag of the last packet before the link broke, also
    // when that packet's command was dropped.
    if (const auto tag = ServerTagToKeep(packet)) g_serverTag = *tag;
    const std::optional<ServerPacket> decoded =
        DecodeServerPacket(packet, static_cast<std::uint8_t>(hand().seat(0).seatBit));
    // The test for an empty result must stay first: the short circuit keeps the second half from
    // dereferencing it.
    if (!decoded || !FitsTable(decoded->command)) return;
    // The overload is picked by the type the variant holds, so a new command type needs its own
    // operator() above.
    std::visit(Sections{}, decoded->command);
}

}  // namespace tavlo
