#include "platform/small_file.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace tavlo {

SmallFile ReadSmallFile(const QString& path, qint64 maxBytes) {
    SmallFile out;
    const QByteArray native = QFile::encodeName(path);
    // Without O_NONBLOCK opening a FIFO waits for a writer; the file's type is judged on
    // what was opened, so a file swapped in between cannot slip past.
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        out.status = errno == ENOENT || errno == ENOTDIR ? SmallFileStatus::Missing : SmallFileStatus::Refused;
        return out;
    }
    out.status = SmallFileStatus::Refused;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= maxBytes) {
        // The file may grow while it is read: a byte past the bound tells.
        const qint64 cap = maxBytes + 1;
        QByteArray bytes(static_cast<qsizetype>(std::min<qint64>(st.st_size + 1, cap)), Qt::Uninitialized);
        qsizetype got = 0;
        bool failed = false;
        for (;;) {
            if (got == bytes.size()) {
                if (bytes.size() >= cap) break;
                bytes.resize(static_cast<qsizetype>(std::min<qint64>(2 * bytes.size(), cap)));
            }
            const ssize_t n = ::read(fd, bytes.data() + got, static_cast<std::size_t>(bytes.size() - got));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                failed = n < 0;
                break;
            }
            got += n;
        }
        if (!failed && got <= maxBytes) {
            bytes.resize(got);
            out = {SmallFileStatus::Read, std::move(bytes)};
        }
    }
    ::close(fd);
    return out;
}

}  // namespace tavlo
