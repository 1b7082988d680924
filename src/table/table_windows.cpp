#include "table/table_windows.h"

#include "table/handlers.h"
#include "table/hot_keys.h"
#include "table/mainform.h"

#include <QApplication>
#include <QKeyEvent>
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
        // A box that another window owns stays with its owner.
        if (!own || !table || own->transientParent()) return;
        own->setTransientParent(table);
    }

    MainForm& table_;
};

}  // namespace

void WatchTableWindows(MainForm& table) { new TableWindows(table); }

}  // namespace tavlo
