// BuildSeatPanels: avatars, video frames and toolbars, seat labels, the toolbar, the
// location bar, the ready marks and the kitty row.
#include "cards/resources.h"
#include "common/state_cards.h"
#include "common/state_table.h"
#include "platform/screen.h"
#include "platform/video_library.h"
#include "table/build.h"
#include "table/layout.h"
#include "table/mainform.h"
#include "table/toolbar.h"

#include <algorithm>
#include <cmath>

namespace tavlo {

namespace {

constexpr int kOwnAlbumPicture = 863;  // the own strip's first icon has a picture of its own
const QColor kSeatTextColour(128, 255, 255);
const QColor kLocationColour(0, 255, 0);
// Indexed by an icon's position in its strip, and used for the other seats' strips but not for the
// own one.
const QString kImCmdTips[4] = {QStringLiteral("屏蔽"), QStringLiteral("放大"), QStringLiteral("照相"),
                               QStringLiteral("加为好友")};

// Element 0 is used as it stands, while 1 to 3 come into being through Load here. Until then
// exists() guards in seat_view.cpp are what keeps calls for those seats harmless.
void placeAvatars(MainForm& f) {
    PlaceAt(f.Tou[0], kTouPlaces[0]);
    f.Tou[0].setStretch(true);
    f.Tou[0].ZOrderFront();
    for (int i = 1; i <= 3; ++i) {
        auto& t = f.Tou.Load(i);
        t.setVisible(true);
        t.ZOrderFront();
        PlaceAt(t, kTouPlaces[static_cast<std::size_t>(i)]);
    }
}

// The frames (ImgKuang) go first: the local pictures and the video boxes take their places from
// the frames' current geometry, so moving that loop down would line them up with frames not yet
// placed.
void placeVideo(MainForm& f) {
    for (int n = 1; n <= 3; ++n) {
        f.ImgKuang[n].setStretch(true);
        PlaceAt(f.ImgKuang[n], kKuangPlaces[static_cast<std::size_t>(n)]);
        f.ImgKuang[n].setVisible(false);
    }
    PlaceAt(f.PicLocal[0], kPicLocalOwn);
    for (int n = 1; n <= 3; ++n) {
        const auto& k = f.ImgKuang[n];
        // The left edge is the frame's right edge, read back from the placed control and therefore
        // not scaled again; the top and the size come from design constants and are.
        f.PicLocal[n].Move(k.Left() + k.Width(), ScaleY(kPicLocalSeatTop), ScaleX(kPicLocalSeatWidth),
                           ScaleY(kPicLocalSeatHeight));
    }
    for (int n = 0; n <= 3; ++n) f.PicLocal[n].setVisible(false);
    for (int n = 1; n <= 3; ++n) f.ImgShow[n].setVisible(false);
    for (int n = 1; n <= 3; ++n) {
        const auto& k = f.ImgKuang[n];
        auto& v = f.vshow[n];
        v.display()->DisplayOptionB = true;
        // The box lies inside its frame by the same inset on all sides, which is why the width and
        // height lose twice the inset.
        v.Move(k.Left() + ScaleX(kVshowInset), k.Top() + ScaleY(kVshowInset), k.Width() - ScaleX(2 * kVshowInset),
               k.Height() - ScaleY(2 * kVshowInset));
        v.setVisible(false);
    }
    for (int n = 1; n <= 3; ++n) {
        f.ImgShow[n].setStretch(true);
        f.ImgShow[n].setToolTipText(QStringLiteral("打开视频"));
        PlaceAt(f.ImgShow[n], kImgShowPlaces[static_cast<std::size_t>(n)]);
    }
    // The icons sit at their design places inside their strip; the small layout scales
    // those places as well.
    const QCursor hand = f.ImCmd[0].widget()->cursor();
    for (int i = 0; i < ImCmdCount; ++i) {
        auto& icon = f.ImCmd[i];
        if (i > 0) icon.widget()->setCursor(hand);
        // Four icons make a strip and strip 0 is the own one. Icon 6, for example, is strip 1,
        // position 2: it takes its x from kImCmdSeatX[2] and its tip from kImCmdTips[2].
        const int strip = i / 4, k = i % 4;
        const double x = strip == 0 ? kImCmdOwnX[static_cast<std::size_t>(k)] : kImCmdSeatX[static_cast<std::size_t>(k)];
        if (strip > 0) icon.setToolTipText(kImCmdTips[k]);
        // Icon 0 has a fixed picture number. The own strip's others use the entry of their
        // position, 1 to 3; in the seats' strips positions 0 to 2 do the same but position 3 takes
        // entry 8, so icon 3 loads entry 3 and icon 7 loads entry 8.
        if (i == 0)
            LoadTablePicture(QString::number(kOwnAlbumPicture), icon);
        else
            LoadTablePicture(g_gifImCmd[static_cast<std::size_t>(strip == 0 ? k : (k == 3 ? 8 : k))], icon);
        if (IsFullLayout()) {
            icon.Move(x, 0, kImCmdWidth, kImCmdHeight);
        } else {
            icon.setStretch(true);
            icon.Move(ScaleX(x), 0, ScaleX(kImCmdWidth), ScaleY(kImCmdHeight));
        }
    }
}

// Load adds buttons 1 to 8 to the existing button 0. The loops below index up to AnNiuCount - 1,
// so a larger AnNiuCount needs more loads here as well.
void buildToolbar(MainForm& f) {
    for (int i = 1; i <= 8; ++i) {
        auto& b = f.AnNiu.Load(i);
        b.setVisible(true);
        b.ZOrderFront();
    }
    for (int i = 0; i < AnNiuCount; ++i) {
        // Cleared together with the loading of the button's picture, so the hover mark and the
        // face start in step.
        g_anNiuHover[static_cast<std::size_t>(i)] = false;
        auto& b = f.AnNiu[i];
        b.setStretch(true);
        const DesignRect d = Displayed(kToolbar[static_cast<std::size_t>(i)].place);
        b.setWidth(d.width);
        b.setHeight(d.height);
        // gifEntry is an index into g_gifAnNiu and not a picture number; the entry found there is
        // the decimal id that LoadTablePicture parses.
        LoadTablePicture(g_gifAnNiu[static_cast<std::size_t>(kToolbar[static_cast<std::size_t>(i)].gifEntry)], b);
    }
    for (int i = 0; i < AnNiuCount; ++i) PlaceAt(f.AnNiu[i], kToolbar[static_cast<std::size_t>(i)].place);
}

// Colours and the level font are set on element 0 before the other seats' labels are loaded. The
// loop gives those only visibility and, in the small layout, a font size, so anything else they
// share with element 0 has to come through Load.
void buildSeatLabels(MainForm& f) {
    for (LabelArray* a : {&f.Nid, &f.Cash, &f.Level}) {
        auto& first = (*a)[0];
        first.setForeColor(kSeatTextColour);
        // A default QColor is an invalid colour, which is different from passing black.
        first.setBackColor(QColor());
    }
    f.Level[0].setFont(SongTi(10.5));
    for (int i = 1; i <= 3; ++i) {
        f.Nid.Load(i).setVisible(true);
        f.Cash.Load(i).setVisible(true);
        f.Level.Load(i).setVisible(true);
        if (!IsFullLayout()) {
            for (LabelControl* l : {&f.Cash[i], &f.Level[i]}) {
                // Changing a copy of the label's current font keeps its family and style; only the
                // point size differs.
                QFont font = l->Font();
                font.setPointSizeF(8);
                l->setFont(font);
            }
        }
    }
    if (!IsFullLayout()) {
        QFont font = f.Level[0].Font();
        font.setPointSizeF(8);
        f.Level[0].setFont(font);
    }
    // The first three moves settle the left edges and widths. The tops and heights given there are
    // replaced in the inner loop by those of the painted fields.
    for (int s = 0; s < 4; ++s) {
        const auto& row = kSeatLabels[static_cast<std::size_t>(s)];
        f.Nid[s].Move(ScaleX(row.left), ScaleY(row.nidTop), kNidWidth, kNidHeight);
        f.Cash[s].Move(ScaleX(row.left), ScaleY(row.cashTop), kCashWidth, kCashHeight);
        f.Level[s].Move(ScaleX(row.left), ScaleY(row.levelTop), kCashWidth, kCashHeight);
        // A box taller than the painted field would centre the text low in it, or below.
        LabelControl* labels[3] = {&f.Nid[s], &f.Cash[s], &f.Level[s]};
        for (int r = 0; r < 3; ++r) {
            const DesignRect field = SeatFieldDisplayed(s, r);
            labels[r]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            labels[r]->Move(labels[r]->Left(), field.top, labels[r]->Width(), field.height);
        }
    }
}

void buildLocationBar(MainForm& f) {
    f.Location->setForeColor(kLocationColour);
    f.Location->setBackColor(QColor());
    f.Location->setFont(SongTi(12));
    PlaceAt(*f.Location, kLocationLabel);
    f.Location->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // PlaceAt has set the left edge and width; this keeps both and takes the vertical extent from
    // the painted field, in which the text is then centred.
    f.Location->Move(f.Location->Left(), ScaleY(kLocationField.top), f.Location->Width(), ScaleY(kLocationField.height));
    f.Location->ZOrderFront();
    PlaceAt(*f.imgword1, kWord1);
    PlaceAt(*f.imgword2, kWord2);
    f.imgLocation->setStretch(true);
    PlaceAt(*f.imgLocation, kLocationBar);
}

void buildReadyMarks(MainForm& f) {
    for (int i = 1; i <= 3; ++i) f.OK.Load(i).setVisible(false);
    for (int i = 0; i < 4; ++i) {
        // Only the corner is passed on to the mark; the rectangle's width and height are not used.
        const DesignRect d = Displayed(kOkPlaces[static_cast<std::size_t>(i)]);
        f.OK[i].Move(d.left, d.top);
    }
}

// Lays out eight cards, element 0 and the seven loaded here, and leaves them hidden.
void buildKittyRow(MainForm& f) {
    for (int i = 1; i <= 7; ++i) f.imgDiPai.Load(i);
    const double width = ScaleX(kKittyCardWidth);
    const double height = ScaleY(kKittyCardHeight);
    const double base = IsFullLayout() ? ScaleX(kKittyFullBase) : ScaleX(ScaleX(kKittySmallBase));
    const double top = IsFullLayout() ? ScaleY(kKittyFullTop) : ScaleY(kKittySmallTop);
    for (int i = 0; i < 8; ++i) {
        auto& c = f.imgDiPai[i];
        // The step is counted in card widths, so the row keeps its proportions at any scale: a
        // step of 0.5 and a width of 80 would put card 3 at base + 120.
        c.Move(base + kKittyStep * i * width, top, width, height);
        c.setStretch(true);
        c.setVisible(false);
    }
}

}  // namespace

// The size is set through the floating-point setter because callers pass half points such as 10.5.
QFont SongTi(double points) {
    QFont f(QString::fromLatin1(kCjkFontFamily));
    f.setPointSizeF(points);
    return f;
}

// The id must be a whole decimal number, as in "863". For text that does not parse, nothing is
// loaded and the target is not touched.
void LoadTablePicture(const QString& id, PictureControl& target) {
    bool ok = false;
    const int n = id.toInt(&ok);
    if (ok) LoadGifImage(n, target);
}

// Builds the panels in a fixed order. Several steps raise their controls to the front as they go,
// so a control raised by a later step ends up above those raised earlier; reordering the calls can
// change what covers what.
void BuildSeatPanels() {
    MainForm& f = mainForm();
    placeAvatars(f);
    placeVideo(f);
    buildToolbar(f);
    buildSeatLabels(f);
    buildLocationBar(f);
    buildReadyMarks(f);
    f.imgBaopai->setVisible(false);
    buildKittyRow(f);
    f.ImageGaiPai->setVisible(false);
    f.ImageGaiPai->setEnabled(false);
    f.imgBaopaiKuang->setVisible(false);
    f.ImageZhuangJia->setVisible(false);
    for (int i = 0; i <= 1; ++i) f.imgXianShiDiPai[i].setVisible(false);
    // The hand is centred on the table, which is 1024 (or 800) pixels wide wherever it
    // stands: a wider screen only widens the frame around it.
    const double width = std::min<double>(ScreenSize().width(), ScaleX(kDesignWidth));
    // On a 1920-pixel screen the full layout still gives 1024. Rounding before the cast keeps a
    // scaled width of 799.9999 at 800, where truncation would give 799.
    g_ScreenWidth = static_cast<int>(std::lround(width));
    f.lblDeFen->setCaption(QString());
}

}  // namespace tavlo
