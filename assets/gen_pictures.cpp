// Paints every numbered picture of the client and the table window's design pictures and
// writes them, with a resource list that embeds them under ":/gif/<id>" and
// ":/design/<index>", into the folder given on the command line.
#include "art/catalog.h"
#include "art/design.h"
#include "art/paint_util.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextStream>

#include <cstdio>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!dir.mkpath(QStringLiteral("."))) return 1;
    art::loadFonts();

    QFile qrc(dir.filePath(QStringLiteral("tavlo_art.qrc")));
    if (!qrc.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 1;
    QTextStream list(&qrc);
    // Writes one picture and lists it under `alias`.
    const auto write = [&](const QImage& image, const QString& name, int alias, const char* format, int quality) {
        if (!image.save(dir.filePath(name), format, quality)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(name));
            return false;
        }
        list << "    <file alias=\"" << alias << "\">" << name << "</file>\n";
        return true;
    };
    list << "<RCC>\n  <qresource prefix=\"/gif\">\n";
    for (const art::Picture& pic : art::catalog()) {
        QImage image(pic.size, pic.jpeg ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
        image.fill(pic.jpeg ? Qt::black : Qt::transparent);
        {
            QPainter painter(&image);
            pic.paint(painter, QSizeF(pic.size));
        }
        const QString name = QStringLiteral("%1.%2").arg(pic.id).arg(pic.jpeg ? "jpg" : "png");
        if (!write(image, name, pic.id, pic.jpeg ? "JPG" : "PNG", pic.jpeg ? 90 : -1)) return 1;
    }
    list << "  </qresource>\n  <qresource prefix=\"/design\">\n";
    for (int i = 0; i < tavlo::kDesignPictureCount; ++i) {
        const QPixmap design = art::paintDesign(static_cast<tavlo::DesignPicture>(i));
        if (design.isNull()) continue;
        if (!write(design.toImage(), QStringLiteral("design%1.png").arg(i), i, "PNG", -1)) return 1;
    }
    list << "  </qresource>\n</RCC>\n";
    return list.status() == QTextStream::Ok && qrc.flush() ? 0 : 1;
}
