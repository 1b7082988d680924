/*
 * Shows message boxes through one replaceable pointer that does not own its target. The ok and
 * okCancel boxes run a nested event loop until answered, while notices return at once and are
 * remembered by their text. Guarded pointers notice when a closed box has deleted itself.
 */
#include "platform/dialogs.h"

#include <QMessageBox>
#include <QPointer>

#include <map>

namespace tavlo {

Dialogs::~Dialogs() = default;

namespace {

class MessageBoxDialogs final : public Dialogs {
public:
    void ok(const QString& text, const QString& title) override {
        QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok);
        box.setTextFormat(Qt::PlainText);
        box.exec();
    }
    bool okCancel(const QString& text, const QString& title) override {
        QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok | QMessageBox::Cancel);
        box.setTextFormat(Qt::PlainText);
        // Closing the box or pressing Escape counts as Cancel and gives false.
        return box.exec() == QMessageBox::Ok;
    }
    void notice(const QString& text, const QString& title) override {
        // A first use creates an empty entry. An entry whose box is gone reads as null and is
        // filled again; a different title alone does not open a second box.
        QPointer<QMessageBox>& open = notices_[text];
        if (open) {
            open->raise();
            return;
        }
        open = new QMessageBox(QMessageBox::NoIcon, title, text, QMessageBox::Ok);
        open->setTextFormat(Qt::PlainText);
        open->setAttribute(Qt::WA_DeleteOnClose);
        open->open();
    }
    void closeNotice(const QString& text) override {
        const auto it = notices_.find(text);
        if (it == notices_.end()) return;
        if (it->second) it->second->close();
        notices_.erase(it);
    }

private:
    std::map<QString, QPointer<QMessageBox>> notices_;
};

MessageBoxDialogs g_boxes;
Dialogs* g_dialogs = &g_boxes;

}  // namespace

Dialogs& dialogs() { return *g_dialogs; }
void setDialogs(Dialogs* d) { g_dialogs = d ? d : &g_boxes; }

void MsgBox(const QString& text, const QString& title) { dialogs().ok(text, title); }

}  // namespace tavlo
