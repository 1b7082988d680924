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
    // An OK box that returns at once, for callers that must not hold the event loop (a
    // socket handler); a box of the same text still open is raised instead of repeated.
    virtual void notice(const QString& text, const QString& title) = 0;
    // Closes the open notice of that text, if any (what it reported is over).
    virtual void closeNotice(const QString& text) = 0;
};

Dialogs& dialogs();
void setDialogs(Dialogs* d);  // nullptr restores the message boxes

// The common case: one OK button.
void MsgBox(const QString& text, const QString& title = QString());

}  // namespace tavlo
