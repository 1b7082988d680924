// Where every field of every packet lies: the one table of byte offsets, for the packets the
// client reads and those it writes, with the codes some fields carry. The offsets are read
// and written only by the decoders and encoders of this folder (and by the tests and tools
// that build packets); the rest of the client sees decoded values and uses the codes.
// Numbers of several bytes are little-endian unless marked big-endian. Qt-free.
#pragma once

#include "common/types.h"

namespace tavlo {

// A text field: its first and last byte. It ends at its first 0 byte or at its last byte.
struct TextSpan {
    int first, last;
    constexpr int size() const { return last - first + 1; }
};

// ---- Every packet ------------------------------------------------------------------------
inline constexpr int CmdCodeByte = 3;
inline constexpr int SeatByteOffset = 6;    // the own seat in every client packet
inline constexpr int ServerTagOffset = 260;  // 2 bytes

// ---- Card lists: CmdFaPai, CmdDiPai ------------------------------------------------------
inline constexpr int CardListCountByte = 8;
inline constexpr int CardListFirstByte = 16;  // one CardCode of 4 bytes per card
inline constexpr int CardListEntryBytes = 4;

// CmdFaPai, the deal.
inline constexpr int DealDeclareSecondsByte = 9;
inline constexpr int DealOurLevelByte = 10;
inline constexpr int DealTheirLevelByte = 11;
inline constexpr int DealLevelRankByte = 12;
inline constexpr int DealDealerSeatByte = 13;

// CmdDiPai, the kitty: the dealer in the seat byte.
inline constexpr int KittyBurySecondsByte = 12;

// ---- CmdJiaoZhu, both ways ----------------------------------------------------------------
inline constexpr int JzCardCountByte = 8;
inline constexpr int JzCardValueByte = 9;
inline constexpr int JzKindByte = 10;
inline constexpr int JzTrumpHolderByte = 11;  // client only
inline constexpr int JzTrumpByte = 12;
inline constexpr int JzDealerByte = 13;
inline constexpr int JzDeclarerByte = 14;
inline constexpr int JzFanDiCountByte = 15;  // server only
// The kind byte.
inline constexpr int JzPass = 0;
inline constexpr int JzDeclare = 1;
inline constexpr int JzCounter = 2;
inline constexpr int JzClosed = 3;  // server only: the declarations are over

// ---- CmdMaiDi, the buried cards ---------------------------------------------------------------
inline constexpr int MaiDiPointsByte = 12;
inline constexpr int MaiDiCardsByte = 16;  // the eight cards' ind bytes

// ---- A play: CmdChuPai (client) and CmdDaPai (server) share it ------------------------------
// CmdChuPai: 2 the play leads, 1 it follows. CmdDaPai: the turn flag (TurnFlagFailedThrow).
inline constexpr int PlayTurnFlagByte = 15;
inline constexpr int PlayCountByte = 17;
inline constexpr int PlayTypeByte = 18;
inline constexpr int PlaySuitByte = 19;
inline constexpr int PlayTrumpByte = 20;
inline constexpr int PlayShapeByte = 21;
inline constexpr int PlayCardsByte = 22;  // ind bytes, (face, suit) pairs, or elements
inline constexpr int PlayLeads = 2;
inline constexpr int PlayFollows = 1;
// The elements of a throw: a code, the cards, one closing byte. A tractor's code is followed
// by its number of pairs.
inline constexpr int ElementSingle = 1;
inline constexpr int ElementPair = 2;
inline constexpr int ElementTractor = 4;

// CmdDaPai only.
inline constexpr int PlayNextSeatByte = 8;
inline constexpr int PlayPointsFlagByte = 10;
inline constexpr int TurnFlagFailedThrow = 2;
// A failed throw: the forced play (face, suit pairs), then one byte that is not read, then
// the returned cards, four big-endian bytes each.
inline constexpr int ForcedCountByte = 144;
inline constexpr int ForcedTypeByte = 145;
inline constexpr int ForcedSuitByte = 146;
inline constexpr int ForcedTrumpByte = 147;
inline constexpr int ForcedCardsByte = 148;

// ---- CmdSettle ----------------------------------------------------------------------------------
inline constexpr int SettleStakeByte = 8;        // 4 bytes, big-endian, signed
inline constexpr int SettleTaxFlagByte = 13;     // 0 = winners are taxed
inline constexpr int SettleUnitByte = 15;        // 1 = 金币, else 金条
inline constexpr int SettleKittyCountByte = 16;
inline constexpr int SettleKittyByte = 20;       // face, suit bit pairs; eight are read
inline constexpr int SettleBlocksByte = 36;      // four player blocks
inline constexpr int SettleBlockSize = 30;
// Inside a player block.
inline constexpr int SettleTablePointsAt = 0;
inline constexpr int SettleKittyPointsAt = 1;
inline constexpr int SettleMultiplierAt = 2;
inline constexpr int SettleTotalAt = 3;          // 2 bytes, big-endian, signed
inline constexpr int SettleDealerStatusAt = 6;
inline constexpr int SettleFailedThrowsAt = 7;
inline constexpr int SettleAmountAt = 8;         // 8 bytes
inline constexpr int SettleResultAt = 16;
inline constexpr int SettleLevelAt = 17;
inline constexpr int SettleAfterTaxAt = 18;      // 8 bytes
inline constexpr int SettleSeatAt = 27;

// ---- CmdTableState, both ways --------------------------------------------------------------------
// The server's seat byte holds the bits of the seats still at the table.
inline constexpr int TableSubByte = 15;  // client: 1 ready, 0 leave

// ---- CmdLogin ------------------------------------------------------------------------------------
// The client's request.
inline constexpr int AccountNameOffset = 16;
inline constexpr int AccountNameSize = 16;
inline constexpr int CredentialOffset = 32;
// The credential runs up to the server tag: bytes 260 on belong to the frame.
inline constexpr int MaxCredentialBytes = ServerTagOffset - CredentialOffset;
// The server's reply (and CmdReconnectReply's result).
inline constexpr int LoginTimeoutLimitByte = 9;
inline constexpr int LoginTurnSecondsByte = 11;
inline constexpr int LoginResultByte = 15;
inline constexpr TextSpan AdvertUrlField{16, 115};

// ---- CmdChat, both ways ------------------------------------------------------------------------
inline constexpr int ChatVoiceFlagByte = 9;     // server only
inline constexpr int ChatTargetByte = 11;
inline constexpr int ChatVoiceLetterByte = 13;  // server only
inline constexpr int ChatVoiceNumberByte = 15;  // server only
inline constexpr TextSpan ChatTextField{16, 215};    // a lead byte at 215 takes byte 216
inline constexpr int ChatTextOffset = ChatTextField.first;
inline constexpr int ChatTextMaxBytes = ChatTextField.size();
inline constexpr int ChatTextMaxChars = 100;  // one or two bytes each

// ---- CmdSeatInfo: the player block -------------------------------------------------------------
inline constexpr TextSpan NickNameField{16, 47};
inline constexpr TextSpan AvatarField{48, 63};
inline constexpr int PlayerSexByte = 64;
inline constexpr TextSpan LocationField{72, 79};
inline constexpr int PlayerPointsByte = 80;     // 8 bytes
inline constexpr int PlayerCreditByte = 88;     // 8 bytes
inline constexpr int PlayerGoldByte = 96;       // 8 bytes
inline constexpr TextSpan LevelTitleField{112, 127};
inline constexpr int PlayerLoginsByte = 152;    // 4 bytes
inline constexpr int PlayerDisconnectsByte = 156;
inline constexpr int PlayerWinsByte = 160;
inline constexpr int PlayerLossesByte = 164;
inline constexpr TextSpan AccountField{168, 183};
inline constexpr TextSpan NidTagField{184, 207};
inline constexpr int SeatReadyFlagByte = 208;
inline constexpr TextSpan VoiceGroupField{210, 217};
inline constexpr TextSpan VoiceNoField{218, 225};
inline constexpr int PlayerSeatIdByte = 226;    // 8 bytes; the first is the player's seat byte

// ---- CmdReadyNotice, CmdPlayerLeft, CmdGameOver ----------------------------------------------------
inline constexpr int ReadyNoticeFlagByte = 15;
inline constexpr TextSpan NoticeAccountField{16, 31};
inline constexpr TextSpan GameOverTextField{16, 215};  // a lead byte at 215 takes byte 216

}  // namespace tavlo
