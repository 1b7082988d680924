#include "side/chat_text.h"

#include "common/gbk.h"

#include <algorithm>

namespace tavlo {

namespace {

const QString kSaid = QStringLiteral("说道： ");

QString trimBlanks(const QString& s) {
    qsizetype b = 0, e = s.size();
    while (b < e && s[b] == u' ') ++b;
    while (e > b && s[e - 1] == u' ') --e;
    return s.mid(b, e - b);
}

const QString& nickOf(int relSeat) { return g_playerInfo[static_cast<std::size_t>(relSeat & 3)].nickName; }

}  // namespace

QString WhisperPrefix(const QString& nickName) {
    return QStringLiteral("你对") + nickName + QStringLiteral("说 ：");
}

ChatLine ComposeChatLine(const QString& typed, const QString& whisperPrefix, int whisperBit,
                         const QString& nickName) {
    if (typed.isEmpty() || trimBlanks(typed) == whisperPrefix) return {};
    return OutgoingChatLine(typed, whisperPrefix, whisperBit, nickName);
}

ChatLine OutgoingChatLine(const QString& typed, const QString& whisperPrefix, int whisperBit,
                          const QString& nickName) {
    ChatLine line;
    line.send = true;
    if (!whisperPrefix.isEmpty() && typed.startsWith(whisperPrefix)) {
        const QString rest = typed.mid(whisperPrefix.size());
        line.target = whisperBit & 0xFF;
        line.text = whisperBit == 0 ? nickName + whisperPrefix.mid(1) + rest : rest;
    } else {
        line.text = nickName + kSaid + typed;
    }
    return line;
}

QString ReplaceOwnName(const QString& line, const QString& ownNickName) {
    if (ownNickName.isEmpty()) return line;
    QString out = line;
    return out.replace(ownNickName, QStringLiteral("你"));
}

QString ComposeReceivedLine(const QString& text, int sender, int target) {
    const QString& own = nickOf(0);
    if (target < 0) return sender == 0 ? ReplaceOwnName(text, own) : text;
    QString line = nickOf(sender) + QStringLiteral("对") + nickOf(target) + kSaid + text;
    if (sender == 0 || target == 0) line = ReplaceOwnName(line, own);
    return line;
}

QString VoiceFileName(const PlayerInfo& sender, std::uint8_t letter, std::uint8_t number) {
    const QString name = QStringLiteral("v") + sender.voiceGroup + sender.voiceNo + QString::number(sender.sex) +
                         QString::number(sender.voiceSexCode) + QChar(letter) + QString::number(number) +
                         QStringLiteral(".wav");
    for (const char* bad : {"\\", "/", ":", ".."})
        if (name.contains(QLatin1String(bad))) return {};
    if (name.contains(QChar(0))) return {};
    return name;
}

bool IsSingleByte(const QString& text) {
    if (text.isEmpty() || text[0].unicode() < 0x80) return true;
    QStringEncoder& gbk = GbkEncoder();
    const qsizetype len = text[0].isHighSurrogate() && text.size() > 1 ? 2 : 1;
    const QByteArray bytes = gbk.encode(QStringView(text).left(len));
    const bool unencodable = gbk.hasError();
    gbk.resetState();
    return bytes.size() <= 1 || unencodable;
}

QStringList WrapText(const QString& text, int columns, const RowFits& fits) {
    QStringList lines;
    qsizetype n = text.indexOf(QChar(0));
    if (n < 0) n = text.size();
    // Characters s to e (counted from 1) as a row: later rows begin with a blank.
    const auto row = [&](qsizetype s, qsizetype e) {
        const QString part = text.mid(s - 1, e - s + 1);
        return lines.isEmpty() ? part : QLatin1Char(' ') + part;
    };
    // The last character of a row from s that the list's width holds; a row holds one at
    // least. The columns end every row within columns + 1 characters, so no further.
    const auto lastFitting = [&](qsizetype s) {
        qsizetype lo = s, hi = std::min(n, s + columns);
        if (fits(row(s, hi))) lo = hi;  // the columns end it first, as a rule
        while (lo < hi) {
            const qsizetype mid = (lo + hi + 1) / 2;
            if (fits(row(s, mid))) lo = mid;
            else hi = mid - 1;
        }
        if (lo > s && lo < n && text[lo].isLowSurrogate()) --lo;  // a pair stays together
        return lo;
    };
    qsizetype w = 0, s = 1;
    qsizetype fitEnd = fits ? -1 : n;  // -1: not yet known for the row from s
    for (qsizetype i = 1; i <= n; ++i) {
        // The columns suit a font whose one-byte characters are half as wide as two-byte
        // ones; in the list's own font a row may reach its edge first, and it ends there.
        if (fitEnd < 0) fitEnd = lastFitting(s);
        if (i > fitEnd) {
            lines << row(s, i - 1);
            s = i;
            w = 0;
            fitEnd = lastFitting(s);
        }
        if (i == n || w >= columns) {
            if (lines.isEmpty()) {
                lines << row(1, i);
                s = i + 1;
            } else {
                lines << row(s, i == n ? n : i - 1);
                s = i;
            }
            w = 0;
            if (fits) fitEnd = -1;
        }
        w += IsSingleByte(text.mid(i - 1, 2)) ? 1 : 2;
    }
    return lines;
}

}  // namespace tavlo
