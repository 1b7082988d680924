/*
 * Builds two popups of fixed layout from tables of pixel positions. The player card has nine rows,
 * each a caption label and a value label. The hand-detail popup has labels for its six values
 * alone, with their captions painted once into the background. Each form is made and registered
 * when its accessor is first called.
 */
#include "side/player_card.h"

#include "table/side_window_registry.h"

#include <QPainter>
#include <QPointer>

namespace tavlo {

namespace {

constexpr QSize kCardSize(220, 331);    // 3300 x 4965 twips
constexpr QSize kDetailSize(274, 200);  // 4110 x 3000 twips
constexpr int kValueLeft = 128;
// The rows are 32 pixels apart and serve both caption and value; the last ends at 296 + 26 = 322
// of the card's 331.
constexpr int kRowTops[9] = {40, 72, 104, 136, 168, 200, 232, 264, 296};
const QColor kCaptionColour(255, 236, 170);
const QColor kValueColour(255, 255, 255);
const QColor kDetailColour(60, 230, 60);

const char* const kCaptions[9] = {"玩家昵称", "性    别", "所 在 地", "积    分", "信 用 度",
                                  "登录次数", "掉线次数", "胜场次数", "败场次数"};

struct DetailPlace {
    int left, top, width;
    const char* design;
};
// lbMingXi(0..5): own level, their level, points, counter-declarations, dealer, declarer.
constexpr DetailPlace kDetail[6] = {{104, 64, 33, "2"},  {231, 64, 24, "2"},   {104, 90, 34, "0"},
                                    {231, 90, 23, "0"},  {109, 120, 153, ""},  {112, 150, 153, ""}};
// The popup's background carries the values' captions, right-aligned before each value.
struct DetailCaption {
    // The right edge of the text, 4 pixels before the value it belongs to: a caption with right =
    // 227 is drawn from 127 to 227, and its value starts at 231.
    int right, top;
    const char* text;
};
constexpr DetailCaption kDetailCaptions[6] = {{100, 64, "我方级别："}, {227, 64, "对方级别："},
                                              {100, 90, "本局得分："}, {227, 90, "反底次数："},
                                              {105, 120, "本局庄家："}, {108, 150, "本局亮主："}};

QPointer<InformationForm> g_information;
QPointer<MingXiForm> g_mingXi;

}  // namespace

InformationForm::InformationForm() : SideForm(kCardSize, QStringLiteral("玩家信息"), QStringLiteral("玩家信息"), true) {
    for (int i = 0; i < 9; ++i) {
        const auto k = static_cast<std::size_t>(i);
        Caption[k] = new SideLabel(this, QRect(22, kRowTops[i], 104, 26), SideFont(14.25, true), kCaptionColour);
        Caption[k]->setText(QString::fromUtf8(kCaptions[i]));
        // Values size themselves to their text in a 12 pt font over a transparent background.
        Inf[k] = new SideLabel(this, QRect(kValueLeft, kRowTops[i], 80, 26), SideFont(12, false), kValueColour);
    }
}

// An index outside 0 to 8 is ignored.
void InformationForm::setValue(int index, const QString& text) {
    if (index < 0 || index > 8) return;
    SideLabel* l = Inf[static_cast<std::size_t>(index)];
    l->setText(text);
    l->adjustSize();
    // adjustSize() fits the height to the text as well, so the row's 26 pixels are restored and
    // just the new width is kept.
    l->resize(l->width(), 26);
}

MingXiForm::MingXiForm() : SideForm(kDetailSize, QStringLiteral("本局明细"), QStringLiteral("本局明细"), true) {
    {
        // The inner block ends the painter, and with it the drawing on background_, before the
        // labels are made.
        QPainter p(&background_);
        p.setFont(SideFont(9, true));
        p.setPen(kCaptionColour);
        for (const DetailCaption& c : kDetailCaptions)
            p.drawText(QRect(c.right - 100, c.top, 100, 22), Qt::AlignRight | Qt::AlignVCenter, QString::fromUtf8(c.text));
    }
    for (int i = 0; i < 6; ++i) {
        const DetailPlace& d = kDetail[i];
        // Narrow values are widened to 36 pixels: the fourth, 23 in the table, then ends at 231 +
        // 36 = 267 of 274.
        auto* l = new SideLabel(this, QRect(d.left, d.top, std::max(d.width, 36), 22), SideFont(12, true),
                                kDetailColour);
        l->setText(QString::fromUtf8(d.design));
        lbMingXi[static_cast<std::size_t>(i)] = l;
    }
}

InformationForm& informationForm() {
    if (!g_information) {
        g_information = new InformationForm;
        RegisterSideWindow(SideWindow::Information, g_information);
    }
    return *g_information;
}

void UnloadInformation() {
    UnloadLater(g_information.data());
    // The next informationForm() therefore builds a new card, whose values start empty.
    g_information = nullptr;
}

// Hands out the same form with the values last written to it; one is built again, with the table's
// texts, only after the widget has been deleted.
MingXiForm& mingXiForm() {
    if (!g_mingXi) {
        g_mingXi = new MingXiForm;
        RegisterSideWindow(SideWindow::frmMingXi, g_mingXi);
    }
    return *g_mingXi;
}

}  // namespace tavlo
