// The client's packets byte for byte: every byte a builder does not name must be 0.
#include "protocol/client_packets.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace tavlo {
namespace {

using Bytes = std::map<int, std::uint8_t>;

// Every one of the 272 bytes: the listed ones hold their value, all others are 0.
void ExpectPacket(const GamePacket& p, const Bytes& want, const std::string& what) {
    // Walks the packet rather than the expected list, so a stray byte fails too. An index in the
    // list outside the packet would never be checked.
    for (int i = 0; i < PktSize; ++i) {
        const auto it = want.find(i);
        EXPECT_EQ(p[static_cast<std::size_t>(i)], it == want.end() ? 0 : it->second) << what << ", byte " << i;
    }
}

// Returns the packet whatever the builder answered; a test that expects a refusal passes `result`
// and looks at that instead.
GamePacket Login(const std::string& name, const std::string& cred, LoginBuild* result = nullptr) {
    GamePacket p{};
    p.fill(0xEE);  // the builder must clear what it does not set
    // The lengths go along with the pointers, so the builder needs no closing zero to find the end
    // of either field.
    const LoginBuild r = BuildLoginPacket(p, reinterpret_cast<const std::uint8_t*>(name.data()), name.size(),
                                          reinterpret_cast<const std::uint8_t*>(cred.data()), cred.size());
    if (result) *result = r;
    return p;
}

TEST(PacketBytes, ClientPacketsOfTheLink) {
    // Both requests are made by changing a finished login frame in place. The second starts from a
    // copy of the reconnect, so it passes only if bytes 260 and 261 go back to 0 and byte 3 from
    // 28 to 18, with name and credential kept.
    GamePacket reconnect = Login("abc", "xy");
    MakeReconnectRequest(reconnect, 0x12, 0xAB);
    GamePacket relogin = reconnect;
    MakeLoginRequest(relogin);

    // A name of 16 bytes fills 16 to 31 completely, so the credential's first byte at 32 follows
    // it with no zero between them.
    Bytes full16;
    full16[3] = 18;
    for (int i = 0; i < 16; ++i) full16[16 + i] = static_cast<std::uint8_t>('A' + i);
    full16[32] = 'z';

    struct Case { std::string name; GamePacket packet; Bytes want; };
    const std::vector<Case> cases = {
        {"login", Login("abc", "xy"), {{3, 18}, {16, 'a'}, {17, 'b'}, {18, 'c'}, {32, 'x'}, {33, 'y'}}},
        {"login, 16-byte name", Login("ABCDEFGHIJKLMNOP", "z"), full16},
        {"reconnect", reconnect, {{3, 28}, {16, 'a'}, {17, 'b'}, {18, 'c'}, {32, 'x'}, {33, 'y'}, {260, 0x12}, {261, 0xAB}}},
        {"fresh login after a reconnect", relogin, {{3, 18}, {16, 'a'}, {17, 'b'}, {18, 'c'}, {32, 'x'}, {33, 'y'}}},
        {"keep-alive", MakeKeepAlivePacket(4), {{3, 24}, {6, 4}}},
        {"keep-alive before seating", MakeKeepAlivePacket(0), {{3, 24}}},
        {"leave", MakeLeavePacket(2), {{3, 16}, {6, 2}}},
        {"ready", MakeReadyPacket(8), {{3, 16}, {6, 8}, {15, 1}}},
    };
    for (const auto& c : cases) ExpectPacket(c.packet, c.want, c.name);
}

TEST(PacketBytes, LoginFieldsThatDoNotFitAreRefused) {
    LoginBuild r{};
    Login(std::string(17, 'n'), "c", &r);
    EXPECT_EQ(r, LoginBuild::NameTooLong);  // would run into the credential's field
    Login("n", std::string(229, 'c'), &r);
    EXPECT_EQ(r, LoginBuild::CredentialTooLong);  // would run into the server tag
    // The longest credential that fits: 228 bytes from byte 32 end at 259, right before the tag at
    // 260.
    GamePacket p = Login("n", std::string(228, 'c'), &r);
    EXPECT_EQ(r, LoginBuild::Ok);
    EXPECT_EQ(p[259], 'c');
    // The reconnection writes the tag into a frame whose tail the credential never reaches.
    MakeReconnectRequest(p, 0x12, 0xAB);
    Bytes want{{3, 28}, {16, 'n'}, {260, 0x12}, {261, 0xAB}};
    for (int i = 32; i < 260; ++i) want[i] = 'c';
    ExpectPacket(p, want, "reconnect with a credential of 228 bytes");
}

TEST(PacketBytes, ChatWithItsText) {
    // Byte 250 lies beyond the text and is not in the expected list, so the check fails if it
    // survives.
    GamePacket chat = MakeChatPacket(4, 8);
    chat[250] = 0xEE;  // the text clears every byte after it
    const std::uint8_t text[] = {'h', 'i', 0xD6, 0xD0};
    SetChatText(chat, text);
    ExpectPacket(chat, {{3, 19}, {6, 4}, {11, 8}, {16, 'h'}, {17, 'i'}, {18, 0xD6}, {19, 0xD0}}, "chat");

    // No more than the field's 200 bytes.
    const std::vector<std::uint8_t> longText(230, 'x');
    // Same packet again: the longer text replaces the first one, while the bytes at 3, 6 and 11
    // must stay. With 200 bytes kept from byte 16, the last one lands at 215.
    SetChatText(chat, longText);
    Bytes want{{3, 19}, {6, 4}, {11, 8}};
    for (int i = 16; i <= 215; ++i) want[i] = 'x';
    ExpectPacket(chat, want, "chat of 230 bytes");
}

TEST(PacketBytes, DeclaringAndBurying) {
    // Fields left unset must go out as 0: this one names no trumpHolder, so byte 11 is not
    // expected, while the pass below sets it and leaves out card and trump.
    JiaoZhuFields declare;
    declare.cardCount = 1;
    declare.cardValue = 7;
    declare.kind = JzDeclare;
    declare.trump = HsHeart;
    declare.dealer = 2;
    declare.declarer = 2;
    JiaoZhuFields pass;
    pass.kind = JzPass;
    pass.trumpHolder = 4;
    pass.dealer = 1;
    pass.declarer = 4;
    // Eight different values, 100 to 107, so that a swapped or repeated card shows up at its own
    // byte.
    std::array<int, KittyCards> inds{};
    for (int i = 0; i < KittyCards; ++i) inds[static_cast<std::size_t>(i)] = 100 + i;

    struct Case { std::string name; GamePacket packet; Bytes want; };
    const std::vector<Case> cases = {
        {"declare", MakeJiaoZhuPacket(2, declare),
         {{3, 2}, {6, 2}, {8, 1}, {9, 7}, {10, 1}, {12, 4}, {13, 2}, {14, 2}}},
        {"pass", MakeJiaoZhuPacket(2, pass), {{3, 2}, {6, 2}, {11, 4}, {13, 1}, {14, 4}}},
        {"bury", MakeMaiDiPacket(8, inds, 25),
         {{3, 4}, {6, 8}, {12, 25}, {16, 100}, {17, 101}, {18, 102}, {19, 103}, {20, 104}, {21, 105}, {22, 106},
          {23, 107}}},
    };
    for (const auto& c : cases) ExpectPacket(c.packet, c.want, c.name);
}

TEST(PacketBytes, TheOwnPlay) {
    // A lead of one single and one pair of spades as throw elements.
    GamePacket lead = MakeChuPaiPacket(1, true);
    // The first number counts cards, not the bytes of the elements below: 3 here for seven bytes.
    // The two shapes are joined by OR into the 3 at byte 21.
    SetPlayFields(lead, {3, CpThrow, HsSpade, 0, ShapeSingles | ShapePairs});
    // Each element is its number of cards, the cards, then a 0: 1, 40, 0 and 2, 41, 42, 0. They
    // fill bytes 22 to 28; the zeros at 24 and 28 are left out of the expected list, which takes
    // them as 0 anyway.
    const std::uint8_t elements[] = {1, 40, 0, 2, 41, 42, 0};
    std::copy(std::begin(elements), std::end(elements), PlayCardBytes(lead).begin());
    ExpectPacket(lead,
                 {{3, 7}, {6, 1}, {15, 2}, {17, 3}, {18, 3}, {19, 8}, {21, 3},
                  {22, 1}, {23, 40}, {25, 2}, {26, 41}, {27, 42}},
                 "throw lead");

    // A trump single that follows.
    GamePacket follow = MakeChuPaiPacket(8, false);
    SetPlayFields(follow, {1, CpSingle, HsHeart, 1, 0});
    // A plain single puts its card straight at byte 22, with no count before it.
    PlayCardBytes(follow)[0] = 77;
    ExpectPacket(follow, {{3, 7}, {6, 8}, {15, 1}, {17, 1}, {18, 1}, {19, 4}, {20, 1}, {22, 77}}, "single follow");
    // The card bytes run from 22 to the packet's last byte, 271, which makes 250.
    EXPECT_EQ(PlayCardBytes(follow).size(), 250u);
}

}  // namespace
}  // namespace tavlo
