/*
 * Passes packets through QueueSend and back out of the ring, checking what the queue changes on
 * the way. A chat packet gets its text from g_chatText, and a successful queueing leaves that text
 * empty. Other packets must come out as they went in.
 */
#include "link/send_queue.h"

#include "common/state_side.h"
#include "link_fixture.h"
#include "protocol/client_packets.h"
#include "protocol/rings.h"

namespace tavlo {
namespace {

GamePacket QueuedChat(const QString& text, bool* queued = nullptr) {
    g_chatText = text;
    GamePacket p = MakePacket(CmdChat, 4);
    p[8] = 2;                    // a field the chat sender set before the text
    p[250] = 0x77;               // garbage after the text is cleared
    // A packet is taken back out only if it went in, so the ring is empty again for the next call;
    // a refusal returns an all-zero packet.
    const bool ok = QueueSend(p);
    if (queued) *queued = ok;
    GamePacket out{};
    if (ok) SendRingTake(out);
    return out;
}

TEST(ChatPacking, LettersAndChineseInGbk) {
    const GamePacket p = QueuedChat(QStringLiteral("a中"));
    std::map<int, std::uint8_t> want = {{3, 19}, {6, 4}, {8, 2}, {16, 0x61}, {17, 0xD6}, {18, 0xD0}};
    for (int i = 0; i < PktSize; ++i)
        EXPECT_EQ(p[static_cast<std::size_t>(i)], want.count(i) ? want[i] : 0) << "byte " << i;
    EXPECT_TRUE(g_chatText.isEmpty());
}

// The limit counts characters, not bytes: 120 letters are cut to 100 and end at byte 115, while
// 100 two-byte characters all fit.
TEST(ChatPacking, AtMostAHundredCharacters) {
    GamePacket p = QueuedChat(QString(120, QLatin1Char('x')));
    for (int i = 16; i < 116; ++i) ASSERT_EQ(p[static_cast<std::size_t>(i)], 'x') << i;
    for (int i = 116; i < PktSize; ++i) ASSERT_EQ(p[static_cast<std::size_t>(i)], 0) << i;
    EXPECT_TRUE(g_chatText.isEmpty());

    p = QueuedChat(QString(100, QChar(0x4E2D)));  // 中 x 100 fills bytes 16 to 215
    for (int i = 16; i < 216; i += 2) {
        ASSERT_EQ(p[static_cast<std::size_t>(i)], 0xD6) << i;
        ASSERT_EQ(p[static_cast<std::size_t>(i + 1)], 0xD0) << i;
    }
    for (int i = 216; i < PktSize; ++i) ASSERT_EQ(p[static_cast<std::size_t>(i)], 0) << i;
}

TEST(ChatPacking, EmptyTextQueuesNothing) {
    // Starts true so that the false below must come from the call.
    bool queued = true;
    QueuedChat(QString(), &queued);
    EXPECT_FALSE(queued);
    EXPECT_FALSE(g_sendPending);
    EXPECT_EQ(SendWaiting(), 0);
}

TEST(SendQueue, OtherPacketsAreQueuedUnchangedAndAFullRingRefuses) {
    const GamePacket ready = MakeReadyPacket(8);
    int queued = 0;
    while (QueueSend(ready)) ++queued;
    // The ring refuses the packet that would fill it completely, hence one fewer than its size
    // divides into.
    EXPECT_EQ(queued, PktRingSize / PktSize - 1);
    GamePacket out{};
    ASSERT_TRUE(SendRingTake(out));
    EXPECT_EQ(out, ready);
}

}  // namespace
}  // namespace tavlo
