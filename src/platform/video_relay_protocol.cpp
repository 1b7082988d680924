/*
 * Converts relay messages to and from length-prefixed bytes and computes the login proof both ends
 * agree on. Outgoing messages pass through EncodeRelayMessage, which writes fields without
 * checking them. Incoming bytes collect in a RelayReader, which cuts out one body at a time and
 * has decodeBody check it before the caller sees it. The proof functions build on one another: the
 * client key yields the stored key, and the two with a nonce and name yield the proof. They keep
 * no state between calls.
 */
#include "platform/video_relay_protocol.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QPasswordDigestor>
#include <QStringDecoder>

namespace tavlo {

namespace {

void putU32(QByteArray& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.append(static_cast<char>((v >> shift) & 0xFF));
}

std::uint32_t getU32(const char* p) {
    std::uint32_t v = 0;
    // The cast matters where char is signed: a byte such as 0x80 would otherwise extend its sign
    // over the bytes already gathered.
    for (int i = 0; i < 4; ++i) v = (v << 8) | static_cast<std::uint8_t>(p[i]);
    return v;
}

bool hasName(RelayType t) { return t == RelayType::Login || t == RelayType::Request || t == RelayType::Slot; }

// A name field: UTF-8 without NUL, at most RelayMaxName bytes; only a slot report may be empty.
bool decodeName(const QByteArray& raw, bool mayBeEmpty, QString& out) {
    // The limit counts encoded bytes, so a name of two-byte characters holds at most 32 of them.
    if (raw.size() > RelayMaxName || (raw.isEmpty() && !mayBeEmpty) || raw.contains('\0')) return false;
    // Stateless makes a character cut off at the end an error instead of a remainder kept for a
    // next call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    out = utf8.decode(raw);
    return !utf8.hasError();
}

bool validSlot(int s) { return s >= 1 && s <= RelayMaxSlots; }

// Resets m before filling it, so after a false return m may hold part of a refused message and
// must not be used.
bool decodeBody(const QByteArray& body, RelayMessage& m) {
    if (body.isEmpty()) return false;
    m = RelayMessage{};
    m.type = static_cast<RelayType>(static_cast<std::uint8_t>(body[0]));
    const QByteArray p = body.mid(1);
    auto byteAt = [&](int i) { return static_cast<int>(static_cast<std::uint8_t>(p[i])); };
    switch (m.type) {
    case RelayType::Login:
    case RelayType::Request:
        if (p.size() < 1) return false;
        m.slot = byteAt(0);
        return validSlot(m.slot) && decodeName(p.mid(1), false, m.name);
    case RelayType::Slot:
        if (p.size() < 2) return false;
        m.slot = byteAt(0);
        m.state = byteAt(1);
        return validSlot(m.slot) && decodeName(p.mid(2), true, m.name);
    case RelayType::Close:
        if (p.size() != 1) return false;
        m.slot = byteAt(0);
        return validSlot(m.slot);
    case RelayType::LoginState:
        if (p.size() != 1) return false;
        m.state = byteAt(0);
        return true;
    case RelayType::Proof:
        if (p.size() != RelayKeyBytes) return false;
        m.bytes = p;
        return true;
    case RelayType::KeepAlive: return p.isEmpty();
    case RelayType::Challenge: {
        // Exactly 4 + 16 + 32 = 52 bytes; m.bytes then keeps the last 48, salt first.
        if (p.size() != 4 + RelaySaltBytes + RelayNonceBytes) return false;
        const std::uint32_t iterations = getU32(p.constData());
        // Compared while still unsigned, so a count of 0x80000000 or more is refused here and
        // cannot turn negative in the cast below.
        if (iterations < 1 || iterations > RelayMaxIterations) return false;
        m.value = static_cast<std::int32_t>(iterations);
        m.bytes = p.mid(4);
        return true;
    }
    case RelayType::Setting:
    case RelayType::PeerSetting:
        if (p.size() != 5) return false;
        m.slot = byteAt(0);
        m.value = static_cast<std::int32_t>(getU32(p.constData() + 1));
        return validSlot(m.slot);
    case RelayType::Format:
    case RelayType::Frame:
    case RelayType::PeerFormat:
    case RelayType::PeerFrame:
        if (p.size() < 1) return false;
        m.slot = byteAt(0);
        m.bytes = p.mid(1);
        return validSlot(m.slot);
    }
    return false;  // unknown type
}

}  // namespace

// The order of the appends must match the offsets decodeBody reads. A Request for slot 3 with name
// "ann" gives the body 02 03 61 6E 6E, preceded by 00 00 00 05. Slot and state keep only their low
// byte.
QByteArray EncodeRelayMessage(const RelayMessage& m) {
    QByteArray body;
    body.append(static_cast<char>(m.type));
    switch (m.type) {
    case RelayType::LoginState: body.append(static_cast<char>(m.state)); break;
    case RelayType::Slot:
        body.append(static_cast<char>(m.slot));
        body.append(static_cast<char>(m.state));
        break;
    case RelayType::Challenge: putU32(body, static_cast<std::uint32_t>(m.value)); break;
    case RelayType::Proof:
    case RelayType::KeepAlive: break;
    default: body.append(static_cast<char>(m.slot)); break;
    }
    if (hasName(m.type)) body.append(m.name.toUtf8());
    if (m.type == RelayType::Setting || m.type == RelayType::PeerSetting)
        putU32(body, static_cast<std::uint32_t>(m.value));
    if (m.type == RelayType::Format || m.type == RelayType::Frame || m.type == RelayType::PeerFormat ||
        m.type == RelayType::PeerFrame || m.type == RelayType::Proof || m.type == RelayType::Challenge)
        body.append(m.bytes);
    QByteArray out;
    putU32(out, static_cast<std::uint32_t>(body.size()));
    return out + body;
}

void RelayReader::append(const QByteArray& bytes) {
    if (!bad_) buffer_.append(bytes);
}

// Call it until it returns false, since one append may complete several messages. False means
// either that more bytes are needed or that the stream is broken; bad() tells which.
bool RelayReader::next(RelayMessage& m) {
    if (bad_ || buffer_.size() < 4) return false;
    const std::uint32_t length = getU32(buffer_.constData());
    // Checked before the body has arrived, so an oversized length is refused at once instead of
    // being waited for.
    if (length == 0 || length > static_cast<std::uint32_t>(RelayMaxMessage)) {
        bad_ = true;
        buffer_.clear();
        return false;
    }
    if (static_cast<std::uint32_t>(buffer_.size()) < 4 + length) return false;
    const QByteArray body = buffer_.mid(4, static_cast<qsizetype>(length));
    buffer_.remove(0, 4 + static_cast<qsizetype>(length));
    if (!decodeBody(body, m)) {
        bad_ = true;
        buffer_.clear();
        return false;
    }
    return true;
}

// ---- Proof of the credential -----------------------------------------------------------

namespace {

QByteArray hmac(const QByteArray& key, const QByteArray& message) {
    return QMessageAuthenticationCode::hash(message, key, QCryptographicHash::Sha256);
}

// b must be at least as long as a, whose length sets the result's.
QByteArray xorBytes(const QByteArray& a, const QByteArray& b) {
    QByteArray out(a.size(), '\0');
    for (qsizetype i = 0; i < a.size(); ++i) out[i] = static_cast<char>(a[i] ^ b[i]);
    return out;
}

QByteArray authMessage(const QByteArray& nonce, const QString& name) { return nonce + name.toUtf8(); }

}  // namespace

// The nonce plays no part, so the key can be reused while credential, salt and iterations stay the
// same.
QByteArray RelayClientKey(const QString& credential, const QByteArray& salt, int iterations) {
    const QByteArray salted = QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, credential.toUtf8(), salt,
                                                                 iterations, RelayKeyBytes);
    return hmac(salted, QByteArrayLiteral("Client Key"));
}

QByteArray RelayStoredKey(const QByteArray& clientKey) {
    return QCryptographicHash::hash(clientKey, QCryptographicHash::Sha256);
}

QByteArray RelayProof(const QByteArray& clientKey, const QByteArray& nonce, const QString& name) {
    return xorBytes(clientKey, hmac(RelayStoredKey(clientKey), authMessage(nonce, name)));
}

bool RelayProofValid(const QByteArray& storedKey, const QByteArray& nonce, const QString& name,
                     const QByteArray& proof) {
    if (storedKey.size() != RelayKeyBytes || proof.size() != RelayKeyBytes) return false;
    // XOR with the same bytes twice cancels out, so a genuine proof gives back the client key;
    // another name or nonce gives other bytes.
    const QByteArray clientKey = xorBytes(proof, hmac(storedKey, authMessage(nonce, name)));
    const QByteArray hashed = RelayStoredKey(clientKey);
    // Every byte compared, whatever the first difference.
    int diff = 0;
    // OR keeps a bit once set, so a later matching byte cannot hide an earlier difference.
    for (qsizetype i = 0; i < RelayKeyBytes; ++i) diff |= hashed[i] ^ storedKey[i];
    return diff == 0;
}

}  // namespace tavlo
