// Reading and writing keys of an INI file ("[section]" lines, "key=value" lines), as the
// system's profile functions do: sections and keys match without regard to letter case;
// a value comes back trimmed, without one pair of matching quotes around it, and at most
// 1023 bytes long; every other line stays as it is. A line ends at CR LF, LF or a lone CR.
// The file's text is GBK, or UTF-16 or UTF-8 when it begins with a byte-order mark; a file
// keeps its encoding when a key is written into it. Only a regular file of at most 1 MiB
// can be read: any other reads as missing keys and is never written, and no write makes one.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <utility>

namespace tavlo {

class IniText;

// The file as one reading found it, for a caller that reads many keys at once: every key
// is answered as GetIniKey would have answered at the moment of the reading.
class IniSnapshot {
public:
    QString GetIniKey(const QString& section, const QString& key) const;

private:
    friend class classIniFile;
    std::shared_ptr<IniText> text_;  // none when the file could not be read
};

class classIniFile {
public:
    QString INIFileName;  // full path; set before use

    // The key's value, or "" when the file, the section or the key is missing. Reads the
    // file at every call, so a value another program wrote meanwhile is seen.
    QString GetIniKey(const QString& section, const QString& key) const;

    // One reading of the whole file.
    IniSnapshot ReadAll() const;

    // Writes the key, creating the file, the section or the key as needed. The file is
    // replaced atomically; on failure it stays as it was, and so does a file whose
    // permissions refuse writing. A link is written through: the file it names is
    // replaced, the link stays. Line breaks in the value become
    // blanks, a value that would lose its outer quotes when read is written in one more
    // pair of them, and a section or key that could not be read back is not written. A
    // UTF-16 file of an odd number of bytes is left alone.
    void WriteIniKey(const QString& section, const QString& key, const QString& value) const;

    // Given a file's sections in the file's order, those it may lose, the first to go first.
    using SectionsToDrop = std::function<QStringList(const QStringList& sections)>;

    // Writes several keys of one section, in order, each as WriteIniKey would, with one
    // reading and one replacement of the file. A file that would grow past the most that
    // is read is not written; with makeRoom it first loses whole sections in that order
    // (never the one written to) until it fits.
    void WriteIniKeys(const QString& section, const QList<std::pair<QString, QString>>& keys,
                      const SectionsToDrop& makeRoom = {}) const;
};

}  // namespace tavlo
