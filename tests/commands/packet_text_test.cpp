#include "commands/packet_text.h"

#include "packet_builder.h"
#include "protocol/server_commands.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using test::MakePacket;
using test::PutBytes;

const QChar Bad = QChar(QChar::ReplacementCharacter);

// Bytes first..last of a packet, as a field.
FieldBytes Field(const GamePacket& p, int first, int last) {
    return FieldBytes(p).subspan(static_cast<std::size_t>(first), static_cast<std::size_t>(last - first + 1));
}

// The game-over text as the protocol hands it out: bytes 16..215 and the byte after them.
QString GameOverText(const GamePacket& p) {
    const GameOverCommand over = DecodeGameOver(p);
    return MixedText(over.text.bytes, over.text.next);
}

TEST(PacketText, ByteTextStopsAtZeroOrFieldEnd) {
    GamePacket p = MakePacket(CmdLogin);
    EXPECT_EQ(ByteText(Field(p, 16, 31)), QString());  // first byte 0

    PutBytes(p, 16, "alice");
    EXPECT_EQ(ByteText(Field(p, 16, 31)), QStringLiteral("alice"));

    // All 16 bytes used and the byte after the field set: read to the last byte only.
    PutBytes(p, 16, "abcdefghijklmnopQ");
    EXPECT_EQ(ByteText(Field(p, 16, 31)), QStringLiteral("abcdefghijklmnop"));

    // One character per byte, high bytes included.
    p = MakePacket(CmdLogin);
    PutBytes(p, 16, "\xE9x");
    EXPECT_EQ(ByteText(Field(p, 16, 31)), QString(QChar(0xE9)) + QChar('x'));
}

TEST(PacketText, ByteTextOfAFullAdvertFieldIsHundredCharacters) {
    GamePacket p = MakePacket(CmdLogin);
    for (int i = 16; i <= 116; ++i) p[i] = 'u';
    EXPECT_EQ(ByteText(DecodeLoginReply(p).advertUrl).size(), 100);
}

TEST(PacketText, MixedTextDecodesGbkCharactersAndAscii) {
    GamePacket p = MakePacket(CmdGameOver);
    PutBytes(p, 16, "\xC4\xE3\xBA\xC3, Bob \xB9\xFE");  // 你好, Bob 哈
    EXPECT_EQ(GameOverText(p), QStringLiteral("你好, Bob 哈"));
}

TEST(PacketText, MixedTextTakesTheByteAfterALeadWhateverItIs) {
    GamePacket p = MakePacket(CmdGameOver);
    // A lead with a 0 trail is one (invalid) character; the scan goes on after the pair.
    PutBytes(p, 16, std::string_view("\xC4\x00" "A", 3));
    EXPECT_EQ(GameOverText(p), QString(Bad) + QChar('A'));
}

TEST(PacketText, MixedTextNeverFormsFourByteCharacters) {
    // 81 30 81 30 is one character in GB18030; the system's GBK reads two pairs.
    GamePacket p = MakePacket(CmdGameOver);
    PutBytes(p, 16, "\x81\x30\x81\x30");
    const QString text = GameOverText(p);
    EXPECT_EQ(text, QString(2, Bad));
}

TEST(PacketText, LeadByteInTheFieldsLastByte) {
    // Nickname field 16..47: 15 GBK characters, an ASCII byte, then a lead byte in byte 47.
    GamePacket p = MakePacket(CmdSeatInfo);
    for (int i = 16; i < 46; i += 2) PutBytes(p, i, "\xC4\xE3");
    p[46] = 'z';
    p[47] = 0xC4;
    p[48] = 0xE3;  // the next field's byte must not be taken as the trail
    const QString nick = MixedText(DecodeSeatInfo(p).player.nickName);
    EXPECT_EQ(nick, QString(15, QChar(0x4F60)) + QChar('z') + Bad);

    // 0x80 alone is a character of its own in the code page.
    p[47] = 0x80;
    EXPECT_EQ(MixedText(DecodeSeatInfo(p).player.nickName).back(), QChar(0x20AC));

    // Chat text 16..215: a lead in byte 215 pairs with byte 216.
    GamePacket c = MakePacket(CmdChat);
    for (int i = 16; i < 214; ++i) c[i] = 'a';
    c[214] = 'b';
    c[215] = 0xC4;
    c[216] = 0xE3;
    const ChatCommand chat = DecodeChat(c);
    const QString msg = MixedText(chat.text.bytes, chat.text.next);
    EXPECT_EQ(msg.size(), 200);
    EXPECT_EQ(msg.back(), QChar(0x4F60));
}

TEST(PacketText, PairTextReadsPairsAndStopsAtAZeroLead) {
    GamePacket p = MakePacket(CmdSeatInfo);
    PutBytes(p, 72, "\xB1\xB1\xBE\xA9");  // 北京
    EXPECT_EQ(PairText(DecodeSeatInfo(p).player.location), QStringLiteral("北京"));

    // A 0 lead ends the text even when later bytes are set.
    p = MakePacket(CmdSeatInfo);
    PutBytes(p, 72, std::string_view("\x00\x41\xB1\xB1", 4));
    EXPECT_EQ(PairText(DecodeSeatInfo(p).player.location), QString());

    // ASCII pairs; a 0 trail adds no character but does not stop the scan.
    p = MakePacket(CmdSeatInfo);
    PutBytes(p, 184, std::string_view("VIP\x00" "Go", 6));
    EXPECT_EQ(PairText(DecodeSeatInfo(p).player.nidTag), QStringLiteral("VIPGo"));

    // A full field of pairs stops at its end.
    p = MakePacket(CmdSeatInfo);
    PutBytes(p, 72, "\xB1\xB1\xB1\xB1\xB1\xB1\xB1\xB1\xB1\xB1");
    EXPECT_EQ(PairText(DecodeSeatInfo(p).player.location), QString(4, QChar(0x5317)));
}

// A field never reaches past the packet (the protocol's fields are checked when it is
// built); one that ends with the packet has no byte after it for a lead byte to take.
TEST(PacketText, AFieldEndingWithThePacketReadsToItsEndOnly) {
    GamePacket p = MakePacket(CmdChat);
    p[270] = 'x';
    p[271] = 0xC4;
    EXPECT_EQ(ByteText(Field(p, 270, 271)).size(), 2);
    EXPECT_EQ(MixedText(Field(p, 270, 271)), QString(QChar('x')) + Bad);
}

}  // namespace
}  // namespace tavlo
