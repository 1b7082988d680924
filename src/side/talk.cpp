/*
 * Log calls reach the window through Talk(), so the first line added builds and registers it while
 * it is still hidden. New text is broken into rows that meet both a column limit and the list's
 * pixel width, and the list is then scrolled. The strip's click and the key sequence both close it
 * by asking the registry.
 */
#include "side/talk.h"

#include "side/chat_text.h"
#include "side/side_windows.h"
#include "table/hot_keys.h"
#include "table/table_view.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QPointer>

namespace tavlo {

namespace {

// Becomes null by itself when the window is deleted elsewhere, so the next Talk() builds a new
// one.
QPointer<TalkWindow> g_talk;

class Text1Keys : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::KeyPress) {
            Talk_Text1_KeyDown(KeyCodeOf(static_cast<QKeyEvent*>(e)->key()));
        }
        // The base filter returns false, so the list still receives the key.
        return QObject::eventFilter(watched, e);
    }
};

}  // namespace

TalkWindow::TalkWindow() : SideFrame(QStringLiteral("聊天"), kTalkSize) {
    Text1 = new LineList(this);
    Text1->setGeometry(8, 16, 305, 158);
    Text1->installEventFilter(new Text1Keys(Text1));
    onLabel1Click = [] { Talk_Label1_Click(); };
}

TalkWindow& Talk() {
    if (!g_talk) {
        g_talk = new TalkWindow;
        g_talk->hide();
        RegisterSideWindow(SideWindow::Talk, g_talk);
        // Its first place, before any toggle places it over the table.
        if (TableWindowExists()) {
            const QSize table = TableWindowRect().size();
            // On a 1024 x 768 table this gives 307, 506, the fractions being cut off.
            g_talk->move(static_cast<int>(0.30 * table.width()), static_cast<int>(0.66 * table.height()));
        }
    }
    return *g_talk;
}

void AddWrappedText(LineList& list, const QString& text, int columns) {
    const QFontMetrics metrics = list.fontMetrics();
    const int width = list.textWidth();
    const auto fits = [&](const QString& row) { return metrics.horizontalAdvance(row) <= width; };
    for (const QString& line : WrapText(text, columns, fits)) list.addItem(line);
}

void ScrollChatLogToEnd() {
    LineList& list = *Talk().Text1;
    // An empty list has no last row to scroll to.
    if (list.count() > 0) list.setTopIndex(list.count() - 1);
}

void AddChatLogLine(const QString& text) {
    AddWrappedText(*Talk().Text1, text, kTalkColumns);
    ScrollChatLogToEnd();
}

void ClearChatLog() { Talk().Text1->clear(); }

void Talk_Label1_Click() { HideSideWindow(SideWindow::Talk); }

void Talk_Text1_KeyDown(int keyCode) {
    if (AltThenC(keyCode)) HideSideWindow(SideWindow::Talk);
}

}  // namespace tavlo
