/*
 * Reads and writes the line edit inside the main form's Chat control and hands callbacks to the
 * form's controls. The edit is looked up at each call, not stored, and a new binding replaces the
 * earlier one.
 */
#include "table/chat_view.h"

#include "table/mainform.h"

namespace tavlo {

namespace {
QLineEdit& box() { return *mainForm().Chat->edit(); }
}  // namespace

QString ChatInputText() { return box().text(); }

void ClearChatInput() { box().clear(); }

void SetChatInputText(const QString& text) {
    QLineEdit& b = box();
    b.setText(text);
    // The false argument moves the caret without selecting.
    b.end(false);
}

void FocusChatInput() { box().setFocus(); }

bool ChatInputHasSelection() { return box().hasSelectedText(); }

int ChatInputCaret() {
    const QLineEdit& b = box();
    // With "bc" selected in "abcd" this gives 1, wherever the caret stands.
    return b.hasSelectedText() ? b.selectionStart() : b.cursorPosition();
}

void BindChatInput(std::function<void(int)> keyPress, std::function<void()> changed) {
    MainForm& f = mainForm();
    f.Chat->onKeyPress = std::move(keyPress);
    f.Chat->onChange = std::move(changed);
}

void BindAvatarClick(std::function<void(int)> clicked) { mainForm().Tou[0].onClick = std::move(clicked); }

void BindPhraseSpots(std::function<void(int)> clicked) {
    MainForm& f = mainForm();
    // The control's own argument is dropped; the spot number is fixed here.
    f.imgword1->onClick = [clicked](int) { clicked(1); };
    f.imgword2->onClick = [clicked](int) { clicked(2); };
}

}  // namespace tavlo
