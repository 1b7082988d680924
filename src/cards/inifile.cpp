#include "cards/inifile.h"

#include <QByteArrayList>
#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <optional>

namespace tavlo {

namespace {

constexpr qsizetype kMaxValueBytes = 1023;

QString decode(const QByteArray& bytes) { return QStringDecoder("GBK").decode(bytes); }
QByteArray encode(const QString& text) { return QStringEncoder("GBK").encode(text); }

// Only blanks are trimmed (spaces and tabs, as the profile functions do): any other byte,
// an ideographic space among them, belongs to the value.
bool isBlank(char c) { return c == ' ' || c == '\t'; }
QByteArray trimBlanks(const QByteArray& b) {
    qsizetype from = 0, to = b.size();
    while (from < to && isBlank(b[from])) ++from;
    while (to > from && isBlank(b[to - 1])) --to;
    return b.mid(from, to - from);
}
QString trimBlanks(const QString& s) { return decode(trimBlanks(encode(s))); }

// The file as lines of raw bytes, each without its line end.
std::optional<QByteArrayList> readLines(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    QByteArrayList lines = f.readAll().split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    for (QByteArray& line : lines)
        if (line.endsWith('\r')) line.chop(1);
    return lines;
}

// "[name]" gives name; anything else nothing.
std::optional<QString> sectionName(const QByteArray& line) {
    const QByteArray t = trimBlanks(line);
    if (!t.startsWith('[')) return std::nullopt;
    const qsizetype close = t.indexOf(']');
    return decode(trimBlanks(t.mid(1, close < 0 ? -1 : close - 1)));
}

// "key=value" gives (key, value) trimmed; comments and other lines nothing.
std::optional<std::pair<QString, QByteArray>> keyLine(const QByteArray& line) {
    const QByteArray t = trimBlanks(line);
    if (t.startsWith(';')) return std::nullopt;
    const qsizetype eq = t.indexOf('=');
    if (eq < 0) return std::nullopt;
    return std::make_pair(decode(trimBlanks(t.left(eq))), trimBlanks(t.mid(eq + 1)));
}

// Names match without regard to case or outer blanks, in the file and in the call alike.
bool sameName(const QString& a, const QString& b) {
    return trimBlanks(a).compare(trimBlanks(b), Qt::CaseInsensitive) == 0;
}

// Where a key lives: the section's header line (-1 when missing), the key's line (-1),
// and the line after the section's last key, where a new key goes.
struct Place {
    qsizetype header = -1;
    qsizetype keyAt = -1;
    qsizetype insertAt = -1;
};

Place find(const QByteArrayList& lines, const QString& section, const QString& key) {
    Place p;
    bool inSection = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (const auto name = sectionName(lines[i])) {
            if (inSection) break;  // only the first section of that name counts
            inSection = sameName(*name, section);
            if (inSection) p.header = p.insertAt = i;
            continue;
        }
        if (!inSection) continue;
        if (const auto kv = keyLine(lines[i])) {
            p.insertAt = i;
            if (sameName(kv->first, key)) {
                p.keyAt = i;
                return p;
            }
        }
    }
    return p;
}

// The longest prefix of at most 1023 bytes that ends on a whole GBK character.
QByteArray cutValue(const QByteArray& value) {
    if (value.size() <= kMaxValueBytes) return value;
    qsizetype n = 0;
    while (n < value.size()) {
        const qsizetype step = static_cast<unsigned char>(value[n]) >= 0x81 ? 2 : 1;
        if (n + step > kMaxValueBytes) break;
        n += step;
    }
    return value.left(n);
}

bool writable(const QString& name, bool isSection) {
    for (QChar c : name)
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) return false;
    if (isSection) return !name.contains(QLatin1Char(']'));
    return !name.contains(QLatin1Char('=')) && !trimBlanks(name).startsWith(QLatin1Char('['));
}

}  // namespace

QString classIniFile::GetIniKey(const QString& section, const QString& key) const {
    const auto lines = readLines(INIFileName);
    if (!lines) return QString();
    const Place p = find(*lines, section, key);
    if (p.keyAt < 0) return QString();
    return decode(cutValue(keyLine((*lines)[p.keyAt])->second));
}

namespace {

// Puts one key into the file's lines, as WriteIniKey does; false for a name that could
// not be read back.
bool putKey(QByteArrayList& lines, const QString& section, const QString& key, const QString& value) {
    if (!writable(section, true) || !writable(key, false)) return false;
    QString flat = value;
    flat.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    const QByteArray entry = trimBlanks(encode(key)) + '=' + encode(flat);
    const Place p = find(lines, section, key);
    if (p.keyAt >= 0)
        lines[p.keyAt] = entry;
    else if (p.header >= 0)
        lines.insert(p.insertAt + 1, entry);
    else
        lines << '[' + encode(section) + ']' << entry;
    return true;
}

// The file's lines; nothing when it exists but cannot be read (it is then left alone).
std::optional<QByteArrayList> linesToChange(const QString& path) {
    if (!QFile::exists(path)) return QByteArrayList();
    return readLines(path);
}

void replaceFile(const QString& path, const QByteArrayList& lines) {
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly)) return;
    for (const QByteArray& line : lines) out.write(line + "\r\n");
    out.commit();
}

}  // namespace

void classIniFile::WriteIniKey(const QString& section, const QString& key, const QString& value) const {
    auto lines = linesToChange(INIFileName);
    if (!lines || !putKey(*lines, section, key, value)) return;
    replaceFile(INIFileName, *lines);
}

void classIniFile::WriteIniKeys(const QString& section, const QList<std::pair<QString, QString>>& keys) const {
    auto lines = linesToChange(INIFileName);
    if (!lines) return;
    bool changed = false;
    for (const auto& [key, value] : keys) changed = putKey(*lines, section, key, value) || changed;
    if (changed) replaceFile(INIFileName, *lines);
}

}  // namespace tavlo
