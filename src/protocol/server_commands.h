// The commands of the game server, decoded: one plain struct per command, and the decoders
// that read them from a packet. A decoder reads every byte its command uses, once; where a
// count does not fit the client's tables, or a field lies outside the protocol, it refuses
// the packet (nullopt), so that such a packet changes nothing but the server tag. Every
// byte value the protocol accepts is accepted, a card outside the decks' 54 faces among
// them. Texts stay bytes here: their code page is decoded above. Seat bytes are handed out
// as the wire has them. Qt-free.
#pragma once

#include "common/state_rules.h"
#include "common/types.h"
#include "protocol/layout.h"

#include <array>
#include <cstdint>
#include <optional>
#include <variant>

namespace tavlo {

// A text field's bytes, from its first to its last byte.
template <TextSpan Field>
using TextBytes = std::array<std::uint8_t, static_cast<std::size_t>(Field.size())>;

// ---- The hand ----------------------------------------------------------------------------

// The cards of CmdFaPai and CmdDiPai, as the packet gives them.
struct CardList {
    int count = 0;
    std::array<CardCode, HandSlots> cards{};
    bool operator==(const CardList&) const = default;
};

struct FaPaiCommand {
    CardList list;  // at most HandSlots cards
    std::uint8_t declareSeconds = 0;
    std::uint8_t ourLevel = 0;
    std::uint8_t theirLevel = 0;
    std::uint8_t levelRank = 0;  // the level face of the hand
    std::uint8_t dealerSeat = 0;  // 0 while there is no dealer
    bool operator==(const FaPaiCommand&) const = default;
};

struct JiaoZhuCommand {
    std::uint8_t seat = 0;  // who declared
    std::uint8_t cardCount = 0;
    std::uint8_t cardValue = 0;  // the face declared
    std::uint8_t kind = 0;       // JzDeclare, JzCounter, JzClosed
    std::uint8_t trump = 0;      // ZhuCode
    std::uint8_t dealerSeat = 0;
    std::uint8_t declarerSeat = 0;
    std::uint8_t fanDiCount = 0;
    bool operator==(const JiaoZhuCommand&) const = default;
};

struct DiPaiCommand {
    std::uint8_t dealerSeat = 0;  // the seat byte
    // Read only when the own seat is the dealer (at most KittyCards, each ind below 128);
    // empty for another dealer's kitty, which that client never reads whatever its list holds.
    CardList list;
    std::uint8_t burySeconds = 0;
    bool operator==(const DiPaiCommand&) const = default;
};

// The cards of one play in packet order, face and suit bits as the packet gives them.
struct PlayCards {
    int count = 0;
    int singles = 0;  // single elements of the element form
    std::array<std::uint8_t, MaxPlayCards> pm{};
    std::array<std::uint8_t, MaxPlayCards> hs{};
    bool operator==(const PlayCards&) const = default;
};

// What follows a failed throw: the forced play in place of the throw, and for the thrower's
// own client the cards that go back into the hand.
struct FailedThrow {
    int forcedCount = 0;  // at most the cards thrown
    std::uint8_t forcedType = 0;
    std::uint8_t forcedSuit = 0;
    std::uint8_t forcedTrump = 0;
    std::array<std::uint8_t, MaxPlayCards> forcedPm{};
    std::array<std::uint8_t, MaxPlayCards> forcedHs{};
    // The cards thrown less the forced ones, read for the thrower's own client only; 0 on
    // every other client.
    int returnedCount = 0;
    std::array<CardCode, MaxPlayCards> returned{};
    bool operator==(const FailedThrow&) const = default;
};

// CmdDaPai: a seat's play, or only a turn (count 0), and who acts next.
struct DaPaiCommand {
    std::uint8_t seat = 0;
    std::uint8_t nextSeat = 0;
    std::uint8_t pointsFlag = 0;  // not 0: the trick's points are counted
    std::uint8_t turnFlag = 0;    // 1 a new trick, TurnFlagFailedThrow, 10 and up no buttons
    int count = 0;                // cards played; at most MaxPlayCards
    std::uint8_t type = 0;        // ChuPaiType
    std::uint8_t suit = 0;
    std::uint8_t trump = 0;
    std::uint8_t shape = 0;
    // The cards travel as a sequence of elements (single, pair, tractor) rather than as
    // plain (face, suit) pairs: a throw of one suit, and every failed throw.
    bool inElements = false;
    PlayCards cards;     // count cards
    FailedThrow failed;  // for a failed throw
    bool failedThrow() const { return turnFlag == TurnFlagFailedThrow; }
    bool operator==(const DaPaiCommand&) const = default;
};

// One player's result in a settlement.
struct SettlePlayerBlock {
    std::uint8_t tablePoints = 0;
    std::uint8_t kittyPoints = 0;
    std::uint8_t multiplier = 0;
    std::int16_t total = 0;
    std::uint8_t dealerStatus = 0;
    std::uint8_t failedThrows = 0;
    std::uint64_t amount = 0;
    std::uint8_t result = 0;  // 1 won, 0 lost
    std::uint8_t level = 0;
    std::uint64_t afterTax = 0;
    std::uint8_t seat = 0;
    bool operator==(const SettlePlayerBlock&) const = default;
};

struct SettleCommand {
    std::int32_t stake = 0;
    std::uint8_t taxFlag = 0;  // 0: winners are taxed
    std::uint8_t unit = 0;     // 1: 金币
    // The kitty is only shown: its count may pass the eight cards read, and a card need
    // not be one of the decks'.
    std::uint8_t kittyCount = 0;
    std::array<std::uint8_t, KittyCards> kittyPm{};
    std::array<std::uint8_t, KittyCards> kittyHs{};
    std::array<SettlePlayerBlock, SeatCount> blocks{};  // in packet order
    bool operator==(const SettleCommand&) const = default;
};

// ---- The table and the link ------------------------------------------------------------------

struct TableStateCommand {
    std::uint8_t seats = 0;  // the seat bits of the players still at the table
    std::uint8_t sub = 0;
    bool operator==(const TableStateCommand&) const = default;
};

struct LoginReply {
    std::uint8_t timeoutLimit = 0;
    std::uint8_t turnSeconds = 0;
    std::uint8_t result = 0;
    TextBytes<AdvertUrlField> advertUrl{};
    bool operator==(const LoginReply&) const = default;
};

struct ReconnectReply {
    std::uint8_t result = 0;
    bool operator==(const ReconnectReply&) const = default;
};

// A text whose lead byte in the field's last byte takes the byte after the field.
template <TextSpan Field>
struct SpillText {
    TextBytes<Field> bytes{};
    std::uint8_t next = 0;  // the byte after the field
    bool operator==(const SpillText&) const = default;
};

struct ChatCommand {
    std::uint8_t seat = 0;  // 0: a system line
    std::uint8_t voiceFlag = 0;
    std::uint8_t target = 0;  // the seat bit of a private line
    std::uint8_t voiceLetter = 0;
    std::uint8_t voiceNumber = 0;
    SpillText<ChatTextField> text;
    bool operator==(const ChatCommand&) const = default;
};

// The information of a seated player.
struct PlayerBlock {
    TextBytes<NickNameField> nickName{};  // MixedText
    TextBytes<AvatarField> avatar{};      // ByteText
    std::uint8_t sex = 0;
    TextBytes<LocationField> location{};  // PairText
    std::uint64_t points = 0;
    std::uint64_t credit = 0;
    std::uint64_t gold = 0;
    TextBytes<LevelTitleField> levelTitle{};  // PairText
    std::int32_t logins = 0;
    std::int32_t disconnects = 0;
    std::int32_t wins = 0;
    std::int32_t losses = 0;
    TextBytes<AccountField> account{};     // ByteText
    TextBytes<NidTagField> nidTag{};       // PairText
    TextBytes<VoiceGroupField> voiceGroup{};  // ByteText
    TextBytes<VoiceNoField> voiceNo{};        // ByteText
    std::uint64_t seatId = 0;
    bool operator==(const PlayerBlock&) const = default;
};

struct SeatInfoCommand {
    std::uint8_t ownSeat = 0;  // the receiving client's seat byte
    PlayerBlock player;
    std::uint8_t readyFlag = 0;
    std::uint8_t playerSeat = 0;  // the player's seat byte: the first byte of the seat id
    bool operator==(const SeatInfoCommand&) const = default;
};

struct ReadyNoticeCommand {
    std::uint8_t readyFlag = 0;
    TextBytes<NoticeAccountField> account{};
    bool operator==(const ReadyNoticeCommand&) const = default;
};

struct PlayerLeftCommand {
    TextBytes<NoticeAccountField> account{};
    bool operator==(const PlayerLeftCommand&) const = default;
};

struct GameOverCommand {
    SpillText<GameOverTextField> text;
    bool operator==(const GameOverCommand&) const = default;
};

// ---- Decoders ---------------------------------------------------------------------------------
// Each reads its command's fields whatever the packet's command byte says. The own seat bit
// decides whether a kitty, and a failed throw's returned cards, are read.

std::optional<FaPaiCommand> DecodeFaPai(const GamePacket& packet);
JiaoZhuCommand DecodeJiaoZhu(const GamePacket& packet);
std::optional<DiPaiCommand> DecodeDiPai(const GamePacket& packet, std::uint8_t ownSeatBit);
std::optional<DaPaiCommand> DecodeDaPai(const GamePacket& packet, std::uint8_t ownSeatBit);
SettleCommand DecodeSettle(const GamePacket& packet);
TableStateCommand DecodeTableState(const GamePacket& packet);
LoginReply DecodeLoginReply(const GamePacket& packet);
ReconnectReply DecodeReconnectReply(const GamePacket& packet);
ChatCommand DecodeChat(const GamePacket& packet);
SeatInfoCommand DecodeSeatInfo(const GamePacket& packet);
ReadyNoticeCommand DecodeReadyNotice(const GamePacket& packet);
PlayerLeftCommand DecodePlayerLeft(const GamePacket& packet);
GameOverCommand DecodeGameOver(const GamePacket& packet);

// Any other command code: the packet carries only its server tag.
struct OtherCommand {
    std::uint8_t code = 0;
    bool operator==(const OtherCommand&) const = default;
};

using ServerCommand =
    std::variant<OtherCommand, FaPaiCommand, JiaoZhuCommand, DiPaiCommand, DaPaiCommand, SettleCommand,
                 TableStateCommand, LoginReply, ChatCommand, SeatInfoCommand, PlayerLeftCommand, GameOverCommand,
                 ReadyNoticeCommand, ReconnectReply>;

struct ServerPacket {
    std::array<std::uint8_t, 2> serverTag{};
    ServerCommand command;
    bool operator==(const ServerPacket&) const = default;
};

// A received packet by its command code; nullopt when it does not fit (see above).
std::optional<ServerPacket> DecodeServerPacket(const GamePacket& packet, std::uint8_t ownSeatBit);

// The server tag that a received packet leaves for the next reconnection: every packet's,
// also one that is dropped, except the reconnect reply's.
std::optional<std::array<std::uint8_t, 2>> ServerTagToKeep(const GamePacket& packet);

}  // namespace tavlo
