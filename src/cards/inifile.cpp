#include "cards/inifile.h"

#include <QFile>
#include <QHash>
#include <QRandomGenerator>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QStringList>
#include <QtEndian>

#include <cstdio>
#include <optional>
#include <vector>

namespace tavlo {

namespace {

constexpr qsizetype kMaxValueBytes = 1023;

// Made once: making a converter costs far more than converting a line.
QStringDecoder& gbkDecoder() {
    static QStringDecoder decoder("GBK", QStringDecoder::Flag::Stateless);
    return decoder;
}
QStringEncoder& gbkEncoder() {
    static QStringEncoder encoder("GBK", QStringEncoder::Flag::Stateless);
    return encoder;
}

enum class Encoding { Gbk, Utf16Le, Utf16Be };

// Only blanks are trimmed (spaces and tabs, as the profile functions do): any other
// character, an ideographic space among them, belongs to the value.
bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }
bool isQuote(QChar c) { return c == u'"' || c == u'\''; }

QStringView trimBlanks(QStringView s) {
    qsizetype from = 0, to = s.size();
    while (from < to && isBlank(s[from])) ++from;
    while (to > from && isBlank(s[to - 1])) --to;
    return s.sliced(from, to - from);
}

// Names match without regard to case or outer blanks, in the file and in the call alike.
QString matchName(QStringView name) { return trimBlanks(name).toString().toCaseFolded(); }

struct KeyLine {
    QStringView key, value;  // both trimmed
};

// "key=value"; comments and other lines give nothing. '=' is never the second byte of a
// GBK character, so it is found unit by unit.
std::optional<KeyLine> keyLine(QStringView line) {
    const QStringView t = trimBlanks(line);
    if (t.startsWith(u';')) return std::nullopt;
    const qsizetype eq = t.indexOf(u'=');
    if (eq < 0) return std::nullopt;
    return KeyLine{trimBlanks(t.first(eq)), trimBlanks(t.sliced(eq + 1))};
}

// A name is written only when it would be read back as itself.
bool canWriteName(const QString& name, bool isSection) {
    if (name.contains(u'\r') || name.contains(u'\n')) return false;
    if (isSection) return !name.contains(u']');
    return !name.contains(u'=') && !trimBlanks(name).startsWith(u'[');
}

// What the file holds for a value: line breaks as blanks, and a value that would read as
// quoted inside one more pair of quotes, so that it reads back as it was given.
QString storedValue(const QString& value) {
    QString flat = value;
    flat.replace(u'\r', u' ').replace(u'\n', u' ');
    const QStringView t = trimBlanks(flat);
    if (t.size() >= 2 && isQuote(t.front()) && t.back() == t.front()) return u'"' + t.toString() + u'"';
    return flat;
}

}  // namespace

// The file's lines as code units: in a GBK file each unit holds one byte, so that lines
// nobody changes go back byte for byte; in a UTF-16 file they are the text's own units.
// Lines are grouped into blocks, one per section header, so that a key put into one
// section moves no other section's lines. A line is a view of the file's text or of a
// line written since.
class IniText {
public:
    explicit IniText(const QByteArray& file);
    // Lines are views of file_ and written_, whose units stay where they are on a move.
    IniText(IniText&&) = default;
    IniText(const IniText&) = delete;

    QString value(const QString& section, const QString& key);
    // False when the key could not be written (a name that would not read back).
    bool put(const QString& section, const QString& key, const QString& value);
    // A UTF-16 file of an odd number of bytes is no whole text: it is not written back.
    bool writable() const { return !oddUtf16_; }
    QByteArray bytes() const;

private:
    struct Block {
        QList<QStringView> lines;  // its header first, except in the block before any header
        bool indexed = false;
        QHash<QString, qsizetype> keys;  // by match name, the line of the first such key
        qsizetype lastKey = 0;           // a new key goes after this line
    };

    qsizetype charLength(QStringView s, qsizetype i) const;
    QString text(QStringView units) const;
    QStringView units(const QString& text);
    std::optional<QString> headerName(QStringView line) const;
    QStringView cut(QStringView value) const;
    QString readValue(QStringView value) const;
    Block* section(const QString& name);
    void index(Block& block);

    QString file_;                 // the file's units
    std::vector<QString> written_;  // lines put since; their units never move
    Encoding encoding_ = Encoding::Gbk;
    bool oddUtf16_ = false;
    std::vector<Block> blocks_;
    QHash<QString, std::size_t> sections_;  // by match name, the first block of that name
};

IniText::IniText(const QByteArray& file) {
    QString& all = file_;
    if (file.startsWith("\xFF\xFE") || file.startsWith("\xFE\xFF")) {
        encoding_ = file[0] == '\xFF' ? Encoding::Utf16Le : Encoding::Utf16Be;
        oddUtf16_ = file.size() % 2 != 0;
        const qsizetype n = (file.size() - 2) / 2;
        all.resize(n);
        if (encoding_ == Encoding::Utf16Le)
            qFromLittleEndian<char16_t>(file.constData() + 2, n, all.data());
        else
            qFromBigEndian<char16_t>(file.constData() + 2, n, all.data());
    } else {
        all = QString::fromLatin1(file);
    }
    blocks_.emplace_back();
    const char16_t* const units = reinterpret_cast<const char16_t*>(all.constData());
    const qsizetype size = all.size();
    qsizetype at = 0;
    while (at < size) {
        qsizetype end = at;
        while (end < size && units[end] != u'\n' && units[end] != u'\r') ++end;
        const QStringView line(units + at, end - at);
        if (const auto name = headerName(line)) {
            // Only the first section of a name counts.
            const QString match = matchName(*name);
            if (!sections_.contains(match)) sections_.insert(match, blocks_.size());
            blocks_.emplace_back();
        }
        blocks_.back().lines << line;
        // CR LF, LF and a lone CR each end a line.
        at = end + (end + 1 < size && units[end] == u'\r' && units[end + 1] == u'\n' ? 2 : 1);
    }
}

// The units of the character at i: in GBK a lead byte and a trail byte make one.
qsizetype IniText::charLength(QStringView s, qsizetype i) const {
    if (i + 1 >= s.size()) return 1;
    const char16_t c = s[i].unicode(), next = s[i + 1].unicode();
    if (encoding_ != Encoding::Gbk) return QChar::isHighSurrogate(c) && QChar::isLowSurrogate(next) ? 2 : 1;
    return c >= 0x81 && c <= 0xFE && next >= 0x40 && next <= 0xFE && next != 0x7F ? 2 : 1;
}

QString IniText::text(QStringView units) const {
    if (encoding_ != Encoding::Gbk) return units.toString();
    for (QChar c : units)
        if (c.unicode() >= 0x80) return gbkDecoder().decode(units.toLatin1());
    return units.toString();
}

// The units of a new line, kept for as long as the text.
QStringView IniText::units(const QString& text) {
    if (encoding_ != Encoding::Gbk)
        written_.push_back(text);
    else
        written_.push_back(QString::fromLatin1(QByteArray(gbkEncoder().encode(text))));
    return written_.back();
}

// "[name]" gives the name, up to the first ']' that is a character of its own (a GBK
// character may end in that byte); a missing ']' gives the rest of the line.
std::optional<QString> IniText::headerName(QStringView line) const {
    const QStringView t = trimBlanks(line);
    if (!t.startsWith(u'[')) return std::nullopt;
    qsizetype close = 1;
    while (close < t.size() && t[close] != u']') close += charLength(t, close);
    return text(trimBlanks(t.sliced(1, close - 1)));
}

// The longest start of a value that fits in 1023 bytes of GBK, never splitting a character.
QStringView IniText::cut(QStringView value) const {
    const bool gbk = encoding_ == Encoding::Gbk;
    if (value.size() <= (gbk ? kMaxValueBytes : kMaxValueBytes / 2)) return value;
    qsizetype n = 0, bytes = 0;
    while (n < value.size()) {
        const qsizetype length = charLength(value, n);
        const qsizetype width = gbk ? length : (value[n].unicode() < 0x80 ? 1 : 2);
        if (bytes + width > kMaxValueBytes) break;
        bytes += width;
        n += length;
    }
    return value.first(n);
}

QString IniText::readValue(QStringView value) const {
    if (value.size() >= 2 && isQuote(value.front()) && value.back() == value.front())
        value = value.sliced(1, value.size() - 2);
    value = cut(value);
    // The value is trimmed once more in a buffer where it ends in its terminating zero:
    // only the blanks in front of it go, which a quoted value may have.
    while (!value.isEmpty() && value.front() == u' ') value = value.sliced(1);
    return text(value);
}

IniText::Block* IniText::section(const QString& name) {
    const auto it = sections_.constFind(matchName(name));
    return it == sections_.cend() ? nullptr : &blocks_[*it];
}

void IniText::index(Block& block) {
    if (block.indexed) return;
    block.indexed = true;
    for (qsizetype i = 1; i < block.lines.size(); ++i) {
        const auto kv = keyLine(block.lines[i]);
        if (!kv) continue;
        block.lastKey = i;
        const QString name = matchName(text(kv->key));
        if (!block.keys.contains(name)) block.keys.insert(name, i);
    }
}

QString IniText::value(const QString& section, const QString& key) {
    Block* block = this->section(section);
    if (!block) return QString();
    index(*block);
    const auto it = block->keys.constFind(matchName(key));
    if (it == block->keys.cend()) return QString();
    return readValue(keyLine(block->lines[*it])->value);
}

bool IniText::put(const QString& section, const QString& key, const QString& value) {
    if (!canWriteName(section, true) || !canWriteName(key, false)) return false;
    Block* block = this->section(section);
    if (!block) {
        sections_.insert(matchName(section), blocks_.size());
        blocks_.emplace_back();
        block = &blocks_.back();
        block->lines << units(u'[' + section + u']');
        block->indexed = true;
    }
    index(*block);
    const QStringView entry = units(trimBlanks(key).toString() + u'=' + storedValue(value));
    const QString name = matchName(key);
    if (const auto it = block->keys.constFind(name); it != block->keys.cend()) {
        block->lines[*it] = entry;
        return true;
    }
    block->lines.insert(++block->lastKey, entry);
    block->keys.insert(name, block->lastKey);
    return true;
}

QByteArray IniText::bytes() const {
    qsizetype size = 0;
    for (const Block& block : blocks_)
        for (QStringView line : block.lines) size += line.size() + 2;
    QString all;
    all.reserve(size);
    for (const Block& block : blocks_)
        for (QStringView line : block.lines) {
            all += line;
            all += u"\r\n";
        }
    if (encoding_ == Encoding::Gbk) return all.toLatin1();
    QByteArray out(2 + 2 * all.size(), Qt::Uninitialized);
    if (encoding_ == Encoding::Utf16Le) {
        out[0] = '\xFF', out[1] = '\xFE';
        qToLittleEndian<char16_t>(all.constData(), all.size(), out.data() + 2);
    } else {
        out[0] = '\xFE', out[1] = '\xFF';
        qToBigEndian<char16_t>(all.constData(), all.size(), out.data() + 2);
    }
    return out;
}

namespace {

std::optional<QByteArray> readFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    return f.readAll();
}

// The text to put keys into: empty when there is no file; nothing when the file exists
// but cannot be read, or not be written back whole (it is then left alone).
std::optional<IniText> textToChange(const QString& path) {
    if (!QFile::exists(path)) return IniText(QByteArray());
    const auto bytes = readFile(path);
    if (!bytes) return std::nullopt;
    IniText text(*bytes);
    if (!text.writable()) return std::nullopt;
    return text;
}

// Writes a new file beside the old one and renames it over it, so that a reader sees the
// old file or the new one, never a part. Nothing waits for the disk (the profile functions
// do not either): a settlement's save must not stall the table for a disk flush.
void replaceFile(const QString& path, const QByteArray& bytes) {
    QFile out;
    for (int attempt = 0; attempt < 8 && !out.isOpen(); ++attempt) {
        out.setFileName(path + QStringLiteral(".%1").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
        if (out.open(QIODevice::WriteOnly | QIODevice::NewOnly)) break;  // a new file, made with the user's umask
    }
    if (!out.isOpen()) return;
    bool written = out.write(bytes) == bytes.size() && out.flush();
    out.close();
    if (written && QFile::exists(path)) written = out.setPermissions(QFile::permissions(path));
    if (!written || std::rename(QFile::encodeName(out.fileName()).constData(), QFile::encodeName(path).constData()) != 0)
        out.remove();
}

}  // namespace

QString IniSnapshot::GetIniKey(const QString& section, const QString& key) const {
    return text_ ? text_->value(section, key) : QString();
}

IniSnapshot classIniFile::ReadAll() const {
    IniSnapshot snapshot;
    if (const auto bytes = readFile(INIFileName)) snapshot.text_ = std::make_shared<IniText>(*bytes);
    return snapshot;
}

QString classIniFile::GetIniKey(const QString& section, const QString& key) const {
    return ReadAll().GetIniKey(section, key);
}

void classIniFile::WriteIniKey(const QString& section, const QString& key, const QString& value) const {
    WriteIniKeys(section, {{key, value}});
}

void classIniFile::WriteIniKeys(const QString& section, const QList<std::pair<QString, QString>>& keys) const {
    auto text = textToChange(INIFileName);
    if (!text) return;
    bool changed = false;
    for (const auto& [key, value] : keys) changed = text->put(section, key, value) || changed;
    if (changed) replaceFile(INIFileName, text->bytes());
}

}  // namespace tavlo
