#include "commands/chat_receive.h"

#include "cards/cardcode.h"
#include "cards/sound.h"
#include "commands/packet_text.h"
#include "commands/seat.h"
#include "common/state_cards.h"
#include "common/state_commands.h"
#include "common/state_link_pure.h"
#include "common/state_play.h"
#include "side/chat_text.h"
#include "side/talk.h"
#include "side/word_filter.h"
#include "table/sysmsg.h"

namespace tavlo {

namespace {

constexpr int kBlinkSteps = 8;

// The target byte is taken whole, as the seat bit of a private line.
int targetRelSeat(std::uint8_t target) {
    const int seat = BitToIndex(static_cast<std::int16_t>(target));
    const int own = BitToIndex(static_cast<std::int16_t>(g_seat[0].seatBit & 0x0F));
    return (seat + 4 - own) % 4;
}

void playVoice(const GamePacket& p, int sender) {
    const QString name = VoiceFileName(g_playerInfo[static_cast<std::size_t>(sender)], p[ChatVoiceLetterByte],
                                       p[ChatVoiceNumberByte]);
    if (name.isEmpty()) return;
    StopWav();
    PlayWav(g_voicePath + name, false);
    SetWavVolume(3000);
}

}  // namespace

QString ChatPacketText(const GamePacket& packet) {
    return MixedText(packet, ChatTextFirst, ChatTextLast, LeadAtEnd::TakeNextByte);
}

void ReceiveChat(const GamePacket& p) {
    const QString text = ChatPacketText(p);
    const bool system = (p[SeatByteOffset] & 0x0F) == 0;
    const int sender = system ? 0 : RelSeat(p[SeatByteOffset]);
    QString line = text;
    if (!system) {
        if (p[ChatVoiceFlagByte] == 1 && sender != 0) playVoice(p, sender);
        const std::uint8_t target = p[ChatTargetByte];
        line = FiltText(ComposeReceivedLine(text, sender, target ? targetRelSeat(target) : -1));
    }
    AddChatLogLine(line);
    AddSysmsgLine(line.left(SysmsgChars));
    if (sender != 0) {
        g_talkBlinkCount = kBlinkSteps;
        g_talkBlinkOn = VbTrue;
        g_talkBlinkTicks = 0;
    }
}

}  // namespace tavlo
