#include "cards/resources.h"

#include "platform/controls.h"

#include <QBuffer>
#include <QCache>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QResource>
#include <QtEndian>

#include <algorithm>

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

// Read by Qt's own PNG reader alone: a reader that may guess the format loads every
// image-format plugin to ask each whether it reads the bytes, even when told "PNG".
QPixmap readPng(QIODevice& device) {
    QImageReader reader(&device, "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

// Decoded pictures by id, costed in KiB. Pictures on the screen share their pixels with
// their entry, so the bound only limits what is kept of pictures no longer shown.
QCache<int, QPixmap>& decoded() {
    static QCache<int, QPixmap>* cache = [] {
        // Pixmaps go before the application that made them.
        qAddPostRoutine([] { decoded().clear(); });
        return new QCache<int, QPixmap>(kDecodedPictureKiB);
    }();
    return *cache;
}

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
    if (const QPixmap* kept = decoded().object(id)) return *kept;
    QByteArray bytes;
    QPixmap pixmap;
    if (!ExtractResource(id, kGifType, bytes)) return QPixmap();
    if (PngSize(bytes).isValid()) {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        pixmap = readPng(buffer);
    } else if (!pixmap.loadFromData(bytes)) {
        return QPixmap();
    }
    if (pixmap.isNull()) return QPixmap();
    const qint64 kib = std::max<qint64>(1, static_cast<qint64>(pixmap.width()) * pixmap.height() * pixmap.depth() / 8 / 1024);
    decoded().insert(id, new QPixmap(pixmap), kib);
    return pixmap;
}

bool GifPixmapDecoded(int id) { return decoded().contains(id); }

QPixmap DesignArtPixmap(int index) {
    ensureArt();
    QFile file(QStringLiteral(":/design/%1").arg(index));
    if (!file.open(QIODevice::ReadOnly)) return QPixmap();
    return readPng(file);
}

QSize DesignArtSize(int index) {
    ensureArt();
    return PngSize(QResource(QStringLiteral(":/design/%1").arg(index)).uncompressedData());
}

QSize PngSize(const QByteArray& bytes) {
    // The 8-byte signature, then the IHDR chunk: length, type, then the width and height
    // as big-endian 32-bit numbers.
    if (bytes.size() < 24 || !bytes.startsWith("\x89PNG\r\n\x1a\n") || bytes.mid(12, 4) != "IHDR") return {};
    const auto w = qFromBigEndian<quint32>(bytes.constData() + 16);
    const auto h = qFromBigEndian<quint32>(bytes.constData() + 20);
    if (w == 0 || h == 0 || w > 4096 || h > 4096) return {};
    return QSize(static_cast<int>(w), static_cast<int>(h));
}

bool LoadGifImage(int id, const QString& type, const QString& /*path*/, PictureControl& target) {
    if (type.compare(kGifType, Qt::CaseInsensitive) == 0 && GifPixmapDecoded(id)) {
        target.setPicture(GifPixmap(id), QString::number(id));
        return true;
    }
    QByteArray bytes;
    if (!ExtractResource(id, type, bytes)) return false;
    // A PNG is decoded when the picture is first shown or read: the table builds many
    // controls whose pictures appear only later, or never.
    if (const QSize size = PngSize(bytes); size.isValid()) {
        target.setPictureLater(size, [id] { return GifPixmap(id); }, QString::number(id));
        return true;
    }
    const QPixmap pixmap = GifPixmap(id);
    if (pixmap.isNull()) return false;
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
