// The relay's accounts file: who may log in, and the key that checks each one's proof.
//
// One account a line: "<iterations> <salt> <stored key> <name>", salt and key in hex, the
// name running to the end of the line; blank lines and lines beginning with '#' are
// skipped. The file holds no credential, but it is what a login is checked against:
// keep it readable by the relay alone.
#pragma once

#include "platform/video_relay_protocol.h"

#include <QByteArray>
#include <QHash>
#include <QString>

namespace tavlo {

struct RelayAccount {
    int iterations = 0;
    QByteArray salt;
    QByteArray storedKey;
};

class RelayAccounts {
public:
    // false, with the reason and the line, when anything in the file is wrong.
    bool load(const QString& path, QString& error);
    bool parse(const QByteArray& text, QString& error);
    const RelayAccount* find(const QString& name) const;
    int size() const { return static_cast<int>(accounts_.size()); }
    // The iteration count most accounts use: what a challenge for a name not in the file
    // gives, so that it looks like any other.
    int usualIterations() const;

    // The file's line for name and credential, with a fresh random salt.
    static QByteArray Line(const QString& name, const QString& credential, int iterations = RelayDefaultIterations);

private:
    QHash<QString, RelayAccount> accounts_;
};

}  // namespace tavlo
