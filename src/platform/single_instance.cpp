#include "platform/single_instance.h"

#include "platform/runtime_dir.h"

#include <QDir>
#include <QLockFile>

namespace tavlo {

bool AcquireSingleInstance() {
    const QString dir = UserRuntimeDir();
    if (dir.isEmpty()) return true;  // no private folder: a lock elsewhere could be taken by anyone
    static QLockFile* lock = new QLockFile(QDir(dir).filePath(QStringLiteral("tavlo-client.lock")));
    lock->setStaleLockTime(0);
    return lock->isLocked() || lock->tryLock(0);
}

}  // namespace tavlo
