/*
 * Builds the list of numbered pictures, pairing each id and size with a function that paints it.
 * The factories face, joker, button and icon wrap a paint call and its arguments in a closure, and
 * add appends the entry; nothing is painted until someone calls an entry's paint. catalog() runs
 * the group functions one after another on the same vector. Ids come from arithmetic in each group
 * and are not checked for clashes, so a changed range has to be compared with its neighbours.
 */
#include "art/catalog.h"

#include "art/cards.h"
#include "art/ui.h"

#include <QPainter>
#include <QString>

#include <array>
#include <cmath>

namespace art {

namespace {

using Paint = std::function<void(QPainter&, const QSizeF&)>;

void add(std::vector<Picture>& out, int id, QSize size, Paint paint, bool jpeg = false) {
    // The braces follow the field order of Picture, where jpeg comes before paint, unlike the
    // parameters here.
    out.push_back({id, size, jpeg, std::move(paint)});
}

// Arguments are captured by value, because the closure outlives both this call and the loop
// variables passed to it.
Paint face(Suit suit, int rank) {
    return [=](QPainter& p, const QSizeF& s) { paintCardFace(p, s, suit, rank); };
}
Paint joker(bool big) {
    return [=](QPainter& p, const QSizeF& s) { paintJoker(p, s, big); };
}
Paint button(const QString& caption, ButtonKind kind, ButtonState state) {
    return [=](QPainter& p, const QSizeF& s) { paintButton(p, s, caption, kind, state); };
}
Paint icon(Icon which, bool hover) {
    return [=](QPainter& p, const QSizeF& s) { paintIcon(p, s, which, hover); };
}

// This order fixes which suit each block of ids belongs to, in both card sizes; changing it
// renumbers the faces.
const std::array<Suit, 4> kRows = {Suit::Diamond, Suit::Club, Suit::Heart, Suit::Spade};

// Full-size faces: id = 16 x row + column; columns 3-14 are 3 to ace, 15 the 2.
void addFullFaces(std::vector<Picture>& out) {
    const QSize size(92, 122);
    // The ace of hearts is row 2, column 14: 16 x 2 + 14 = 46. The 2 of spades is 16 x 3 + 15 =
    // 63.
    for (int row = 0; row < 4; ++row)
        for (int col = 3; col <= 15; ++col) add(out, 16 * row + col, size, face(kRows[row], col == 15 ? 2 : col));
    // Ids 16 to 18 are columns 0 to 2 of row 1, which the loop leaves free by starting at column
    // 3.
    add(out, 16, size, joker(false));
    add(out, 17, size, joker(true));
    add(out, 18, QSize(78, 103), [](QPainter& p, const QSizeF& s) { paintCardBack(p, s); });
}

// Small faces: 13 per row from 301: the ace, the 2, then 3 to king.
void addSmallFaces(std::vector<Picture>& out) {
    const QSize size(72, 95);
    // Within a row the offset from 300 + 13 x row equals the face value, with the ace as 1: the
    // king of clubs is 300 + 13 + 13 = 326. The last row ends at 352, just before the jokers.
    for (int row = 0; row < 4; ++row) {
        add(out, 301 + 13 * row, size, face(kRows[row], 14));
        add(out, 302 + 13 * row, size, face(kRows[row], 2));
        for (int f = 3; f <= 13; ++f) add(out, 300 + 13 * row + f, size, face(kRows[row], f));
    }
    add(out, 353, size, joker(false));
    add(out, 354, size, joker(true));
}

// Position sets the id, and the first word is special: it has its own size and no small version.
const std::array<const char*, 10> kToolbarWords = {"发送", "聊天", "开始", "继续", "设置",
                                                   "隐藏", "战绩", "历史", "规则", "退出"};

void addButtons(std::vector<Picture>& out) {
    // Toolbar, (normal, hover) pairs; the small layout's set starts at 283 without 发送.
    for (int k = 0; k < 10; ++k) {
        const QString word = QString::fromUtf8(kToolbarWords[k]);
        const QSize size = k == 0 ? QSize(48, 30) : QSize(55, 31);
        // For k = 3 the toolbar pair is 156 and 157, and the small pair is 287 and 288.
        add(out, 150 + 2 * k, size, button(word, ButtonKind::Toolbar, ButtonState::Normal));
        add(out, 151 + 2 * k, size, button(word, ButtonKind::Toolbar, ButtonState::Hover));
        // Besides having no small button, k = 0 would give ids 281 and 282, which addPeople uses
        // for the ready mark.
        if (k > 0) {
            add(out, 281 + 2 * k, QSize(43, 24), button(word, ButtonKind::Small, ButtonState::Normal));
            add(out, 282 + 2 * k, QSize(43, 24), button(word, ButtonKind::Small, ButtonState::Hover));
        }
    }

    // Dialog buttons.
    const QString ok = QStringLiteral("确定"), cancel = QStringLiteral("取消");
    add(out, 170, QSize(70, 29), button(ok, ButtonKind::Dialog, ButtonState::Normal));
    add(out, 171, QSize(70, 29), button(ok, ButtonKind::Dialog, ButtonState::Hover));
    add(out, 172, QSize(70, 29), button(cancel, ButtonKind::Dialog, ButtonState::Normal));
    add(out, 173, QSize(70, 29), button(cancel, ButtonKind::Dialog, ButtonState::Hover));
    // These four have a single state each, so they take consecutive ids instead of pairs.
    add(out, 174, QSize(64, 26), button(QStringLiteral("关闭"), ButtonKind::SwitchOff, ButtonState::Normal));
    add(out, 175, QSize(64, 26), button(QStringLiteral("开启"), ButtonKind::SwitchOn, ButtonState::Normal));
    add(out, 176, QSize(64, 26), button(QStringLiteral("蓝底"), ButtonKind::TableBlue, ButtonState::Normal));
    add(out, 177, QSize(64, 26), button(QStringLiteral("绿底"), ButtonKind::TableGreen, ButtonState::Normal));

    // Play buttons.
    struct Op {
        // A table rather than arithmetic, because the ids have gaps and the second state is Hover
        // for some words and Grey for others.
        int id;
        const char* word;
        ButtonKind kind;
        ButtonState state;
        QSize size;
    };
    const Op ops[] = {
        {178, "出牌", ButtonKind::Play, ButtonState::Normal, {66, 38}},
        {179, "出牌", ButtonKind::Play, ButtonState::Hover, {66, 38}},
        {181, "提示", ButtonKind::Play, ButtonState::Normal, {66, 38}},
        {182, "提示", ButtonKind::Play, ButtonState::Hover, {66, 38}},
        {187, "排序", ButtonKind::Toolbar, ButtonState::Normal, {62, 25}},
        {188, "排序", ButtonKind::Toolbar, ButtonState::Grey, {62, 25}},
        {189, "上一轮", ButtonKind::Toolbar, ButtonState::Normal, {62, 25}},
        {190, "上一轮", ButtonKind::Toolbar, ButtonState::Grey, {62, 25}},
        {191, "恢复", ButtonKind::Toolbar, ButtonState::Normal, {62, 25}},
        {192, "恢复", ButtonKind::Toolbar, ButtonState::Grey, {62, 25}},
    };
    for (const Op& op : ops) add(out, op.id, op.size, button(QString::fromUtf8(op.word), op.kind, op.state));

    // Quick-phrase buttons.
    for (int k = 0; k < 2; ++k) {
        const QString word = QStringLiteral("短语%1").arg(k + 1);
        // Here the ids are grouped by state, not in pairs: 516 and 517 are normal, 518 and 519
        // their hover versions.
        add(out, 516 + k, QSize(57, 13), button(word, ButtonKind::Phrase, ButtonState::Normal));
        add(out, 518 + k, QSize(57, 13), button(word, ButtonKind::Phrase, ButtonState::Hover));
    }
}

void addPeople(std::vector<Picture>& out) {
    for (int k = 0; k < 20; ++k) {
        const QSize size = k == 1 ? QSize(87, 92) : QSize(85, 90);
        // Twenty portraits form two groups of ten: k = 13 is id 253 and passes true and 3.
        add(out, 240 + k, size, [k](QPainter& p, const QSizeF& s) { paintPortrait(p, s, k >= 10, k % 10); });
    }
    // Three ids share the same picture.
    for (int id = 280; id <= 282; ++id)
        add(out, id, QSize(70, 29), [](QPainter& p, const QSizeF& s) { paintReadyMark(p, s); });
}

// Hands seen from behind: k + 1 backs, from 78 x 103 to 230 x 169, in the proportions
// the table stretches them to.
void addFans(std::vector<Picture>& out) {
    // Both tables are indexed by k, the number of cards less one, and must stay the same length.
    static const int heights[20] = {103, 108, 112, 117, 118, 122, 125, 129, 131, 133,
                                    135, 136, 139, 141, 144, 146, 148, 150, 152, 152};
    static const int widths[20] = {78, 95, 114, 131, 146, 160, 171, 181, 188, 193,
                                   196, 202, 206, 206, 210, 211, 211, 210, 207, 207};
    for (int k = 0; k < 20; ++k) {
        // Scaled up gradually from the table's sizes, staying inside the two end sizes.
        QSize size(qMin(229, qRound(widths[k] * (1.0 + (230.0 / 207 - 1) * k / 19))),
                   qMin(168, qRound(heights[k] * (1.0 + (169.0 / 152 - 1) * k / 19))));
        if (k == 19) size = QSize(230, 169);
        add(out, 260 + k, size, [k](QPainter& p, const QSizeF& s) { paintFan(p, s, k + 1); });
    }
}

void addVideo(std::vector<Picture>& out) {
    const Icon icons[] = {Icon::Camera, Icon::Magnifier, Icon::PhotoCamera, Icon::Notes};
    for (int k = 0; k < 4; ++k) {
        // Hover ids lie four above the normal ones in this group; the single icons after it place
        // hover directly after normal.
        add(out, 850 + k, QSize(16, 14), icon(icons[k], false));
        add(out, 854 + k, QSize(16, 14), icon(icons[k], true));
    }
    add(out, 858, QSize(16, 14), icon(Icon::AddFriend, false));
    add(out, 859, QSize(16, 14), icon(Icon::AddFriend, true));
    add(out, 860, QSize(17, 16), icon(Icon::Close, false));
    add(out, 861, QSize(17, 16), icon(Icon::Enlarge, false));
    add(out, 862, QSize(17, 16), icon(Icon::Shrink, false));
    add(out, 863, QSize(16, 14), icon(Icon::Screen, false));
    add(out, 864, QSize(16, 14), icon(Icon::Screen, true));

    // The picture sizes are matched to ids 870 to 875 by position, and these are the entries added
    // with the jpeg flag set.
    const QSize frames[] = {{175, 138}, {276, 215}, {434, 341}, {137, 108}, {216, 168}, {339, 266}};
    for (int k = 0; k < 6; ++k)
        add(out, 870 + k, frames[k], [](QPainter& p, const QSizeF& s) { paintVideoFrame(p, s); }, true);
}

}  // namespace

// Entries are in order of group, not of id: the small faces from 301 come before the buttons from
// 150. Look pictures up by id, not by position.
std::vector<Picture> catalog() {
    std::vector<Picture> out;
    addFullFaces(out);
    addSmallFaces(out);
    addButtons(out);
    addPeople(out);
    addFans(out);
    addVideo(out);
    return out;
}

}  // namespace art
