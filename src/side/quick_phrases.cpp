/*
 * Runs the window of ready-made chat phrases. The first call of huifu() creates it and fills its
 * two lists from the ini file, which is not read again while that window lives. imgword_Click()
 * opens the window on one list, changes to the other or closes it, and a double-click on a phrase
 * sends its text and hides the window. Both lists lie in the same place, so showList() has to keep
 * just one of them visible.
 */
#include "side/quick_phrases.h"

#include "cards/inifile.h"
#include "common/state_link_pure.h"
#include "side/chat_send.h"
#include "side/side_windows.h"
#include "table/layout.h"
#include "table/table_view.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace tavlo {

namespace {

QPointer<HuifuWindow> g_huifu;

QListWidget* makeList(QWidget* parent) {
    auto* l = new QListWidget(parent);
    l->setGeometry(8, 16, 305, 156);
    QPalette pal = l->palette();
    pal.setColor(QPalette::Base, QColor(224, 255, 255));
    l->setPalette(pal);
    QFont f = l->font();
    f.setPointSizeF(14.25);
    l->setFont(f);
    return l;
}

// The key num holds the count and the phrases stand under the keys 1 to num: with num=3 the keys
// 1, 2 and 3 are read.
QStringList readSection(const IniSnapshot& ini, const QString& section) {
    QStringList out;
    const int n = PhraseCount(ini.GetIniKey(section, QStringLiteral("num")));
    for (int i = 1; i <= n; ++i) out << ini.GetIniKey(section, QString::number(i));
    return out;
}

// Any k other than 2 means List1. The call goes through huifu() and so creates the window if need
// be.
QListWidget* list(int k) { return k == 2 ? huifu().List2 : huifu().List1; }

void showList(int k) {
    list(k)->setVisible(true);
    list(k == 2 ? 1 : 2)->setVisible(false);
}

QPoint huifuPlacement() {
    const QRect w = TableWindowRect();
    const QRect s = TableSurfaceRect();
    double top, left;
    // Both layouts measure from the table surface's corner, but the full one takes fractions of
    // the surface and the other of the whole window. In the full layout, a window top of 100, a
    // surface top of 20 and a surface height of 600 give 100 + 20 + 396 = 516.
    if (IsFullLayout()) {
        top = w.top() + s.top() + 0.66 * s.height();
        left = w.left() + s.left() + 0.30 * s.width();
    } else {
        top = w.top() + s.top() + 0.60 * w.height();
        left = w.left() + s.left() + 0.22 * w.width();
    }
    return {static_cast<int>(std::lround(left)), static_cast<int>(std::lround(top))};
}

}  // namespace

// Takes the number at the start of the text and ignores what follows: "12 abc" gives 12, "2.5"
// gives 2, "3.5" gives 4, and text without a leading number gives 0.
int PhraseCount(const QString& num) {
    static const QRegularExpression number(QStringLiteral("^\\s*([+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?)"));
    const QRegularExpressionMatch m = number.match(num);
    if (!m.hasMatch()) return 0;
    const double v = std::nearbyint(m.captured(1).toDouble());  // rounds half to even
    // Clamped before the cast, since converting a double beyond the range of int is undefined. -4
    // becomes 0 and 1e9 becomes 32767.
    return static_cast<int>(std::clamp(v, 0.0, 32767.0));
}

PhraseLists ReadPhrases(const QString& iniPath) {
    PhraseLists out;
    // Without the file both lists stay empty.
    if (!QFileInfo(iniPath).isFile()) return out;
    classIniFile file;
    file.INIFileName = iniPath;
    // One reading of the file for every phrase, not one per phrase.
    const IniSnapshot ini = file.ReadAll();
    out.chat = readSection(ini, QStringLiteral("chat"));
    out.chat1 = readSection(ini, QStringLiteral("chat1"));
    return out;
}

HuifuWindow::HuifuWindow() : SideFrame(QStringLiteral("短语"), kHuifuSize) {
    List1 = makeList(this);
    List2 = makeList(this);
    List2->setToolTip(QStringLiteral("双击后发送你想说的话"));
    onLabel1Click = [] { huifu_Label1_Click(); };
    // The handlers use g_huifu, which huifu() sets only once this constructor has returned; they
    // run later, on a double-click.
    QObject::connect(List1, &QListWidget::itemDoubleClicked,
                     [](QListWidgetItem* item) { huifu_List_DblClick(1, g_huifu->List1->row(item)); });
    QObject::connect(List2, &QListWidget::itemDoubleClicked,
                     [](QListWidgetItem* item) { huifu_List_DblClick(2, g_huifu->List2->row(item)); });
}

HuifuWindow& huifu() {
    if (!g_huifu) {
        g_huifu = new HuifuWindow;
        g_huifu->hide();
        RegisterSideWindow(SideWindow::huifu, g_huifu);
        const PhraseLists phrases =
            ReadPhrases(QDir(QCoreApplication::applicationDirPath()).filePath(QLatin1String(ChatIniFile)));
        g_huifu->List1->addItems(phrases.chat);
        g_huifu->List2->addItems(phrases.chat1);
        g_huifu->List1->raise();
        g_huifu->List2->raise();
    }
    return *g_huifu;
}

void imgword_Click(int k) {
    if (k != 1 && k != 2) return;
    if (SideWindowVisible(SideWindow::Talk)) HideSideWindow(SideWindow::Talk);
    if (SideWindowVisible(SideWindow::huifu)) {
        // With the window open, a click for the list on view closes it, and a click for the other
        // list swaps the two without moving the window.
        if (!list(k)->isHidden())
            HideSideWindow(SideWindow::huifu);
        else
            showList(k);
        return;
    }
    // The place and the list are settled before the window is shown, so it does not jump or change
    // before the player's eyes.
    huifu().move(huifuPlacement());
    showList(k);
    ShowSideWindow(SideWindow::huifu);
}

void huifu_List_DblClick(int k, int row) {
    QListWidget* l = list(k);
    // QListWidget::row() gives -1 for an item it does not hold, and item() gives null for such a
    // row.
    if (row < 0 || row >= l->count()) return;
    SendChatPhrase(l->item(row)->text());
    HideSideWindow(SideWindow::huifu);
}

void huifu_Label1_Click() { HideSideWindow(SideWindow::huifu); }

}  // namespace tavlo
