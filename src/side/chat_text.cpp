#include "side/chat_text.h"

#include "common/gbk.h"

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

QStringList WrapText(const QString& text, int columns) {
    QStringList lines;
    qsizetype n = text.indexOf(QChar(0));
    if (n < 0) n = text.size();
    qsizetype w = 0, s = 1;  // characters counted from 1
    for (qsizetype i = 1; i <= n; ++i) {
        if (i == n || w >= columns) {
            if (s == 1) {
                lines << text.mid(0, i);
                s = i + 1;
            } else {
                const qsizetype end = i == n ? n : i - 1;
                lines << QLatin1Char(' ') + text.mid(s - 1, end - s + 1);
                s = i;
            }
            w = 0;
        }
        w += IsSingleByte(text.mid(i - 1, 2)) ? 1 : 2;
    }
    return lines;
}

}  // namespace tavlo
