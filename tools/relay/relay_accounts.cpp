/*
 * Reads account lines into a hash keyed by name, answers lookups from it, and makes new lines.
 * load hands the file's bytes to parse, which empties the table and then either fills it from the
 * whole text or leaves it empty with a reason in error. Line writes its fields in the order parse
 * takes them.
 */
#include "relay_accounts.h"

#include "platform/video_relay_protocol.h"
#include "relay_guard.h"

#include <QFile>
#include <QRandomGenerator>

namespace tavlo {

bool RelayAccounts::load(const QString& path, QString& error) {
    QFile f(path);
    // Failing here leaves the table as it was, since it is parse that empties it.
    if (!f.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("cannot read %1: %2").arg(path, f.errorString());
        return false;
    }
    return parse(f.readAll(), error);
}

bool RelayAccounts::parse(const QByteArray& text, QString& error) {
    accounts_.clear();
    int lineNo = 0;
    for (const QByteArray& raw : text.split('\n')) {
        ++lineNo;
        const QByteArray line = raw.trimmed();
        if (line.isEmpty() || line.startsWith('#')) continue;
        auto fail = [&](const char* why) {
            error = QStringLiteral("accounts line %1: %2").arg(lineNo).arg(QLatin1String(why));
            accounts_.clear();
            return false;
        };
        const QList<QByteArray> f = line.split(' ');
        if (f.size() < 4) return fail("expected <iterations> <salt> <stored key> <name>");
        bool ok = false;
        RelayAccount a;
        a.iterations = f[0].toInt(&ok);
        if (!ok || a.iterations < 1 || a.iterations > RelayMaxIterations) return fail("iterations out of range");
        a.salt = QByteArray::fromHex(f[1]);
        a.storedKey = QByteArray::fromHex(f[2]);
        // fromHex skips characters that are not hex, so the text's length is checked too: 32
        // characters that give 16 bytes leave no room for a stray one.
        if (a.salt.size() != RelaySaltBytes || f[1].size() != 2 * RelaySaltBytes)
            return fail("salt is not 16 bytes of hex");
        if (a.storedKey.size() != RelayKeyBytes || f[2].size() != 2 * RelayKeyBytes)
            return fail("stored key is not 32 bytes of hex");
        // The 3 is for the spaces between the fields: after 5, 32 and 64 characters the name
        // starts at offset 104, and spaces inside it are kept.
        const QByteArray nameBytes = line.mid(f[0].size() + f[1].size() + f[2].size() + 3);
        const QString name = QString::fromUtf8(nameBytes);
        // Bytes that are not UTF-8 decode to replacement characters, which do not encode back to
        // the same bytes.
        if (nameBytes.isEmpty() || nameBytes.size() > RelayMaxName || name.toUtf8() != nameBytes)
            return fail("name is empty, too long or not UTF-8");
        if (!RelayAccountNameValid(name)) return fail("name begins with a space or holds a control character");
        if (accounts_.contains(name)) return fail("account listed twice");
        accounts_.insert(name, a);
    }
    return true;
}

const RelayAccount* RelayAccounts::find(const QString& name) const {
    const auto it = accounts_.constFind(name);
    // The pointer leads into the table and is good only until the next load or parse.
    return it == accounts_.constEnd() ? nullptr : &*it;
}

int RelayAccounts::usualIterations() const {
    QHash<int, int> counts;
    // With no accounts the default stands; on a tie, the count reached first in the hash's order.
    int best = RelayDefaultIterations, bestCount = 0;
    for (const RelayAccount& a : accounts_)
        if (const int n = ++counts[a.iterations]; n > bestCount) {
            best = a.iterations;
            bestCount = n;
        }
    return best;
}

QByteArray RelayAccounts::Line(const QString& name, const QString& credential, int iterations) {
    QByteArray salt(RelaySaltBytes, '\0');
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), RelaySaltBytes / 4);
    const QByteArray stored = RelayStoredKey(RelayClientKey(credential, salt, iterations));
    return QByteArray::number(iterations) + ' ' + salt.toHex() + ' ' + stored.toHex() + ' ' + name.toUtf8();
}

}  // namespace tavlo
