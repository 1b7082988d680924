#include "cards/resources.h"

#include "platform/controls.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

// The pictures live in the tavlo_art library; registering them here keeps its objects in
// the link.
static void registerArt() { Q_INIT_RESOURCE(tavlo_art); }

namespace tavlo {

namespace {

void ensureArt() {
    static const bool registered = (registerArt(), true);
    (void)registered;
}

QString resourcePath(int id) { return QStringLiteral(":/gif/%1").arg(id); }

}  // namespace

bool ExtractResource(int id, const QString& type, QByteArray& bytes) {
    if (type.compare(kGifType, Qt::CaseInsensitive) != 0 || id < 0) return false;
    ensureArt();
    QFile f(resourcePath(id));
    if (!f.open(QIODevice::ReadOnly)) return false;
    bytes = f.readAll();
    return !bytes.isEmpty();
}

QPixmap GifPixmap(int id) {
    QByteArray bytes;
    QPixmap pixmap;
    if (ExtractResource(id, kGifType, bytes)) pixmap.loadFromData(bytes);
    return pixmap;
}

bool LoadGifImage(int id, const QString& type, const QString& /*path*/, PictureControl& target) {
    QByteArray bytes;
    if (!ExtractResource(id, type, bytes)) return false;
    QPixmap pixmap;
    if (!pixmap.loadFromData(bytes)) return false;
    target.setPicture(pixmap, QString::number(id));
    return true;
}

bool LoadGifImage(int id, PictureControl& target) { return LoadGifImage(id, kGifType, QString(), target); }

bool FileExists(const QString& path, const QString& name) {
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile() || info.isHidden()) return false;
    // The name as stored in the folder: on a case-insensitive file system it may differ
    // from the spelling in `path`.
    QString stored = info.fileName();
    const QStringList entries = info.dir().entryList(QDir::Files | QDir::Hidden | QDir::System);
    if (!entries.contains(stored)) {
        for (const QString& entry : entries)
            if (entry.compare(stored, Qt::CaseInsensitive) == 0) {
                stored = entry;
                break;
            }
    }
    return stored == name;
}

}  // namespace tavlo
