/*
 * Seats a player from a seat-information packet and follows the ready marks. OnSeatInfo turns the
 * seat byte into a place relative to the own seat, rejects an account already shown, then fills
 * that place's profile, mark, portrait and labels. Both handlers prepare the next hand once the
 * three other marks stand, and OnSeatInfo also does so when the fourth player sits down to an
 * unprepared hand. Voices come last, since AssignVoices reads the sex from the stored profiles.
 */
#include "commands/seat_info.h"

#include "cards/resources.h"
#include "commands/packet_text.h"
#include "commands/player_info.h"
#include "common/state_cards.h"
#include "common/state_commands.h"
#include "common/state_table.h"
#include "game/hand.h"
#include "link/hall_link.h"
#include "platform/dialogs.h"
#include "play/resets.h"
#include "play/seat.h"
#include "side/side_windows.h"
#include "table/seat_view.h"
#include "table/sysmsg.h"
#include "table/table_view.h"
#include "video/video.h"

#include <QDateTime>

#include <array>
#include <random>

namespace tavlo {
namespace {

constexpr double kGoldBrackets[] = {20000, 60000};
constexpr int kPortraitsPerSex = 10;
constexpr const char* kVoiceGroup = "27";
constexpr std::array<const char*, 4> kVoiceNumbers = {"10", "20", "30", "40"};
constexpr std::uint8_t kVoiceSexMan = 3, kVoiceSexWoman = 2;

std::mt19937& voiceRandom() {
    static std::mt19937 gen(static_cast<unsigned>(QTime::currentTime().msecsSinceStartOfDay()));
    return gen;
}

std::array<bool, 4> g_voiceManUsed{};
std::array<bool, 4> g_voiceWomanUsed{};

bool seatShown(int k) {
    return SeatNameShown(k);
}

// Looks at places 1 to 3 and leaves out the own mark, so the table is prepared even while the own
// player is not ready.
bool otherMarksStand() {
    for (int k = 1; k <= 3; ++k)
        if (!ReadyMarkShown(k)) return false;
    return true;
}

void prepareTable() {
    ResetForNewHand();
    ResetSeats();
    hand().prepareNextHand();
}

void showMark(int k) {
    ShowReadyMark(k);
}

void showSeatLabels(int pos, const PlayerInfo& info) {
    SetSeatLabel(SeatLabel::Name, pos, QStringLiteral("[") + info.nidTag + QStringLiteral("] ") + info.nickName, true);
    // Whole coins, plain digits: no exponent, sign or grouping for any amount.
    SetSeatLabel(SeatLabel::Gold, pos, QString::number(info.gold, 'f', 0) + QStringLiteral("金币"), true);
    SetSeatLabel(SeatLabel::Level, pos, info.levelTitle, true);
}

}  // namespace

// Any first letter but 'w' falls into the men's range. "w3" gives 10 + 3 - 1 = 12; "w11" is out of
// range and gives 10.
int AvatarIndex(const QString& avatar) {
    const int base = avatar.startsWith(QLatin1Char('w')) ? kPortraitsPerSex : 0;
    if (avatar.size() != 2 && avatar.size() != 3) return base;
    bool ok = false;
    const int n = avatar.mid(1).toInt(&ok);
    // Only plain digits count: "m+5" or "m 5" parse as numbers but are no avatar text.
    for (QChar c : avatar.mid(1))
        if (!c.isDigit()) ok = false;
    if (!ok || n < 1 || n > kPortraitsPerSex) return base;
    return base + n - 1;
}

// The limits belong to the upper bracket: exactly 20000 gives 1 and exactly 60000 gives 2.
int ReadyMarkIndex(double gold) {
    if (gold < kGoldBrackets[0]) return 0;
    if (gold < kGoldBrackets[1]) return 1;
    return 2;
}

void SeedVoiceChoice(unsigned seed) { voiceRandom().seed(seed); }

void AssignVoices() {
    g_voiceManUsed.fill(false);
    g_voiceWomanUsed.fill(false);
    std::uniform_int_distribution<int> pick(0, 3);
    for (int i = 0; i < SeatCount; ++i) {
        const PlayerInfo& p = g_playerInfo[static_cast<std::size_t>(i)];
        // A sex other than 0 or 1 gets no number here, though the last loop still gives it the
        // man's code.
        std::array<bool, 4>* used = p.sex == 0 ? &g_voiceWomanUsed : p.sex == 1 ? &g_voiceManUsed : nullptr;
        if (!used) continue;
        int j = pick(voiceRandom());
        // A number already taken for this sex falls back to the first free one: with 0 and 2 used,
        // a pick of 2 ends at 1. Four numbers for four seats mean a free one is left.
        if ((*used)[static_cast<std::size_t>(j)]) {
            j = 0;
            while (j < 3 && (*used)[static_cast<std::size_t>(j)]) ++j;
        }
        (*used)[static_cast<std::size_t>(j)] = true;
        NotePlayerVoice(i, QLatin1String(kVoiceGroup), QLatin1String(kVoiceNumbers[static_cast<std::size_t>(j)]));
    }
    for (int i = 0; i < SeatCount; ++i)
        NotePlayerVoiceSex(i, g_playerInfo[static_cast<std::size_t>(i)].sex != 0 ? kVoiceSexMan : kVoiceSexWoman);
}

void ForgetSeatedPlayers() { g_seatedCount = 0; }

void OnSeatInfo(const SeatInfoCommand& seat) {
    const QString account = ByteText(seat.player.account);
    NoteSeatInfo();
    // RelSeat measures from the own seat's bit, so the bit is noted before the place is worked
    // out.
    NoteOwnSeatBit(seat.ownSeat);
    const int pos = RelSeat(seat.playerSeat);
    if (pos == 0) {
        hand().sit();
    }

    // Runs before the count rises or the seat is written, so a repeated account neither counts
    // twice nor overwrites a place.
    for (int k = 0; k < SeatCount; ++k) {
        if (seatShown(k) && hand().seat(k).gameusername == account) {
            MsgBox(QStringLiteral("出现相同的seatid"));
            return;
        }
    }

    if (++g_seatedCount == 4) {
        // Normal state only: a table hidden by the boss key stays hidden.
        RestoreTableWindow();
        MinimizeHall();
        ActivateTableWindow();
    }
    SeatPlayer(pos, account, seat.playerSeat);

    if (pos == 0 && !g_cameraOn) StartOwnCamera();

    // Decoding into a copy of the stored profile keeps what the block does not carry, such as
    // voiceSexCode.
    PlayerInfo info = g_playerInfo[static_cast<std::size_t>(pos)];
    DecodePlayerInfo(info, seat.player);
    NotePlayerInfo(pos, info);

    LoadReadyMark(pos, g_gifOK[static_cast<std::size_t>(ReadyMarkIndex(info.gold))]);
    if (seat.readyFlag == 1) showMark(pos);
    if (otherMarksStand()) prepareTable();

    const QString& portrait = g_gifTou[static_cast<std::size_t>(AvatarIndex(info.avatar))];
    ShowPortrait(pos, portrait);
    showSeatLabels(pos, info);
    SetBoardPlayer(pos, info.nickName, portrait.toInt());

    if (pos != 0) RequestSeatVideo(pos);

    // The marks above may already have led to a prepared hand; the test avoids clearing it a
    // second time.
    if (g_seatedCount == 4 && !hand().handPrepared()) {
        prepareTable();
        SetSysmsgLine(0, QStringLiteral("游戏将在15秒内开始"));
    }

    if (!SeatsJustComplete()) return;
    AssignVoices();
}

void OnReadyNotice(const ReadyNoticeCommand& notice) {
    const QString account = ByteText(notice.account);
    if (notice.readyFlag == 1)
        for (int k = 0; k < SeatCount; ++k)
            if (seatShown(k) && hand().seat(k).gameusername == account) showMark(k);
    if (otherMarksStand()) prepareTable();
}

}  // namespace tavlo
