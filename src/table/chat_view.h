// The chat input on the table: the line being typed, its caret, and the bindings of its
// keys, of the avatars (a private line) and of the two phrase spots. The chat code in the
// side windows decides what the line holds; the layers above reach the box only here.
#pragma once

#include <QString>

#include <functional>

namespace tavlo {

QString ChatInputText();
void ClearChatInput();
// The box holding text with the caret after it.
void SetChatInputText(const QString& text);
void FocusChatInput();
bool ChatInputHasSelection();
// Where typing would act: the selection's start, else the caret.
int ChatInputCaret();

// keyPress gets the key's character code before the key changes the text, changed comes
// after every change of the text.
void BindChatInput(std::function<void(int charCode)> keyPress, std::function<void()> changed);
// A click on an avatar, with its RelSeat.
void BindAvatarClick(std::function<void(int relSeat)> clicked);
// A click on phrase spot 1 or 2.
void BindPhraseSpots(std::function<void(int spot)> clicked);

}  // namespace tavlo
