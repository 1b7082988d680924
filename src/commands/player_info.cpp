/*
 * Fills a player record from a decoded player block, choosing a text decoder for each text field
 * and converting points, credit, gold and seat id to double.
 */
#include "commands/player_info.h"

#include "commands/packet_text.h"

namespace tavlo {

void DecodePlayerInfo(PlayerInfo& info, const PlayerBlock& b) {
    info.account = ByteText(b.account);
    // No following byte is passed, so a lead byte in the field's last place is decoded alone.
    info.nickName = MixedText(b.nickName);
    info.avatar = ByteText(b.avatar);
    // A blank avatar name becomes m1, so the avatar is never empty after decoding.
    if (info.avatar.isEmpty()) info.avatar = QStringLiteral("m1");
    info.sex = b.sex;
    info.location = PairText(b.location);
    // Exact in a double up to 2^53, as the wire's values are.
    info.points = static_cast<double>(b.points);
    info.credit = static_cast<double>(b.credit);
    info.gold = static_cast<double>(b.gold);
    info.levelTitle = PairText(b.levelTitle);
    info.logins = b.logins;
    info.disconnects = b.disconnects;
    info.wins = b.wins;
    info.losses = b.losses;
    info.nidTag = PairText(b.nidTag);
    info.voiceGroup = ByteText(b.voiceGroup);
    info.voiceNo = ByteText(b.voiceNo);
    info.seatId = static_cast<double>(b.seatId);
}

}  // namespace tavlo
