// A real packet of every server command, written byte by byte at its wire offsets, and the
// values its decoder hands out: the table that pins the wire format.
#include "protocol/server_commands.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace tavlo {
namespace {

// A run of consecutive wire bytes. The values are ints so that character literals and numbers
// above 127 can stand in one list; Wire narrows them.
struct Bytes {
    int at;
    std::vector<int> values;  // from `at` on
};

// Builds a packet that is zero except for the code, the tag and the given runs. Runs are written
// in order, so a later one overwrites an earlier one, and each must end before byte 272.
GamePacket Wire(std::uint8_t code, std::initializer_list<Bytes> fields) {
    GamePacket p{};
    p[3] = code;
    p[260] = 0x5A;  // every packet carries the server's tag
    p[261] = 0xA5;
    for (const Bytes& f : fields)
        for (std::size_t i = 0; i < f.values.size(); ++i)
            p[static_cast<std::size_t>(f.at) + i] = static_cast<std::uint8_t>(f.values[i]);
    return p;
}

// Where char is signed, a byte such as 0xD6 becomes -42 here; the cast in Wire turns it back into
// 0xD6.
std::vector<int> Chars(std::string_view text) { return {text.begin(), text.end()}; }

// The expected value of a text field: the text, then zeros to the field's full width. The text
// must not be longer than the field, since the copy has no limit of its own.
template <TextSpan Field>
TextBytes<Field> Text(std::string_view text) {
    TextBytes<Field> out{};
    std::copy(text.begin(), text.end(), out.begin());
    return out;
}

// Decodes through the same entry point for every command and checks the tag on the way, so each
// test below also covers the tag. A packet that does not decode gives nullopt.
std::optional<ServerCommand> Decoded(const GamePacket& p, std::uint8_t ownSeatBit = 1) {
    const std::optional<ServerPacket> d = DecodeServerPacket(p, ownSeatBit);
    if (!d) return std::nullopt;
    EXPECT_EQ(d->serverTag[0], 0x5A);
    EXPECT_EQ(d->serverTag[1], 0xA5);
    return d->command;
}

// On a wrong or missing command this records the failure and returns a default Command, so the
// caller's comparison still runs and std::get is not reached with the wrong type.
template <class Command>
Command DecodedAs(const GamePacket& p, std::uint8_t ownSeatBit = 1) {
    const std::optional<ServerCommand> c = Decoded(p, ownSeatBit);
    EXPECT_TRUE(c && std::holds_alternative<Command>(*c));
    return c && std::holds_alternative<Command>(*c) ? std::get<Command>(*c) : Command{};
}

TEST(ServerCommands, LoginReplyAndReconnectReply) {
    LoginReply login;
    login.timeoutLimit = 3;
    login.turnSeconds = 20;
    login.result = 1;
    login.advertUrl = Text<AdvertUrlField>("http://ad.example/a");
    EXPECT_EQ(DecodedAs<LoginReply>(Wire(18, {{9, {3}}, {11, {20}}, {15, {1}}, {16, Chars("http://ad.example/a")}})),
              login);
    // The reply's result is handed out as it came, 1 and 2 alike.
    EXPECT_EQ(DecodedAs<ReconnectReply>(Wire(29, {{15, {1}}})).result, 1);
    EXPECT_EQ(DecodedAs<ReconnectReply>(Wire(29, {{15, {2}}})).result, 2);
}

TEST(ServerCommands, SeatInformationWithItsPlayerBlock) {
    // Numbers in the player block are little-endian: DC 05 at byte 80 is 220 + 5 * 256 = 1500.
    const GamePacket p = Wire(20, {{6, {2}},
                                   {16, {'a', 'b', 0xD6, 0xD0}},
                                   {48, Chars("w3")},
                                   {64, {1}},
                                   {72, {0xB1, 0xB1, 0xBE, 0xA9}},
                                   {80, {0xDC, 0x05}},          // 1500
                                   {88, {7}},
                                   {96, {0x00, 0x00, 0x01}},    // 65536
                                   {112, {0xD0, 0xC2, 0xCA, 0xD6}},
                                   {152, {0x01, 0, 0, 0x80}},   // 2^31 + 1
                                   {156, {2}},
                                   {160, {10}},
                                   {164, {12}},
                                   {168, Chars("p1")},
                                   {184, Chars("VIP")},
                                   {208, {1}},
                                   {210, Chars("27")},
                                   {218, Chars("30")},
                                   {226, {4}}});
    SeatInfoCommand want;
    want.ownSeat = 2;
    PlayerBlock& b = want.player;
    b.nickName = Text<NickNameField>("ab\xD6\xD0");
    b.avatar = Text<AvatarField>("w3");
    b.sex = 1;
    b.location = Text<LocationField>("\xB1\xB1\xBE\xA9");
    b.points = 1500;
    b.credit = 7;
    b.gold = 65536;
    b.levelTitle = Text<LevelTitleField>("\xD0\xC2\xCA\xD6");
    // The top bit is set on purpose: the four bytes land in a signed field, where 0x80000001 reads
    // as -2147483647.
    b.logins = static_cast<std::int32_t>(0x80000001u);
    b.disconnects = 2;
    b.wins = 10;
    b.losses = 12;
    b.account = Text<AccountField>("p1");
    b.nidTag = Text<NidTagField>("VIP");
    b.voiceGroup = Text<VoiceGroupField>("27");
    b.voiceNo = Text<VoiceNoField>("30");
    b.seatId = 4;
    want.readyFlag = 1;
    // The same wire byte, 226, fills both this field and the block's seatId, while byte 6 holds
    // the own seat.
    want.playerSeat = 4;
    EXPECT_EQ(DecodedAs<SeatInfoCommand>(p), want);
}

TEST(ServerCommands, ReadyNoticePlayerLeftAndGameOver) {
    const ReadyNoticeCommand ready{1, Text<NoticeAccountField>("p2")};
    EXPECT_EQ(DecodedAs<ReadyNoticeCommand>(Wire(23, {{15, {1}}, {16, Chars("p2")}})), ready);
    EXPECT_EQ(DecodedAs<PlayerLeftCommand>(Wire(21, {{16, Chars("p3")}})).account, Text<NoticeAccountField>("p3"));

    // A lead byte in the text's last byte, 215, takes byte 216.
    GameOverCommand over;
    over.text.bytes = Text<GameOverTextField>("bye");
    // The text starts at byte 16, so index 199 is byte 215. The byte after it is kept apart in
    // next, which lets a two-byte character that starts in the last place stay whole.
    over.text.bytes[199] = 0xD6;
    over.text.next = 0xD0;
    EXPECT_EQ(DecodedAs<GameOverCommand>(Wire(22, {{16, Chars("bye")}, {215, {0xD6, 0xD0}}})), over);
}

TEST(ServerCommands, TableStateAndChat) {
    // The first value comes from byte 6, which holds a seat in other commands, and the second from
    // byte 15.
    const TableStateCommand gold{0x0B, 3};
    EXPECT_EQ(DecodedAs<TableStateCommand>(Wire(16, {{6, {0x0B}}, {15, {3}}})), gold);

    ChatCommand chat;
    chat.seat = 2;
    chat.voiceFlag = 1;
    chat.target = 1;
    chat.voiceLetter = 'a';
    // The letter and the number of a voice line travel apart, in bytes 13 and 15, with the text
    // starting at byte 16 as usual.
    chat.voiceNumber = 3;
    chat.text.bytes = Text<ChatTextField>("hi \xD6\xD0");
    EXPECT_EQ(DecodedAs<ChatCommand>(
                  Wire(19, {{6, {2}}, {9, {1}}, {11, {1}}, {13, {'a'}}, {15, {3}}, {16, Chars("hi \xD6\xD0")}})),
              chat);
}

TEST(ServerCommands, DealDeclarationAndKitty) {
    // 25 cards of the decks: the ind in the top byte, the carried byte left as it comes.
    std::vector<Bytes> cards;
    FaPaiCommand deal;
    deal.list.count = 25;
    for (int i = 0; i < 25; ++i) {
        // Suits run through the bits 1, 2, 4, 8 and faces through 2 to 14. The two cycles meet
        // again only after 52 cards, so no two of the 25 are alike and a card read from the wrong
        // place shows.
        const int suit = 1 << (i % 4), face = 2 + i % 13;
        // A dealt card's wire order is suit, face, carried byte, ind; the card i = 24 fills bytes
        // 112 to 115.
        cards.push_back({16 + 4 * i, {suit, face, 0x77, 100 + i}});
        deal.list.cards[static_cast<std::size_t>(i)] = MakeCard(static_cast<std::uint8_t>(suit),
                                                                static_cast<std::uint8_t>(face), 0x77,
                                                                static_cast<std::uint8_t>(100 + i));
    }
    deal.declareSeconds = 15;
    deal.ourLevel = 2;
    deal.theirLevel = 3;
    deal.levelRank = 2;
    deal.dealerSeat = 4;
    // Bytes 8 to 13 in order: count, declare seconds, our level, their level, level rank, dealer
    // seat.
    GamePacket p = Wire(1, {{8, {25, 15, 2, 3, 2, 4}}});
    for (const Bytes& c : cards)
        for (std::size_t k = 0; k < 4; ++k)
            p[static_cast<std::size_t>(c.at) + k] = static_cast<std::uint8_t>(c.values[k]);
    EXPECT_EQ(DecodedAs<FaPaiCommand>(p), deal);

    // Byte 11 lies between the third and fourth of the values from byte 8 on and belongs to no
    // field, hence the 0 in the wire list that the expected value lacks.
    const JiaoZhuCommand declaration{2, 1, 7, 1, HsHeart, 2, 2, 1};
    EXPECT_EQ(DecodedAs<JiaoZhuCommand>(Wire(2, {{6, {2}}, {8, {1, 7, 1, 0, HsHeart, 2, 2, 1}}})), declaration);

    // The own kitty: eight cards, the bury time; an ind up to 127.
    DiPaiCommand kitty;
    kitty.dealerSeat = 1;
    kitty.burySeconds = 30;
    kitty.list.count = 8;
    GamePacket k = Wire(3, {{6, {1}}, {8, {8}}, {12, {30}}});
    for (int i = 0; i < 8; ++i) {
        k[static_cast<std::size_t>(16 + 4 * i)] = HsSpade;
        k[static_cast<std::size_t>(17 + 4 * i)] = static_cast<std::uint8_t>(3 + i);
        // The inds run from 120 to 127, the highest the own kitty accepts; 128 would make the
        // whole packet decode to nothing.
        k[static_cast<std::size_t>(19 + 4 * i)] = static_cast<std::uint8_t>(120 + i);
        kitty.list.cards[static_cast<std::size_t>(i)] =
            MakeCard(HsSpade, static_cast<std::uint8_t>(3 + i), 0, static_cast<std::uint8_t>(120 + i));
    }
    EXPECT_EQ(DecodedAs<DiPaiCommand>(k, 1), kitty);
    // Another dealer's kitty is not read at all.
    DiPaiCommand other = kitty;
    // Seat 4 is not the own seat bit 1, so the list stays empty, yet the bury time is still read
    // and must remain 30.
    other.dealerSeat = 4;
    other.list = CardList{};
    k[6] = 4;
    // A count of 255 could not fit the own kitty. That the packet still decodes shows that the
    // count is ignored for another dealer.
    k[8] = 255;
    EXPECT_EQ(DecodedAs<DiPaiCommand>(k, 1), other);
}

TEST(ServerCommands, PlaysTurnsAndAFailedThrow) {
    // A turn without a play.
    DaPaiCommand turn;
    // The count in byte 17 is left 0, so no card is read and only the next seat and the turn flag
    // are set.
    turn.nextSeat = 1;
    turn.turnFlag = 1;
    EXPECT_EQ(DecodedAs<DaPaiCommand>(Wire(6, {{8, {1}}, {15, {1}}})), turn);

    // A single ten of hearts that counts points, as plain (face, suit) pairs.
    DaPaiCommand single;
    single.seat = 2;
    single.nextSeat = 4;
    single.pointsFlag = 1;
    single.count = 1;
    single.type = CpSingle;
    single.suit = HsHeart;
    single.cards.count = 1;
    // In a play the face comes before the suit, the reverse of a dealt card.
    single.cards.pm[0] = 10;
    single.cards.hs[0] = HsHeart;
    EXPECT_EQ(DecodedAs<DaPaiCommand>(
                  Wire(6, {{6, {2}}, {8, {4}}, {10, {1}}, {17, {1, CpSingle, HsHeart}}, {22, {10, HsHeart}}})),
              single);

    // A throw of a single three and a pair of sevens of spades, as elements.
    const Bytes elements{22, {1, 3, 8, 0, 2, 7, 8, 7, 8, 0}};
    DaPaiCommand thrown;
    thrown.seat = 8;
    thrown.nextSeat = 1;
    thrown.count = 3;
    thrown.type = CpThrow;
    thrown.suit = HsSpade;
    // Byte 21 carries the shape bits: 3 on the wire is singles and pairs together.
    thrown.shape = ShapeSingles | ShapePairs;
    // A throw of one suit comes as elements, each a code, its (face, suit) pairs and a closing 0:
    // 4 bytes for the single and 6 for the pair, bytes 22 to 31. A mixed throw would come as plain
    // pairs.
    thrown.inElements = true;
    thrown.cards.count = 3;
    // Counts the single cards among the three, not the elements.
    thrown.cards.singles = 1;
    thrown.cards.pm = {3, 7, 7};
    thrown.cards.hs = {HsSpade, HsSpade, HsSpade};
    EXPECT_EQ(DecodedAs<DaPaiCommand>(Wire(6, {{6, {8}}, {8, {1}}, {17, {3, CpThrow, HsSpade, 0, 3}}, elements})),
              thrown);

    // The same throw failed: the three forced, the sevens returned (ind, carried, face, suit)
    // to the thrower's own client; any other client reads no returned card.
    DaPaiCommand failed = thrown;
    // Turn flag 2 marks the failed throw and makes the decoder read the block from byte 144 as
    // well; the thrown cards before it are read as usual.
    failed.turnFlag = 2;
    failed.failed.forcedCount = 1;
    failed.failed.forcedType = CpSingle;
    failed.failed.forcedSuit = HsSpade;
    failed.failed.forcedPm[0] = 3;
    failed.failed.forcedHs[0] = HsSpade;
    // Forced count, type and suit are bytes 144 to 146, and forced cards start at 148. The
    // returned cards follow them after one spare byte, at 148 + 2 * 1 + 1 = 151, so their place
    // moves with the forced count.
    const GamePacket failedPacket = Wire(6, {{6, {8}},
                                             {8, {1}},
                                             {15, {2}},
                                             {17, {3, CpThrow, HsSpade, 0, 3}},
                                             elements,
                                             {144, {1, CpSingle, HsSpade, 0, 3, HsSpade}},
                                             {151, {41, 0, 7, HsSpade, 42, 0, 7, HsSpade}}});
    // Own seat bit 1 is not the thrower's 8, so the returned count must stay 0 although the bytes
    // are there.
    EXPECT_EQ(DecodedAs<DaPaiCommand>(failedPacket, 1), failed);
    // No count of returned cards is sent: it is the 3 cards thrown less the 1 forced.
    failed.failed.returnedCount = 2;
    // The wire order here is ind, carried, face, suit, but the card built from it has the same
    // form as a dealt one.
    failed.failed.returned[0] = MakeCard(HsSpade, 7, 0, 41);
    failed.failed.returned[1] = MakeCard(HsSpade, 7, 0, 42);
    EXPECT_EQ(DecodedAs<DaPaiCommand>(failedPacket, 8), failed);
}

TEST(ServerCommands, Settlement) {
    SettleCommand want;
    want.stake = 300;
    want.taxFlag = 0;
    want.unit = 1;
    want.kittyCount = 2;
    want.kittyPm[0] = PmKing;
    want.kittyHs[0] = HsHeart;
    want.kittyPm[1] = 5;
    want.kittyHs[1] = HsClub;
    // The stake is big-endian, 0x012C = 300, unlike the players' amounts. Byte 15 is the unit and
    // byte 16 the kitty count, and the kitty's (face, suit) pairs start at byte 20.
    GamePacket p = Wire(9, {{8, {0, 0, 0x01, 0x2C}}, {15, {1, 2}}, {20, {PmKing, HsHeart, 5, HsClub}}});
    for (int k = 0; k < 4; ++k) {
        // Four blocks of 30 bytes start at 36, 66, 96 and 126; the last ends at byte 155.
        const std::size_t at = static_cast<std::size_t>(36 + 30 * k);
        SettlePlayerBlock& b = want.blocks[static_cast<std::size_t>(k)];
        b.tablePoints = static_cast<std::uint8_t>(40 + k);
        b.kittyPoints = 10;
        b.multiplier = 2;
        // Negative totals check the sign: -90 is 0xFFA6, sent as FF A6.
        b.total = static_cast<std::int16_t>(-90 + k);
        b.dealerStatus = static_cast<std::uint8_t>(1 + k);
        b.failedThrows = 1;
        b.amount = 300;
        b.result = k % 2 == 0 ? 1 : 0;
        b.level = 3;
        // Handed out as sent: the decoder works out no tax, and the tax flag of 0 does not change
        // the 291.
        b.afterTax = 291;
        // Each block names its own seat as a bit, 1, 2, 4 or 8, in its byte 27.
        b.seat = static_cast<std::uint8_t>(1 << k);
        // Unsigned, so that the shift below yields the plain high byte of the two's complement
        // value.
        const auto total = static_cast<std::uint16_t>(b.total);
        // Amount 300, after tax 291, little-endian; the total big-endian.
        const std::uint8_t block[30] = {b.tablePoints, 10, 2, static_cast<std::uint8_t>(total >> 8),
                                        static_cast<std::uint8_t>(total), 0, b.dealerStatus, 1,
                                        0x2C, 0x01, 0, 0, 0, 0, 0, 0,
                                        b.result, 3,
                                        0x23, 0x01, 0, 0, 0, 0, 0, 0,
                                        0, b.seat, 0, 0};
        std::copy(std::begin(block), std::end(block), p.begin() + static_cast<std::ptrdiff_t>(at));
    }
    EXPECT_EQ(DecodedAs<SettleCommand>(p), want);
}

// Every code that names no server command carries its tag and nothing else.
TEST(ServerCommands, EveryOtherCodeCarriesOnlyItsTag) {
    // A new server command must be added here as well, or its code fails the check below.
    const std::uint8_t commands[] = {1, 2, 3, 6, 9, 16, 18, 19, 20, 21, 22, 23, 29};
    for (int code = 0; code < 256; ++code) {
        const std::optional<ServerCommand> c = Decoded(Wire(static_cast<std::uint8_t>(code), {}));
        // A packet with only a code and a tag must decode for all 256 codes: the counts of the
        // named commands are then 0, which fits.
        ASSERT_TRUE(c) << code;
        const bool named = std::find(std::begin(commands), std::end(commands), code) != std::end(commands);
        EXPECT_EQ(std::holds_alternative<OtherCommand>(*c), !named) << code;
        if (!named) {
            // The code is kept, so a caller can still tell which unnamed packet came.
            EXPECT_EQ(std::get<OtherCommand>(*c).code, code);
        }
    }
}

}  // namespace
}  // namespace tavlo
