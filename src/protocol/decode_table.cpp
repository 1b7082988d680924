// The decoders of the table's and the link's commands, and the choice of decoder by the
// command code. Their fields lie at fixed bytes: any packet fits.
#include "protocol/packet_reader.h"
#include "protocol/server_commands.h"

namespace tavlo {
namespace {

using wire::PacketReader;

// Joins the tag to the result of a decoder that can refuse. An empty command gives an empty
// result, so the tag of a refused packet is dropped here too; ServerTagToKeep reads it from the
// raw packet instead.
template <class Command>
std::optional<ServerPacket> Carrying(std::array<std::uint8_t, 2> tag, std::optional<Command> command) {
    if (!command) return std::nullopt;
    return ServerPacket{tag, std::move(*command)};
}

}  // namespace

// Here the seat byte is a set of seat bits, not one seat: 5 means that the seats with bits 1 and 4
// are still at the table.
TableStateCommand DecodeTableState(const GamePacket& packet) {
    const PacketReader r(packet);
    return {r.byte(SeatByteOffset), r.byte(TableSubByte)};
}

LoginReply DecodeLoginReply(const GamePacket& packet) {
    const PacketReader r(packet);
    LoginReply c;
    c.timeoutLimit = r.byte(LoginTimeoutLimitByte);
    c.turnSeconds = r.byte(LoginTurnSecondsByte);
    c.result = r.byte(LoginResultByte);
    // text() copies the field's 100 bytes whole, without stopping at a 0 byte, so finding the end
    // is left to the reader of the value.
    c.advertUrl = r.text<AdvertUrlField>();
    return c;
}

ReconnectReply DecodeReconnectReply(const GamePacket& packet) { return {PacketReader(packet).byte(LoginResultByte)}; }

ChatCommand DecodeChat(const GamePacket& packet) {
    const PacketReader r(packet);
    ChatCommand c;
    c.seat = r.byte(SeatByteOffset);
    c.voiceFlag = r.byte(ChatVoiceFlagByte);
    c.target = r.byte(ChatTargetByte);
    c.voiceLetter = r.byte(ChatVoiceLetterByte);
    c.voiceNumber = r.byte(ChatVoiceNumberByte);
    // A two-byte character may begin at byte 215, the field's last; spillText hands over byte 216
    // as well so that its second half is not lost.
    c.text = r.spillText<ChatTextField>();
    return c;
}

SeatInfoCommand DecodeSeatInfo(const GamePacket& packet) {
    const PacketReader r(packet);
    SeatInfoCommand c;
    // The seat byte names the receiving client's own seat; the seat of the player described comes
    // from byte 226 below.
    c.ownSeat = r.byte(SeatByteOffset);
    PlayerBlock& p = c.player;
    p.nickName = r.text<NickNameField>();
    p.avatar = r.text<AvatarField>();
    p.sex = r.byte(PlayerSexByte);
    p.location = r.text<LocationField>();
    p.points = r.littleEndian64(PlayerPointsByte);
    p.credit = r.littleEndian64(PlayerCreditByte);
    p.gold = r.littleEndian64(PlayerGoldByte);
    p.levelTitle = r.text<LevelTitleField>();
    p.logins = r.littleEndian32(PlayerLoginsByte);
    p.disconnects = r.littleEndian32(PlayerDisconnectsByte);
    p.wins = r.littleEndian32(PlayerWinsByte);
    p.losses = r.littleEndian32(PlayerLossesByte);
    p.account = r.text<AccountField>();
    p.nidTag = r.text<NidTagField>();
    p.voiceGroup = r.text<VoiceGroupField>();
    p.voiceNo = r.text<VoiceNoField>();
    // Bytes 226 to 233 as one number. playerSeat reads byte 226 again, so it equals the lowest
    // byte of seatId: 4 followed by seven zeros gives 4 in both.
    p.seatId = r.littleEndian64(PlayerSeatIdByte);
    c.readyFlag = r.byte(SeatReadyFlagByte);
    c.playerSeat = r.byte(PlayerSeatIdByte);
    return c;
}

ReadyNoticeCommand DecodeReadyNotice(const GamePacket& packet) {
    const PacketReader r(packet);
    return {r.byte(ReadyNoticeFlagByte), r.text<NoticeAccountField>()};
}

PlayerLeftCommand DecodePlayerLeft(const GamePacket& packet) {
    return {PacketReader(packet).text<NoticeAccountField>()};
}

GameOverCommand DecodeGameOver(const GamePacket& packet) {
    return {PacketReader(packet).spillText<GameOverTextField>()};
}

// An empty result means a deal, kitty or play whose contents were refused. An unknown code is no
// failure: it comes back as OtherCommand with its code and tag. The own seat bit matters only to
// the kitty and the play, which hold parts that a single client reads.
std::optional<ServerPacket> DecodeServerPacket(const GamePacket& packet, std::uint8_t ownSeatBit) {
    const PacketReader r(packet);
    const std::array<std::uint8_t, 2> tag{r.byte(ServerTagOffset), r.byte(ServerTagOffset + 1)};
    const std::uint8_t code = r.byte(CmdCodeByte);
    switch (code) {
    case CmdFaPai: return Carrying(tag, DecodeFaPai(packet));
    case CmdJiaoZhu: return ServerPacket{tag, DecodeJiaoZhu(packet)};
    case CmdDiPai: return Carrying(tag, DecodeDiPai(packet, ownSeatBit));
    case CmdDaPai: return Carrying(tag, DecodeDaPai(packet, ownSeatBit));
    case CmdSettle: return ServerPacket{tag, DecodeSettle(packet)};
    case CmdTableState: return ServerPacket{tag, DecodeTableState(packet)};
    case CmdLogin: return ServerPacket{tag, DecodeLoginReply(packet)};
    case CmdChat: return ServerPacket{tag, DecodeChat(packet)};
    case CmdSeatInfo: return ServerPacket{tag, DecodeSeatInfo(packet)};
    case CmdPlayerLeft: return ServerPacket{tag, DecodePlayerLeft(packet)};
    case CmdGameOver: return ServerPacket{tag, DecodeGameOver(packet)};
    case CmdReadyNotice: return ServerPacket{tag, DecodeReadyNotice(packet)};
    case CmdReconnectReply: return ServerPacket{tag, DecodeReconnectReply(packet)};
    default: return ServerPacket{tag, OtherCommand{code}};
    }
}

// A reconnection request returns the tag of the last packet before the link broke, so the reply to
// that request must not replace it. The command's fields are not checked: a packet that
// DecodeServerPacket refuses still gives its tag.
std::optional<std::array<std::uint8_t, 2>> ServerTagToKeep(const GamePacket& packet) {
    const PacketReader r(packet);
    if (r.byte(CmdCodeByte) == CmdReconnectReply) return std::nullopt;
    return std::array<std::uint8_t, 2>{r.byte(ServerTagOffset), r.byte(ServerTagOffset + 1)};
}

}  // namespace tavlo
