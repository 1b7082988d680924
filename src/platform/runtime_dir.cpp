/*
 * Takes the runtime folder from the environment, or makes a fallback and checks it before handing
 * out its path.
 */
#include "platform/runtime_dir.h"

#include <QDir>

#include <sys/stat.h>
#include <unistd.h>

namespace tavlo {

QString UserRuntimeDir() {
    const QString xdg = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!xdg.isEmpty()) return xdg;
    const QString dir = QDir(QDir::tempPath()).filePath(QStringLiteral("tavlo-%1").arg(::getuid()));
    const QByteArray native = QFile::encodeName(dir);
    ::mkdir(native.constData(), 0700);  // may exist already: judged below either way
    struct stat st {};
    // lstat does not follow a symbolic link, so a link under this name fails the directory test
    // below.
    if (::lstat(native.constData(), &st) != 0) return QString();
    if (!S_ISDIR(st.st_mode) || st.st_uid != ::getuid() || (st.st_mode & 077) != 0) return QString();
    return dir;
}

}  // namespace tavlo
