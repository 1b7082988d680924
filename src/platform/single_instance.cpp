#include "platform/single_instance.h"

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

namespace tavlo {

bool AcquireSingleInstance() {
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty()) dir = QDir::tempPath();
    static QLockFile* lock = new QLockFile(QDir(dir).filePath(QStringLiteral("tavlo-client.lock")));
    lock->setStaleLockTime(0);
    return lock->isLocked() || lock->tryLock(0);
}

}  // namespace tavlo
