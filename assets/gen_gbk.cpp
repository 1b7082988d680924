// Writes a UTF-8 text file as GBK, the code page of the program's INI files. Fails on a
// character GBK cannot write, so the shipped file never holds a stand-in "?".
#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s in.txt out.ini\n", argv[0]);
        return 2;
    }
    QFile in(QString::fromLocal8Bit(argv[1]));
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(in.readAll());
    if (utf8.hasError()) {
        std::fprintf(stderr, "%s is not UTF-8\n", argv[1]);
        return 1;
    }
    QStringEncoder gbk("GBK");
    QByteArray bytes;
    for (QChar c : text) {
        const QByteArray one = gbk.encode(QStringView(&c, 1));
        if (gbk.hasError() || one.isEmpty() || (one == "?" && c != u'?')) {
            std::fprintf(stderr, "%s: U+%04X has no GBK code\n", argv[1], c.unicode());
            return 1;
        }
        bytes += one;
    }
    QFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
