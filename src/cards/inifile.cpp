#include "cards/inifile.h"

#include "common/gbk.h"
#include "platform/small_file.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <QtEndian>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace tavlo {

namespace {

constexpr std::size_t kMaxValueBytes = 1023;
// Far above any real phrase file or history of hands: a larger file cannot be read, so that
// no file costs the table seconds or a copy of it per line.
constexpr qint64 kMaxFileBytes = 1 << 20;

// A line or a piece of one, in the file's code units: bytes of GBK, or UTF-16 units.
template <class Unit>
using Units = std::basic_string_view<Unit>;

// Only blanks are trimmed (spaces and tabs, as the profile functions do): any other
// character, an ideographic space among them, belongs to the value.
template <class Unit>
bool isBlank(Unit c) { return c == Unit(' ') || c == Unit('\t'); }
template <class Unit>
bool isQuote(Unit c) { return c == Unit('"') || c == Unit('\''); }

template <class Unit>
Units<Unit> trimBlanks(Units<Unit> s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

std::u16string_view unitsOf(QStringView s) { return {s.utf16(), static_cast<std::size_t>(s.size())}; }
QString textOf(std::u16string_view s) {
    return QString(reinterpret_cast<const QChar*>(s.data()), static_cast<qsizetype>(s.size()));
}

// Names match without regard to case or outer blanks, in the file and in the call alike.
QString matchName(const QString& name) { return textOf(trimBlanks(unitsOf(name))).toCaseFolded(); }

template <class Unit>
struct KeyLine {
    Units<Unit> key, value;  // both trimmed
};

// "key=value"; comments and other lines give nothing. '=' is never the second byte of a
// GBK character, so it is found unit by unit.
template <class Unit>
std::optional<KeyLine<Unit>> keyLine(Units<Unit> line) {
    const Units<Unit> t = trimBlanks(line);
    if (t.empty() || t.front() == Unit(';')) return std::nullopt;
    const std::size_t eq = t.find(Unit('='));
    if (eq == t.npos) return std::nullopt;
    return KeyLine<Unit>{trimBlanks(t.substr(0, eq)), trimBlanks(t.substr(eq + 1))};
}

// A name is written only when it would be read back as itself.
bool canWriteName(const QString& name, bool isSection) {
    if (name.contains(u'\r') || name.contains(u'\n')) return false;
    if (isSection) return !name.contains(u']');
    const std::u16string_view t = trimBlanks(unitsOf(name));
    return !name.contains(u'=') && (t.empty() || t.front() != u'[');
}

// What the file holds for a value: line breaks as blanks, and a value that would read as
// quoted inside one more pair of quotes, so that it reads back as it was given.
QString storedValue(const QString& value) {
    QString flat = value;
    flat.replace(u'\r', u' ').replace(u'\n', u' ');
    const std::u16string_view t = trimBlanks(unitsOf(flat));
    if (t.size() >= 2 && isQuote(t.front()) && t.back() == t.front()) return u'"' + textOf(t) + u'"';
    return flat;
}

}  // namespace

// A file's lines, grouped into blocks, one per section header, so that a key put into one
// section moves no other section's lines.
class IniText {
public:
    virtual ~IniText() = default;
    virtual QString value(const QString& section, const QString& key) = 0;
    // False when the key could not be written (a name that would not read back).
    virtual bool put(const QString& section, const QString& key, const QString& value) = 0;
    // The file as it stands now; nothing when it cannot be written back whole.
    virtual std::optional<QByteArray> bytes() const = 0;
    // The bytes() it would take.
    virtual qint64 size() const = 0;
    // The names of its sections, in the file's order, each once.
    virtual QStringList sections() const = 0;
    // Removes every section of the name, header and lines; returns the bytes they took.
    virtual qint64 remove(const QString& section) = 0;

    static std::shared_ptr<IniText> parse(const QByteArray& file);
};

namespace {

enum class Encoding { Gbk, Utf16Le, Utf16Be, Utf8 };

QByteArray byteOrderMark(Encoding e) {
    switch (e) {
    case Encoding::Utf16Le: return QByteArrayLiteral("\xFF\xFE");
    case Encoding::Utf16Be: return QByteArrayLiteral("\xFE\xFF");
    case Encoding::Utf8: return QByteArrayLiteral("\xEF\xBB\xBF");
    case Encoding::Gbk: break;
    }
    return QByteArray();
}

// The text in one encoding's code units: a GBK file's lines are views of the file's own
// bytes, so that lines nobody changes go back byte for byte.
template <class Unit>
class UnitText final : public IniText {
public:
    using Line = Units<Unit>;
    using Store = std::conditional_t<std::is_same_v<Unit, char>, QByteArray, std::u16string>;

    UnitText(Store file, Encoding encoding, bool whole) : file_(std::move(file)), encoding_(encoding), whole_(whole) {
        blocks_.emplace_back();
        const Line all(reinterpret_cast<const Unit*>(file_.data()), static_cast<std::size_t>(file_.size()));
        std::size_t at = 0;
        while (at < all.size()) {
            std::size_t end = at;
            while (end < all.size() && all[end] != Unit('\n') && all[end] != Unit('\r')) ++end;
            const Line line = all.substr(at, end - at);
            if (const auto name = headerName(line)) {
                // Only the first section of a name counts.
                const QString match = matchName(*name);
                const bool first = !sections_.contains(match);
                if (first) sections_.insert(match, blocks_.size());
                Block& block = blocks_.emplace_back();
                block.name = *name;
                block.first = first;
            }
            blocks_.back().lines.push_back(line);
            // CR LF, LF and a lone CR each end a line.
            at = end + (end + 1 < all.size() && all[end] == Unit('\r') && all[end + 1] == Unit('\n') ? 2 : 1);
        }
    }

    QString value(const QString& section, const QString& key) override {
        Block* block = find(section);
        if (!block) return QString();
        index(*block);
        const auto it = block->keys.constFind(matchName(key));
        if (it == block->keys.cend()) return QString();
        return readValue(keyLine(block->lines[*it])->value);
    }

    bool put(const QString& section, const QString& key, const QString& value) override {
        if (!canWriteName(section, true) || !canWriteName(key, false)) return false;
        Block* block = find(section);
        if (!block) {
            sections_.insert(matchName(section), blocks_.size());
            block = &blocks_.emplace_back();
            block->name = section;
            block->first = true;
            block->lines.push_back(encode(u'[' + section + u']'));
            block->indexed = true;
        }
        index(*block);
        const Line entry = encode(textOf(trimBlanks(unitsOf(key))) + u'=' + storedValue(value));
        const QString name = matchName(key);
        if (const auto it = block->keys.constFind(name); it != block->keys.cend()) {
            block->lines[*it] = entry;
            return true;
        }
        block->lines.insert(block->lines.begin() + ++block->lastKey, entry);
        block->keys.insert(name, block->lastKey);
        return true;
    }

    std::optional<QByteArray> bytes() const override {
        if (!whole_) return std::nullopt;
        QByteArray out = byteOrderMark(encoding_);
        qsizetype size = out.size();
        for (const Block& block : blocks_)
            for (const Line line : block.lines) size += static_cast<qsizetype>(line.size() + 2) * sizeof(Unit);
        out.reserve(size);
        for (const Block& block : blocks_)
            for (const Line line : block.lines) {
                appendUnits(out, line);
                appendUnits(out, Line(newLine, 2));
            }
        return out;
    }

    qint64 size() const override {
        qint64 size = byteOrderMark(encoding_).size();
        for (const Block& block : blocks_) size += bytesOf(block);
        return size;
    }

    QStringList sections() const override {
        QStringList names;
        for (const Block& block : blocks_)
            if (block.first) names << block.name;
        return names;
    }

    qint64 remove(const QString& section) override {
        const QString match = matchName(section);
        if (!sections_.remove(match)) return 0;
        qint64 removed = 0;
        for (Block& block : blocks_)
            if (!block.name.isNull() && matchName(block.name) == match) {
                removed += bytesOf(block);
                block = Block();  // no header and no lines: it writes nothing
            }
        return removed;
    }

private:
    struct Block {
        QString name;             // null for the block before any header
        bool first = false;       // the first section of its name, the one that counts
        std::vector<Line> lines;  // its header first, except in the block before any header
        bool indexed = false;
        QHash<QString, std::size_t> keys;  // by match name, the line of the first such key
        std::size_t lastKey = 0;           // a new key goes after this line
    };
    static constexpr Unit newLine[2] = {Unit('\r'), Unit('\n')};

    qint64 bytesOf(const Block& block) const {
        qint64 size = 0;
        for (const Line line : block.lines) {
            if constexpr (std::is_same_v<Unit, char16_t>) {
                if (encoding_ == Encoding::Utf8) {
                    size += textOf(line).toUtf8().size() + 2;
                    continue;
                }
            }
            size += static_cast<qint64>(line.size() + 2) * static_cast<qint64>(sizeof(Unit));
        }
        return size;
    }

    // The units of the character at i: in GBK a lead byte and a trail byte make one.
    static std::size_t charLength(Line s, std::size_t i) {
        if (i + 1 >= s.size()) return 1;
        using Code = std::make_unsigned_t<Unit>;
        const Code c = static_cast<Code>(s[i]), next = static_cast<Code>(s[i + 1]);
        if constexpr (std::is_same_v<Unit, char>)
            return c >= 0x81 && c <= 0xFE && next >= 0x40 && next <= 0xFE && next != 0x7F ? 2 : 1;
        else
            return QChar::isHighSurrogate(c) && QChar::isLowSurrogate(next) ? 2 : 1;
    }

    static QString decode(Line units) {
        if constexpr (std::is_same_v<Unit, char>) {
            const QByteArrayView bytes(units.data(), static_cast<qsizetype>(units.size()));
            for (char c : units)
                if (static_cast<unsigned char>(c) >= 0x80) return GbkDecoder().decode(bytes);
            return QString::fromLatin1(bytes);
        } else {
            return textOf(units);
        }
    }

    // The units of a new line, kept for as long as the text.
    Line encode(const QString& text) {
        if constexpr (std::is_same_v<Unit, char>) {
            const QByteArray bytes = GbkEncoder().encode(text);
            return written_.emplace_back(bytes.constData(), static_cast<std::size_t>(bytes.size()));
        } else {
            return written_.emplace_back(unitsOf(text));
        }
    }

    void appendUnits(QByteArray& out, Line units) const {
        if constexpr (std::is_same_v<Unit, char>) {
            out.append(units.data(), static_cast<qsizetype>(units.size()));
        } else if (encoding_ == Encoding::Utf8) {
            out += textOf(units).toUtf8();
        } else {
            const qsizetype at = out.size();
            out.resize(at + static_cast<qsizetype>(2 * units.size()));
            if (encoding_ == Encoding::Utf16Le)
                qToLittleEndian<char16_t>(units.data(), static_cast<qsizetype>(units.size()), out.data() + at);
            else
                qToBigEndian<char16_t>(units.data(), static_cast<qsizetype>(units.size()), out.data() + at);
        }
    }

    // "[name]" gives the name, up to the first ']' that is a character of its own (a GBK
    // character may end in that byte); a missing ']' gives the rest of the line.
    static std::optional<QString> headerName(Line line) {
        const Line t = trimBlanks(line);
        if (t.empty() || t.front() != Unit('[')) return std::nullopt;
        std::size_t close = 1;
        while (close < t.size() && t[close] != Unit(']')) close += charLength(t, close);
        return decode(trimBlanks(t.substr(1, close - 1)));
    }

    // The longest start of a value that fits in 1023 bytes of GBK, never splitting a character.
    static Line cut(Line value) {
        constexpr bool gbk = std::is_same_v<Unit, char>;
        if (value.size() <= (gbk ? kMaxValueBytes : kMaxValueBytes / 2)) return value;
        std::size_t n = 0, bytes = 0;
        while (n < value.size()) {
            const std::size_t length = charLength(value, n);
            const std::size_t width = gbk ? length : (static_cast<char16_t>(value[n]) < 0x80 ? 1 : 2);
            if (bytes + width > kMaxValueBytes) break;
            bytes += width;
            n += length;
        }
        return value.substr(0, n);
    }

    static QString readValue(Line value) {
        if (value.size() >= 2 && isQuote(value.front()) && value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        value = cut(value);
        // The value is trimmed once more in a buffer where it ends in its terminating zero:
        // only the blanks in front of it go, which a quoted value may have.
        while (!value.empty() && value.front() == Unit(' ')) value.remove_prefix(1);
        return decode(value);
    }

    Block* find(const QString& name) {
        const auto it = sections_.constFind(matchName(name));
        return it == sections_.cend() ? nullptr : &blocks_[*it];
    }

    static void index(Block& block) {
        if (block.indexed) return;
        block.indexed = true;
        for (std::size_t i = 1; i < block.lines.size(); ++i) {
            const auto kv = keyLine(block.lines[i]);
            if (!kv) continue;
            block.lastKey = i;
            const QString name = matchName(decode(kv->key));
            if (!block.keys.contains(name)) block.keys.insert(name, i);
        }
    }

    const Store file_;
    std::deque<std::basic_string<Unit>> written_;  // lines put since; a deque never moves them
    const Encoding encoding_;
    const bool whole_;
    std::deque<Block> blocks_;  // a block added never moves the others
    QHash<QString, std::size_t> sections_;  // by match name, the first block of that name
};

}  // namespace

// GBK, or UTF-16 or UTF-8 behind its byte-order mark, as the profile functions read them;
// a UTF-16 file of an odd number of bytes is no whole text and is never written back. A
// UTF-8 file is held in UTF-16 units, so that a value is cut at 1023 bytes of GBK as a
// UTF-16 file's is.
std::shared_ptr<IniText> IniText::parse(const QByteArray& file) {
    const QByteArray utf8Mark = byteOrderMark(Encoding::Utf8);
    if (file.startsWith(utf8Mark)) {
        const QString text = QString::fromUtf8(file.constData() + utf8Mark.size(), file.size() - utf8Mark.size());
        return std::make_shared<UnitText<char16_t>>(std::u16string(unitsOf(text)), Encoding::Utf8, true);
    }
    if (!file.startsWith("\xFF\xFE") && !file.startsWith("\xFE\xFF"))
        return std::make_shared<UnitText<char>>(file, Encoding::Gbk, true);
    const Encoding encoding = file[0] == '\xFF' ? Encoding::Utf16Le : Encoding::Utf16Be;
    std::u16string units(static_cast<std::size_t>((file.size() - 2) / 2), u'\0');
    if (encoding == Encoding::Utf16Le)
        qFromLittleEndian<char16_t>(file.constData() + 2, static_cast<qsizetype>(units.size()), units.data());
    else
        qFromBigEndian<char16_t>(file.constData() + 2, static_cast<qsizetype>(units.size()), units.data());
    return std::make_shared<UnitText<char16_t>>(std::move(units), encoding, file.size() % 2 == 0);
}

namespace {

std::optional<QByteArray> readFile(const QString& path) {
    SmallFile file = ReadSmallFile(path, kMaxFileBytes);
    if (file.status != SmallFileStatus::Read) return std::nullopt;
    return std::move(file.bytes);
}

// The file a link names, as the system follows it: the target read as it stands, taken
// from the link's folder, and its folder resolved by the system, so that a ".." after a
// linked folder leads out of the folder that link names, not back out of the link's name.
// Nothing when the target names no file in a folder that exists.
std::optional<QString> linkTarget(const QString& link) {
    const QByteArray native = QFile::encodeName(link);
    QByteArray target(4096, Qt::Uninitialized);
    const ssize_t n = ::readlink(native.constData(), target.data(), static_cast<std::size_t>(target.size()));
    if (n <= 0 || n >= target.size()) return std::nullopt;
    target.truncate(n);
    if (!target.startsWith('/')) {
        const qsizetype slash = native.lastIndexOf('/');
        target.prepend(slash < 0 ? QByteArray("./") : native.left(slash + 1));
    }
    const qsizetype slash = target.lastIndexOf('/');
    const QByteArray name = target.mid(slash + 1);
    if (name.isEmpty() || name == "." || name == "..") return std::nullopt;
    char* folder = ::realpath(slash == 0 ? "/" : target.left(slash).constData(), nullptr);
    if (!folder) return std::nullopt;
    QByteArray resolved(folder);
    std::free(folder);
    if (!resolved.endsWith('/')) resolved += '/';
    return QFile::decodeName(resolved + name);
}

// Where a write goes: through a link (and a chain of them) to the file it names, which the
// profile functions write as it is, so that the link stays; nothing for a chain that does
// not end.
std::optional<QString> writeTarget(const QString& path) {
    constexpr int kMaxLinks = 40;  // the system's own limit on links in a row
    QString at = path;
    for (int hop = 0; hop < kMaxLinks; ++hop) {
        if (!QFileInfo(at).isSymLink()) return at;
        const std::optional<QString> next = linkTarget(at);
        if (!next) return std::nullopt;
        at = *next;
    }
    return std::nullopt;
}

// A file whose permissions refuse writing stays as it is, whoever runs the program: a
// file without any write bit is read-only even to the superuser, as a read-only file is
// to the profile functions.
bool mayWrite(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    struct stat st {};
    return ::stat(native.constData(), &st) == 0 && (st.st_mode & 0222) != 0 && ::access(native.constData(), W_OK) == 0;
}

// The text to put keys into: empty when there is no file; nothing when the file exists
// but cannot be read or written (it is then left alone).
std::shared_ptr<IniText> textToChange(const QString& path) {
    const SmallFile file = ReadSmallFile(path, kMaxFileBytes);
    switch (file.status) {
    case SmallFileStatus::Missing: return IniText::parse(QByteArray());
    case SmallFileStatus::Refused: return nullptr;
    case SmallFileStatus::Read: break;
    }
    return mayWrite(path) ? IniText::parse(file.bytes) : nullptr;
}

// Writes a new file beside the old one and renames it over it, so that a reader sees the
// old file or the new one, never a part. Nothing waits for the disk (the profile functions
// do not either): a settlement's save must not stall the table for a disk flush.
void replaceFile(const QString& path, const QByteArray& bytes) {
    QFile out;
    for (int attempt = 0; attempt < 8 && !out.isOpen(); ++attempt) {
        const quint32 tag = QRandomGenerator::global()->generate();
        out.setFileName(path + QStringLiteral(".%1").arg(tag, 8, 16, QLatin1Char('0')));
        if (out.open(QIODevice::WriteOnly | QIODevice::NewOnly)) break;  // a new file, made with the user's umask
    }
    if (!out.isOpen()) return;
    bool written = out.write(bytes) == bytes.size() && out.flush();
    out.close();
    if (written && QFile::exists(path)) written = out.setPermissions(QFile::permissions(path));
    const QByteArray from = QFile::encodeName(out.fileName()), to = QFile::encodeName(path);
    if (!written || std::rename(from.constData(), to.constData()) != 0) out.remove();
}

}  // namespace

QString IniSnapshot::GetIniKey(const QString& section, const QString& key) const {
    return text_ ? text_->value(section, key) : QString();
}

IniSnapshot classIniFile::ReadAll() const {
    IniSnapshot snapshot;
    if (const auto bytes = readFile(INIFileName)) snapshot.text_ = IniText::parse(*bytes);
    return snapshot;
}

QString classIniFile::GetIniKey(const QString& section, const QString& key) const {
    return ReadAll().GetIniKey(section, key);
}

void classIniFile::WriteIniKey(const QString& section, const QString& key, const QString& value) const {
    WriteIniKeys(section, {{key, value}});
}

void classIniFile::WriteIniKeys(const QString& section, const QList<std::pair<QString, QString>>& keys,
                               const SectionsToDrop& makeRoom) const {
    const std::optional<QString> target = writeTarget(INIFileName);
    if (!target) return;
    const auto text = textToChange(*target);
    if (!text) return;
    bool changed = false;
    for (const auto& [key, value] : keys) changed = text->put(section, key, value) || changed;
    if (!changed) return;
    // A file past the most that is read would read as empty from then on, and never be
    // written again: it loses the sections it may spare, or stays as it was.
    qint64 size = text->size();
    if (size > kMaxFileBytes && makeRoom) {
        const QString kept = matchName(section);
        for (const QString& name : makeRoom(text->sections())) {
            if (size <= kMaxFileBytes) break;
            if (matchName(name) != kept) size -= text->remove(name);
        }
    }
    if (size > kMaxFileBytes) return;
    if (const auto bytes = text->bytes()) replaceFile(*target, *bytes);
}

}  // namespace tavlo
