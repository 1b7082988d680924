#include "commands/player_info.h"

#include "commands/packet_text.h"

#include <cstdint>

namespace tavlo {
namespace {

struct Field {
    int first, last;
};
constexpr Field kNickName{16, 47};
constexpr Field kAvatar{48, 63};
constexpr int kSexByte = 64;
constexpr Field kLocation{72, 79};
constexpr int kPointsByte = 80;
constexpr int kCreditByte = 88;
constexpr int kGoldByte = 96;
constexpr Field kLevelTitle{112, 127};
constexpr int kLoginsByte = 152;
constexpr int kDisconnectsByte = 156;
constexpr int kWinsByte = 160;
constexpr int kLossesByte = 164;
constexpr Field kAccount{168, 183};
constexpr Field kNidTag{184, 207};
constexpr Field kVoiceGroup{210, 217};
constexpr Field kVoiceNo{218, 225};
constexpr int kSeatIdByte = 226;

// Unsigned little-endian; exact in a double up to 2^53, as the wire's values are.
double Number64(const GamePacket& p, int first) {
    double v = 0;
    for (int k = 7; k >= 0; --k) v = v * 256 + p[static_cast<std::size_t>(first + k)];
    return v;
}

// Built unsigned and then taken as the record's signed 32-bit value (a counter of 2^31 or
// more wraps as it would in the record, without overflowing while it is built).
std::int32_t Number32(const GamePacket& p, int first) {
    std::uint32_t v = 0;
    for (int k = 3; k >= 0; --k) v = (v << 8) | p[static_cast<std::size_t>(first + k)];
    return static_cast<std::int32_t>(v);
}

}  // namespace

void DecodePlayerInfo(PlayerInfo& info, const GamePacket& p) {
    info.account = ByteText(p, kAccount.first, kAccount.last);
    info.nickName = MixedText(p, kNickName.first, kNickName.last, LeadAtEnd::DecodeAlone);
    info.avatar = ByteText(p, kAvatar.first, kAvatar.last);
    if (info.avatar.isEmpty()) info.avatar = QStringLiteral("m1");
    info.sex = p[kSexByte];
    info.location = PairText(p, kLocation.first, kLocation.last);
    info.points = Number64(p, kPointsByte);
    info.credit = Number64(p, kCreditByte);
    info.gold = Number64(p, kGoldByte);
    info.levelTitle = PairText(p, kLevelTitle.first, kLevelTitle.last);
    info.logins = Number32(p, kLoginsByte);
    info.disconnects = Number32(p, kDisconnectsByte);
    info.wins = Number32(p, kWinsByte);
    info.losses = Number32(p, kLossesByte);
    info.nidTag = PairText(p, kNidTag.first, kNidTag.last);
    info.voiceGroup = ByteText(p, kVoiceGroup.first, kVoiceGroup.last);
    info.voiceNo = ByteText(p, kVoiceNo.first, kVoiceNo.last);
    info.seatId = Number64(p, kSeatIdByte);
}

}  // namespace tavlo
