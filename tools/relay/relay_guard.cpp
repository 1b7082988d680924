/*
 * Checks and escapes account names, makes random bytes, turns addresses into keys, and keeps a
 * table of failed proofs with the wait each key owes. The name check and the log's escapes share
 * one test for hidden characters. failed pushes a key's end of waiting forward, waitMs reads what
 * is left of it, and both need times from the same clock.
 */
#include "relay_guard.h"

#include <QChar>
#include <QRandomGenerator>

#include <algorithm>

namespace tavlo {

namespace {
bool hidden(char32_t c) {
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph: return true;
    default: return false;
    }
}
}  // namespace

bool RelayNameAllowed(const QString& name) {
    const auto points = name.toUcs4();
    return std::none_of(points.begin(), points.end(), hidden);
}

bool RelayAccountNameValid(const QString& name) {
    return !name.isEmpty() && RelayNameAllowed(name) && !name.front().isSpace() && !name.back().isSpace();
}

QString RelayLogName(const QString& name) {
    QString out;
    for (char32_t c : name.toUcs4()) {
        if (c == U'\\')
            out += QStringLiteral("\\\\");
        else if (hidden(c) || !QChar::isPrint(c) || (QChar::isSpace(c) && c != U' '))
            out += QStringLiteral("\\u{%1}").arg(static_cast<uint>(c), 0, 16);
        else
            out += QString::fromUcs4(&c, 1);
    }
    return out;
}

QByteArray RelayRandomBytes(int n) {
    QByteArray out(n, '\0');
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(out.data()), n / 4);
    return out;
}

QString RelayAddressKey(const QHostAddress& address) {
    bool v4 = false;
    const quint32 ip4 = address.toIPv4Address(&v4);
    if (v4) return QHostAddress(ip4).toString();
    if (address.protocol() != QAbstractSocket::IPv6Protocol) return address.toString();
    Q_IPV6ADDR bytes = address.toIPv6Address();
    std::fill(bytes.c + 8, bytes.c + 16, 0);
    return QHostAddress(bytes).toString() + QStringLiteral("/64");
}

std::int64_t RelayFailures::waitMs(const QString& key, std::int64_t now) const {
    const auto it = records_.constFind(key);
    return it == records_.constEnd() ? 0 : std::max<std::int64_t>(0, it->until - now);
}

bool RelayFailures::failed(const QString& key, std::int64_t now) {
    auto it = records_.find(key);
    if (it == records_.end()) {
        // Only a new key meets the size limit; keys already in the table go on being counted when
        // it is full.
        if (records_.size() >= limits_.maxKeys) forgetOld(now);
        if (records_.size() >= limits_.maxKeys) return false;  // the per-address count still holds
        it = records_.insert(key, {});
    }
    it->lastAt = now;
    const int over = ++it->failures - limits_.freeFailures;
    if (over <= 0) return false;
    // With 5 free failures, a first wait of 1000 and a bound of 60000, the 6th failure costs 1000
    // ms, the 7th 2000 and the 12th 60000 (64000 cut down). Stopping at the bound also keeps the
    // doubling from overflowing.
    std::int64_t wait = limits_.firstWaitMs;
    for (int i = 1; i < over && wait < limits_.maxWaitMs; ++i) wait *= 2;
    // Two failures at one moment that cost 1000 and 2000 ms end the wait at now + 3000.
    it->until = std::max(now, it->until) + std::min(wait, limits_.maxWaitMs);
    return over == 1;
}

void RelayFailures::forgetOld(std::int64_t now) {
    for (auto it = records_.begin(); it != records_.end();)
        if (now - it->lastAt > limits_.forgetMs)
            it = records_.erase(it);
        else
            ++it;
}

}  // namespace tavlo
