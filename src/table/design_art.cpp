#include "table/design_art.h"

#include "cards/resources.h"
#include "table/build.h"
#include "table/mainform.h"

#include <QImage>
#include <QPainter>
#include <QRadialGradient>

#include <map>

namespace tavlo {

namespace {

constexpr int kDesignOkPicture = 280;  // the ready mark's letters

QFont face(double px, bool bold = false) {
    QFont f(QString::fromLatin1(kCjkFontFamily));
    f.setPixelSize(static_cast<int>(px));
    f.setBold(bold);
    return f;
}

// A faint woven pattern so the cloth does not look flat: one small tile, repeated.
const QPixmap& weaveTile() {
    static const QPixmap tile = [] {
        QPixmap t(12, 12);
        t.fill(Qt::transparent);
        QPainter p(&t);
        p.setPen(QPen(QColor(255, 255, 255, 10), 1));
        p.drawLine(0, 0, 11, 11);
        p.drawLine(11, 0, 0, 11);
        return t;
    }();
    return tile;
}

QPixmap table(const QSize& size, const QColor& centre, const QColor& edge) {
    // The light falls off smoothly: a small gradient scaled up looks the same and costs a
    // fraction of one computed for every pixel.
    constexpr int kShrink = 8;
    QImage light(size / kShrink, QImage::Format_RGB32);
    {
        QPainter lp(&light);
        QRadialGradient g(QPointF(light.width() / 2.0, light.height() / 2.0), light.width() * 0.65);
        g.setColorAt(0, centre);
        g.setColorAt(1, edge);
        lp.fillRect(light.rect(), g);
    }
    QPixmap pm = QPixmap::fromImage(light.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    QPainter p(&pm);
    p.fillRect(pm.rect(), QBrush(weaveTile()));
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(255, 255, 255, 28));
    p.setFont(face(size.width() / 12.0, true));
    p.drawText(QRectF(0, size.height() * 0.36, size.width(), size.height() * 0.2), Qt::AlignCenter, "Tavlo");
    return pm;
}

struct Cloth {
    DesignPicture which;
    QSize size;
    QColor centre, edge;
};
const Cloth kCloths[] = {
    {DesignPicture::TableGreen, {1024, 768}, QColor(30, 120, 60), QColor(8, 62, 30)},
    {DesignPicture::TableBlue, {1024, 768}, QColor(40, 90, 150), QColor(12, 36, 80)},
    {DesignPicture::TableSmall, {800, 600}, QColor(30, 120, 60), QColor(8, 62, 30)},
};

const Cloth* clothOf(DesignPicture which) {
    for (const Cloth& c : kCloths)
        if (c.which == which) return &c;
    return nullptr;
}

}  // namespace

QPixmap DesignPixmap(DesignPicture which) {
    if (const Cloth* c = clothOf(which)) return table(c->size, c->centre, c->edge);
    return DesignArtPixmap(static_cast<int>(which));
}

QSize DesignSize(DesignPicture which) {
    if (const Cloth* c = clothOf(which)) return c->size;
    return DesignArtSize(static_cast<int>(which));
}

void ApplyWindowDesign(MainForm& f) {
    // Each picture is made once, when first shown or read; the controls that share one
    // share its pixels. The table starts minimised, so none is made before its window is
    // up; the small layout never paints the full-size cloths, and the blue one waits for
    // the colour switch.
    const auto once = [](DesignPicture which) {
        return [which] {
            static std::map<DesignPicture, QPixmap> made;
            auto it = made.find(which);
            if (it == made.end()) it = made.emplace(which, DesignPixmap(which)).first;
            return it->second;
        };
    };
    const auto put = [&](PictureControl& c, DesignPicture which) { c.setPictureLater(DesignSize(which), once(which)); };
    f.Pic1->setPictureLater(once(DesignPicture::TableGreen));
    put(*f.pic3, DesignPicture::TableGreen);
    put(*f.pic4, DesignPicture::TableBlue);
    put(*f.Pic2, DesignPicture::TableSmall);
    put(*f.imgDinglan, DesignPicture::TopBar);
    put(*f.imgDilan, DesignPicture::BottomBar);
    put(*f.imgLocation, DesignPicture::LocationBar);
    put(*f.Time_Img, DesignPicture::Clock);
    put(*f.ImageGuo, DesignPicture::Pass);
    put(*f.ImageGaiPai, DesignPicture::Bury);
    put(*f.imgKanDiPai, DesignPicture::ViewKitty);
    for (int i = 0; i <= 2; ++i) put(f.Speak[i], DesignPicture::Bubble);
    for (int n = 1; n <= 3; ++n) {
        put(f.ImgKuang[n], DesignPicture::VideoFrame);
        put(f.ImgShow[n], DesignPicture::ReopenVideo);
    }
    for (int n = 0; n <= 3; ++n) {
        f.PicLocal[n].setStretch(true);
        put(f.PicLocal[n], DesignPicture::VideoStrip);
    }
    LoadGifImage(kDesignOkPicture, f.OK[0]);
    put(*f.Bird, DesignPicture::Logo);
    put(*f.imgBaopai, DesignPicture::Board);
    put(*f.imgBaopaiKuang, DesignPicture::BoardFrame);
    put(*f.ImageZhuangJia, DesignPicture::DealerMark);
    put(*f.imgJishu, DesignPicture::DetailSpot);
    f.lblDeFen->setForeColor(QColor(255, 230, 80));
    f.lblDeFen->setBackColor(QColor());
    f.lblDeFen->setFont(face(16, true));
    const DesignPicture close[3] = {DesignPicture::CloseNormal, DesignPicture::CloseHover, DesignPicture::ClosePressed};
    const DesignPicture minimise[3] = {DesignPicture::MinNormal, DesignPicture::MinHover, DesignPicture::MinPressed};
    put(f.ImgClose[0], DesignPicture::CloseNormal);
    put(f.ImgMin[0], DesignPicture::MinNormal);
    for (int i = 1; i <= 3; ++i) {
        put(f.ImgClose[i], close[i - 1]);
        put(f.ImgMin[i], minimise[i - 1]);
    }
}

}  // namespace tavlo
