// The video relay's wire protocol, spoken by the client's relay link and by tavlo-relay.
//
// A message is a 4-byte big-endian length, then that many bytes: a type byte and its
// payload. Names are UTF-8 (1 to RelayMaxName bytes); slots are 1 to RelayMaxSlots;
// numbers are big-endian. A message that breaks any of this ends the link that carried
// it, and only that link.
//
//   client -> relay                         relay -> client
//   Login     slotCount:u8 name             Challenge   iterations:u32 salt:16 nonce:32
//   Proof     proof:32                      LoginState  state:u8
//   Request   slot:u8 name                  Slot        slot:u8 state:u8 name (may be empty)
//   Close     slot:u8                       Format/Setting/Frame as the client's, the slot
//   Format    slot:u8 bytes                 being the receiver's slot bound to the sender
//   Setting   slot:u8 value:i32
//   Frame     slot:u8 bytes
//   KeepAlive (nothing)                     KeepAlive (nothing): asks for one back
//
// Login: a relay with an accounts file answers Login with a Challenge and the client
// answers with a Proof of its credential (below); a relay without one answers LoginState
// at once. Nothing but Login, and Proof after a Challenge, is taken before LoginState
// says logged in. A live login taken over by another login of the same account hears
// LoginState replaced (RelayLoginReplaced) before its connection closes.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace tavlo {

inline constexpr int RelayMaxMessage = 64 << 10;  // a camera frame is a few kilobytes
inline constexpr int RelayMaxName = 64;
inline constexpr int RelayMaxSlots = 8;
inline constexpr int RelaySaltBytes = 16;
inline constexpr int RelayNonceBytes = 32;
inline constexpr int RelayKeyBytes = 32;  // SHA-256
// Bounds the client's work on a challenge: the key is derived on the window thread.
inline constexpr int RelayMaxIterations = 10000;
inline constexpr int RelayDefaultIterations = 4096;

enum class RelayType : std::uint8_t {
    Login = 1,
    Request = 2,
    Close = 3,
    Format = 4,
    Setting = 5,
    Frame = 6,
    Proof = 7,
    KeepAlive = 8,
    LoginState = 0x81,
    Slot = 0x82,
    Challenge = 0x83,
    PeerFormat = 0x84,
    PeerSetting = 0x85,
    PeerFrame = 0x86,
};

struct RelayMessage {
    RelayType type = RelayType::Login;
    int slot = 0;   // Login: the slot count
    int state = 0;  // LoginState, Slot
    std::int32_t value = 0;  // Setting; Challenge: the iterations
    QString name;
    QByteArray bytes;  // Format, Frame; Proof: the proof; Challenge: salt, then nonce
};

QByteArray EncodeRelayMessage(const RelayMessage& m);

// Cuts messages out of a byte stream. Once a message is malformed the reader stays bad.
class RelayReader {
public:
    void append(const QByteArray& bytes);
    // true when a whole, valid message was taken into m.
    bool next(RelayMessage& m);
    bool bad() const { return bad_; }
    qsizetype buffered() const { return buffer_.size(); }

private:
    QByteArray buffer_;
    bool bad_ = false;
};

// ---- Proof of the credential -----------------------------------------------------------
// The relay keeps per account a salt, an iteration count and the stored key; the
// credential itself never leaves the client and the stored key does not give it away.
//   client key = HMAC-SHA256(PBKDF2-HMAC-SHA256(credential, salt, iterations), "Client Key")
//   stored key = SHA-256(client key)
//   proof      = client key XOR HMAC-SHA256(stored key, nonce + name)
// The relay undoes the XOR with its stored key and checks that the result hashes to it.
QByteArray RelayClientKey(const QString& credential, const QByteArray& salt, int iterations);
QByteArray RelayStoredKey(const QByteArray& clientKey);
QByteArray RelayProof(const QByteArray& clientKey, const QByteArray& nonce, const QString& name);
bool RelayProofValid(const QByteArray& storedKey, const QByteArray& nonce, const QString& name,
                     const QByteArray& proof);

}  // namespace tavlo
