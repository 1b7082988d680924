// The video relay's wire protocol, spoken by the client's relay link and by tavlo-relay.
//
// A message is a 4-byte big-endian length, then that many bytes: a type byte and its
// payload. Names are UTF-8 (1 to RelayMaxName bytes); slots are 1 to RelayMaxSlots;
// numbers are big-endian. A message that breaks any of this ends the link that carried
// it, and only that link.
//
//   client -> relay                         relay -> client
//   Login    slotCount:u8 name              LoginState  state:u8
//   Request  slot:u8 name                   Slot        slot:u8 state:u8 name (may be empty)
//   Close    slot:u8                        Format/Setting/Frame as the client's, the slot
//   Format   slot:u8 bytes                  being the receiver's slot bound to the sender
//   Setting  slot:u8 value:i32
//   Frame    slot:u8 bytes
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace tavlo {

inline constexpr int RelayMaxMessage = 1 << 20;  // a frame is a few kilobytes
inline constexpr int RelayMaxName = 64;
inline constexpr int RelayMaxSlots = 8;

enum class RelayType : std::uint8_t {
    Login = 1,
    Request = 2,
    Close = 3,
    Format = 4,
    Setting = 5,
    Frame = 6,
    LoginState = 0x81,
    Slot = 0x82,
    PeerFormat = 0x84,
    PeerSetting = 0x85,
    PeerFrame = 0x86,
};

struct RelayMessage {
    RelayType type = RelayType::Login;
    int slot = 0;   // Login: the slot count
    int state = 0;  // LoginState, Slot
    std::int32_t value = 0;  // Setting
    QString name;
    QByteArray bytes;  // Format, Frame
};

QByteArray EncodeRelayMessage(const RelayMessage& m);

// Cuts messages out of a byte stream. Once a message is malformed the reader stays bad.
class RelayReader {
public:
    void append(const QByteArray& bytes);
    // true when a whole, valid message was taken into m.
    bool next(RelayMessage& m);
    bool bad() const { return bad_; }

private:
    QByteArray buffer_;
    bool bad_ = false;
};

}  // namespace tavlo
