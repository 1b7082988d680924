// The reference of the start-up benchmark: a minimal Qt window showing one picture of the
// table's size, built with the client's flags. It stays up until it is ended.
#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QPixmap picture(1024, 768);
    picture.fill(QColor(20, 90, 45));
    QLabel window;
    window.setWindowFlag(Qt::FramelessWindowHint);
    window.setPixmap(picture);
    window.show();
    return app.exec();
}
