#include "table/table_windows.h"

#include "platform/taskbar.h"
#include "table/handlers.h"
#include "table/hot_keys.h"
#include "table/mainform.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QWindow>

namespace tavlo {

namespace {

// The kinds of window the program opens beside the table; menus and tooltips find their
// own place.
bool besideTable(const QWidget& window) {
    const Qt::WindowType type = window.windowType();
    return type == Qt::Tool || type == Qt::Dialog;
}

class TableWindows : public QObject {
public:
    explicit TableWindows(MainForm& table) : QObject(&table), table_(table) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        const QEvent::Type type = e->type();
        if ((type != QEvent::Show && type != QEvent::KeyPress) || !watched->isWidgetType()) return false;
        auto* widget = static_cast<QWidget*>(watched);
        QWidget* window = widget->window();
        if (window == &table_ || !besideTable(*window)) return false;
        if (type == QEvent::Show) {
            // The show event comes before the window is mapped, while its transient parent
            // can still go into what the window manager reads.
            if (widget == window) standAboveTable(*window);
            return false;
        }
        const int key = KeyCodeOf(static_cast<QKeyEvent*>(e)->key());
        if (key != KeyBoss) return false;
        TableWindow_KeyDown(key, 0);
        return true;
    }

private:
    void standAboveTable(QWidget& window) {
        QWindow* own = window.windowHandle();
        QWindow* table = table_.windowHandle();
        // Before the table has a window of its own (a box at start-up), a box is the only
        // window of the program and keeps its task-bar entry.
        if (!own || !table) return;
        // A box that another window owns stays with its owner.
        if (!own->transientParent()) own->setTransientParent(table);
        KeepOffTaskbar(window);
        // Once more after the map, in case the window manager dropped the state of a window
        // hidden and shown again before it had seen the hide.
        QTimer::singleShot(0, &window, [w = &window] {
            if (w->isVisible()) KeepOffTaskbar(*w);
        });
    }

    MainForm& table_;
};

}  // namespace

void WatchTableWindows(MainForm& table) { new TableWindows(table); }

}  // namespace tavlo
