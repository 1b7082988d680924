// Every numbered picture of the program: its id, size, format and how it is painted.
#pragma once

#include <QSize>
#include <QSizeF>

#include <functional>
#include <vector>

class QPainter;

namespace art {

struct Picture {
    int id;
    QSize size;
    bool jpeg;  // the zoom-window frames are JPEG data, the rest PNG
    std::function<void(QPainter&, const QSizeF&)> paint;
};

std::vector<Picture> catalog();

}  // namespace art
