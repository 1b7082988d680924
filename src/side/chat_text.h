// The chat's text rules, free of widgets: the outgoing line, the received line, the voice
// file name, the column count and the word wrap of the chat log.
#pragma once

#include "common/state_commands.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

namespace tavlo {

// "你对" + nickname + "说 ：", the private-line prefix an avatar click puts into the box.
QString WhisperPrefix(const QString& nickName);

// The chat line as it goes out: send is false when nothing is sent; target is the
// private-line seat bit the packet carries (0 for a line to everybody).
struct ChatLine {
    bool send = false;
    QString text;
    int target = 0;
};
// The line typed into the box: nothing is sent for an empty box or a bare prefix; else
// OutgoingChatLine.
ChatLine ComposeChatLine(const QString& typed, const QString& whisperPrefix, int whisperBit,
                         const QString& nickName);
// A line is private only when it starts with the prefix; exactly the prefix is removed.
// A prefix without a seat bit turns into a line to everybody that names the target.
ChatLine OutgoingChatLine(const QString& typed, const QString& whisperPrefix, int whisperBit,
                          const QString& nickName);

// Every occurrence of the own nickname becomes "你"; an empty nickname changes nothing.
QString ReplaceOwnName(const QString& line, const QString& ownNickName);

// The line a received chat shows. sender and target are RelSeats; target -1 for a line
// to everybody. Names come from g_playerInfo.
QString ComposeReceivedLine(const QString& text, int sender, int target);

// The voice phrase file of a sender ("v" + group + number + sex + sex code + letter +
// number + ".wav"), or "" when the server's bytes would make it a path (a separator, a
// drive colon, "..") or hold a NUL.
QString VoiceFileName(const PlayerInfo& sender, std::uint8_t letter, std::uint8_t number);

// True when the first character is one byte in GBK (an unencodable one counts as its
// one-byte stand-in "?").
bool IsSingleByte(const QString& text);

// Whether a row, as the list would show it, fits the list's width.
using RowFits = std::function<bool(const QString& row)>;

// The lines that text adds to a list wrapped at `columns` display columns (a two-byte
// character is two columns wide): the first line ends with the character at which the
// count reached the limit, each later line starts with a blank. Text stops at a NUL.
// With fits, a row also ends before the character that would not fit.
QStringList WrapText(const QString& text, int columns, const RowFits& fits = {});

}  // namespace tavlo
