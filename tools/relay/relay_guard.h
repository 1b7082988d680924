// What keeps logins honest: which account names may log in, how a name is printed in the
// log, and the growing waits after failed proofs.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QString>

#include <cstdint>

namespace tavlo {

// No control, format or line-separator character: such a name could forge log lines or
// hide what it is.
bool RelayNameAllowed(const QString& name);
// A name the accounts file can hold: allowed at login, and without a space at either end
// (the file's line would not give it back).
bool RelayAccountNameValid(const QString& name);
// A name as the log prints it: a backslash and every character that is not plainly
// printable are written as escapes, so one log line is one line and shows what was sent.
QString RelayLogName(const QString& name);

// n random bytes (n a multiple of 4) from the system's source, for nonces and secrets.
QByteArray RelayRandomBytes(int n);

// The key per-address limits count under: an IPv4 address (also when it comes mapped into
// IPv6) as it stands, an IPv6 address by its /64, since one host or home network is
// given a whole /64 and picks addresses from it at will.
QString RelayAddressKey(const QHostAddress& address);

// Failed proofs counted per key (an address, or an account name). After the free ones,
// each failure makes the key wait, twice as long each time up to a bound; a wait starts
// where the last one ends, so proofs failed in parallel wait one after another as if made
// in turn. A success forgets the key. The table holds at most maxKeys entries.
class RelayFailures {
public:
    struct Limits {
        int freeFailures;
        std::int64_t firstWaitMs;
        std::int64_t maxWaitMs;
        std::int64_t forgetMs = 3'600'000;  // after the last failure
        int maxKeys = 65536;
    };
    explicit RelayFailures(Limits limits) : limits_(limits) {}
    // How long the key must still wait; 0 when it waits for nothing.
    std::int64_t waitMs(const QString& key, std::int64_t now) const;
    // true when this failure is the one that starts the waits.
    bool failed(const QString& key, std::int64_t now);
    void succeeded(const QString& key) { records_.remove(key); }
    // Forgets keys whose last failure is older than forgetMs.
    void forgetOld(std::int64_t now);
    int size() const { return static_cast<int>(records_.size()); }

private:
    struct Record {
        int failures = 0;
        std::int64_t until = 0;
        std::int64_t lastAt = 0;
    };
    Limits limits_;
    QHash<QString, Record> records_;
};

}  // namespace tavlo
