/*
 * Makes and unloads two small notices over the table, each held in a pointer that the accessor
 * fills when it is null. The two-line notice shows itself at the end of its constructor and is
 * unloaded by a click. The illegal-play notice is built without being shown, and its close spot
 * only hides it, so the same form serves again.
 */
#include "side/notices.h"

#include "table/side_window_registry.h"

#include <QMouseEvent>
#include <QPointer>

namespace tavlo {

namespace {

// At 15 twips to the pixel: 4500 / 15 = 300 and 1500 / 15 = 100.
constexpr QSize kTishiSize(300, 100);  // 4500 x 1500 twips
constexpr QSize kChuPaiSize(178, 63);  // 2670 x 945 twips
const QColor kNoticeGreen(40, 220, 60);
const QColor kYellow(255, 230, 40);

// The notice's lines close it on a click, as the window itself does.
class TishiLine : public SideLabel {
public:
    using SideLabel::SideLabel;

protected:
    void mousePressEvent(QMouseEvent* e) override {
        // Accepting the press stops it here; otherwise it would pass on to the parent form.
        e->accept();
        UnloadTishi();
    }
};

QPointer<TishiForm> g_tishi;
QPointer<ChuPaiForm> g_chuPai;

}  // namespace

TishiForm::TishiForm() : SideForm(kTishiSize, QStringLiteral("提示"), QString(), true) {
    const QRect places[2] = {{7, 26, 289, 25}, {14, 56, 269, 25}};
    const char* design[2] = {"等待其他玩家反牌！", "请等待！"};
    for (int i = 0; i < 2; ++i) {
        auto* l = new TishiLine(this, places[i], SideFont(15, true), kNoticeGreen, Qt::AlignCenter);
        l->setText(QString::fromUtf8(design[i]));
        lbTishi[static_cast<std::size_t>(i)] = l;
    }
    centreOnTable(0.8);
    // Comes last, so the notice appears with its texts set and in its final place.
    show();
}

void TishiForm::surfacePressed() { UnloadTishi(); }

TishiForm& tishiForm() {
    if (!g_tishi) {
        g_tishi = new TishiForm;
        RegisterSideWindow(SideWindow::frmTishi, g_tishi);
    }
    return *g_tishi;
}

bool tishiFormLoaded() { return !g_tishi.isNull(); }

void UnloadTishi() {
    // The next writer loads a fresh notice even before this one is gone.
    UnloadLater(g_tishi.data());
    g_tishi = nullptr;
}

ChuPaiForm::ChuPaiForm() : SideForm(kChuPaiSize, QStringLiteral("出牌非法"), QString(), true) {
    Label2 = new SideLabel(this, QRect(24, 24, 140, 24), SideFont(13.5, true), kYellow);
    Label2->setText(QStringLiteral("不符合规则！"));
    Label1 = new PictureSpot(this, QRect(136, 0, 41, 17), PaintCloseSpot(QSize(41, 17), true));
    Label1->onClick = [this] { hide(); };
    centreOnTable();
}

ChuPaiForm& chuPaiForm() {
    if (!g_chuPai) {
        g_chuPai = new ChuPaiForm;
        RegisterSideWindow(SideWindow::ChuPai, g_chuPai);
    }
    return *g_chuPai;
}

void UnloadChuPai() {
    UnloadLater(g_chuPai.data());
    // Dropped at once, not when the form is finally deleted, so the next chuPaiForm() builds a new
    // one.
    g_chuPai = nullptr;
}

}  // namespace tavlo
