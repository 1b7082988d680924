/*
 * Lays out three server packets byte by byte for the table game to queue. Each builder starts from
 * an all-zero packet, sets the command and the receiver's seat bit, then writes its fields at
 * fixed offsets, so whatever it leaves out goes out as zero. Text passes through one clipping
 * copy, either as raw bytes or encoded to GBK first. Byte order differs by field: counters and
 * amounts go low byte first, the stake and the total points high byte first.
 */
#include "table_packets.h"

#include "cards/cardcode.h"

#include <QStringEncoder>

#include <algorithm>

namespace tavlo::tablegame {

namespace {

// The width is in bytes, not characters: 8 bytes hold four two-byte characters. Longer text is
// cut, shorter text keeps the packet's zeros behind it, and text that fills the field has no
// terminator.
void PutBytes(GamePacket& p, int at, const QByteArray& bytes, int width) {
    const int n = std::min(static_cast<int>(bytes.size()), width);
    for (int i = 0; i < n; ++i) p[static_cast<std::size_t>(at + i)] = static_cast<std::uint8_t>(bytes[i]);
}

void PutText(GamePacket& p, int at, const std::string& text, int width) {
    PutBytes(p, at, QByteArray::fromStdString(text), width);
}

void PutGbk(GamePacket& p, int at, const QString& text, int width) {
    QStringEncoder gbk("GBK");
    PutBytes(p, at, gbk.encode(text), width);
}

// Low byte first: 300 in four bytes becomes 44, 1, 0, 0. The width must not exceed 8, the size of
// the value.
void PutLittle(GamePacket& p, int at, std::uint64_t value, int width) {
    for (int i = 0; i < width; ++i) p[static_cast<std::size_t>(at + i)] = static_cast<std::uint8_t>(value >> (8 * i));
}

}  // namespace

GamePacket SeatInfo(std::uint8_t ownBit, const Player& player, std::uint8_t seatBit, bool ready) {
    GamePacket p{};
    p[CmdCodeByte] = CmdSeatInfo;
    p[SeatByteOffset] = ownBit;
    PutGbk(p, 16, player.nick, 32);
    PutText(p, 48, player.avatar, 16);
    p[64] = static_cast<std::uint8_t>(player.sex);
    PutGbk(p, 72, player.location, 8);
    PutLittle(p, 80, static_cast<std::uint64_t>(player.wins) * 10, 8);  // points
    PutLittle(p, 88, 100, 8);                                          // credit
    // Clamped before the cast, since a negative balance would turn into a huge unsigned number.
    PutLittle(p, 96, static_cast<std::uint64_t>(std::max<std::int64_t>(player.gold, 0)), 8);
    PutGbk(p, 112, player.levelTitle, 16);
    PutLittle(p, 152, static_cast<std::uint32_t>(player.logins), 4);
    PutLittle(p, 156, static_cast<std::uint32_t>(player.disconnects), 4);
    PutLittle(p, 160, static_cast<std::uint32_t>(player.wins), 4);
    PutLittle(p, 164, static_cast<std::uint32_t>(player.losses), 4);
    PutText(p, 168, player.account, 16);
    PutGbk(p, 184, player.nid, 24);
    p[208] = ready ? 1 : 0;
    PutText(p, 210, "27", 8);
    PutText(p, 218, player.voiceNo, 8);
    p[226] = seatBit;
    return p;
}

GamePacket ReadyNotice(std::uint8_t ownBit, const std::string& account) {
    GamePacket p{};
    p[CmdCodeByte] = CmdReadyNotice;
    p[SeatByteOffset] = ownBit;
    p[15] = 1;
    PutText(p, 16, account, 16);
    return p;
}

GamePacket Settle(std::uint8_t ownBit, int stake, const std::vector<CardCode>& kitty,
                  const std::array<SettleBlock, SeatCount>& blocks) {
    GamePacket p{};
    p[CmdCodeByte] = CmdSettle;
    p[SeatByteOffset] = ownBit;
    // High byte first, unlike PutLittle: a stake of 1000 becomes 0, 0, 3, 232.
    for (int i = 0; i < 4; ++i) p[static_cast<std::size_t>(8 + i)] = static_cast<std::uint8_t>(stake >> (8 * (3 - i)));
    p[13] = 1;  // no tax
    p[15] = 1;  // 金币
    // The cards take two bytes each from byte 20, so eight of them end right before the first seat
    // block at 36.
    const int kittyCount = std::min(static_cast<int>(kitty.size()), KittyCards);
    p[16] = static_cast<std::uint8_t>(kittyCount);
    for (int i = 0; i < kittyCount; ++i) {
        p[static_cast<std::size_t>(20 + 2 * i)] = static_cast<std::uint8_t>(CardFace(kitty[static_cast<std::size_t>(i)]));
        p[static_cast<std::size_t>(21 + 2 * i)] = static_cast<std::uint8_t>(CardSuit(kitty[static_cast<std::size_t>(i)]));
    }
    for (int k = 0; k < SeatCount; ++k) {
        const SettleBlock& b = blocks[static_cast<std::size_t>(k)];
        const int at = 36 + 30 * k;
        auto byte = [&](int offset, int v) { p[static_cast<std::size_t>(at + offset)] = static_cast<std::uint8_t>(v); };
        byte(0, std::clamp(b.tablePoints, 0, 255));
        byte(1, std::clamp(b.kittyPoints, 0, 255));
        byte(2, std::clamp(b.multiplier, 0, 255));
        const int total = std::clamp(b.totalPoints, 0, 32767);
        byte(3, total >> 8);
        byte(4, total & 0xFF);
        byte(6, b.dealerStatus);
        // The same amount fills two fields of the block, at 8 and at 18. A negative one would go
        // out as 0; the direction is told by the won byte between them.
        const auto amount = static_cast<std::uint64_t>(std::max<std::int64_t>(b.amount, 0));
        PutLittle(p, at + 8, amount, 8);
        byte(16, b.won ? 1 : 0);
        byte(17, b.level);
        PutLittle(p, at + 18, amount, 8);
        byte(27, b.seatBit);
    }
    return p;
}

}  // namespace tavlo::tablegame
