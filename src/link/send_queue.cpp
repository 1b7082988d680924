/*
 * Puts outgoing packets on the send ring, giving chat packets their text first. QueueChat leaves
 * its text in g_chatText, where QueueSend picks it up, so both routes share one packing.
 */
#include "link/send_queue.h"

#include "common/gbk.h"
#include "common/state_side.h"
#include "protocol/client_packets.h"
#include "protocol/rings.h"

namespace tavlo {

void PackChatText(GamePacket& packet, const QString& text) {
    QStringEncoder& gbk = GbkEncoder();
    QByteArray out;
    int chars = 0;
    for (auto it = text.cbegin(); it != text.cend() && chars < ChatTextMaxChars; ++chars) {
        // One character: a surrogate pair stays together.
        const int len = (it->isHighSurrogate() && it + 1 != text.cend()) ? 2 : 1;
        QByteArray bytes = gbk.encode(QStringView(&*it, len));
        it += len;
        // A character left out here still counts towards ChatTextMaxChars, since the loop raises
        // chars either way.
        if (bytes.size() != 1 && bytes.size() != 2) continue;
        // Receivers read a byte of 0x80 or more as the first of a pair.
        if (bytes.size() == 1 && static_cast<std::uint8_t>(bytes[0]) >= 0x80) bytes = QByteArrayLiteral("?");
        out += bytes;
    }
    SetChatText(packet, {reinterpret_cast<const std::uint8_t*>(out.constData()), static_cast<std::size_t>(out.size())});
}

QString g_chatText;

bool QueueSend(const GamePacket& packet) {
    if (PacketCommand(packet) != CmdChat) return SendRingPush(packet);
    if (g_chatText.isEmpty()) return false;
    GamePacket chat = packet;
    PackChatText(chat, g_chatText);
    // Emptied before the push, so the line is gone even when the ring is full and false comes
    // back.
    g_chatText.clear();
    return SendRingPush(chat);
}

bool QueueChat(const GamePacket& packet, const QString& text) {
    g_chatText = text;
    return QueueSend(packet);
}

}  // namespace tavlo
