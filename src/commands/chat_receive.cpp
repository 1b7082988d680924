/*
 * Turns a received chat command into text lines and their side effects. ReceiveChat decodes the
 * text and, unless it is a system line, composes it with sender and target and filters it; the
 * result goes to the chat log and, shortened, to the system messages. Lines from another seat also
 * start the talk blink and may play a voice file.
 */
#include "commands/chat_receive.h"

#include "cards/cardcode.h"
#include "cards/sound.h"
#include "commands/packet_text.h"
#include "common/state_cards.h"
#include "common/state_commands.h"
#include "common/state_link_pure.h"
#include "game/hand.h"
#include "link/pump.h"
#include "play/seat.h"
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
    const int own = BitToIndex(static_cast<std::int16_t>(hand().seat(0).seatBit & 0x0F));
    // Adding 4 keeps the difference from going negative: seat 1 seen from seat 3 gives 2.
    return (seat + 4 - own) % 4;
}

void playVoice(const ChatCommand& chat, int sender) {
    const QString name =
        VoiceFileName(g_playerInfo[static_cast<std::size_t>(sender)], chat.voiceLetter, chat.voiceNumber);
    if (name.isEmpty()) return;
    StopWav();
    PlayWav(g_voicePath + name, false);
    // Must follow PlayWav, since the volume is ignored while no sound is loaded.
    SetWavVolume(3000);
}

}  // namespace

QString ChatPacketText(const ChatCommand& chat) { return MixedText(chat.text.bytes, chat.text.next); }

void ReceiveChat(const ChatCommand& chat) {
    const QString text = ChatPacketText(chat);
    const bool system = (chat.seat & 0x0F) == 0;
    const int sender = system ? 0 : RelSeat(chat.seat);
    QString line = text;
    if (!system) {
        if (chat.voiceFlag == 1 && sender != 0) playVoice(chat, sender);
        const std::uint8_t target = chat.target;
        line = FiltText(ComposeReceivedLine(text, sender, target ? targetRelSeat(target) : -1));
    }
    AddChatLogLine(line);
    AddSysmsgLine(line.left(SysmsgChars));
    // Sender 0 covers both system lines and the player's own.
    if (sender != 0) {
        StartTalkBlink(kBlinkSteps);
    }
}

}  // namespace tavlo
