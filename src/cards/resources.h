// Numbered pictures built into the program (resource type "GIF"), loaded from memory.
#pragma once

#include <QByteArray>
#include <QPixmap>
#include <QString>

namespace tavlo {

class PictureControl;

inline const QString kGifType = QStringLiteral("GIF");

// The bytes of picture `id`; false when there is no such picture (or `type` is not "GIF").
bool ExtractResource(int id, const QString& type, QByteArray& bytes);

// Picture `id` decoded; a null pixmap when it is missing or does not decode. Each picture
// is decoded once and kept, within kDecodedPictureKiB of pictures: a card's face is drawn
// again at every deal, sort and play.
QPixmap GifPixmap(int id);
inline constexpr int kDecodedPictureKiB = 6 * 1024;
// True when picture `id` is decoded and kept.
bool GifPixmapDecoded(int id);

// The table window's design picture `index` made with the art; null when it is missing.
QPixmap DesignArtPixmap(int index);
// Its size, read from the picture's header without decoding it; empty when it is missing.
QSize DesignArtSize(int index);

// The size a PNG's header gives; empty when `bytes` do not start as a PNG.
QSize PngSize(const QByteArray& bytes);

// Shows picture `id` in `target`; a PNG is decoded when first shown or read. A missing
// picture, or one that is neither a PNG by its header nor decodable, leaves the target
// as it was and gives false. `path` names the scratch file of older builds; nothing is written.
bool LoadGifImage(int id, const QString& type, const QString& path, PictureControl& target);
bool LoadGifImage(int id, PictureControl& target);

// True when `path` is an existing regular, non-hidden file whose name on disk is exactly
// `name` (letter case included).
bool FileExists(const QString& path, const QString& name);

}  // namespace tavlo
