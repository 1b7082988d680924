// Reading and writing keys of an INI file ("[section]" lines, "key=value" lines), as the
// system's profile functions do: sections and keys match without regard to letter case,
// values come back trimmed and at most 1023 bytes long, every other line stays as it is.
// The file's text is GBK. Every call goes to the file; nothing is cached.
#pragma once

#include <QList>
#include <QString>

#include <utility>

namespace tavlo {

class classIniFile {
public:
    QString INIFileName;  // full path; set before use

    // The key's value, or "" when the file, the section or the key is missing.
    QString GetIniKey(const QString& section, const QString& key) const;

    // Writes the key, creating the file, the section or the key as needed. The file is
    // replaced atomically; on failure it stays as it was. Line breaks in the value become
    // blanks, and a section or key that could not be read back is not written.
    void WriteIniKey(const QString& section, const QString& key, const QString& value) const;

    // Writes several keys of one section, in order, each as WriteIniKey would, with one
    // replacement of the file.
    void WriteIniKeys(const QString& section, const QList<std::pair<QString, QString>>& keys) const;
};

}  // namespace tavlo
