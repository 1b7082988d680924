// Message boxes. Texts are shown as plain text. Tests install a fake that records the
// boxes and answers them.
#pragma once

#include <QString>

namespace tavlo {

class Dialogs {
public:
    virtual ~Dialogs();
    virtual void ok(const QString& text, const QString& title) = 0;
    // true for OK, false for Cancel
    virtual bool okCancel(const QString& text, const QString& title) = 0;
};

Dialogs& dialogs();
void setDialogs(Dialogs* d);  // nullptr restores the message boxes

// The common case: one OK button.
void MsgBox(const QString& text, const QString& title = QString());

}  // namespace tavlo
