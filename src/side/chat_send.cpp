#include "side/chat_send.h"

#include "cards/cardcode.h"
#include "common/state_commands.h"
#include "common/state_link_pure.h"
#include "common/state_side.h"
#include "game/hand.h"
#include "link/send_queue.h"
#include "protocol/client_packets.h"
#include "side/chat_text.h"
#include "side/quick_phrases.h"
#include "side/talk.h"
#include "table/chat_view.h"
#include "table/sysmsg.h"

namespace tavlo {

bool g_chatAllowed = true;
bool m_dropWhisper = false;

void ResetChatGuards() {
    g_chatAllowed = true;
    m_dropWhisper = false;
}

namespace {

constexpr int kLogLimit = 100;
const QString kTooFast = QStringLiteral("（发送消息太快！）");

// Who the private line is meant for: the seat and the player sitting there at the click.
struct WhisperTarget {
    int relSeat = 0;
    QString account;
    QString nickName;
};
WhisperTarget g_whisperTarget;

void queueLine(const ChatLine& line) {
    const GamePacket packet = MakeChatPacket(hand().seat(0).seatBit, line.target);
    g_whisperPrefix.clear();
    ClearChatInput();
    QueueChat(packet, line.text);
}

// True while the box holds a private line and its player no longer sits in the seat the
// click found them in: such a line must not go to whoever sits there now, nor to
// everybody. The box keeps it as typed, and the player is told in the system-message
// area and the chat log.
bool whisperTargetLeft(const QString& typed) {
    if (g_whisperPrefix.isEmpty() || g_whisperTarget.relSeat == 0 || !typed.startsWith(g_whisperPrefix)) return false;
    const int rel = g_whisperTarget.relSeat;
    const PlayerInfo& now = g_playerInfo[static_cast<std::size_t>(rel)];
    const bool seated = hand().seat(rel).seatBit == g_whisperBit && !now.nickName.isEmpty() &&
                        now.nickName == g_whisperTarget.nickName && hand().seat(rel).gameusername == g_whisperTarget.account;
    if (seated) return false;
    const QString notice = QStringLiteral("（%1已离开，悄悄话未发出）").arg(g_whisperTarget.nickName);
    AddChatLogLine(notice);
    AddSysmsgLine(notice);
    return true;
}

void sendTyped(const QString& typed) {
    if (whisperTargetLeft(typed)) return;
    const ChatLine line = ComposeChatLine(typed, g_whisperPrefix, g_whisperBit, g_playerInfo[0].nickName);
    if (line.send) queueLine(line);
}

void forgetWhisper() {
    g_whisperPrefix.clear();
    g_whisperBit = 0;
    g_whisperSaved.clear();
    g_whisperTarget = {};
}

void enter() {
    const QString typed = ChatInputText();
    if (!g_chatAllowed) {
        if (typed.isEmpty()) return;
        Talk().Text1->addItem(kTooFast);
        ClearChatInput();
        ScrollChatLogToEnd();
        return;
    }
    // Nothing goes, so the guard stays open for the line the box still holds.
    if (whisperTargetLeft(typed)) return;
    g_chatAllowed = false;
    TimerChat().start();
    sendTyped(typed);
}

}  // namespace

QTimer& TimerChat() {
    struct GuardTimer : QTimer {
        GuardTimer() {
            setInterval(kChatGuardMs);
            connect(this, &QTimer::timeout, [] { TimerChat_Timer(); });
        }
    };
    static GuardTimer timer;
    return timer;
}

void TimerChat_Timer() {
    TimerChat().stop();
    g_chatAllowed = true;
}

void Chat_KeyPress(int charCode) {
    LineList& log = *Talk().Text1;
    if (log.count() > kLogLimit) log.clear();
    if (charCode == 13) {
        enter();
        return;
    }
    if (charCode == 8 && !g_whisperPrefix.isEmpty()) {
        m_chatBackup = ChatInputText();
        const int caret = ChatInputCaret();
        // A Backspace at the very start with nothing selected deletes nothing, so no change
        // would come to consume the request.
        if (caret <= g_whisperPrefix.size() && (caret > 0 || ChatInputHasSelection())) m_dropWhisper = true;
    }
}

void Chat_Change() {
    if (!m_dropWhisper) return;
    m_dropWhisper = false;
    const QString backup = m_chatBackup;
    const bool whole = backup.startsWith(g_whisperPrefix);
    const qsizetype cut = g_whisperPrefix.size();
    forgetWhisper();
    // When the prefix no longer stands whole at the start there is nothing to cut safely:
    // the prefix is forgotten and the box keeps what it holds.
    if (!whole) return;
    SetChatInputText(backup.mid(cut));
}

void Tou_Click(int index) {
    if (!g_loggedIn || index < 1 || index > 3) return;
    const PlayerInfo& target = g_playerInfo[static_cast<std::size_t>(index)];
    if (target.nickName.isEmpty()) return;
    const QString prefix = WhisperPrefix(target.nickName);
    g_whisperSaved = ChatInputText();
    g_whisperBit = hand().seat(index).seatBit;
    if (!g_whisperSaved.isEmpty() && !g_whisperPrefix.isEmpty() && g_whisperSaved.startsWith(g_whisperPrefix))
        g_whisperSaved = g_whisperSaved.mid(g_whisperPrefix.size());
    g_whisperPrefix = prefix;
    g_whisperTarget = {index, hand().seat(index).gameusername, target.nickName};
    SetChatInputText(prefix + g_whisperSaved);
    FocusChatInput();
}

void SendChatButton() {
    const QString typed = ChatInputText();
    if (whisperTargetLeft(typed)) return;
    ClearChatInput();
    sendTyped(typed);
}

void SendChatPhrase(const QString& phrase) {
    const QString typed = ChatInputText();
    if (whisperTargetLeft(typed)) return;
    const QString& nick = g_playerInfo[0].nickName;
    // Behind a prefix the phrase is private; an empty private phrase queues nothing.
    const bool whisper = !g_whisperPrefix.isEmpty() && typed.startsWith(g_whisperPrefix);
    queueLine(whisper ? OutgoingChatLine(g_whisperPrefix + phrase, g_whisperPrefix, g_whisperBit, nick)
                      : OutgoingChatLine(phrase, QString(), 0, nick));
}

void WireChat() {
    BindChatInput(Chat_KeyPress, Chat_Change);
    BindAvatarClick(Tou_Click);
    BindPhraseSpots(imgword_Click);
}

}  // namespace tavlo
