// Reading a small file whole, on the window thread: only a regular file is read (a FIFO,
// a device or a folder never is, so nothing waits on a writer or reads without end), and
// only up to a size far above any real one of its kind.
#pragma once

#include <QByteArray>
#include <QString>

namespace tavlo {

enum class SmallFileStatus {
    Read,     // the bytes are the whole file
    Missing,  // no such file (a dangling link included)
    Refused,  // there, but cannot be read: no regular file, past the size, no permission
};

struct SmallFile {
    SmallFileStatus status = SmallFileStatus::Missing;
    QByteArray bytes;
};

// The file at path, following links, when it is a regular file of at most maxBytes.
SmallFile ReadSmallFile(const QString& path, qint64 maxBytes);

}  // namespace tavlo
